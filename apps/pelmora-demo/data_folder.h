#pragma once
// The data folder: the application's tables as files, one per table, named after the table (CountryArray.csv,
// StateArray.csv, FacilityTypeArray.csv, FacilityStatusArray.csv, Vendors.csv, VendorFacilityArray.csv,
// VendorFacilityAddressArray.csv, VendorFacilityContactArray.csv), in CSV as table_files.h writes it, so a
// spreadsheet opens them and every value comes back exactly as it went out.
//
// A folder of earlier versions holds the seven control tables as NAME.txt with "|" between values and no vendors'
// file; it still loads (the vendors are then those the facilities name).

#include <QString>

#include "demo_data.h"
#include "result.h"
#include "table_files.h"

namespace pelmora::demo {

// Reads every file of the folder, its values kept as the file's UTF-8 bytes (what an import writes); fails, naming
// the file (and the line and column where one is at fault), when a file is missing, unreadable or refused. Nothing
// is half read.
Result<FolderTables> ReadDataFolder(const QString& folder);
// The same, as tables of text, with the host's country: that of the first facility address, else the first
// country.
Result<DemoData> LoadDataFolder(const QString& folder);

// Writes every table into the folder (made when missing). Each file is written whole to a temporary file beside
// it, every write checked, flushed and synced to the disk, and only when all of them are written are they renamed
// into place: a failure (a full disk, a folder that may not be written) leaves no partial file and names the file
// and what failed.
Result<> SaveDataFolder(const DemoData& data, const QString& folder);

}  // namespace pelmora::demo

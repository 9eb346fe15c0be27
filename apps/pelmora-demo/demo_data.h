#pragma once
// DemoData: everything the demo host hands the control: the four lookup tables, every vendor's facilities,
// addresses and contacts, the vendors' names and the host's own country.
//
// Built in (BuiltInData): countries and subdivisions from iso-codes (or a small fallback), the facility types and
// statuses, and three vendors with realistic facilities, the first with a dozen in several countries. From a
// folder (LoadDataFolder): one file per table, named after the table property with ".txt" (CountryArray.txt,
// StateArray.txt, FacilityTypeArray.txt, FacilityStatusArray.txt, VendorFacilityArray.txt,
// VendorFacilityAddressArray.txt, VendorFacilityContactArray.txt), each in the form the control reads with "|"
// between values and a line break after every record (the header first). SaveDataFolder writes that form.

#include <QMap>
#include <QString>
#include <optional>

#include "host_table.h"
#include "iso_regions.h"
#include "vendor_store.h"

namespace pelmora::demo {

struct DemoData {
    HostTable countries;
    HostTable states;
    HostTable facility_types;
    HostTable facility_statuses;
    VendorStore vendors;
    QMap<QString, QString> vendor_names;  // by vendor identifier; a vendor without a name shows its identifier
    QString home_country;                 // the CountryID the host assigns
};

// The names of the seven tables in the order the host assigns them, which are also their file names less ".txt".
QStringList TableNames();

// `countries` is what ReadIsoCountries gave, or FallbackCountries when that is empty.
DemoData BuiltInData(const QList<Country>& countries);

// Fails, with the file and the reason in `error`, when a file is missing or does not parse.
std::optional<DemoData> LoadDataFolder(const QString& folder, const Separators& separators, QString* error);
bool SaveDataFolder(const DemoData& data, const QString& folder, const Separators& separators, QString* error);

// The data's table of that name (one of TableNames), every vendor's rows for the three vendor tables.
const HostTable& TableNamed(const DemoData& data, const QString& name);

// "Table: value" for the first value of any table that holds either separator; nothing when none does.
std::optional<QString> ValueHoldingSeparator(const DemoData& data, const Separators& separators);

}  // namespace pelmora::demo

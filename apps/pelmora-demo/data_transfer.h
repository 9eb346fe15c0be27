#pragma once
// Moving the application's data as a whole: the database prepared on start (schema made or migrated, seeded with
// the built-in sample data when new), and every table imported from or exported to a DemoData (the data folder's
// content, data_folder.h).

#include <QString>
#include <functional>
#include <memory>

#include "demo_data.h"
#include "result.h"
#include "table_files.h"

namespace pelmora::demo {

class Database;
struct DatabaseLocation;

struct OpenedDatabase {
    std::unique_ptr<Database> database;
    bool created = false;   // the database was new and is now seeded
    bool may_write = true;  // false: the file or the user's role may only be read
};

// Opens the database and brings its schema to the current version, filling a new one with `seed()`, all in one
// transaction, so a start that fails half-way leaves the database as it was. A database already at the current
// version is only read (no lock taken); one that may not be written opens with `may_write` false, unless it needs
// a migration, which fails saying so.
Result<OpenedDatabase> OpenApplicationDatabase(const DatabaseLocation& location, const QString& connection_name,
                                               const std::function<DemoData()>& seed);

struct Imported {
    qsizetype facilities = 0;
    qsizetype vendors = 0;
};

// Replaces every row of the database by `data`'s, in one transaction: on any failure nothing changes. The vendors
// are those of the vendors' table and any further vendor a facility names (named as the database named it, else
// "Vendor N"); every vendor's revision moves on, so that nobody stores over the imported rows from rows read
// before. A table is matched to the database's by its column names when it carries them all, else by position when
// it has as many columns. A row refused is named with its file and line when it came from a file. The values go
// to the database as the tables hold them, in UTF-8.
Result<Imported> ImportData(Database& database, const FolderTables& data);
// The same for tables of text (the built-in data, a folder loaded as text).
Result<> ImportData(Database& database, const DemoData& data);

// Every row of the database, in the database's column names, read in one snapshot.
Result<DemoData> ExportData(Database& database);

}  // namespace pelmora::demo

#pragma once
// Moving the application's data as a whole: the database prepared on first start (schema created or migrated,
// seeded with the built-in sample data when new), and the seven tables imported from or exported to a data folder
// (the folder form of demo_data.h).

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "demo_data.h"

namespace pelmora::demo {

class Database;
struct DatabaseLocation;

// Opens the database, brings its schema to the current version and, when it was empty, fills it with `seed()`;
// all in one transaction, so a start that fails half-way leaves the database as it was. `created` tells whether it
// was seeded.
std::unique_ptr<Database> OpenApplicationDatabase(const DatabaseLocation& location, const QString& connection_name,
                                                  const std::function<DemoData()>& seed, bool* created, QString* error);

// Replaces every row of the database by `data`'s, in one transaction. The vendors are those the facilities name
// (named from `data.vendor_names`, else by the names the database held, else "Vendor N"); every vendor's revision
// moves on, so that nobody stores over the imported rows from rows read before. A table is matched to the
// database's by its column names when it carries them all, else by position when it has as many columns.
bool ImportData(Database& database, const DemoData& data, QString* error);

// Every row of the database, in the database's column names, vendor names included.
std::optional<DemoData> ExportData(Database& database, QString* error);

}  // namespace pelmora::demo

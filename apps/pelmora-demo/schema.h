#pragma once
// The database's schema: the tables that hold what the control shows, each column under the name the control's
// table carries, and the forward migrations that bring a database of any earlier version to the current one.
//
// Version 1 holds the lookup tables (countries, states, facility types and statuses), the vendors with the
// revision a Store checks, and each vendor's facilities with their addresses and contacts; a facility's address and
// contact rows go with it when it is deleted. Version 2 indexes addresses and contacts by facility.

#include <QSet>
#include <QString>
#include <QStringList>

namespace pelmora::demo {

class Database;

// A table of the database that exchanges rows with one of the control's tables.
struct StoredTable {
    QString name;            // the SQL table
    QString property;        // the control's table property
    QStringList columns;     // in the control's order; the first is the key
    QSet<QString> numbers;   // columns stored as whole numbers; the empty text is stored as NULL
    bool database_keys = false;  // the database hands out the keys of new rows
};

const StoredTable& CountryTable();
const StoredTable& StateTable();
const StoredTable& FacilityTypeTable();
const StoredTable& FacilityStatusTable();
const StoredTable& FacilityTable();
const StoredTable& AddressTable();
const StoredTable& ContactTable();
// The seven, lookups first, so that rows are inserted after the rows they name.
QList<const StoredTable*> StoredTables();

int CurrentSchemaVersion();

// Inside the caller's write transaction: reads the database's schema version (0 for an empty database), applies
// every later migration and records the new version. `found` gets the version found. Fails on a database of a
// later version than this program knows, or when a statement fails.
bool MigrateSchema(Database& database, int* found, QString* error);

}  // namespace pelmora::demo

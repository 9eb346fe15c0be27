#pragma once
// The database's schema, made from the tables' description (stored_tables.h), and the forward migrations that
// bring a database made by an earlier version of the program to the current one.
//
// Version 1 held the tables; version 2 indexed addresses and contacts by facility; version 3 added who stored each
// vendor last and the history of the vendors' rows. A new database gets the current schema at once; an older one
// gets each later migration in turn.

#include "result.h"

namespace pelmora::demo {

class Database;

int CurrentSchemaVersion();

// The version the database holds: 0 for an empty database.
Result<int> SchemaVersion(Database& database);

// Inside the caller's write transaction: reads the database's schema version, makes the schema (an empty
// database) or applies every later migration, and records the new version. Gives the version found. Fails on a
// database of a later version than this program knows, or when a statement fails.
Result<int> MigrateSchema(Database& database);

}  // namespace pelmora::demo

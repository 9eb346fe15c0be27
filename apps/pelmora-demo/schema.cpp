/*
 * Builds the SQL statements that create the schema and the ones that upgrade it, then runs them.
 * MigrateSchema reads the stored version through SchemaVersion. It then runs CurrentSchema's
 * statements on an empty database, or each kMigrations entry from the found version upward, and
 * records the current version in schema_version. Column definitions come from the StoredTable
 * descriptions. Key columns use the database's own key type when a table asks for database keys.
 * The current version is one more than the number of migrations, so appending a migration raises
 * it.
 */
#include "schema.h"

#include <QSqlQuery>
#include <QStringList>
#include <functional>

#include "database.h"
#include "stored_tables.h"

namespace pelmora::demo {
namespace {

QString ColumnDefinition(const Database& database, const StoredTable& table, const StoredColumn& column) {
    using Type = StoredColumn::Type;
    // A key column's whole type comes from here: the database's key type for a table with
    // database_keys, otherwise INTEGER PRIMARY KEY.
    if (column.type == Type::kKey) {
        return column.name + QLatin1Char(' ') +
               (table.database_keys ? database.DatabaseKeyType() : QStringLiteral("INTEGER PRIMARY KEY"));
    }
    QString definition = column.name;
    switch (column.type) {
    case Type::kNumber: definition += QStringLiteral(" INTEGER"); break;
    case Type::kRequiredNumber: definition += QStringLiteral(" INTEGER NOT NULL"); break;
    case Type::kRequiredText: definition += QStringLiteral(" TEXT NOT NULL"); break;
    // Every type not named above, text included, lands here: a text column that is never NULL and
    // starts as the empty string.
    default: definition += QStringLiteral(" TEXT NOT NULL DEFAULT ''"); break;
    }
    if (!column.references.isEmpty()) {
        const StoredTable* named = nullptr;
        // Finds the referenced table by name among StoredTables, keeping the last match. The
        // reference then points at that table's first schema column.
        for (const StoredTable* other : StoredTables()) {
            if (other->name == column.references) named = other;
        }
        Q_ASSERT(named != nullptr);
        definition += QStringLiteral(" REFERENCES %1 (%2)").arg(named->name, named->schema.first().name);
        if (column.cascade) definition += QStringLiteral(" ON DELETE CASCADE");
    }
    return definition;
}

// The statements that make one table and its indexes.
QStringList CreateTable(const Database& database, const StoredTable& table) {
    QStringList columns;
    QStringList indexes;
    for (const StoredColumn& column : table.schema) {
        columns.append(ColumnDefinition(database, table, column));
        // Indexes become separate statements that follow the CREATE TABLE, one for each column
        // that names an index.
        if (!column.index.isEmpty()) {
            indexes.append(QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(column.index, table.name, column.name));
        }
    }
    return QStringList{QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, columns.join(QStringLiteral(", ")))} +
           indexes;
}

// The statements that make the current schema in an empty database.
QStringList CurrentSchema(const Database& database) {
    // The version table starts empty; MigrateSchema inserts its row only after every statement
    // here has run.
    QStringList statements{QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)")};
    for (const StoredTable* table : StoredTables()) statements += CreateTable(database, *table);
    return statements + CreateTable(database, HistoryTable());
}

// Migration k brings version k to k + 1. Version 1 is the first the program ever made.
QStringList Migration1To2(const Database&) {
    // A vendor's addresses and contacts are read, and a facility's deleted, by facility.
    return {QStringLiteral("CREATE INDEX facility_addresses_by_facility ON facility_addresses (VendorFacilityID)"),
            QStringLiteral("CREATE INDEX facility_contacts_by_facility ON facility_contacts (ObjectID)")};
}

QStringList Migration2To3(const Database& database) {
    // Who stored each vendor last, and the history of every Store from now on.
    const StoredColumn& stored_by = VendorTable().schema.last();
    // Relies on LastStoredBy being the last column of VendorTable's schema. ADD COLUMN uses the
    // same definition a new database gets, so both end with the same column.
    Q_ASSERT(stored_by.name == QLatin1String("LastStoredBy"));
    return QStringList{QStringLiteral("ALTER TABLE vendors ADD COLUMN %1")
                           .arg(ColumnDefinition(database, VendorTable(), stored_by))} +
           CreateTable(database, HistoryTable());
}

// Entry i brings version i + 1 to i + 2, so MigrateSchema indexes it with from - 1.
const std::function<QStringList(const Database&)> kMigrations[] = {Migration1To2, Migration2To3};

}  // namespace

// With the two migrations above, this is 3.
int CurrentSchemaVersion() { return 1 + static_cast<int>(std::size(kMigrations)); }

Result<int> SchemaVersion(Database& database) {
    const auto has_version = database.HasTable(QStringLiteral("schema_version"));
    if (!has_version) return has_version.failure();
    // A database without a schema_version table counts as empty, version 0.
    if (!*has_version) return 0;
    QSqlQuery query(database.connection());
    // MAX over no rows yields a single NULL row, which toInt reads as 0.
    if (!query.exec(QStringLiteral("SELECT MAX(version) FROM schema_version")) || !query.next()) {
        return database.Failed(QStringLiteral("cannot read the schema version"), query.lastError());
    }
    return query.value(0).toInt();
}

Result<int> MigrateSchema(Database& database) {
    auto found = SchemaVersion(database);
    if (!found) return found;
    const int version = *found;
    // A database newer than this program is refused before anything is written.
    if (version > CurrentSchemaVersion()) {
        return Fail(QStringLiteral("the database has schema version %1, made by a newer program; this one knows "
                                   "versions up to %2: use the newer program, or another database")
                        .arg(version)
                        .arg(CurrentSchemaVersion()));
    }
    // Already current: nothing is run or recorded.
    if (version == CurrentSchemaVersion()) return version;
    QStringList statements;
    if (version == 0) {
        statements = CurrentSchema(database);
    } else {
        // Example: from version 1 this gathers kMigrations[0] (1 to 2), then kMigrations[1] (2 to
        // 3), before any of them runs.
        for (int from = version; from < CurrentSchemaVersion(); ++from) statements += kMigrations[from - 1](database);
    }
    for (const QString& statement : statements) {
        // The first failing statement stops the run. Statements already run stay in the caller's
        // transaction.
        if (auto done = database.Exec(
                statement, QStringLiteral("cannot bring the schema to version %1").arg(CurrentSchemaVersion()));
            !done) {
            return done.failure();
        }
    }
    // An empty database's schema_version table was just made with no rows, so it gets an INSERT.
    // An older database already has its row, which the UPDATE rewrites.
    const QString record = version == 0 ? QStringLiteral("INSERT INTO schema_version (version) VALUES (%1)")
                                        : QStringLiteral("UPDATE schema_version SET version = %1");
    if (auto done =
            database.Exec(record.arg(CurrentSchemaVersion()), QStringLiteral("cannot record the schema version"));
        !done) {
        return done.failure();
    }
    // Gives the version found, not the new one, so a result below CurrentSchemaVersion means the
    // schema was upgraded.
    return version;
}

}  // namespace pelmora::demo

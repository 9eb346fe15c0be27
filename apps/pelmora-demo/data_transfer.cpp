#include "data_transfer.h"

#include <QMap>
#include <QSqlQuery>

#include "database.h"
#include "facility_store.h"
#include "schema.h"
#include "stored_tables.h"
#include "table_writer.h"

namespace pelmora::demo {
namespace {

// `table`'s rows in the stored table's columns: by name when it has them all (letter case aside), else by
// position.
Result<HostTable> InStoredColumns(const HostTable& table, const StoredTable& stored) {
    QList<int> source;
    for (const QString& column : stored.columns) {
        int found = -1;
        for (int i = 0; i < table.columns.size() && found < 0; ++i) {
            if (table.columns[i].compare(column, Qt::CaseInsensitive) == 0) found = i;
        }
        source.append(found);
    }
    if (source.contains(-1)) {
        if (table.columns.size() != stored.columns.size()) {
            return Fail(
                QStringLiteral("%1 has the columns %2; the database needs %3 (by name or by position)")
                    .arg(stored.property, table.columns.join(QLatin1Char(',')), stored.columns.join(QLatin1Char(','))));
        }
        source.clear();
        for (int i = 0; i < stored.columns.size(); ++i) source.append(i);
    }
    HostTable result{stored.columns, {}};
    result.rows.reserve(table.rows.size());
    for (const QStringList& row : table.rows) {
        QStringList mapped;
        for (int column : source) mapped.append(row[column]);
        // An empty key would be stored as NULL, for which SQLite makes up a key of its own.
        if (mapped.first().isEmpty()) {
            return Fail(
                QStringLiteral("%1: record %2 has an empty key").arg(stored.property).arg(result.rows.size() + 1),
                Failure::Kind::kRefused);
        }
        result.rows.append(std::move(mapped));
    }
    return result;
}

Result<> WriteRows(Database& database, const StoredTable& stored, const HostTable& table) {
    const auto rows = InStoredColumns(table, stored);
    if (!rows) return rows.failure();
    TableWriter writer(database, stored);
    if (auto written = writer.InsertAllAsIs(rows->rows); !written) return written;
    if (!stored.database_keys) return {};
    // Rows inserted with their keys: keys handed out for new rows must lie past them.
    return database.KeysFollowStoredRows(stored.name, stored.columns.first());
}

// The vendors' rows: those of the list, then any vendor a facility names that the list does not, named as the
// database named it, else "Vendor N"; each at the revision after the one the database held.
Result<> WriteVendors(Database& database, const DemoData& data, const QMap<QString, QStringList>& stored) {
    auto listed = InStoredColumns(data.vendor_list, VendorTable());
    if (!listed) return listed.failure();
    QStringList ids;
    QMap<QString, QString> names;
    for (const QStringList& row : listed->rows) {
        if (names.contains(row[0])) return Fail(QStringLiteral("Vendors: vendor %1 is listed twice").arg(row[0]));
        ids.append(row[0]);
        names.insert(row[0], row[1]);
    }
    for (const QString& id : data.vendors.Vendors()) {
        if (names.contains(id)) continue;
        ids.append(id);
        names.insert(id, stored.contains(id) ? stored.value(id)[0] : QStringLiteral("Vendor %1").arg(id));
    }
    QSqlQuery& vendor = database.Prepared(
        QStringLiteral("INSERT INTO vendors (VendorID, Name, Revision, LastStored) VALUES (?, ?, ?, '')"));
    for (const QString& id : ids) {
        if (!IsStoredNumber(id)) {
            return Fail(QStringLiteral("VendorID \"%1\" is not a whole number").arg(id), Failure::Kind::kRefused);
        }
        vendor.bindValue(0, id.toLongLong());
        vendor.bindValue(1, names.value(id));
        vendor.bindValue(2, (stored.contains(id) ? stored.value(id)[1].toLongLong() : 0) + 1);
        if (!vendor.exec()) return database.Failed(QStringLiteral("cannot add vendor %1").arg(id), vendor.lastError());
    }
    return {};
}

Result<> WriteAllTables(Database& database, const DemoData& data) {
    QMap<QString, QStringList> stored_vendors;  // VendorID -> Name, Revision
    {
        QSqlQuery query(database.connection());
        if (!query.exec(QStringLiteral("SELECT VendorID, Name, Revision FROM vendors"))) {
            return database.Failed(QStringLiteral("cannot read the vendors"), query.lastError());
        }
        while (query.next()) {
            stored_vendors.insert(query.value(0).toString(), {query.value(1).toString(), query.value(2).toString()});
        }
    }
    // Rows that name others go first, so no row is left naming one already gone.
    const QList<const StoredTable*>& tables = StoredTables();
    for (auto table = tables.rbegin(); table != tables.rend(); ++table) {
        if (auto done = database.Exec(QStringLiteral("DELETE FROM ") + (*table)->name,
                                      QStringLiteral("cannot empty %1").arg((*table)->name));
            !done) {
            return done;
        }
    }
    for (const StoredTable* table : tables) {
        auto written = table == &VendorTable() ? WriteVendors(database, data, stored_vendors)
                                               : WriteRows(database, *table, TableNamed(data, table->property));
        if (!written) return written;
    }
    return {};
}

}  // namespace

Result<OpenedDatabase> OpenApplicationDatabase(const DatabaseLocation& location, const QString& connection_name,
                                               const std::function<DemoData()>& seed) {
    auto opened = Database::Open(location, connection_name);
    if (!opened) return opened.failure();
    OpenedDatabase result{std::move(*opened)};
    Database& database = *result.database;
    const auto in_trouble = [&](const Failure& failure) {
        return Fail(QStringLiteral("The database %1 cannot be used: %2").arg(location.Display(), failure.message),
                    failure.kind);
    };
    const auto version = SchemaVersion(database);
    if (!version) return in_trouble(version.failure());
    if (*version != CurrentSchemaVersion()) {
        if (auto begun = database.BeginWrite(); !begun) return in_trouble(begun.failure());
        const auto found = MigrateSchema(database);
        Result<> done = found ? Result<>() : Result<>(found.failure());
        if (done && *found == 0) done = WriteAllTables(database, seed());
        if (done) done = database.Commit();
        if (!done) {
            database.Rollback();
            Failure failure = done.failure();
            if (failure.kind == Failure::Kind::kReadOnly) {
                failure.message = QStringLiteral(
                                      "it needs to be brought to schema version %1, and you may not write "
                                      "it; open it once as a user who may (%2)")
                                      .arg(CurrentSchemaVersion())
                                      .arg(failure.message);
            }
            return in_trouble(failure);
        }
        result.created = *found == 0;
    }
    const auto may_write = FacilityStore(database).MayStore();
    if (!may_write) return in_trouble(may_write.failure());
    result.may_write = *may_write;
    return result;
}

Result<> ImportData(Database& database, const DemoData& data) {
    if (auto begun = database.BeginWrite(); !begun) return begun;
    Result<> done = WriteAllTables(database, data);
    if (done) done = database.Commit();
    if (!done) database.Rollback();
    return done;
}

Result<DemoData> ExportData(Database& database) {
    if (auto begun = database.BeginRead(); !begun) return begun.failure();
    DemoData data;
    for (const StoredTable* stored : StoredTables()) {
        auto table = ReadRows(database, *stored, QStringLiteral("ORDER BY 1"), {});
        if (!table) {
            database.Rollback();
            return table.failure();
        }
        TableNamed(data, stored->property) = std::move(*table);
    }
    database.Rollback();  // ends the read
    return data;
}

}  // namespace pelmora::demo

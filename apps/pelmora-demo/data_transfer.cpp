#include "data_transfer.h"

#include <QSqlError>
#include <QSqlQuery>

#include "database.h"
#include "facility_store.h"
#include "schema.h"
#include "table_writer.h"

namespace pelmora::demo {
namespace {

bool Fail(QString* error, const QString& reason) {
    if (error) *error = reason;
    return false;
}

bool Exec(Database& database, const QString& statement, QString* error) {
    QSqlQuery query(database.connection());
    if (query.exec(statement)) return true;
    return Fail(error, DescribeSqlError(statement, query.lastError()));
}

// `table`'s rows in the stored table's columns: by name when it has them all (letter case aside), else by
// position.
std::optional<HostTable> InStoredColumns(const HostTable& table, const StoredTable& stored, QString* error) {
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
            Fail(error, QStringLiteral("%1 has the columns %2; the database needs %3 (by name or by position)")
                            .arg(stored.property, table.columns.join(QLatin1Char(',')),
                                 stored.columns.join(QLatin1Char(','))));
            return std::nullopt;
        }
        source.clear();
        for (int i = 0; i < stored.columns.size(); ++i) source.append(i);
    }
    HostTable result{stored.columns, {}};
    result.rows.reserve(table.rows.size());
    for (const QStringList& row : table.rows) {
        QStringList mapped;
        for (int column : source) mapped.append(row[column]);
        result.rows.append(std::move(mapped));
    }
    return result;
}

bool WriteRows(Database& database, const StoredTable& stored, const HostTable& table, QString* error) {
    const auto rows = InStoredColumns(table, stored, error);
    if (!rows) return false;
    TableWriter writer(database, stored);
    if (!writer.InsertAllAsIs(rows->rows, error)) return false;
    if (stored.database_keys && database.engine() == Engine::kPostgresql) {
        // Rows inserted with their keys leave the identity's sequence behind; new rows must get keys past them.
        const QString key = stored.columns.first().toLower();
        return Exec(database,
                    QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), "
                                   "COALESCE((SELECT MAX(%2) FROM %1), 0) + 1, false)")
                        .arg(stored.name, key),
                    error);
    }
    return true;
}

QMap<QString, QString> StoredVendorNames(Database& database) {
    QMap<QString, QString> names;
    QSqlQuery query(database.connection());
    if (query.exec(QStringLiteral("SELECT VendorID, Name FROM vendors"))) {
        while (query.next()) names.insert(query.value(0).toString(), query.value(1).toString());
    }
    return names;
}

bool WriteAllTables(Database& database, const DemoData& data, QString* error) {
    QMap<QString, qlonglong> revisions;
    {
        QSqlQuery query(database.connection());
        if (query.exec(QStringLiteral("SELECT VendorID, Revision FROM vendors"))) {
            while (query.next()) revisions.insert(query.value(0).toString(), query.value(1).toLongLong());
        }
    }
    const QMap<QString, QString> stored_names = StoredVendorNames(database);
    // Children first, so no row is left naming one already gone.
    for (const QString& table : {QStringLiteral("facility_contacts"), QStringLiteral("facility_addresses"),
                                 QStringLiteral("facilities"), QStringLiteral("vendors"), QStringLiteral("states"),
                                 QStringLiteral("countries"), QStringLiteral("facility_types"),
                                 QStringLiteral("facility_statuses")}) {
        if (!Exec(database, QStringLiteral("DELETE FROM ") + table, error)) return false;
    }
    const QList<const StoredTable*> tables = StoredTables();
    for (int i = 0; i < 4; ++i) {
        if (!WriteRows(database, *tables[i], TableNamed(data, tables[i]->property), error)) return false;
    }

    QSqlQuery vendor(database.connection());
    vendor.prepare(QStringLiteral("INSERT INTO vendors (VendorID, Name, Revision, LastStored) VALUES (?, ?, ?, '')"));
    for (const QString& id : data.vendors.Vendors()) {
        if (!IsStoredNumber(id)) return Fail(error, QStringLiteral("VendorFacilityArray: vendor \"%1\" is not a whole number").arg(id));
        const QString name = data.vendor_names.value(id, stored_names.value(id, QStringLiteral("Vendor %1").arg(id)));
        vendor.bindValue(0, id.toLongLong());
        vendor.bindValue(1, name);
        vendor.bindValue(2, revisions.value(id, 0) + 1);
        if (!vendor.exec()) return Fail(error, DescribeSqlError(QStringLiteral("vendor %1").arg(id), vendor.lastError()));
    }
    for (int i = 4; i < tables.size(); ++i) {
        if (!WriteRows(database, *tables[i], TableNamed(data, tables[i]->property), error)) return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<Database> OpenApplicationDatabase(const DatabaseLocation& location, const QString& connection_name,
                                                  const std::function<DemoData()>& seed, bool* created, QString* error) {
    std::unique_ptr<Database> database = Database::Open(location, connection_name, error);
    if (!database) return nullptr;
    if (!database->BeginWrite(error)) return nullptr;
    int found = 0;
    if (!MigrateSchema(*database, &found, error) || (found == 0 && !WriteAllTables(*database, seed(), error))) {
        database->Rollback();
        if (error) *error = QStringLiteral("%1: %2").arg(location.Display(), *error);
        return nullptr;
    }
    if (!database->Commit(error)) {
        database->Rollback();
        return nullptr;
    }
    if (created) *created = found == 0;
    return database;
}

bool ImportData(Database& database, const DemoData& data, QString* error) {
    if (!database.BeginWrite(error)) return false;
    if (!WriteAllTables(database, data, error) || !database.Commit(error)) {
        database.Rollback();
        return false;
    }
    return true;
}

std::optional<DemoData> ExportData(Database& database, QString* error) {
    if (!database.BeginRead(error)) return std::nullopt;
    QList<HostTable> tables;
    for (const StoredTable* stored : StoredTables()) {
        auto table = ReadRows(database, *stored, QStringLiteral("ORDER BY 1"), {}, error);
        if (!table) {
            database.Rollback();
            return std::nullopt;
        }
        tables.append(std::move(*table));
    }
    DemoData data;
    data.vendor_names = StoredVendorNames(database);
    database.Rollback();  // ends the read
    data.countries = tables[0];
    data.states = tables[1];
    data.facility_types = tables[2];
    data.facility_statuses = tables[3];
    data.vendors = VendorStore({tables[4], tables[5], tables[6]});
    return data;
}

}  // namespace pelmora::demo

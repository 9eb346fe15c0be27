#include "store_history.h"

#include <QSqlQuery>

#include "database.h"
#include "stored_tables.h"
#include "table_writer.h"

namespace pelmora::demo {
namespace {

const QString kAdded = QStringLiteral("added");
const QString kChanged = QStringLiteral("changed");

// The columns before this one are the row's identity: the key and what it belongs to (a facility's vendor; an
// address's or contact's facility and Type).
int FirstField(const StoredTable& table) { return &table == &FacilityTable() ? 2 : 3; }

const StoredTable* TableNamed(const QString& name) {
    for (const StoredTable* table : FacilityTables()) {
        if (table->name == name) return table;
    }
    return nullptr;
}

}  // namespace

Result<int> WriteHistory(Database& database, const StoreStamp& stamp, const QList<RowChange>& changes) {
    QList<QStringList> rows;
    for (const RowChange& change : changes) {
        const StoredTable& table = *change.table;
        const bool added = change.before.isEmpty();
        const bool facility = &table == &FacilityTable();
        const QString& facility_key = facility ? change.after[0] : change.after[1];
        const QString row_type = facility ? QString() : change.after[2];
        for (int column = FirstField(table); column < change.after.size(); ++column) {
            const QString& now = change.after[column];
            const QString was = added ? QString() : change.before.value(column);
            if (added ? now.isEmpty() : now == was) continue;
            rows.append({QString(), stamp.vendor, QString::number(stamp.revision), stamp.stored_at, stamp.stored_by,
                         table.name, change.after[0], row_type, facility_key, table.columns[column],
                         added ? kAdded : kChanged, was, now});
        }
    }
    if (rows.isEmpty()) return 0;
    TableWriter writer(database, HistoryTable());
    const auto keys = writer.TakeKeys(rows.size());
    if (!keys) return keys.failure();
    for (qsizetype i = 0; i < rows.size(); ++i) rows[i][0] = QString::number((*keys)[i]);
    if (auto written = writer.InsertAllAsIs(rows); !written) return written.failure();
    return static_cast<int>(rows.size());
}

Result<QList<FieldChange>> ReadFacilityHistory(Database& database, const QString& facility) {
    if (auto connected = database.Reconnect(); !connected) return connected.failure();
    QSqlQuery query(database.connection());
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT VendorID, Revision, StoredBy, StoredAt, TableName, RowKey, RowType, Field, "
                       "Change, OldValue, NewValue FROM history WHERE VendorFacilityID = ? "
                       "ORDER BY HistoryID DESC"));
    query.bindValue(0, facility.toLongLong());
    if (!query.exec()) {
        return database.Failed(QStringLiteral("cannot read the history of facility %1").arg(facility),
                               query.lastError());
    }
    QList<FieldChange> changes;
    while (query.next()) {
        FieldChange change;
        change.stamp = {query.value(0).toString(), query.value(1).toLongLong(), query.value(2).toString(),
                        query.value(3).toString()};
        change.table = TableNamed(query.value(4).toString());
        change.row_key = query.value(5).toString();
        change.row_type = query.value(6).isNull() ? QString() : query.value(6).toString();
        change.field = query.value(7).toString();
        change.column = change.table ? static_cast<int>(change.table->columns.indexOf(change.field)) : -1;
        change.added = query.value(8).toString() == kAdded;
        change.old_value = query.value(9).toString();
        change.new_value = query.value(10).toString();
        changes.append(std::move(change));
    }
    if (query.lastError().isValid()) {
        return database.Failed(QStringLiteral("cannot read the history of facility %1").arg(facility),
                               query.lastError());
    }
    return changes;
}

}  // namespace pelmora::demo

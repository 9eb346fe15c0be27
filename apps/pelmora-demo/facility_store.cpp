#include "facility_store.h"

#include <QCollator>
#include <QDateTime>
#include <QSqlQuery>
#include <algorithm>

#include "change_watcher.h"
#include "database.h"
#include "store_history.h"
#include "store_plan.h"
#include "stored_tables.h"
#include "table_writer.h"

namespace pelmora::demo {
namespace {

using VendorTables = VendorStore::VendorTables;

void SortByName(HostTable& table) {
    const int name = table.ColumnIndex(QStringLiteral("Name"));
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(table.rows.begin(), table.rows.end(), [&](const QStringList& a, const QStringList& b) {
        return collator.compare(a[name], b[name]) < 0;
    });
}

// Inserts the rows of the control's making under keys taken from the database; `facility_keys` maps the
// temporary keys of facilities to theirs (filled for the facility table, applied to the rows that name one).
// Gives the rows as stored.
Result<QList<QStringList>> InsertAdded(Database& database, const StoredTable& table, QList<QStringList> rows,
                                       QHash<QString, QString>& facility_keys) {
    TableWriter writer(database, table);
    const auto keys = writer.TakeKeys(rows.size());
    if (!keys) return keys.failure();
    const bool facilities = &table == &FacilityTable();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (facilities) facility_keys.insert(rows[i][0], (*keys)[i]);
        else rows[i][1] = facility_keys.value(rows[i][1], rows[i][1]);
        rows[i][0] = (*keys)[i];
    }
    if (auto done = writer.InsertAllAsIs(rows); !done) return done.failure();
    return rows;
}

// Updates the rows that changed; adds each, with the row as loaded, to `history`.
Result<int> UpdateChanged(Database& database, const StoredTable& table, const QList<QStringList>& rows,
                          const HostTable& loaded, QList<RowChange>& history) {
    TableWriter writer(database, table);
    QHash<QString, const QStringList*> before;
    for (const QStringList& row : loaded.rows) before.insert(row[0], &row);
    for (const QStringList& row : rows) {
        if (auto done = writer.Update(row); !done) return done.failure();
        history.append({&table, *before.value(row[0]), row});
    }
    return static_cast<int>(rows.size());
}

}  // namespace

Result<HostTable> ReadRows(Database& database, const StoredTable& table, const QString& clauses, const QString& vendor) {
    QStringList columns;
    for (const QString& column : table.columns) columns.append(QStringLiteral("t.") + column);
    QSqlQuery query(database.connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 FROM %2 t %3").arg(columns.join(QStringLiteral(", ")), table.name, clauses));
    if (!vendor.isNull()) query.bindValue(QStringLiteral(":vendor"), vendor.toLongLong());
    if (!query.exec()) return database.Failed(QStringLiteral("cannot read %1").arg(table.name), query.lastError());
    HostTable rows{table.columns, {}};
    const int count = static_cast<int>(table.columns.size());
    while (query.next()) {
        QStringList row;
        row.reserve(count);
        for (int column = 0; column < count; ++column) {
            const QVariant value = query.value(column);
            row.append(value.isNull() ? QString() : value.toString());
        }
        rows.rows.append(std::move(row));
    }
    if (query.lastError().isValid()) {
        return database.Failed(QStringLiteral("cannot read %1").arg(table.name), query.lastError());
    }
    return rows;
}

FacilityStore::FacilityStore(Database& database) : database_(database) {}

Result<QList<VendorInfo>> FacilityStore::Vendors() {
    if (auto connected = database_.Reconnect(); !connected) return connected.failure();
    QSqlQuery query(database_.connection());
    if (!query.exec(QStringLiteral("SELECT VendorID, Name, Revision, LastStored, LastStoredBy FROM vendors "
                                   "ORDER BY VendorID"))) {
        return database_.Failed(QStringLiteral("cannot read the vendors"), query.lastError());
    }
    QList<VendorInfo> vendors;
    while (query.next()) {
        vendors.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toLongLong(),
                        query.value(3).toString(), query.value(4).toString()});
    }
    return vendors;
}

Result<Lookups> FacilityStore::ReadLookups() {
    if (auto connected = database_.Reconnect(); !connected) return connected.failure();
    Lookups lookups;
    HostTable* into[] = {&lookups.countries, &lookups.states, &lookups.facility_types, &lookups.facility_statuses};
    const QList<const StoredTable*> tables = LookupTables();
    for (qsizetype i = 0; i < tables.size(); ++i) {
        auto rows = ReadRows(database_, *tables[i], QStringLiteral("ORDER BY 1"), {});
        if (!rows) return rows.failure();
        *into[i] = std::move(*rows);
    }
    SortByName(lookups.countries);
    SortByName(lookups.states);

    QSqlQuery query(database_.connection());
    if (query.exec(QStringLiteral("SELECT CountryID FROM facility_addresses WHERE CountryID IS NOT NULL "
                                  "ORDER BY AddressID LIMIT 1")) &&
        query.next()) {
        lookups.home_country = query.value(0).toString();
    } else if (!lookups.countries.rows.isEmpty()) {
        lookups.home_country = lookups.countries.rows.first().first();
    }
    return lookups;
}

Result<VendorSnapshot> FacilityStore::Load(const QString& vendor) {
    if (!IsStoredNumber(vendor)) return Fail(QStringLiteral("no vendor %1").arg(vendor));
    if (auto connected = database_.Reconnect(); !connected) return connected.failure();
    if (auto begun = database_.BeginRead(); !begun) return begun.failure();
    VendorSnapshot snapshot;
    snapshot.vendor = vendor;
    QSqlQuery query(database_.connection());
    query.prepare(QStringLiteral("SELECT Revision, LastStored, LastStoredBy FROM vendors WHERE VendorID = :vendor"));
    query.bindValue(QStringLiteral(":vendor"), vendor.toLongLong());
    if (!query.exec() || !query.next()) {
        const Failure failure = query.lastError().isValid()
                                    ? database_.Failed(QStringLiteral("cannot read vendor %1").arg(vendor), query.lastError())
                                    : Fail(QStringLiteral("the database holds no vendor %1").arg(vendor), Failure::Kind::kGone);
        database_.Rollback();
        return failure;
    }
    snapshot.revision = query.value(0).toLongLong();
    snapshot.last_stored = query.value(1).toString();
    snapshot.last_stored_by = query.value(2).toString();
    query.finish();

    const QString of_vendor_facilities = QStringLiteral(
        "JOIN facilities f ON f.VendorFacilityID = t.%1 WHERE f.VendorID = :vendor ORDER BY t.AddressID");
    const QString clauses[] = {QStringLiteral("WHERE t.VendorID = :vendor ORDER BY 1"),
                               of_vendor_facilities.arg(QStringLiteral("VendorFacilityID")),
                               of_vendor_facilities.arg(QStringLiteral("ObjectID"))};
    HostTable* into[] = {&snapshot.tables.facilities, &snapshot.tables.addresses, &snapshot.tables.contacts};
    const QList<const StoredTable*> tables = FacilityTables();
    for (qsizetype i = 0; i < tables.size(); ++i) {
        auto rows = ReadRows(database_, *tables[i], clauses[i], vendor);
        if (!rows) {
            database_.Rollback();
            return rows.failure();
        }
        *into[i] = std::move(*rows);
    }
    database_.Rollback();  // ends the read
    return snapshot;
}

Result<QList<FieldChange>> FacilityStore::History(const QString& facility) {
    return ReadFacilityHistory(database_, facility);
}

Result<bool> FacilityStore::MayStore() {
    if (auto connected = database_.Reconnect(); !connected) return connected.failure();
    return database_.MayWrite({&VendorTable(), &FacilityTable(), &AddressTable(), &ContactTable()});
}

Result<StoreDone> FacilityStore::Store(const VendorSnapshot& base, const VendorTables& edited) {
    // What can be refused without the database is refused before the transaction.
    auto plan = PlanStore(base, edited);
    if (!plan) return plan.failure();
    StoreDone done;
    if (plan->Empty()) {
        done.nothing_changed = true;
        done.revision = base.revision;
        done.stored_at = base.last_stored;
        done.stored_by = base.last_stored_by;
        return done;
    }
    if (auto connected = database_.Reconnect(); !connected) return connected.failure();
    if (auto begun = database_.BeginWrite(); !begun) return begun.failure();
    const auto abort = [&](const Failure& failure) {
        database_.Rollback();
        return failure;
    };

    // The revision is checked and raised first: a concurrent Store of the same vendor waits here for the other
    // to finish (as long as the lock wait allows), then finds the revision moved on.
    const StoreStamp stamp{base.vendor, base.revision + 1, database_.UserName(),
                           QDateTime::currentDateTimeUtc().toString(Qt::ISODate)};
    {
        QSqlQuery& claim = database_.Prepared(QStringLiteral("UPDATE vendors SET Revision = Revision + 1, LastStored = ?, "
                                                             "LastStoredBy = ? WHERE VendorID = ? AND Revision = ?"));
        claim.bindValue(0, stamp.stored_at);
        claim.bindValue(1, stamp.stored_by);
        claim.bindValue(2, base.vendor.toLongLong());
        claim.bindValue(3, base.revision);
        if (!claim.exec()) return abort(database_.Failed(QStringLiteral("cannot claim the vendor"), claim.lastError()));
        if (claim.numRowsAffected() != 1) {
            return abort(Fail(QStringLiteral("changed by someone else since you opened it"), Failure::Kind::kConflict));
        }
    }
    // Facilities first: their new keys are what the new addresses and contacts name.
    const struct {
        const StoredTable& table;
        const StorePlan::TableChanges& changes;
        const HostTable& loaded;
    } steps[] = {{FacilityTable(), plan->facilities, base.tables.facilities},
                 {AddressTable(), plan->addresses, base.tables.addresses},
                 {ContactTable(), plan->contacts, base.tables.contacts}};
    QList<RowChange> history;
    for (const auto& step : steps) {
        auto updated = UpdateChanged(database_, step.table, step.changes.updated, step.loaded, history);
        if (!updated) return abort(updated.failure());
        auto inserted = InsertAdded(database_, step.table, step.changes.added, done.new_facility_keys);
        if (!inserted) return abort(inserted.failure());
        for (const QStringList& row : *inserted) history.append({&step.table, {}, row});
        done.updated += *updated;
        done.inserted += static_cast<int>(inserted->size());
    }
    // Who changed what, and the word to every listening window, commit with the rows or not at all.
    if (auto written = WriteHistory(database_, stamp, history); !written) return abort(written.failure());
    if (auto announced = AnnounceStore(database_, stamp); !announced) return abort(announced.failure());
    if (auto committed = database_.Commit(); !committed) return abort(committed.failure());
    done.revision = stamp.revision;
    done.stored_at = stamp.stored_at;
    done.stored_by = stamp.stored_by;
    return done;
}

}  // namespace pelmora::demo

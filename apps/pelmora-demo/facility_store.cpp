#include "facility_store.h"

#include <QCollator>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

#include "database.h"
#include "schema.h"
#include "table_writer.h"

namespace pelmora::demo {
namespace {

using VendorTables = VendorStore::VendorTables;

template <typename T>
std::optional<T> Fail(QString* error, const QString& reason) {
    if (error) *error = reason;
    return std::nullopt;
}

// Rows of a table by their key (column 0).
QHash<QString, const QStringList*> ByKey(const HostTable& table) {
    QHash<QString, const QStringList*> rows;
    rows.reserve(table.rows.size());
    for (const QStringList& row : table.rows) rows.insert(row[0], &row);
    return rows;
}

void SortByName(HostTable& table) {
    const int name = table.ColumnIndex(QStringLiteral("Name"));
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(table.rows.begin(), table.rows.end(), [&](const QStringList& a, const QStringList& b) {
        return collator.compare(a[name], b[name]) < 0;
    });
}

// The writes of one Store, inside its transaction: each step fails with the reason in `error_`.
class StoreWrites {
public:
    // The writers' prepared statements live as long as the StoreWrites: until after the commit or rollback, as a
    // statement freed inside a failed PostgreSQL transaction cannot be.
    StoreWrites(Database& database, const VendorSnapshot& base, StoreResult& result)
        : base_(base),
          result_(result),
          facilities_(database, FacilityTable()),
          addresses_(database, AddressTable()),
          contacts_(database, ContactTable()) {}

    bool Facilities(const HostTable& edited) {
        TableWriter& writer = facilities_;
        const auto loaded = ByKey(base_.tables.facilities);
        QList<QStringList> added;
        for (const QStringList& row : edited.rows) {
            const QString& key = row[0];
            if (!IsStoredNumber(key)) {
                // A key of the control's making: the database gives the facility its own, below.
                if (new_keys_.contains(key)) return Refuse(QStringLiteral("two new facilities carry the key %1").arg(key));
                new_keys_.insert(key, QString());
                added.append(row);
                continue;
            }
            const QStringList* before = loaded.value(key);
            if (before == nullptr) {
                return Refuse(QStringLiteral("facility %1 is not one of vendor %2's loaded facilities")
                                  .arg(key, base_.vendor));
            }
            kept_facilities_.insert(key);
            if (*before == row) continue;
            if (!writer.Update(row, &error_)) return false;
            ++result_.updated;
        }
        QStringList keys;
        if (!writer.TakeKeys(added.size(), &keys, &error_)) return false;
        for (qsizetype i = 0; i < added.size(); ++i) {
            new_keys_[added[i][0]] = keys[i];
            kept_facilities_.insert(keys[i]);
            added[i][0] = keys[i];
        }
        if (!writer.InsertAllAsIs(added, &error_)) return false;
        result_.inserted += static_cast<int>(added.size());
        return true;
    }

    // Addresses and contacts: column 1 names the facility, by a temporary key for a facility added meanwhile.
    bool RowsOfFacilities(const StoredTable& table, const HostTable& loaded_rows, const HostTable& edited) {
        TableWriter& writer = &table == &AddressTable() ? addresses_ : contacts_;
        const auto loaded = ByKey(loaded_rows);
        QSet<QString> kept;
        QList<QStringList> added;
        for (QStringList row : edited.rows) {
            const QString facility = row[1];
            if (new_keys_.contains(facility)) {
                row[1] = new_keys_.value(facility);
            } else if (!kept_facilities_.contains(facility)) {
                return Refuse(QStringLiteral("a row of %1 names facility %2, which is not one of vendor %3's")
                                  .arg(table.property, facility, base_.vendor));
            }
            const QString& key = row[0];
            if (!IsStoredNumber(key)) {
                added.append(row);
                continue;
            }
            const QStringList* before = loaded.value(key);
            if (before == nullptr) {
                return Refuse(QStringLiteral("the row of key %1 of %2 is not one of vendor %3's loaded rows")
                                  .arg(key, table.property, base_.vendor));
            }
            kept.insert(key);
            if (*before == row) continue;
            if (!writer.Update(row, &error_)) return false;
            ++result_.updated;
        }
        QStringList keys;
        if (!writer.TakeKeys(added.size(), &keys, &error_)) return false;
        for (qsizetype i = 0; i < added.size(); ++i) added[i][0] = keys[i];
        if (!writer.InsertAllAsIs(added, &error_)) return false;
        result_.inserted += static_cast<int>(added.size());
        for (const QStringList& row : loaded_rows.rows) {
            if (kept.contains(row[0])) continue;
            if (!writer.Delete(row[0], &error_)) return false;
            ++result_.deleted;
        }
        return true;
    }

    // Facilities gone from the control's table; their remaining rows would go with them (ON DELETE CASCADE).
    bool DeletedFacilities() {
        TableWriter& writer = facilities_;
        for (const QStringList& row : base_.tables.facilities.rows) {
            if (kept_facilities_.contains(row[0])) continue;
            if (!writer.Delete(row[0], &error_)) return false;
            ++result_.deleted;
        }
        return true;
    }

    const QString& error() const { return error_; }

private:
    bool Refuse(const QString& reason) {
        error_ = reason;
        return false;
    }

    const VendorSnapshot& base_;
    StoreResult& result_;
    TableWriter facilities_;
    TableWriter addresses_;
    TableWriter contacts_;
    QHash<QString, QString> new_keys_;  // the control's key -> the database's
    QSet<QString> kept_facilities_;     // stored keys of the facilities the vendor keeps
    QString error_;
};

}  // namespace

std::optional<HostTable> ReadRows(Database& database, const StoredTable& table, const QString& clauses,
                                  const QString& vendor, QString* error) {
    QStringList columns;
    for (const QString& column : table.columns) columns.append(QStringLiteral("t.") + column);
    QSqlQuery query(database.connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 FROM %2 t %3").arg(columns.join(QStringLiteral(", ")), table.name, clauses));
    if (!vendor.isNull()) query.bindValue(QStringLiteral(":vendor"), vendor.toLongLong());
    if (!query.exec()) {
        return Fail<HostTable>(error, DescribeSqlError(QStringLiteral("cannot read %1").arg(table.name), query.lastError()));
    }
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
    return rows;
}

FacilityStore::FacilityStore(Database& database) : database_(database) {}

QList<VendorInfo> FacilityStore::Vendors(QString* error) {
    QSqlQuery query(database_.connection());
    QList<VendorInfo> vendors;
    if (!query.exec(QStringLiteral("SELECT VendorID, Name, Revision, LastStored FROM vendors ORDER BY VendorID"))) {
        if (error) *error = DescribeSqlError(QStringLiteral("cannot read the vendors"), query.lastError());
        return vendors;
    }
    while (query.next()) {
        vendors.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toLongLong(),
                        query.value(3).toString()});
    }
    return vendors;
}

std::optional<Lookups> FacilityStore::ReadLookups(QString* error) {
    Lookups lookups;
    const QString by_key = QStringLiteral("ORDER BY 1");
    auto countries = ReadRows(database_, CountryTable(), by_key, {}, error);
    auto states = countries ? ReadRows(database_, StateTable(), by_key, {}, error) : std::nullopt;
    auto types = states ? ReadRows(database_, FacilityTypeTable(), by_key, {}, error) : std::nullopt;
    auto statuses = types ? ReadRows(database_, FacilityStatusTable(), by_key, {}, error) : std::nullopt;
    if (!statuses) return std::nullopt;
    lookups.countries = std::move(*countries);
    lookups.states = std::move(*states);
    lookups.facility_types = std::move(*types);
    lookups.facility_statuses = std::move(*statuses);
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

std::optional<VendorSnapshot> FacilityStore::Load(const QString& vendor, QString* error) {
    if (!IsStoredNumber(vendor)) return Fail<VendorSnapshot>(error, QStringLiteral("no vendor %1").arg(vendor));
    if (!database_.BeginRead(error)) return std::nullopt;
    VendorSnapshot snapshot;
    snapshot.vendor = vendor;
    QSqlQuery query(database_.connection());
    query.prepare(QStringLiteral("SELECT Revision, LastStored FROM vendors WHERE VendorID = :vendor"));
    query.bindValue(QStringLiteral(":vendor"), vendor.toLongLong());
    if (!query.exec() || !query.next()) {
        const QString reason = query.lastError().isValid()
                                   ? DescribeSqlError(QStringLiteral("cannot read vendor %1").arg(vendor), query.lastError())
                                   : QStringLiteral("the database holds no vendor %1").arg(vendor);
        database_.Rollback();
        return Fail<VendorSnapshot>(error, reason);
    }
    snapshot.revision = query.value(0).toLongLong();
    snapshot.last_stored = query.value(1).toString();
    query.finish();

    const QString of_vendor_facilities = QStringLiteral(
        "JOIN facilities f ON f.VendorFacilityID = t.%1 WHERE f.VendorID = :vendor ORDER BY t.AddressID");
    auto facilities = ReadRows(database_, FacilityTable(), QStringLiteral("WHERE t.VendorID = :vendor ORDER BY 1"),
                               vendor, error);
    auto addresses = facilities ? ReadRows(database_, AddressTable(), of_vendor_facilities.arg(QStringLiteral("VendorFacilityID")),
                                           vendor, error)
                                : std::nullopt;
    auto contacts = addresses ? ReadRows(database_, ContactTable(), of_vendor_facilities.arg(QStringLiteral("ObjectID")),
                                         vendor, error)
                              : std::nullopt;
    database_.Rollback();  // ends the read
    if (!contacts) return std::nullopt;
    snapshot.tables = {std::move(*facilities), std::move(*addresses), std::move(*contacts)};
    return snapshot;
}

StoreResult FacilityStore::Store(const VendorSnapshot& base, const VendorTables& edited) {
    StoreResult result;
    const auto failed = [&result](const QString& reason) {
        result.outcome = StoreResult::Outcome::kFailed;
        result.message = reason;
        return result;
    };
    // What can be refused without the database is refused before the transaction.
    const struct {
        const StoredTable& table;
        const HostTable& rows;
    } parts[] = {{FacilityTable(), edited.facilities}, {AddressTable(), edited.addresses}, {ContactTable(), edited.contacts}};
    for (const auto& part : parts) {
        if (part.rows.columns != part.table.columns) {
            return failed(QStringLiteral("the control's %1 has the columns %2, the database's %3")
                              .arg(part.table.property, part.rows.columns.join(QLatin1Char(',')),
                                   part.table.columns.join(QLatin1Char(','))));
        }
    }
    for (const QStringList& row : edited.facilities.rows) {
        if (row[1] != base.vendor) {
            return failed(QStringLiteral("facility \"%1\" names vendor %2, not %3").arg(row[2], row[1], base.vendor));
        }
    }

    QString error;
    if (!database_.BeginWrite(&error)) return failed(error);
    const auto abort = [&](const QString& reason) {
        database_.Rollback();
        result = StoreResult{};
        return failed(reason);
    };

    // The revision is checked and raised first: a concurrent Store of the same vendor waits here for the other
    // to finish, then finds the revision moved on.
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    QSqlQuery claim(database_.connection());
    claim.prepare(QStringLiteral("UPDATE vendors SET Revision = Revision + 1, LastStored = ? "
                                 "WHERE VendorID = ? AND Revision = ?"));
    claim.bindValue(0, now);
    claim.bindValue(1, base.vendor.toLongLong());
    claim.bindValue(2, base.revision);
    if (!claim.exec()) return abort(DescribeSqlError(QStringLiteral("cannot claim the vendor"), claim.lastError()));
    if (claim.numRowsAffected() != 1) {
        database_.Rollback();
        result.outcome = StoreResult::Outcome::kConflict;
        result.message = QStringLiteral("changed by someone else since you opened it");
        return result;
    }

    StoreWrites writes(database_, base, result);
    if (!writes.Facilities(edited.facilities) ||
        !writes.RowsOfFacilities(AddressTable(), base.tables.addresses, edited.addresses) ||
        !writes.RowsOfFacilities(ContactTable(), base.tables.contacts, edited.contacts) || !writes.DeletedFacilities()) {
        return abort(writes.error());
    }
    if (!database_.Commit(&error)) return abort(error);
    result.outcome = StoreResult::Outcome::kStored;
    result.revision = base.revision + 1;
    result.stored_at = now;
    return result;
}

}  // namespace pelmora::demo

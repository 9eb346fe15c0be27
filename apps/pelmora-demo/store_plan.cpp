#include "store_plan.h"

#include <QSet>

#include "facility_store.h"
#include "stored_tables.h"
#include "table_writer.h"

namespace pelmora::demo {
namespace {

// Rows of a table by their key (column 0).
QHash<QString, const QStringList*> ByKey(const HostTable& table) {
    QHash<QString, const QStringList*> rows;
    rows.reserve(table.rows.size());
    for (const QStringList& row : table.rows) rows.insert(row[0], &row);
    return rows;
}

Failure Refused(const QString& reason) {
    return Fail(reason, Failure::Kind::kRefused);
}

// The facility a row of the facility table stands for, for messages: its name and key.
QString FacilityWords(const HostTable& facilities, const QString& key) {
    for (const QStringList& row : facilities.rows) {
        if (row[0] == key) return QStringLiteral("facility \"%1\" (%2)").arg(row[2], key);
    }
    return QStringLiteral("facility %1").arg(key);
}

// Sorts the rows of one table into updates and additions, refusing what cannot be this vendor's.
// `facility_column` names the facility (addresses and contacts); -1 for the facility table itself.
Result<StorePlan::TableChanges> Changes(const StoredTable& table, const HostTable& loaded, const HostTable& edited,
                                        int facility_column, const QSet<QString>& facilities_kept,
                                        const QSet<QString>& facilities_added, const VendorSnapshot& base) {
    const QString& vendor = base.vendor;
    StorePlan::TableChanges changes;
    const auto before = ByKey(loaded);
    QSet<QString> seen;
    seen.reserve(edited.rows.size());
    for (const QStringList& row : edited.rows) {
        if (facility_column >= 0) {
            const QString& facility = row[facility_column];
            if (!facilities_kept.contains(facility) && !facilities_added.contains(facility)) {
                return Refused(QStringLiteral("a row of %1 names facility %2, which is not one of vendor %3's")
                                   .arg(table.property, facility, vendor));
            }
        }
        const QString& key = row[0];
        if (seen.contains(key)) return Refused(QStringLiteral("%1 holds the key %2 twice").arg(table.property, key));
        seen.insert(key);
        if (!IsStoredNumber(key)) {
            changes.added.append(row);  // a key of the control's making: the database gives the row its own
            continue;
        }
        const QStringList* stored = before.value(key);
        if (stored == nullptr) {
            return Refused(QStringLiteral("the row of key %1 of %2 is not one of vendor %3's loaded rows")
                               .arg(key, table.property, vendor));
        }
        if (*stored != row) changes.updated.append(row);
    }
    for (const QStringList& row : loaded.rows) {
        if (seen.contains(row[0])) continue;
        const QString missing =
            facility_column < 0
                ? FacilityWords(base.tables.facilities, row[0])
                : QStringLiteral("row %1 of %2, of %3")
                      .arg(row[0], table.property, FacilityWords(base.tables.facilities, row[facility_column]));
        return Refused(QStringLiteral("the tables the control handed back are not vendor %1's: %2 is missing from "
                                      "them, and this application never deletes a stored row")
                           .arg(vendor, missing));
    }
    return changes;
}

}  // namespace

bool StorePlan::Empty() const {
    for (const TableChanges* changes : {&facilities, &addresses, &contacts}) {
        if (!changes->updated.isEmpty() || !changes->added.isEmpty()) return false;
    }
    return true;
}

Result<StorePlan> PlanStore(const VendorSnapshot& base, const VendorStore::VendorTables& edited) {
    const struct {
        const StoredTable& table;
        const HostTable& rows;
    } parts[] = {{FacilityTable(), edited.facilities}, {AddressTable(), edited.addresses}, {ContactTable(), edited.contacts}};
    for (const auto& part : parts) {
        if (part.rows.columns != part.table.columns) {
            return Refused(QStringLiteral("the control's %1 has the columns %2, the database's %3")
                               .arg(part.table.property, part.rows.columns.join(QLatin1Char(',')),
                                    part.table.columns.join(QLatin1Char(','))));
        }
    }
    QSet<QString> kept;
    QSet<QString> added;
    for (const QStringList& row : edited.facilities.rows) {
        if (row[1] != base.vendor) {
            return Refused(QStringLiteral("facility \"%1\" names vendor %2, not %3").arg(row[2], row[1], base.vendor));
        }
        (IsStoredNumber(row[0]) ? kept : added).insert(row[0]);
    }
    StorePlan plan;
    auto facilities = Changes(FacilityTable(), base.tables.facilities, edited.facilities, -1, kept, added, base);
    if (!facilities) return facilities.failure();
    auto addresses = Changes(AddressTable(), base.tables.addresses, edited.addresses, 1, kept, added, base);
    if (!addresses) return addresses.failure();
    auto contacts = Changes(ContactTable(), base.tables.contacts, edited.contacts, 1, kept, added, base);
    if (!contacts) return contacts.failure();
    plan.facilities = std::move(*facilities);
    plan.addresses = std::move(*addresses);
    plan.contacts = std::move(*contacts);
    return plan;
}

}  // namespace pelmora::demo

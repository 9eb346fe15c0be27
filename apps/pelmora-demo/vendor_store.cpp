/*
 * Splits the store's tables of every vendor by vendor. Vendors and FacilityKeysOf read only the
 * facility table; TablesOf takes a vendor's facility keys and keeps the facility rows with those
 * keys, the address rows whose VendorFacilityID holds one, and the contact rows whose ObjectID
 * holds one. IsPlainNumber tests that a key is the canonical decimal text of a number.
 */
#include "vendor_store.h"

#include <QSet>

namespace pelmora::demo {
namespace {

// Facility columns are fixed by position; the other tables' columns are found by name in TablesOf.
constexpr int kFacilityKey = 0;
constexpr int kFacilityVendor = 1;

// Rows of `table` whose value in `column` is one of `keys`.
HostTable RowsWhere(const HostTable& table, int column, const QSet<QString>& keys) {
    HostTable subset{table.columns, {}};
    // A negative column gives only the header, with no rows, so no row is indexed with it.
    if (column < 0) return subset;
    for (const QStringList& row : table.rows) {
        // Each row is taken to have a value at `column`.
        if (keys.contains(row[column])) subset.rows.append(row);
    }
    return subset;
}

}  // namespace

bool IsPlainNumber(const QString& key) {
    bool ok = false;
    const qlonglong value = key.toLongLong(&ok);
    // The text must read back as itself: "17" gives 17 and "17", true; "017" gives 17 but "17",
    // false; "" fails to convert.
    return ok && QString::number(value) == key;
}

VendorStore::VendorStore(VendorTables all) : all_(std::move(all)) {}

QStringList VendorStore::Vendors() const {
    QStringList vendors;
    for (const QStringList& row : all_.facilities.rows) {
        // Rows too short to hold a vendor are skipped; the contains check keeps each vendor once,
        // where its first facility appears.
        if (row.size() > kFacilityVendor && !vendors.contains(row[kFacilityVendor])) {
            vendors.append(row[kFacilityVendor]);
        }
    }
    return vendors;
}

QStringList VendorStore::FacilityKeysOf(const QString& vendor) const {
    QStringList keys;
    for (const QStringList& row : all_.facilities.rows) {
        if (row.size() > kFacilityVendor && row[kFacilityVendor] == vendor) keys.append(row[kFacilityKey]);
    }
    return keys;
}

VendorStore::VendorTables VendorStore::TablesOf(const QString& vendor) const {
    const QStringList keys = FacilityKeysOf(vendor);
    // A set for the lookups in RowsWhere; a key listed twice is kept once.
    const QSet<QString> key_set(keys.begin(), keys.end());
    return {RowsWhere(all_.facilities, kFacilityKey, key_set),
            RowsWhere(all_.addresses, all_.addresses.ColumnIndex(QStringLiteral("VendorFacilityID")), key_set),
            RowsWhere(all_.contacts, all_.contacts.ColumnIndex(QStringLiteral("ObjectID")), key_set)};
}

}  // namespace pelmora::demo

#include "vendor_store.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace pelmora::demo {
namespace {

constexpr int kFacilityKey = 0;
constexpr int kFacilityVendor = 1;

// Rows of `table` whose value in `column` is one of `keys`.
HostTable RowsWhere(const HostTable& table, int column, const QSet<QString>& keys) {
    HostTable subset{table.columns, {}};
    if (column < 0) return subset;
    for (const QStringList& row : table.rows) {
        if (keys.contains(row[column])) subset.rows.append(row);
    }
    return subset;
}

HostTable RowsWhereNot(const HostTable& table, int column, const QSet<QString>& keys) {
    HostTable rest{table.columns, {}};
    for (const QStringList& row : table.rows) {
        if (column < 0 || !keys.contains(row[column])) rest.rows.append(row);
    }
    return rest;
}

}  // namespace

bool IsPlainNumber(const QString& key) {
    bool ok = false;
    const qlonglong value = key.toLongLong(&ok);
    return ok && QString::number(value) == key;
}

VendorStore::VendorStore(VendorTables all) : all_(std::move(all)) {}

QStringList VendorStore::Vendors() const {
    QStringList vendors;
    for (const QStringList& row : all_.facilities.rows) {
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
    const QSet<QString> key_set(keys.begin(), keys.end());
    return {RowsWhere(all_.facilities, kFacilityKey, key_set),
            RowsWhere(all_.addresses, all_.addresses.ColumnIndex(QStringLiteral("VendorFacilityID")), key_set),
            RowsWhere(all_.contacts, all_.contacts.ColumnIndex(QStringLiteral("ObjectID")), key_set)};
}

// One more than the largest plain-number key in the given columns, so a new key clashes with no stored one.
QString VendorStore::NextKey(const QList<const HostTable*>& tables, const QList<int>& key_columns) const {
    qlonglong largest = 0;
    for (qsizetype t = 0; t < tables.size(); ++t) {
        if (key_columns[t] < 0) continue;
        for (const QStringList& row : tables[t]->rows) {
            if (IsPlainNumber(row[key_columns[t]])) largest = std::max(largest, row[key_columns[t]].toLongLong());
        }
    }
    return QString::number(largest + 1);
}

bool VendorStore::Store(const QString& vendor, const VendorTables& edited, StoreReport* report, QString* error) {
    if (edited.facilities.columns != all_.facilities.columns || edited.addresses.columns != all_.addresses.columns ||
        edited.contacts.columns != all_.contacts.columns) {
        if (error) *error = QStringLiteral("the tables read back have other columns than the stored ones");
        return false;
    }
    const int address_key = all_.addresses.ColumnIndex(QStringLiteral("AddressID"));
    const int address_facility = all_.addresses.ColumnIndex(QStringLiteral("VendorFacilityID"));
    const int contact_key = all_.contacts.ColumnIndex(QStringLiteral("AddressID"));
    const int contact_facility = all_.contacts.ColumnIndex(QStringLiteral("ObjectID"));

    // Take the vendor's old rows out first, so the rest is what new keys must not clash with.
    const QStringList old_keys = FacilityKeysOf(vendor);
    const QSet<QString> old_key_set(old_keys.begin(), old_keys.end());
    VendorTables result{RowsWhereNot(all_.facilities, kFacilityKey, old_key_set),
                        RowsWhereNot(all_.addresses, address_facility, old_key_set),
                        RowsWhereNot(all_.contacts, contact_facility, old_key_set)};
    StoreReport counts;

    QHash<QString, QString> facility_keys;  // key read back -> key stored
    for (QStringList row : edited.facilities.rows) {
        const QString key = row[kFacilityKey];
        if (!IsPlainNumber(key)) {
            row[kFacilityKey] = NextKey({&result.facilities, &edited.facilities}, {kFacilityKey, kFacilityKey});
            ++counts.new_keys;
        }
        facility_keys.insert(key, row[kFacilityKey]);
        result.facilities.rows.append(row);
        ++counts.facilities;
    }

    // Addresses and contacts share one key space ("AddressID").
    const auto store_rows = [&](const HostTable& rows, int key_column, int facility_column, HostTable& into,
                                int& stored) {
        for (QStringList row : rows.rows) {
            if (facility_column < 0 || !facility_keys.contains(row[facility_column])) {
                ++counts.dropped_rows;
                continue;
            }
            row[facility_column] = facility_keys.value(row[facility_column]);
            if (key_column >= 0 && !IsPlainNumber(row[key_column])) {
                row[key_column] = NextKey({&result.addresses, &result.contacts, &edited.addresses, &edited.contacts},
                                          {address_key, contact_key, address_key, contact_key});
                ++counts.new_keys;
            }
            into.rows.append(row);
            ++stored;
        }
    };
    store_rows(edited.addresses, address_key, address_facility, result.addresses, counts.addresses);
    store_rows(edited.contacts, contact_key, contact_facility, result.contacts, counts.contacts);

    all_ = std::move(result);
    if (report) *report = counts;
    return true;
}

}  // namespace pelmora::demo

#include "merge_base.h"

#include <array>

#include "store_plan.h"
#include "vendor_text.h"

namespace pelmora::demo {
namespace {

// The column naming the facility a row belongs to: the key itself for a facility.
constexpr std::array<int, 3> kFacilityColumn{0, 1, 1};

std::array<HostTable*, 3> TablesOf(VendorStore::VendorTables& tables) {
    return {&tables.facilities, &tables.addresses, &tables.contacts};
}
std::array<const HostTable*, 3> TablesOf(const VendorStore::VendorTables& tables) {
    return {&tables.facilities, &tables.addresses, &tables.contacts};
}

bool IsStored(const QString& key) { return StoredNumber(key.toStdString()).has_value(); }

}  // namespace

void MergeBase::Clear() {
    facilities_.clear();
    kept_ = {};
}

void MergeBase::Keep(std::string_view facility, const VendorStore::VendorTables& rows) {
    const QString key = QString::fromUtf8(facility);
    if (facilities_.contains(key)) return;  // the first copy is the one from before the user's changes
    facilities_.insert(key);
    const auto into = TablesOf(kept_);
    const auto from = TablesOf(rows);
    for (std::size_t t = 0; t < into.size(); ++t) {
        if (into[t]->columns.isEmpty()) into[t]->columns = from[t]->columns;
        for (const QStringList& row : from[t]->rows) {
            if (row.value(kFacilityColumn[t]) == key) into[t]->rows.append(row);
        }
    }
}

void MergeBase::KeepFrom(const VendorStore::VendorTables& stored, const TouchedFacilities& facilities) {
    Clear();
    const auto into = TablesOf(kept_);
    const auto from = TablesOf(stored);
    for (std::size_t t = 0; t < into.size(); ++t) {
        into[t]->columns = from[t]->columns;
        for (const QStringList& row : from[t]->rows) {
            const QString& facility = row[kFacilityColumn[t]];
            if (!facilities.Contains(facility.toStdString())) continue;
            facilities_.insert(facility);
            into[t]->rows.append(row);
        }
    }
    // A facility with no stored rows (one of the user's) is kept as having none.
    if (!facilities.All()) {
        for (const std::string& key : facilities.Keys()) facilities_.insert(QString::fromStdString(key));
    }
}

VendorStore::VendorTables MergeBase::Tables(const VendorStore::VendorTables& mine) const {
    VendorStore::VendorTables base;
    const auto into = TablesOf(base);
    const auto from = TablesOf(mine);
    const auto kept = TablesOf(kept_);
    for (std::size_t t = 0; t < into.size(); ++t) {
        into[t]->columns = from[t]->columns;
        for (const QStringList& row : from[t]->rows) {
            // The user's own rows are not in the base; the kept facilities' rows come as kept.
            if (!IsStored(row[0]) || facilities_.contains(row[kFacilityColumn[t]])) continue;
            into[t]->rows.append(row);
        }
        into[t]->rows.append(kept[t]->rows);
    }
    return base;
}

}  // namespace pelmora::demo

#pragma once
// A vendor as the store loads it, with its three tables as rows besides: what the tests read, edit and hand back
// to FacilityStore::Store (which takes the snapshot part).

#include "facility_store.h"

namespace pelmora::demo::testing {

struct LoadedRows : VendorSnapshot {
    VendorStore::VendorTables tables;
};

inline Result<LoadedRows> LoadRows(FacilityStore& store, const QString& vendor) {
    auto loaded = store.Load(vendor);
    if (!loaded) return loaded.failure();
    LoadedRows rows;
    static_cast<VendorSnapshot&>(rows) = std::move(loaded->snapshot);
    rows.tables = loaded->texts.Tables();
    return rows;
}

}  // namespace pelmora::demo::testing

#pragma once
// VendorStore: every vendor's facilities, addresses and contacts held in memory: the built-in sample data and a
// data folder's tables on their way into or out of the database (data_transfer.h), and one vendor's three tables
// as they pass between the database and the control (facility_store.h).
//
// Columns: a facility's key at position 0 and its vendor at position 1; addresses and contacts by the names
// "AddressID", "VendorFacilityID" (addresses) and "ObjectID" (contacts).

#include <QStringList>

#include "host_table.h"

namespace pelmora::demo {

class VendorStore {
public:
    struct VendorTables {
        HostTable facilities;
        HostTable addresses;
        HostTable contacts;
    };
    VendorStore() = default;
    explicit VendorStore(VendorTables all);

    // The vendor identifiers, in the order their first facility appears.
    QStringList Vendors() const;
    // The vendor's facility rows, with the address and contact rows that belong to them.
    VendorTables TablesOf(const QString& vendor) const;

    const VendorTables& All() const { return all_; }
    VendorTables& All() { return all_; }

private:
    QStringList FacilityKeysOf(const QString& vendor) const;

    VendorTables all_;
};

// True for the decimal text of a whole number ("17"); false for "17N", "017", "" and the like.
bool IsPlainNumber(const QString& key);

}  // namespace pelmora::demo

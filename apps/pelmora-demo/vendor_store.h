#pragma once
// VendorStore: the demo host's own records of every vendor's facilities, addresses and contacts.
//
// The control shows and edits every facility row it is handed, so the host hands it one vendor's rows at a time
// and takes them back when the user stores the edits or turns to another vendor. Storing replaces the vendor's
// rows with the edited ones and gives the rows the control created (keys that are not plain numbers, such as
// "13N") keys of the host's own, carrying a new facility key into its address and contact rows.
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
    // What a Store did.
    struct StoreReport {
        int facilities = 0;  // rows now held for the vendor
        int addresses = 0;
        int contacts = 0;
        int new_keys = 0;      // keys of the control's making replaced by the host's
        int dropped_rows = 0;  // address or contact rows of no facility of the vendor, not kept
    };

    VendorStore() = default;
    explicit VendorStore(VendorTables all);

    // The vendor identifiers, in the order their first facility appears.
    QStringList Vendors() const;
    // The vendor's facility rows, with the address and contact rows that belong to them.
    VendorTables TablesOf(const QString& vendor) const;
    // Replaces the vendor's rows by `edited`. Fails, leaving the store as it was, when a table's columns differ
    // from the store's; the reason goes to `error`.
    bool Store(const QString& vendor, const VendorTables& edited, StoreReport* report, QString* error = nullptr);

    const VendorTables& All() const { return all_; }

private:
    QStringList FacilityKeysOf(const QString& vendor) const;
    QString NextKey(const QList<const HostTable*>& tables, const QList<int>& key_columns) const;

    VendorTables all_;
};

// True for the decimal text of a whole number ("17"); false for "17N", "017", "" and the like.
bool IsPlainNumber(const QString& key);

}  // namespace pelmora::demo

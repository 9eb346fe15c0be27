#pragma once
// StorePlan: what a Store must write, found by comparing the three tables read back from the control with the
// vendor's rows as loaded, before the database is touched.
//
// In this application the control deletes only facilities the user added and never stored (it offers Delete for
// temporary keys alone), and an address or contact goes only with its facility. So every stored row comes back:
// a stored row missing from the tables read back means they are not this vendor's tables (another vendor's, or a
// table the control refused), and the Store is refused rather than delete it. Rows that cannot be right are
// refused as well: a facility of another vendor, a stored key never loaded or given twice, an address or contact
// naming a facility the vendor does not keep, columns other than the database's.

#include <QHash>
#include <QList>
#include <QStringList>

#include "result.h"
#include "vendor_store.h"

namespace pelmora::demo {

struct VendorSnapshot;

struct StorePlan {
    struct TableChanges {
        QList<QStringList> updated;  // stored rows whose values changed
        QList<QStringList> added;    // rows of the control's making, with its temporary keys
    };
    TableChanges facilities;
    TableChanges addresses;  // column 1 names the facility, by a temporary key for a facility added
    TableChanges contacts;

    bool Empty() const;
};

Result<StorePlan> PlanStore(const VendorSnapshot& base, const VendorStore::VendorTables& edited);

}  // namespace pelmora::demo

#pragma once
// Merging a vendor's edits with a Store someone else made meanwhile: three versions of the vendor's facilities,
// addresses and contacts, as the user loaded them (`base`), as they are stored now (`theirs`) and as the user has
// them (`mine`), compared row by row (by key) and field by field.
//
// A field only one side changed takes that side's value; a field both changed to the same value takes it; a field
// both changed to different values is a conflict the user decides. Rows either side added are kept: facilities
// added on both sides are two facilities; an address or contact both added for one stored facility (the same
// facility and Type: the control keeps one of each) is one row, merged field by field from empty, under the stored
// key. A row they deleted goes, unless the user changed it (or, for a facility, its address or contacts): then
// the user decides between the deletion and keeping the row, which then comes back as a new row under its old key
// followed by "R" (never a key the control makes), and with it the facility's rows that the user has.
//
// The rows the user added keep their temporary keys and come last, in the user's order, so the control's next new
// facility key (made from the last row) is the one it would have made without the merge. The combined tables are
// what a Store from `theirs` may write: every stored row of `theirs` is in them.
//
//   auto merge = MergeVendor(loaded.tables, stored_now.tables, read_back);
//   for (MergeConflict& conflict : merge->conflicts) conflict.choice = MergeConflict::Choice::kMine;
//   VendorStore::VendorTables combined = merge->Combined();

#include <QList>
#include <QString>
#include <QStringList>

#include "result.h"
#include "vendor_store.h"

namespace pelmora::demo {

struct StoredTable;

struct MergeConflict {
    enum class Kind {
        kField,          // both changed the field, to different values
        kDeletedByThem,  // they deleted the row (for a facility: with its address and contacts); the user changed it
    };
    enum class Choice { kUndecided, kTheirs, kMine };

    Kind kind = Kind::kField;
    const StoredTable* table = nullptr;  // FacilityTable(), AddressTable() or ContactTable()
    QString key;                         // the row's key in `theirs` (kField) or in `base` (kDeletedByThem)
    QString facility;                    // the facility the row belongs to (its own key for a facility)
    int column = -1;                     // kField: the column both changed
    QString base;                        // kField: the values; empty for a row both added
    QString theirs;
    QString mine;
    QStringList base_row;  // the row as loaded (empty for a row both added)
    QStringList mine_row;  // the row as the user has it
    Choice choice = Choice::kUndecided;
};

struct VendorMerge {
    VendorStore::VendorTables base;
    VendorStore::VendorTables theirs;
    VendorStore::VendorTables mine;
    QList<MergeConflict> conflicts;
    // What combined by itself, outside the conflicts: fields and rows of theirs that came in (a row they added or
    // deleted counts once), and fields and rows of the user's that stay.
    int taken_from_theirs = 0;
    int kept_from_mine = 0;

    // True when every conflict has a choice.
    bool Decided() const;
    // The combined tables, each conflict as chosen; an undecided one keeps the user's value.
    VendorStore::VendorTables Combined() const;
};

// Fails when the three versions' tables do not have the same columns.
Result<VendorMerge> MergeVendor(const VendorStore::VendorTables& base, const VendorStore::VendorTables& theirs,
                                const VendorStore::VendorTables& mine);

// The key a row they deleted and the user kept comes back under.
QString RestoredKey(const QString& key);

}  // namespace pelmora::demo

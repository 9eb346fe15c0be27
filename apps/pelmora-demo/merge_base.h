#pragma once
// MergeBase: the rows a merge with someone else's Store starts from ("as the user loaded them"), kept small.
//
// Between a load or Store and the next, only a user action changes the control's tables, and each acts on one
// facility. So the user's rows of every facility the user has not begun to change are the rows as stored; only
// the facilities the user begins to change need their rows kept, copied from the control when an edit opens,
// before it writes anything. The base of a merge is then the user's tables with those facilities' rows put back
// as kept, and without the rows the control made since (their keys are not stored numbers).
//
//   base.Keep(facility, control_rows_of_that_facility);     // when the user opens an edit of it
//   MergeVendor(base.Tables(mine), theirs, mine);           // a merge
//   base.Clear();                                           // after a load or Store: the control holds the base

#include <QSet>
#include <QString>
#include <string_view>

#include "vendor_store.h"

namespace pelmora::demo {

class TouchedFacilities;

class MergeBase {
public:
    // Nothing kept: the control's stored rows are the base (after a load, or a Store of what it holds).
    void Clear();
    bool Holds(std::string_view facility) const { return facilities_.contains(QString::fromUtf8(facility)); }
    // Keeps `rows` (the facility's rows of the three tables, as the control holds them before the user changes
    // them) as the facility's base.
    void Keep(std::string_view facility, const VendorStore::VendorTables& rows);
    // Keeps the rows of `stored` of each facility in `facilities` (after a merge: the rows as stored now of the
    // facilities the combined tables differ in).
    void KeepFrom(const VendorStore::VendorTables& stored, const TouchedFacilities& facilities);
    // The base of a merge with `mine`, the tables as the control hands them back.
    VendorStore::VendorTables Tables(const VendorStore::VendorTables& mine) const;
    // The facilities whose rows are kept.
    qsizetype Count() const { return facilities_.size(); }

private:
    QSet<QString> facilities_;
    VendorStore::VendorTables kept_;  // the kept rows of every table
};

}  // namespace pelmora::demo

#pragma once
// StorePlan: what a Store must write, found by walking the three tables the control hands back against what the
// application keeps of the rows it handed over (StoredRows), before the database is touched.
//
// A Store costs what changed. The rows of the control's making (keys that are not plain numbers, such as "13N") are
// added. Among the stored rows, only those of the facilities the user touched are compared with what was loaded
// (by fingerprint), and those that differ are updated; every other stored row is known unchanged, as nothing but a
// user action changes the control's tables, and the control tells each one (tablesEdited). A Store that adds rows
// hands the control its tables again afterwards (the new rows under the database's keys), so it compares every
// stored row: nothing the control holds is replaced before it is stored.
//
// In this application the control deletes only facilities the user added and never stored (it offers Delete for
// temporary keys alone), and an address or contact goes only with its facility. So every stored row comes back:
// a stored row missing from the tables read back means they are not this vendor's tables (another vendor's, or a
// table the control refused), and the Store is refused rather than delete it. Rows that cannot be right are
// refused as well: a facility of another vendor, a stored key never loaded or given twice, an address or contact
// naming a facility the vendor does not keep, columns other than the database's.

#include <QString>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "result.h"
#include "vendor_store.h"

namespace pelmora::demo {

struct VendorSnapshot;

// The facilities the user changed since the vendor was loaded or stored: those a user action wrote (the control
// tells each with tablesEdited, and the facility then selected is the one written), or every facility when one
// was written that is not known.
class TouchedFacilities {
public:
    // Adds the facility of that key; the empty key (no facility selected) stands for every facility.
    void Add(std::string_view key);
    void AddAll() { all_ = true; }
    bool Contains(std::string_view key) const {
        if (all_) return true;
        for (const std::string& touched : keys_) {
            if (touched == key) return true;
        }
        return false;
    }
    bool Empty() const { return !all_ && keys_.empty(); }
    bool All() const { return all_; }
    // The facilities added one by one (all of them unless All()).
    const std::vector<std::string>& Keys() const { return keys_; }
    void Clear();

private:
    bool all_ = false;
    std::vector<std::string> keys_;  // a few: a user touches facilities one at a time
};

// What a Store is given: the three tables as the control hands them back (in the form it writes them, a field
// separator before every value, with the application's separators), and the facilities touched. The tables are
// whole, or hold only the touched facilities' rows: every other row is known unchanged, so a Store that adds no
// row needs no more.
struct EditedTables {
    std::string facilities;
    std::string addresses;
    std::string contacts;
    TouchedFacilities touched;
    bool whole = true;  // false: the header and the touched facilities' rows of each table

    // Whether a row has a key of the control's making (a row added since the tables were handed over).
    bool AddsRows() const;

    // Tables kept as rows, as such a host hands them back, every facility taken as touched.
    static EditedTables Of(const VendorStore::VendorTables& tables);
};

struct StorePlan {
    // One table's rows to write, as views into the edited tables: each row's values, the table's width apiece.
    struct TableChanges {
        qsizetype width = 0;
        std::vector<std::string_view> updated;  // stored rows whose values changed
        std::vector<qsizetype> updated_rows;    // their rows in StoredRows
        std::vector<std::string_view> added;    // rows of the control's making, with its temporary keys

        qsizetype UpdatedCount() const { return width == 0 ? 0 : static_cast<qsizetype>(updated.size()) / width; }
        qsizetype AddedCount() const { return width == 0 ? 0 : static_cast<qsizetype>(added.size()) / width; }
        std::span<const std::string_view> Updated(qsizetype i) const { return Row(updated, i); }
        std::span<const std::string_view> Added(qsizetype i) const { return Row(added, i); }

    private:
        std::span<const std::string_view> Row(const std::vector<std::string_view>& values, qsizetype i) const {
            return std::span(values).subspan(static_cast<std::size_t>(i * width), static_cast<std::size_t>(width));
        }
    };
    TableChanges facilities;
    TableChanges addresses;  // column 1 names the facility, by a temporary key for a facility added
    TableChanges contacts;
    // Every stored row came back at its place (the control appends the rows it makes): the snapshot's rows stay
    // where they are, and a Store that adds nothing only updates their fingerprints.
    bool rows_in_place = true;

    bool Empty() const;
    qsizetype RowsToWrite() const;
    qsizetype RowsAdded() const;
};

// `edited` must outlive the plan, which points into it.
Result<StorePlan> PlanStore(const VendorSnapshot& base, const EditedTables& edited);

}  // namespace pelmora::demo

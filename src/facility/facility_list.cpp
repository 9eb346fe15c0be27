// The facility list: one item per row of the facility table, with its type and status names and its comment.
#include <pelmora/control/column_lists.h>
#include <pelmora/control/pelmora.h>
#include <pelmora/table/named_columns.h>

namespace pelmora {
namespace {

// A column of the facility table, found by name (ignoring case, as GetTableValue finds it) the first time it is
// needed and then kept: the table does not change while the list fills, so every row finds the same column and
// the search runs once per column, not once per cell. The search happens where the first row needs the column,
// so a missing name fails at the point where a lookup per cell would.
class FillColumn {
public:
    FillColumn(const DataArray& table, const std::vector<std::string>& names, std::size_t position)
        : table_(table), names_(names), position_(position) {}

    // The cell of `row` in this column, or the empty text when the table has no column of that name.
    const Cell& At(int row) {
        if (found_ == kNotSearched) found_ = FindColumn(table_, ColumnAt(names_, position_), NameMatch::kIgnoreCase);
        return found_ >= 0 ? table_.At(row, found_) : kEmptyText;
    }

private:
    static constexpr int kNotSearched = -2;  // FindColumn gives -1 for a missing name
    static inline const Cell kEmptyText{std::string()};
    const DataArray& table_;
    const std::vector<std::string>& names_;
    std::size_t position_;
    int found_ = kNotSearched;
};

}  // namespace

Status Pelmora::ShowVendorFacilities() {
    const Status result = Attempt([&] {
        screen_.lstVendorFacility.Clear();
        selection_.SelectedFacilityItem.reset();

        const DataArray& facilities = tables_.VendorFacilityArray;
        if (!facilities.IsMade()) throw ControlError(ControlError::kOutOfRange);
        const auto& columns = tables_.FacilityColumns;
        FillColumn name(facilities, columns, 2), id(facilities, columns, 0), type(facilities, columns, 3),
            status(facilities, columns, 4), comment(facilities, columns, 5);
        for (int row = 1; row <= facilities.LastRow(); ++row) {
            auto item = screen_.lstVendorFacility.Add(name.At(row).Text());
            // The item being filled; an error part-way leaves it selected, as the rows before it stay listed.
            selection_.SelectedFacilityItem = item;
            // The item remembers which facility it shows, so two facilities of one name stay apart.
            item->SetTag(id.At(row).Text());
            item->SetSubItem(1, FacilityTypeName(type.At(row).Text()));
            item->SetSubItem(2, FacilityStatusName(status.At(row).Text()));
            item->SetSubItem(3, comment.At(row).Text());
        }
        selection_.SelectedFacilityItem.reset();
        ResetEditState();
    });
    ReportPendingEdits();
    return result;
}

std::string Pelmora::FacilityTypeName(const std::string& type_id) const {
    const auto& columns = tables_.FacilityTypeColumns;
    return LookupTableValue(tables_.FacilityTypeArray, ColumnAt(columns, 0), type_id, ColumnAt(columns, 1)).Text();
}

std::string Pelmora::FacilityStatusName(const std::string& status_id) const {
    const auto& columns = tables_.FacilityStatusColumns;
    return LookupTableValue(tables_.FacilityStatusArray, ColumnAt(columns, 0), status_id, ColumnAt(columns, 1)).Text();
}

}  // namespace pelmora

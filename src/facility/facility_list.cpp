// The facility list: one item per row of the facility table, with its type and status names and its comment.
#include <pelmora/control/column_lists.h>
#include <pelmora/control/pelmora_impl.h>
#include <pelmora/table/named_columns.h>

namespace pelmora {
namespace {

// A column of the facility table, found by name (ignoring case, as GetTableValue finds it) the first time it is
// needed and then kept: the table does not change while the list fills, so every row finds the same column and
// the search runs once per column, not once per cell. The search happens where the first row needs the column,
// so a missing name fails at the point where a lookup per cell would.
class FillColumn {
public:
    FillColumn(const DataArray& table, const std::vector<std::string>& names, FacilityColumn position)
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
    FacilityColumn position_;
    int found_ = kNotSearched;
};

}  // namespace

Status Pelmora::Impl::ShowVendorFacilities() {
    Status result = Attempt([&] {
        // Everything the rows need is settled first: a table that cannot be listed leaves the list, the selection
        // and the screen as they were.
        const DataArray& facilities = tables_.VendorFacilityArray;
        if (!facilities.IsMade()) throw ControlError(ControlError::kOutOfRange);
        if (facilities.LastRow() >= 1) {
            RequireFacilityTable(FacilityColumn::kComment);
            RequireCodeTables();
        }

        screen_.lstVendorFacility.Clear();
        selection_.SelectedFacilityItem.reset();
        contacts_.ForSelectedFacility = false;
        const auto& columns = tables_.FacilityColumns;
        FillColumn name(facilities, columns, FacilityColumn::kName),
            id(facilities, columns, FacilityColumn::kVendorFacilityID),
            type(facilities, columns, FacilityColumn::kTypeID), status(facilities, columns, FacilityColumn::kStatusID),
            comment(facilities, columns, FacilityColumn::kComment);
        for (int row = 1; row <= facilities.LastRow(); ++row) {
            auto item = screen_.lstVendorFacility.Add(name.At(row).Text());
            // The item remembers which facility it shows, so two facilities of one name stay apart.
            item->SetTag(id.At(row).Text());
            item->SetSubItem(1, FacilityTypeName(type.At(row).Text()));
            item->SetSubItem(2, FacilityStatusName(status.At(row).Text()));
            item->SetSubItem(3, comment.At(row).Text());
        }
        ResetEditState();
    });
    ReportPendingEdits();
    return result;
}

std::string Pelmora::Impl::FacilityTypeName(const std::string& type_id) const {
    const auto& columns = tables_.FacilityTypeColumns;
    return LookupTableValue(tables_.FacilityTypeArray, ColumnAt(columns, CodeColumn::kID), type_id,
                            ColumnAt(columns, CodeColumn::kName))
        .Text();
}

std::string Pelmora::Impl::FacilityStatusName(const std::string& status_id) const {
    const auto& columns = tables_.FacilityStatusColumns;
    return LookupTableValue(tables_.FacilityStatusArray, ColumnAt(columns, CodeColumn::kID), status_id,
                            ColumnAt(columns, CodeColumn::kName))
        .Text();
}

}  // namespace pelmora

// The facility list: one item per row of the facility table, with its type and status names and its comment.
#include "control/column_lists.h"
#include "control/host_call.h"
#include "control/pelmora.h"
#include "table/named_columns.h"

namespace pelmora {

Status Pelmora::ShowVendorFacilities() {
    return AsHostCall([&] {
        screen_.lstVendorFacility.Clear();
        selection_.SelectedFacilityItem.reset();

        const DataArray& facilities = tables_.VendorFacilityArray;
        if (!facilities.IsMade()) throw ControlError(ControlError::kOutOfRange);
        const auto& columns = tables_.FacilityColumns;
        for (int row = 1; row <= facilities.LastRow(); ++row) {
            auto item = screen_.lstVendorFacility.Add(GetTableValue(facilities, row, ColumnAt(columns, 2)).Text());
            // The item being filled; an error part-way leaves it selected, as the rows before it stay listed.
            selection_.SelectedFacilityItem = item;
            // The item remembers which facility it shows, so two facilities of one name stay apart.
            item->SetTag(GetTableValue(facilities, row, ColumnAt(columns, 0)).Text());
            item->SetSubItem(1, FacilityTypeName(GetTableValue(facilities, row, ColumnAt(columns, 3)).Text()));
            item->SetSubItem(2, FacilityStatusName(GetTableValue(facilities, row, ColumnAt(columns, 4)).Text()));
            item->SetSubItem(3, GetTableValue(facilities, row, ColumnAt(columns, 5)).Text());
        }
        selection_.SelectedFacilityItem.reset();
        ResetEditState();
    });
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

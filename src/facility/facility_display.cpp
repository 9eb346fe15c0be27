// Selecting a facility in the list, and showing a facility and its address read-only.
#include <pelmora/control/address_like_group.h>
#include <pelmora/control/column_lists.h>
#include <pelmora/control/pelmora_impl.h>
#include <pelmora/table/named_columns.h>
#include <pelmora/table/numeric_text.h>

namespace pelmora {

void Pelmora::Impl::lstVendorFacility_Click() {
    ui::ListView& list = screen_.lstVendorFacility;
    const std::shared_ptr<ui::ListItem> item = list.SelectedItem();
    if (!item) {
        // A click where no item is: nothing else changes, and the fields keep showing what they showed.
        selection_.SelectedFacilityItem.reset();
        return;
    }
    Attempting("The facility cannot be shown");
    try {
        // The item knows its facility, so two facilities of one name are told apart.
        RequireToShowFacility(true);
        RequireContactTable();
    } catch (...) {
        // Refused: the list highlights the item it did before the click, as everything else stays.
        list.SetSelectedItem(list.SelectedBeforeClick());
        throw;
    }
    // Showing a facility ends every edit: work typed and not saved is dropped only when the user says so.
    if (HasPendingEdits() && !UserAgreesToDiscard()) {
        list.SetSelectedItem(list.SelectedBeforeClick());
        return;
    }

    selection_.SelectedFacilityItem = item;
    EndContactEdits();
    selection_.SelectedFacilityID = item->Tag();
    // Only facilities added since the tables were handed in (keys that are not plain numbers) may be deleted.
    screen_.cmdDelete.SetEnabled(!IsPlainNumber(selection_.SelectedFacilityID) && properties_.Mode == kModeEdit);

    const auto contact_rows = LoadFacilityContacts();
    ShowFacility();
    ShowFacilityContact(&contact_rows);
}

int Pelmora::Impl::FacilityRow(const std::string& id) const {
    // The header row is no facility, whatever a key spells.
    const int row = LookupTableValue(tables_.VendorFacilityArray, "VendorFacilityID", id);
    return row >= 1 ? row : -1;
}

int Pelmora::Impl::FacilityAddressRow(const std::string& id) const {
    const int row = LookupTableValue(tables_.VendorFacilityAddressArray, "VendorFacilityID", id);
    return row >= 1 ? row : -1;
}

void Pelmora::Impl::RequireToShowFacility(bool with_address) const {
    RequireFacilityTable(FacilityColumn::kComment);
    RequireCodeTables();
    if (with_address) RequireAddressTable();
}

void Pelmora::Impl::ShowFacility() {
    ClearFacilityFields();
    SetFacilityFieldsEditable(false);
    screen_.cmdAdd.SetCaption("Add");
    screen_.cmdEdit.SetCaption("Edit");
    screen_.cmdDelete.SetCaption("Delete");
    if (properties_.Mode == kModeEdit) {
        screen_.cmdAdd.SetEnabled(true);
        screen_.cmdEdit.SetEnabled(true);
    }

    const DataArray& facilities = tables_.VendorFacilityArray;
    const auto& columns = tables_.FacilityColumns;
    // A facility no longer in the table leaves the fields empty.
    const int row = FacilityRow(selection_.SelectedFacilityID);
    const auto text_at = [&](FacilityColumn column) {
        return GetTableValue(facilities, row, ColumnAt(columns, column)).Text();
    };
    screen_.txtFacilityName.SetText(text_at(FacilityColumn::kName));
    screen_.cboFacilityType.SetText(FacilityTypeName(text_at(FacilityColumn::kTypeID)));
    screen_.cboFacilityStatus.SetText(FacilityStatusName(text_at(FacilityColumn::kStatusID)));
    screen_.txtFacilityComment.SetText(text_at(FacilityColumn::kComment));
    ShowFacilityAddress();
}

void Pelmora::Impl::ShowFacilityAddress() {
    ClearAddressFields();
    SetAddressFieldsEditable(false);
    if (!selection_.SelectedFacilityItem) return;
    selection_.SelectedFacilityID = selection_.SelectedFacilityItem->Tag();

    const int row = FacilityAddressRow(selection_.SelectedFacilityID);
    if (row < 1) return;
    ShowAddressLikeRow(AddressGroup(screen_), tables_.VendorFacilityAddressArray, row, tables_.AddressColumns);
}

}  // namespace pelmora

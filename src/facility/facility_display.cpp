// Selecting a facility in the list, and showing a facility and its address read-only.
#include <pelmora/control/address_like_group.h>
#include <pelmora/control/column_lists.h>
#include <pelmora/control/pelmora.h>
#include <pelmora/table/named_columns.h>
#include <pelmora/table/numeric_text.h>

namespace pelmora {

void Pelmora::lstVendorFacility_Click() {
    selection_.SelectedFacilityItem = screen_.lstVendorFacility.SelectedItem();
    if (!selection_.SelectedFacilityItem) return;

    contacts_.ContactEditing.fill(false);
    screen_.cmdContactEdit.SetCaption("Edit");
    screen_.cmdContactCancel.SetEnabled(false);

    // The item knows its facility, so two facilities of one name are told apart.
    selection_.SelectedFacilityID = selection_.SelectedFacilityItem->Tag();
    // Only facilities added since the tables were handed in (keys that are not plain numbers) may be deleted.
    screen_.cmdDelete.SetEnabled(!IsPlainNumber(selection_.SelectedFacilityID) && properties_.Mode == 1);

    const auto contact_rows = LoadFacilityContacts();
    ShowFacility();
    ShowFacilityContact(&contact_rows);
}

void Pelmora::ShowFacility() {
    ClearFacilityFields();
    SetFacilityFieldsEditable(false);
    screen_.cmdAdd.SetCaption("Add");
    screen_.cmdEdit.SetCaption("Edit");
    screen_.cmdDelete.SetCaption("Delete");
    if (properties_.Mode == 1) {
        screen_.cmdAdd.SetEnabled(true);
        screen_.cmdEdit.SetEnabled(true);
    }

    const DataArray& facilities = tables_.VendorFacilityArray;
    const auto& columns = tables_.FacilityColumns;
    const int row = LookupTableValue(facilities, ColumnAt(columns, FacilityColumn::kVendorFacilityID),
                                     selection_.SelectedFacilityID);
    const auto text_at = [&](FacilityColumn column) {
        return GetTableValue(facilities, row, ColumnAt(columns, column)).Text();
    };
    screen_.txtFacilityName.SetText(text_at(FacilityColumn::kName));
    screen_.cboFacilityType.SetText(FacilityTypeName(text_at(FacilityColumn::kTypeID)));
    screen_.cboFacilityStatus.SetText(FacilityStatusName(text_at(FacilityColumn::kStatusID)));
    screen_.txtFacilityComment.SetText(text_at(FacilityColumn::kComment));
    ShowFacilityAddress();
}

void Pelmora::ShowFacilityAddress() {
    ClearAddressFields();
    SetAddressFieldsEditable(false);
    if (!selection_.SelectedFacilityItem) return;
    selection_.SelectedFacilityID = selection_.SelectedFacilityItem->Tag();

    const DataArray& addresses = tables_.VendorFacilityAddressArray;
    const int row = LookupTableValue(addresses, "VendorFacilityID", selection_.SelectedFacilityID);
    if (row < 0) return;

    ShowAddressLikeRow(AddressGroup(screen_), addresses, row, tables_.AddressColumns);
}

}  // namespace pelmora

// Selecting a facility in the list, and showing a facility and its address read-only.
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
    const int row = LookupTableValue(facilities, ColumnAt(columns, 0), selection_.SelectedFacilityID);
    screen_.txtFacilityName.SetText(GetTableValue(facilities, row, ColumnAt(columns, 2)).Text());
    screen_.cboFacilityType.SetText(FacilityTypeName(GetTableValue(facilities, row, ColumnAt(columns, 3)).Text()));
    screen_.cboFacilityStatus.SetText(FacilityStatusName(GetTableValue(facilities, row, ColumnAt(columns, 4)).Text()));
    screen_.txtFacilityComment.SetText(GetTableValue(facilities, row, ColumnAt(columns, 5)).Text());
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

    const auto& columns = tables_.AddressColumns;
    const auto text_at = [&](std::size_t position) { return GetTableValue(addresses, row, ColumnAt(columns, position)).Text(); };
    screen_.txtAddrName.SetText(text_at(3));
    screen_.txtAddrStreet1.SetText(text_at(4));
    screen_.txtAddrStreet2.SetText(text_at(5));
    screen_.txtAddrCity.SetText(text_at(6));
    screen_.cboAddrCountry.SetText(LookupTableValue(tables_.CountryArray, ColumnAt(columns, 7), text_at(7), "Name").Text());
    screen_.cboAddrState.SetText(LookupTableValue(tables_.StateArray, ColumnAt(columns, 8), text_at(8), "Name").Text());
    screen_.txtAddrPostalCode.SetText(text_at(9));
    screen_.txtAddrPhone1.SetText(text_at(10));
    screen_.txtAddrFax.SetText(text_at(11));
    screen_.txtAddrEMail.SetText(text_at(12));
}

}  // namespace pelmora

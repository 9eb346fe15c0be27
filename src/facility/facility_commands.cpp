// The facility buttons Add, Edit and Delete. The edit cycle keeps its state in the two button captions: cmdAdd
// reads "Add", "Save" or "Update", cmdEdit "Edit" or "Cancel".
#include <array>

#include <pelmora/control/pelmora.h>

namespace pelmora {

void Pelmora::cmdAdd_Click() {
    if (screen_.cmdAdd.Caption() == "Add") {
        Attempting("The facility cannot be added");
        RequireCodeTables(CodeTables::kIfMade);
        screen_.cmdAdd.SetCaption("Save");
        screen_.cmdEdit.SetCaption("Cancel");
        screen_.cmdDelete.SetEnabled(false);
        ClearFacilityFields();
        ClearAddressFields();
        FillFacilityTypeAndStatusLists();
        FillCountryList(screen_.cboAddrCountry);
        SetFacilityFieldsEditable(true);
        SetAddressFieldsEditable(true);
        screen_.txtFacilityName.SetFocus();
        return;
    }
    if (!ValidateFacility()) return;
    // Each settles all it needs, the display that follows included, before its first change.
    if (screen_.cmdAdd.Caption() == "Save") {
        Attempting("The facility cannot be saved");
        InsertFacility();
    } else {
        Attempting("The facility cannot be updated");
        UpdateFacility();
    }
    ShowFacility();
}

void Pelmora::cmdEdit_Click() {
    if (screen_.cmdEdit.Caption() != "Edit") {
        // Cancel: everything typed is dropped.
        Attempting("The facility cannot be shown");
        RequireToShowFacility(selection_.SelectedFacilityItem != nullptr);
        ShowFacility();
        return;
    }
    if (!selection_.SelectedFacilityItem) return;
    Attempting("The facility cannot be edited");
    RequireCodeTables(CodeTables::kIfMade);
    screen_.cmdEdit.SetCaption("Cancel");
    screen_.cmdAdd.SetCaption("Update");
    screen_.cmdDelete.SetEnabled(false);
    FillFacilityTypeAndStatusLists();
    FillCountryList(screen_.cboAddrCountry);
    SetFacilityFieldsEditable(true);
    SetAddressFieldsEditable(true);
    screen_.txtFacilityName.SetFocus();
}

void Pelmora::cmdDelete_Click() {
    if (!selection_.SelectedFacilityItem) return;
    Attempting("The facility cannot be deleted");
    RequireToDeleteFacility();
    if (message_boxes_.Show("Are you sure ?", ui::MessageBoxes::kYesNoQuestion, "") != ui::MessageBoxes::kYes) return;
    DeleteFacility();
    ClearFacilityFields();
    ClearAddressFields();
    ClearContactFields();
}

void Pelmora::txtFacilityComment_KeyPress(int& KeyAscii) {
    // The comment box is multi-line, but Enter does not start a new line in it.
    if (KeyAscii == ui::kEnterKey) KeyAscii = 0;
}

bool Pelmora::ValidateFacility() {
    ui::Screen& s = screen_;
    const std::array<CheckedField, 14> fields{{
        {s.txtFacilityName, "Facility Name", true},
        {s.cboFacilityType, "Facility Type", true},
        {s.cboFacilityStatus, "Facility Status", true},
        {s.txtFacilityComment, "Facility Comment", true},
        {s.txtAddrName, "Facility Contact Name", true},
        {s.txtAddrStreet1, "Facility Street 1", true},
        {s.txtAddrStreet2, "Facility Street 2", false},
        {s.txtAddrCity, "Facility City", true},
        {s.cboAddrCountry, "Facility Country", true},
        {s.cboAddrState, "Facility State", true},
        {s.txtAddrPostalCode, "Facility Postal Code", false},
        {s.txtAddrPhone1, "Facility Phone", false},
        {s.txtAddrFax, "Facility Fax", false},
        {s.txtAddrEMail, "Facility E-Mail", false},
    }};
    return CheckFields(fields);
}

}  // namespace pelmora

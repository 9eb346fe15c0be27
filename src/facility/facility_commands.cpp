// The facility buttons Add, Edit and Delete. The edit cycle keeps its state in the two button captions: cmdAdd
// reads "Add", "Save" or "Update", cmdEdit "Edit" or "Cancel".
#include <pelmora/control/pelmora_impl.h>

namespace pelmora {

void Pelmora::Impl::cmdAdd_Click() {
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
    bool saved = false;
    if (screen_.cmdAdd.Caption() == "Save") {
        Attempting("The facility cannot be saved");
        saved = InsertFacility();
    } else {
        Attempting("The facility cannot be updated");
        saved = UpdateFacility();
    }
    if (saved) ShowFacility();
}

void Pelmora::Impl::cmdEdit_Click() {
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

void Pelmora::Impl::cmdDelete_Click() {
    if (!selection_.SelectedFacilityItem) return;
    Attempting("The facility cannot be deleted");
    RequireToDeleteFacility();
    if (message_boxes_.Show("Are you sure ?", ui::MessageBoxes::kYesNoQuestion, "") != ui::MessageBoxes::kYes) return;
    DeleteFacility();
    ClearFacilityFields();
    ClearAddressFields();
    ClearContactFields();
    // The contacts being typed belonged to the facility deleted.
    SetContactFieldsEditable(false);
    EndContactEdits();
}

void Pelmora::Impl::txtFacilityComment_KeyPress(int& KeyAscii) {
    // The comment box is multi-line, but Enter does not start a new line in it.
    if (KeyAscii == ui::kEnterKey) KeyAscii = 0;
}

bool Pelmora::Impl::ValidateFacility() {
    const auto fields = FacilityFields();
    return CheckFields(fields, screen_.cboAddrCountry, fields[9]);
}

}  // namespace pelmora

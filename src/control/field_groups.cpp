// The three field groups (facility, address, contact): emptied, locked and unlocked together. A group's
// background colour is part of its state: the window background while editable, the button face while read-only.
#include <pelmora/control/address_like_group.h>
#include <pelmora/control/pelmora_impl.h>

namespace pelmora {

using ui::SystemColor;

void Pelmora::Impl::ClearFacilityFields() {
    screen_.txtFacilityName.SetText("");
    screen_.cboFacilityType.SetText("");
    screen_.cboFacilityStatus.SetText("");
    screen_.cboFacilityType.Clear();
    screen_.cboFacilityStatus.Clear();
    screen_.txtFacilityComment.SetText("");
}

void Pelmora::Impl::ClearAddressFields() { AddressGroup(screen_).Clear(); }

void Pelmora::Impl::ClearContactFields() { ContactGroup(screen_).Clear(); }

void Pelmora::Impl::SetFacilityFieldsEditable(bool editable) {
    // The two facility combo boxes are never locked: read-only, they keep their text but have empty lists, and
    // their key handlers discard every key.
    screen_.txtFacilityName.SetLocked(!editable);
    screen_.txtFacilityComment.SetLocked(!editable);
    if (!editable) {
        screen_.cboFacilityType.Clear();
        screen_.cboFacilityStatus.Clear();
    }
    const SystemColor color = editable ? SystemColor::kWindowBackground : SystemColor::kButtonFace;
    for (ui::TextInput* widget : std::array<ui::TextInput*, 4>{&screen_.txtFacilityName, &screen_.txtFacilityComment,
                                                               &screen_.cboFacilityType, &screen_.cboFacilityStatus}) {
        widget->SetBackColor(color);
    }
}

void Pelmora::Impl::SetAddressFieldsEditable(bool editable) { AddressGroup(screen_).SetEditable(editable); }

void Pelmora::Impl::SetContactFieldsEditable(bool editable) { ContactGroup(screen_).SetEditable(editable); }

void Pelmora::Impl::ApplyMode() {
    if (properties_.Mode == kModeViewOnly) {
        for (ui::CommandButton* button :
             {&screen_.cmdAdd, &screen_.cmdEdit, &screen_.cmdDelete, &screen_.cmdContactEdit})
            button->SetEnabled(false);
    } else {
        // Delete is enabled only by the facility selection.
        for (ui::CommandButton* button : {&screen_.cmdAdd, &screen_.cmdEdit, &screen_.cmdContactEdit})
            button->SetEnabled(true);
    }
}

void Pelmora::Impl::ResetEditState() {
    ClearFacilityFields();
    ClearAddressFields();
    ClearContactFields();
    SetFacilityFieldsEditable(false);
    SetAddressFieldsEditable(false);
    SetContactFieldsEditable(false);
    screen_.cmdAdd.SetCaption("Add");
    screen_.cmdEdit.SetCaption("Edit");
    screen_.cmdContactEdit.SetCaption("Edit");
    screen_.cmdDelete.SetEnabled(false);
    screen_.cmdContactCancel.SetEnabled(false);
    contacts_.ContactEditing.fill(false);
}

}  // namespace pelmora

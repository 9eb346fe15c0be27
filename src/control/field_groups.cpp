// The three field groups (facility, address, contact): emptied, locked and unlocked together. A group's
// background colour is part of its state: the window background while editable, the button face while read-only.
#include <pelmora/control/pelmora.h>

namespace pelmora {
namespace {

using ui::ComboBox;
using ui::SystemColor;
using ui::TextBox;

// The ten widgets of the address or contact group, in screen order.
struct AddressLikeGroup {
    TextBox& name;
    TextBox& street1;
    TextBox& street2;
    TextBox& city;
    ComboBox& country;
    ComboBox& state;
    TextBox& postal_code;
    TextBox& phone;
    TextBox& fax;
    TextBox& email;

    void Clear() {
        for (TextBox* box : {&name, &street1, &street2, &city}) box->SetText("");
        country.SetText("");
        state.SetText("");
        country.Clear();
        state.Clear();
        for (TextBox* box : {&postal_code, &phone, &fax, &email}) box->SetText("");
    }

    // Locks or unlocks all ten, then colours all ten, each in screen order. The pick lists are not touched.
    void SetEditable(bool editable) {
        const std::array<ui::TextInput*, 10> widgets{&name, &street1, &street2, &city, &country,
                                                     &state, &postal_code, &phone, &fax, &email};
        for (ui::TextInput* widget : widgets) widget->SetLocked(!editable);
        const SystemColor color = editable ? SystemColor::kWindowBackground : SystemColor::kButtonFace;
        for (ui::TextInput* widget : widgets) widget->SetBackColor(color);
    }
};

AddressLikeGroup AddressGroup(ui::Screen& s) {
    return {s.txtAddrName,   s.txtAddrStreet1,    s.txtAddrStreet2, s.txtAddrCity, s.cboAddrCountry,
            s.cboAddrState,  s.txtAddrPostalCode, s.txtAddrPhone1,  s.txtAddrFax,  s.txtAddrEMail};
}

AddressLikeGroup ContactGroup(ui::Screen& s) {
    return {s.txtContactName,    s.txtContactStreet1,    s.txtContactStreet2, s.txtContactCity,
            s.cboContactCountry, s.cboContactState,      s.txtContactPostalCode,
            s.txtContactPhone1,  s.txtContactFax,        s.txtContactEMail};
}

}  // namespace

void Pelmora::ClearFacilityFields() {
    screen_.txtFacilityName.SetText("");
    screen_.cboFacilityType.SetText("");
    screen_.cboFacilityStatus.SetText("");
    screen_.cboFacilityType.Clear();
    screen_.cboFacilityStatus.Clear();
    screen_.txtFacilityComment.SetText("");
}

void Pelmora::ClearAddressFields() { AddressGroup(screen_).Clear(); }

void Pelmora::ClearContactFields() { ContactGroup(screen_).Clear(); }

void Pelmora::SetFacilityFieldsEditable(bool editable) {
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

void Pelmora::SetAddressFieldsEditable(bool editable) { AddressGroup(screen_).SetEditable(editable); }

void Pelmora::SetContactFieldsEditable(bool editable) { ContactGroup(screen_).SetEditable(editable); }

void Pelmora::ApplyMode() {
    if (properties_.Mode == 0) {
        for (ui::CommandButton* button : {&screen_.cmdAdd, &screen_.cmdEdit, &screen_.cmdDelete, &screen_.cmdContactEdit})
            button->SetEnabled(false);
    } else {
        // Delete is enabled only by the facility selection.
        for (ui::CommandButton* button : {&screen_.cmdAdd, &screen_.cmdEdit, &screen_.cmdContactEdit})
            button->SetEnabled(true);
    }
}

void Pelmora::ResetEditState() {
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

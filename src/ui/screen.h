#pragma once
/// \file
/// Screen: the control's one fixed layout, built once when the control is made.
///
/// Every widget is a member under the name the logic uses, placed in its container with its caption or initial
/// text, input limit, geometry in twips, initial lock and colour and keyboard order. Widgets are also found by
/// name through `form`. Members are declared containers first, so each is built after the frame that holds it.

#include <map>

#include <pelmora/ui/widgets/combo_box.h>
#include <pelmora/ui/widgets/command_button.h>
#include <pelmora/ui/widgets/form.h>
#include <pelmora/ui/widgets/label.h>
#include <pelmora/ui/widgets/list_view.h>
#include <pelmora/ui/widgets/tab_strip.h>
#include <pelmora/ui/widgets/text_box.h>

namespace pelmora::ui {

/// The control's screen: every widget under the name the control's logic uses, in one Form.
class PELMORA_CORE_EXPORT Screen {
public:
    /// The design width of the control, in twips.
    static constexpr int kWidth = 8895;
    /// The design height of the control, in twips.
    static constexpr int kHeight = 7020;

    /// Builds every widget in its place, with its caption, limits, colours and keyboard order.
    Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    /// The required-field marker `imgBullet(index)`, or null for an index that does not exist (1, 8, past 15).
    Image* Bullet(int index) const;

    /// The form that holds every widget below, finds them by name and owns the focus.
    Form form;

    /// The outermost frame; it holds every other widget (VendorCenterFlag enables or disables it).
    Frame Frame1;
    /// Caption "Vendor Facility:" above the facility list.
    Label Label1;
    /// The facility list: Name, Type, Status and Comments; each item's tag is the facility's key.
    ListView lstVendorFacility;

    /// The "Contacts" frame.
    Frame Frame2;
    /// The five contact tabs: Primary, Return Authorization, Service Repair, Accounts Receivable, Accounts Payable.
    TabStrip TabStrip1;
    /// The frame of the contact fields.
    Frame fraContact;
    /// Caption "Name" of txtContactName.
    Label Label3;
    /// The contact's name (at most 60 characters).
    TextBox txtContactName;
    /// Caption "Street1" of txtContactStreet1.
    Label Label4;
    /// The contact's first street line (at most 30 characters).
    TextBox txtContactStreet1;
    /// Caption "Street2" of txtContactStreet2.
    Label Label5;
    /// The contact's second street line (at most 30 characters).
    TextBox txtContactStreet2;
    /// Caption "City" of txtContactCity.
    Label Label6;
    /// The contact's city (at most 30 characters).
    TextBox txtContactCity;
    /// Caption "Country" of cboContactCountry.
    Label Label8;
    /// The contact's country, picked from the country table.
    ComboBox cboContactCountry;
    /// Caption "State" (the country's word for a state, by CountryID) of cboContactState.
    Label lblContactState;
    /// The contact's state, picked from the states of its country.
    ComboBox cboContactState;
    /// Caption "Postal Code" of txtContactPostalCode.
    Label Label9;
    /// The contact's postal code (at most 10 characters).
    TextBox txtContactPostalCode;
    /// Caption "Phone" of txtContactPhone1.
    Label Label10;
    /// The contact's phone number (at most 25 characters).
    TextBox txtContactPhone1;
    /// Caption "FAX" of txtContactFax.
    Label Label11;
    /// The contact's fax number (at most 20 characters).
    TextBox txtContactFax;
    /// Caption "E-Mail" of txtContactEMail.
    Label Label12;
    /// The contact's e-mail address (at most 50 characters).
    TextBox txtContactEMail;
    /// The contact "Edit" button; reads "Save" while a contact edit is open.
    CommandButton cmdContactEdit;
    /// The contact "Cancel" button, usable while a contact edit is open.
    CommandButton cmdContactCancel;
    /// Shows "Version number: " and the control's version.
    Label lblVersionNumber;

    /// The frame of the facility fields, its address and the facility commands.
    Frame Frame3;
    /// Caption "Name" of txtFacilityName.
    Label Label15;
    /// The facility's name (at most 60 characters).
    TextBox txtFacilityName;
    /// Caption "Type" of cboFacilityType.
    Label Label13;
    /// The facility's type, picked from the facility type table.
    ComboBox cboFacilityType;
    /// Caption "Status" of cboFacilityStatus.
    Label Label14;
    /// The facility's status, picked from the facility status table.
    ComboBox cboFacilityStatus;
    /// Caption "Comment" of txtFacilityComment.
    Label Label16;
    /// The facility's comment, multi-line (at most 255 characters).
    TextBox txtFacilityComment;
    /// The facility's "Address" frame.
    Frame fraAddress;
    /// Caption "Name" of txtAddrName.
    Label Label25;
    /// The address's name (at most 60 characters).
    TextBox txtAddrName;
    /// Caption "Street1" of txtAddrStreet1.
    Label Label24;
    /// The address's first street line (at most 30 characters).
    TextBox txtAddrStreet1;
    /// Caption "Street2" of txtAddrStreet2.
    Label Label23;
    /// The address's second street line (at most 30 characters).
    TextBox txtAddrStreet2;
    /// Caption "City" of txtAddrCity.
    Label Label22;
    /// The address's city (at most 30 characters).
    TextBox txtAddrCity;
    /// Caption "Country" of cboAddrCountry.
    Label Label20;
    /// The address's country, picked from the country table.
    ComboBox cboAddrCountry;
    /// Caption "State" (the country's word for a state, by CountryID) of cboAddrState.
    Label lblAddrState;
    /// The address's state, picked from the states of its country.
    ComboBox cboAddrState;
    /// Caption "Postal Code" of txtAddrPostalCode.
    Label Label19;
    /// The address's postal code (at most 10 characters).
    TextBox txtAddrPostalCode;
    /// Caption "Phone" of txtAddrPhone1.
    Label Label18;
    /// The address's phone number (at most 25 characters).
    TextBox txtAddrPhone1;
    /// Caption "FAX" of txtAddrFax.
    Label Label17;
    /// The address's fax number (at most 20 characters).
    TextBox txtAddrFax;
    /// Caption "E-Mail" of txtAddrEMail.
    Label Label2;
    /// The address's e-mail address (at most 50 characters).
    TextBox txtAddrEMail;
    /// "Add"; reads "Save" while a facility is added and "Update" while one is edited.
    CommandButton cmdAdd;
    /// "Edit"; reads "Cancel" while a facility is added or edited.
    CommandButton cmdEdit;
    /// "Delete": deletes the selected facility (mode 1, facilities the control added).
    CommandButton cmdDelete;

private:
    std::map<int, std::unique_ptr<Image>> bullets_;
};

}  // namespace pelmora::ui

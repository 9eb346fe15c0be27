#pragma once
// Screen: the control's one fixed layout, built once when the control is made.
//
// Every widget is a member under the name the logic uses, placed in its container with its caption or initial
// text, input limit, geometry in twips, initial lock and colour and keyboard order. Widgets are also found by
// name through `form`. Members are declared containers first, so each is built after the frame that holds it.

#include <map>

#include <pelmora/ui/widgets/combo_box.h>
#include <pelmora/ui/widgets/command_button.h>
#include <pelmora/ui/widgets/form.h>
#include <pelmora/ui/widgets/label.h>
#include <pelmora/ui/widgets/list_view.h>
#include <pelmora/ui/widgets/tab_strip.h>
#include <pelmora/ui/widgets/text_box.h>

namespace pelmora::ui {

class PELMORA_CORE_EXPORT Screen {
public:
    // The design size of the control, in twips.
    static constexpr int kWidth = 8895;
    static constexpr int kHeight = 7020;

    Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // The required-field marker `imgBullet(index)`, or null for an index that does not exist (1, 8, past 15).
    Image* Bullet(int index) const;

    Form form;

    Frame Frame1;
    Label Label1;
    ListView lstVendorFacility;

    Frame Frame2;
    TabStrip TabStrip1;
    Frame fraContact;
    Label Label3;
    TextBox txtContactName;
    Label Label4;
    TextBox txtContactStreet1;
    Label Label5;
    TextBox txtContactStreet2;
    Label Label6;
    TextBox txtContactCity;
    Label Label8;
    ComboBox cboContactCountry;
    Label lblContactState;
    ComboBox cboContactState;
    Label Label9;
    TextBox txtContactPostalCode;
    Label Label10;
    TextBox txtContactPhone1;
    Label Label11;
    TextBox txtContactFax;
    Label Label12;
    TextBox txtContactEMail;
    CommandButton cmdContactEdit;
    CommandButton cmdContactCancel;
    Label lblVersionNumber;

    Frame Frame3;
    Label Label15;
    TextBox txtFacilityName;
    Label Label13;
    ComboBox cboFacilityType;
    Label Label14;
    ComboBox cboFacilityStatus;
    Label Label16;
    TextBox txtFacilityComment;
    Frame fraAddress;
    Label Label25;
    TextBox txtAddrName;
    Label Label24;
    TextBox txtAddrStreet1;
    Label Label23;
    TextBox txtAddrStreet2;
    Label Label22;
    TextBox txtAddrCity;
    Label Label20;
    ComboBox cboAddrCountry;
    Label lblAddrState;
    ComboBox cboAddrState;
    Label Label19;
    TextBox txtAddrPostalCode;
    Label Label18;
    TextBox txtAddrPhone1;
    Label Label17;
    TextBox txtAddrFax;
    Label Label2;
    TextBox txtAddrEMail;
    CommandButton cmdAdd;
    CommandButton cmdEdit;
    CommandButton cmdDelete;

private:
    std::map<int, std::unique_ptr<Image>> bullets_;
};

}  // namespace pelmora::ui

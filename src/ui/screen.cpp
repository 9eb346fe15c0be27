/*
 * Builds the control's one fixed screen: the constructor builds every widget member in declaration
 * order, each with its container, name, geometry in twips and caption or input limit, using
 * helpers that derive label, field, button and marker places from shared constants. A table of
 * caption/input pairs then links each caption to its input, sets the input's starting lock and
 * back colour, and creates the required-field markers, which bullets_ owns by index. A second list
 * numbers the keyboard order, and all command buttons start disabled. Bullet reads the markers
 * afterwards.
 */
#include <pelmora/ui/screen.h>

#include <algorithm>

namespace pelmora::ui {
namespace {

// Labels stand left of their field, top-aligned with it, one label height high and reaching to a small gap
// before the field.
constexpr int kLabelHeight = 255;
// Space left between a label's right end and its field's left edge; FieldLabel takes it off the
// label's width.
constexpr int kLabelGap = 60;

// Each Left pair gives the caption and field left edges within one container; FieldLabel gets the
// caption's width from the pair.
constexpr int kFacilityLabelLeft = 120;
constexpr int kFacilityFieldLeft = 870;
constexpr int kAddressLabelLeft = 120;
constexpr int kAddressFieldLeft = 1170;
constexpr int kContactLabelLeft = 75;
constexpr int kContactFieldLeft = 1125;

// Text boxes are 30 twips lower than combo boxes; the helpers below pick the height by kind.
constexpr int kTextHeight = 285;
constexpr int kComboHeight = 315;

// One size for every command button; their lefts in the constructor step by 1080, leaving 105
// twips between a 975-wide button and the next.
constexpr int kButtonWidth = 975;
constexpr int kButtonHeight = 375;

// Side of the square required-field marker; BulletBeside uses it for width, height and centring.
constexpr int kBulletSize = 180;

// Width is whatever lies between the label's left and the gap: contact 1125 - 60 - 75 = 990,
// address 1170 - 60 - 120 = 990, facility 870 - 60 - 120 = 690.
Geometry FieldLabel(int label_left, int field_left, int top) {
    return {label_left, top, field_left - kLabelGap - label_left, kLabelHeight};
}

// One caption helper per container, so captions in a container share a left edge and reach to the
// same gap.
Geometry FacilityLabel(int top) { return FieldLabel(kFacilityLabelLeft, kFacilityFieldLeft, top); }
Geometry AddressLabel(int top) { return FieldLabel(kAddressLabelLeft, kAddressFieldLeft, top); }
Geometry ContactLabel(int top) { return FieldLabel(kContactLabelLeft, kContactFieldLeft, top); }

// Widths keep fields inside their frame: an address text box spans 1170 to 4125 in the 4215-wide
// fraAddress, a contact one 1125 to 3960 in the 4035-wide fraContact.
Geometry AddressText(int top) { return {kAddressFieldLeft, top, 2955, kTextHeight}; }
Geometry AddressCombo(int top) { return {kAddressFieldLeft, top, 1830, kComboHeight}; }
Geometry ContactText(int top) { return {kContactFieldLeft, top, 2835, kTextHeight}; }
Geometry ContactCombo(int top) { return {kContactFieldLeft, top, 1815, kComboHeight}; }

Geometry Button(int left, int top) { return {left, top, kButtonWidth, kButtonHeight}; }

// Sets only the length limit; every other text box option keeps its default.
TextBox::Options Limit(int max_length) { return {.max_length = max_length}; }

// A marker sits just left of its label, centred on the label's height; the label's own left edge leaves less
// room than the marker is wide, so it starts at the container's edge.
Geometry BulletBeside(const Label& label) {
    const Geometry& place = label.Place();
    // With a 255-high label the marker's top is top + (255 - 180) / 2 = top + 37 (integer
    // division); its left, 75 - 180 or 120 - 180, is negative for every caption here and so clamps
    // to 0.
    return {std::max(0, place.left - kBulletSize), place.top + (place.height - kBulletSize) / 2, kBulletSize,
            kBulletSize};
}

}  // namespace

// The initializer list follows declaration order, and form comes first, so form exists before any
// widget is built in it. Frame1's top of -90 lifts it slightly above the control's top edge.
Screen::Screen()
    : Frame1(form, nullptr, "Frame1", {0, -90, 8895, 7110}, ""),
      Label1(form, &Frame1, "Label1", {120, 165, 1575, 255}, "Vendor Facility:"),
      lstVendorFacility(form, &Frame1, "lstVendorFacility", {75, 375, 4320, 1200},
                        {{"Name", 5292}, {"Type", 1764}, {"Status", 1411}, {"Comments", 5292}}),

      Frame2(form, &Frame1, "Frame2", {75, 1560, 4320, 5475}, "Contacts"),
      TabStrip1(form, &Frame2, "TabStrip1", {90, 180, 4155, 4770},
                {"Primary", "Return Authorization", "Service Repair", "Accounts Receivable", "Accounts Payable"}),
      fraContact(form, &Frame2, "fraContact", {150, 1035, 4035, 3840}, ""),
      Label3(form, &fraContact, "Label3", ContactLabel(210), "Name"),
      txtContactName(form, &fraContact, "txtContactName", ContactText(210), Limit(60)),
      Label4(form, &fraContact, "Label4", ContactLabel(570), "Street1"),
      txtContactStreet1(form, &fraContact, "txtContactStreet1", ContactText(570), Limit(30)),
      Label5(form, &fraContact, "Label5", ContactLabel(930), "Street2"),
      txtContactStreet2(form, &fraContact, "txtContactStreet2", ContactText(930), Limit(30)),
      Label6(form, &fraContact, "Label6", ContactLabel(1290), "City"),
      txtContactCity(form, &fraContact, "txtContactCity", ContactText(1290), Limit(30)),
      Label8(form, &fraContact, "Label8", ContactLabel(1635), "Country"),
      cboContactCountry(form, &fraContact, "cboContactCountry", ContactCombo(1635)),
      lblContactState(form, &fraContact, "lblContactState", ContactLabel(1995), "State"),
      cboContactState(form, &fraContact, "cboContactState", ContactCombo(1995)),
      Label9(form, &fraContact, "Label9", ContactLabel(2370), "Postal Code"),
      txtContactPostalCode(form, &fraContact, "txtContactPostalCode", ContactText(2370), Limit(10)),
      Label10(form, &fraContact, "Label10", ContactLabel(2730), "Phone"),
      txtContactPhone1(form, &fraContact, "txtContactPhone1", ContactText(2730), Limit(25)),
      Label11(form, &fraContact, "Label11", ContactLabel(3090), "FAX"),
      txtContactFax(form, &fraContact, "txtContactFax", ContactText(3090), Limit(20)),
      Label12(form, &fraContact, "Label12", ContactLabel(3450), "E-Mail"),
      txtContactEMail(form, &fraContact, "txtContactEMail", ContactText(3450), Limit(50)),
      cmdContactEdit(form, &Frame2, "cmdContactEdit", Button(2175, 5010), "Edit"),
      cmdContactCancel(form, &Frame2, "cmdContactCancel", Button(3255, 5010), "Cancel"),
      lblVersionNumber(form, &Frame2, "lblVersionNumber", {120, 5085, 2025, 330}, ""),

      Frame3(form, &Frame1, "Frame3", {4440, 225, 4380, 6810}, ""),
      Label15(form, &Frame3, "Label15", FacilityLabel(180), "Name"),
      txtFacilityName(form, &Frame3, "txtFacilityName", {kFacilityFieldLeft, 180, 3405, 285}, Limit(60)),
      Label13(form, &Frame3, "Label13", FacilityLabel(540), "Type"),
      cboFacilityType(form, &Frame3, "cboFacilityType", {kFacilityFieldLeft, 540, 2205, 315}),
      Label14(form, &Frame3, "Label14", FacilityLabel(900), "Status"),
      cboFacilityStatus(form, &Frame3, "cboFacilityStatus", {kFacilityFieldLeft, 900, 2205, 315}),
      Label16(form, &Frame3, "Label16", FacilityLabel(1290), "Comment"),
      txtFacilityComment(form, &Frame3, "txtFacilityComment", {kFacilityFieldLeft, 1290, 3405, 1050},
                         {.max_length = 255, .multi_line = true, .vertical_scroll_bar = true}),
      fraAddress(form, &Frame3, "fraAddress", {90, 2355, 4215, 3885}, "Address"),
      Label25(form, &fraAddress, "Label25", AddressLabel(255), "Name"),
      txtAddrName(form, &fraAddress, "txtAddrName", AddressText(255), Limit(60)),
      Label24(form, &fraAddress, "Label24", AddressLabel(615), "Street1"),
      txtAddrStreet1(form, &fraAddress, "txtAddrStreet1", AddressText(615), Limit(30)),
      Label23(form, &fraAddress, "Label23", AddressLabel(975), "Street2"),
      txtAddrStreet2(form, &fraAddress, "txtAddrStreet2", AddressText(975), Limit(30)),
      Label22(form, &fraAddress, "Label22", AddressLabel(1335), "City"),
      txtAddrCity(form, &fraAddress, "txtAddrCity", AddressText(1335), Limit(30)),
      Label20(form, &fraAddress, "Label20", AddressLabel(1695), "Country"),
      cboAddrCountry(form, &fraAddress, "cboAddrCountry", AddressCombo(1695)),
      lblAddrState(form, &fraAddress, "lblAddrState", AddressLabel(2055), "State"),
      cboAddrState(form, &fraAddress, "cboAddrState", AddressCombo(2055)),
      Label19(form, &fraAddress, "Label19", AddressLabel(2415), "Postal Code"),
      txtAddrPostalCode(form, &fraAddress, "txtAddrPostalCode", AddressText(2415), Limit(10)),
      Label18(form, &fraAddress, "Label18", AddressLabel(2775), "Phone"),
      txtAddrPhone1(form, &fraAddress, "txtAddrPhone1", AddressText(2775), Limit(25)),
      Label17(form, &fraAddress, "Label17", AddressLabel(3135), "FAX"),
      txtAddrFax(form, &fraAddress, "txtAddrFax", AddressText(3135), Limit(20)),
      Label2(form, &fraAddress, "Label2", AddressLabel(3495), "E-Mail"),
      txtAddrEMail(form, &fraAddress, "txtAddrEMail", AddressText(3495), Limit(50)),
      cmdAdd(form, &Frame3, "cmdAdd", Button(1155, 6345), "Add"),
      cmdEdit(form, &Frame3, "cmdEdit", Button(2235, 6345), "Edit"),
      cmdDelete(form, &Frame3, "cmdDelete", Button(3315, 6345), "Delete") {
    // Binds one caption to one input, text box or combo box alike, so the loop below treats both
    // kinds the same way.
    struct Field {
        Label& label;
        TextInput& input;
        SystemColor read_only_color;
        int bullet;  // the marker of a required field; -1 for an optional one
    };
    // Facility fields get the 3D light colour; contact and address fields get the button face
    // colour.
    constexpr SystemColor kFacility = SystemColor::k3DLight;
    constexpr SystemColor kOther = SystemColor::kButtonFace;
    // In keyboard order: contact fields, facility fields, address fields.
    // clang-format off
    const Field fields[] = {
        {Label3, txtContactName, kOther, 7},           {Label4, txtContactStreet1, kOther, 0},
        {Label5, txtContactStreet2, kOther, -1},       {Label6, txtContactCity, kOther, 2},
        {Label8, cboContactCountry, kOther, 3},        {lblContactState, cboContactState, kOther, 4},
        {Label9, txtContactPostalCode, kOther, -1},    {Label10, txtContactPhone1, kOther, -1},
        {Label11, txtContactFax, kOther, -1},          {Label12, txtContactEMail, kOther, -1},
        {Label15, txtFacilityName, kFacility, 12},     {Label13, cboFacilityType, kFacility, 13},
        {Label14, cboFacilityStatus, kFacility, 14},   {Label16, txtFacilityComment, kFacility, 15},
        {Label25, txtAddrName, kOther, 5},             {Label24, txtAddrStreet1, kOther, 6},
        {Label23, txtAddrStreet2, kOther, -1},         {Label22, txtAddrCity, kOther, 9},
        {Label20, cboAddrCountry, kOther, 10},         {lblAddrState, cboAddrState, kOther, 11},
        {Label19, txtAddrPostalCode, kOther, -1},      {Label18, txtAddrPhone1, kOther, -1},
        {Label17, txtAddrFax, kOther, -1},             {Label2, txtAddrEMail, kOther, -1},
    };
    // clang-format on
    Label1.SetBuddy(&lstVendorFacility);
    // For each pair, in the table's order: the caption's buddy, the input's starting lock and
    // colour, and any marker.
    for (const Field& field : fields) {
        field.label.SetBuddy(&field.input);
        // Text boxes start read-only; combo boxes stay unlocked and discard typed keys in their handlers.
        field.input.SetLocked(field.input.Kind() == WidgetKind::kTextBox);
        // The colour is set for both kinds, whether or not the input is locked.
        field.input.SetBackColor(field.read_only_color);
        // Indices 0 and 2 to 15 appear exactly once, so no marker replaces another in the map; 1
        // and 8 are never made, so Bullet returns null for them.
        if (field.bullet >= 0) {
            // The marker's parent is the input's container, the one the caption's coordinates are
            // measured in, and its name "imgBullet(n)" lets the form find it by name.
            bullets_[field.bullet] =
                std::make_unique<Image>(form, field.input.Parent(), "imgBullet(" + std::to_string(field.bullet) + ")",
                                        BulletBeside(field.label), "bullet");
        }
    }

    // clang-format off
    Widget* const keyboard_order[] = {
        &lstVendorFacility, &TabStrip1,
        &txtContactName, &txtContactStreet1, &txtContactStreet2, &txtContactCity, &cboContactCountry,
        &cboContactState, &txtContactPostalCode, &txtContactPhone1, &txtContactFax, &txtContactEMail,
        &cmdContactEdit, &cmdContactCancel,
        &txtFacilityName, &cboFacilityType, &cboFacilityStatus, &txtFacilityComment,
        &txtAddrName, &txtAddrStreet1, &txtAddrStreet2, &txtAddrCity, &cboAddrCountry, &cboAddrState,
        &txtAddrPostalCode, &txtAddrPhone1, &txtAddrFax, &txtAddrEMail,
        &cmdAdd, &cmdEdit, &cmdDelete,
    };
    // clang-format on
    int tab_index = 0;
    // Numbers the 31 widgets 0 to 30 in list order; captions, frames, lblVersionNumber and the
    // markers are given no index here.
    for (Widget* widget : keyboard_order) widget->SetTabIndex(tab_index++);

    // All five commands start unusable; only the control's logic enables them.
    for (CommandButton* button : {&cmdContactEdit, &cmdContactCancel, &cmdAdd, &cmdEdit, &cmdDelete}) {
        button->SetEnabled(false);
    }

    // Placeholders until the type list is filled from the facility types table.
    for (const char* item : {"One", "Two", "Three"}) cboFacilityType.AddItem(item);
}

// find is used so that looking up a missing index never inserts an empty entry; the pointer
// returned is not owned, and bullets_ keeps the marker alive as long as the Screen.
Image* Screen::Bullet(int index) const {
    const auto found = bullets_.find(index);
    return found == bullets_.end() ? nullptr : found->second.get();
}

}  // namespace pelmora::ui

/*
 * Drives a Pelmora control the way a user does, only through the screen's widgets, so benchmarks
 * measure the same paths as a front end. SetUp gives the control its separators, the four lookup
 * tables, the centre flag, vendor and mode; AssignVendorTables then hands over the three vendor
 * tables. Every click, typed text or pick first moves the form's focus to the widget. StartInsert
 * and StartContactEdit fill a form, and the matching Click...Save call clicks the same button
 * again to save it.
 */
#include "control_driver.h"

namespace pelmora::bench {

bool ControlDriver::SetUp() {
    const LookupTexts& lookups = Lookups();
    // Each step is joined with &&, so the first refusal skips every later call and SetUp returns
    // false; the separators go in before any table text.
    bool ok = control_.Separators(kSeparators.field, kSeparators.record, kSeparators.table).ok();
    ok = ok && control_.SetTable(TableProperty::kCountryArray, lookups.countries).ok();
    ok = ok && control_.SetTable(TableProperty::kStateArray, lookups.states).ok();
    ok = ok && control_.SetTable(TableProperty::kFacilityTypeArray, lookups.types).ok();
    ok = ok && control_.SetTable(TableProperty::kFacilityStatusArray, lookups.statuses).ok();
    ok = ok && control_.SetVendorCenterFlag(true).ok();
    ok = ok && control_.SetVendorID(kVendorID).ok();
    ok = ok && control_.SetMode(1).ok();
    return ok;
}

bool ControlDriver::AssignVendorTables(const VendorTexts& texts) {
    return control_.SetTable(TableProperty::kVendorFacilityArray, texts.facilities).ok() &&
           control_.SetTable(TableProperty::kVendorFacilityAddressArray, texts.addresses).ok() &&
           control_.SetTable(TableProperty::kVendorFacilityContactArray, texts.contacts).ok();
}

void ControlDriver::Click(ui::CommandButton& button) {
    // If the form refuses the focus, the action is dropped without a message; only the caller's
    // own checks can notice.
    if (screen().form.UserMoveFocus(button)) button.UserClick();
}

void ControlDriver::Type(ui::TextInput& box, std::string_view text) {
    if (!screen().form.UserMoveFocus(box)) return;
    // Erasing first makes the typed text replace the field's content rather than add to it.
    box.UserErase();
    // Taking each byte as unsigned char keeps bytes above 127 from turning negative.
    for (const unsigned char c : text) box.UserPressKey(c);
}

void ControlDriver::Pick(ui::ComboBox& box, std::string_view item) {
    if (screen().form.UserMoveFocus(box)) box.UserPick(item);
}

void ControlDriver::SelectFacility(int index) {
    if (screen().form.UserMoveFocus(screen().lstVendorFacility)) screen().lstVendorFacility.UserClickItem(index);
}

void ControlDriver::ClickTab(int index) {
    if (screen().form.UserMoveFocus(screen().TabStrip1)) screen().TabStrip1.UserClickTab(index);
}

void ControlDriver::StartInsert(int number) {
    ui::Screen& s = screen();
    const LookupTexts& lookups = Lookups();
    // cmdAdd is clicked here to start the insert and clicked again by ClickSave to save it.
    Click(s.cmdAdd);
    Type(s.txtFacilityName, "New Site " + std::to_string(number));
    Pick(s.cboFacilityType, "Office");
    Pick(s.cboFacilityStatus, "Active");
    Type(s.txtFacilityComment, "Opened by the benchmark");
    Type(s.txtAddrName, "Dee Fox");
    Type(s.txtAddrStreet1, std::to_string(number) + " Pine Ave");
    Type(s.txtAddrCity, "Dayton");
    Pick(s.cboAddrCountry, lookups.some_country);
    Pick(s.cboAddrState, lookups.some_state);  // leaving the country box filled the state list
    Type(s.txtAddrPostalCode, "45402");
    Type(s.txtAddrPhone1, "(937) 555-0100");
}

void ControlDriver::ClickSave() { Click(screen().cmdAdd); }

void ControlDriver::StartContactEdit(int number) {
    ui::Screen& s = screen();
    const LookupTexts& lookups = Lookups();
    // cmdContactEdit opens the edit here, and ClickContactSave clicks it again to save.
    Click(s.cmdContactEdit);
    Type(s.txtContactName, "Pat Contact " + std::to_string(number));
    Type(s.txtContactStreet1, "10 Elm St");
    Type(s.txtContactCity, "Akron");
    Pick(s.cboContactCountry, lookups.some_country);
    Pick(s.cboContactState, lookups.some_state);
    Type(s.txtContactEMail, "pat@example.com");
}

void ControlDriver::ClickContactSave() { Click(screen().cmdContactEdit); }

}  // namespace pelmora::bench

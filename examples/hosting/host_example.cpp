// A complete host of the control, without a screen: it creates the control, hands it one vendor's tables, shows the
// facilities, lets a user rename one, and before it stores finishes what the user left open. The user's clicks and
// keys are played here through the screen's user operations, as a front end (PelmoraWidget) delivers them.
//
// Every host call returns a Status: number 0 when it was done, otherwise the error number and its text.
//
// Built against an installed Pelmora with CMake:
//   find_package(Pelmora 1.0 REQUIRED COMPONENTS core)
//   target_link_libraries(host_example PRIVATE Pelmora::core)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <pelmora/control/pelmora.h>

namespace {

using pelmora::TableProperty;

// The host's tables as its database gives them: ";" between values, a line break after each record, the column
// names first.
constexpr std::string_view kCountries = "CountryID;Name;StateVerbiage\n1;United States;State\n2;Canada;Province\n";
constexpr std::string_view kStates = "StateID;CountryID;Name\n10;1;Ohio\n20;2;Ontario\n";
constexpr std::string_view kTypes = "TypeID;TypeName\n1;Warehouse\n2;Office\n";
constexpr std::string_view kStatuses = "StatusID;StatusName\n1;Active\n2;Closed\n";
constexpr std::string_view kFacilities =
    "VendorFacilityID;VendorID;Name;TypeID;StatusID;Comment;Added\n"
    "41;7;North Dock;1;1;Main dock;2025-01-02\n"
    "42;7;Toronto Office;2;1;Sales;2025-01-03\n";
constexpr std::string_view kAddresses =
    "AddressID;VendorFacilityID;Type;Name;Street1;Street2;City;CountryID;StateID;PostalCode;Phone;Fax;EMail;Added\n"
    "100;41;21;Ann Lee;1 Main St;;Akron;1;10;44301;555-0101;;ann@example.com;2025-01-02\n"
    "101;42;21;Bo Chen;2 King St;;Toronto;2;20;M5H;555-0202;;bo@example.com;2025-01-03\n";
constexpr std::string_view kContacts =
    "AddressID;ObjectID;Type;Name;Street1;Street2;City;CountryID;StateID;PostalCode;Phone;Fax;EMail\n"
    "200;41;22;Pat Primary;10 Elm St;;Akron;1;10;44302;555-1000;;pat@example.com\n";

// The control's message boxes ("Information Required", "Are you sure ?"): a console prints them and answers Yes.
class ConsoleMessageBoxes : public pelmora::ui::MessageBoxes {
public:
    int Show(std::string_view text, int style, std::string_view title) override {
        std::printf("message box %d \"%s\": %s\n", style, std::string(title).c_str(), std::string(text).c_str());
        return style == kYesNoQuestion ? kYes : kOk;
    }
};

// Ends the program when a host call failed, naming the call, the error number and its text.
void Check(const pelmora::Status& status, const char* call) {
    if (status.ok()) return;
    std::fprintf(stderr, "%s failed: error %d, %s\n", call, status.number, status.description.c_str());
    std::exit(EXIT_FAILURE);
}

// What the user does on the screen, as a front end reports it: the focus moves to the widget first.
void Click(pelmora::ui::Screen& screen, pelmora::ui::CommandButton& button) {
    if (screen.form.UserMoveFocus(button)) button.UserClick();
}
void Retype(pelmora::ui::Screen& screen, pelmora::ui::TextInput& box, std::string_view text) {
    if (!screen.form.UserMoveFocus(box)) return;
    box.UserErase();
    for (const unsigned char character : text) box.UserPressKey(character);
}

}  // namespace

int main() {
    ConsoleMessageBoxes message_boxes;
    pelmora::Pelmora control(message_boxes);

    // What the control tells its host.
    control.on_property_changed = [](std::string_view name) {
        std::printf("property changed: %s\n", std::string(name).c_str());
    };
    control.on_event_error = [](const pelmora::ControlError& error) {
        std::printf("a user action failed: error %d, %s\n", error.number(), error.what());
    };
    control.on_pending_edits_changed = [](bool pending) { std::printf("pending edits: %s\n", pending ? "yes" : "no"); };
    control.on_tables_edited = [] { std::printf("the user changed the facility tables\n"); };

    // 1. The separators come first: until they are set, every table assignment fails with error 9.
    const pelmora::Status too_early = control.SetTable(TableProperty::kCountryArray, kCountries);
    std::printf("a table before the separators: error %d, %s\n", too_early.number, too_early.description.c_str());
    Check(control.Separators(";", "\n", "|"), "Separators");

    // 2. The seven tables, in any order. A text that does not parse is refused and the previous table stays: here
    //    a record with fewer values than the header (error 9).
    Check(control.SetTable(TableProperty::kCountryArray, kCountries), "CountryArray");
    Check(control.SetTable(TableProperty::kStateArray, kStates), "StateArray");
    Check(control.SetTable(TableProperty::kFacilityTypeArray, kTypes), "FacilityTypeArray");
    const pelmora::Status refused = control.SetTable(TableProperty::kFacilityTypeArray, "TypeID;TypeName\n3\n");
    std::printf("a broken type table: error %d, %s\n", refused.number, refused.description.c_str());
    Check(control.SetTable(TableProperty::kFacilityStatusArray, kStatuses), "FacilityStatusArray");
    Check(control.SetTable(TableProperty::kVendorFacilityArray, kFacilities), "VendorFacilityArray");
    Check(control.SetTable(TableProperty::kVendorFacilityAddressArray, kAddresses), "VendorFacilityAddressArray");
    Check(control.SetTable(TableProperty::kVendorFacilityContactArray, kContacts), "VendorFacilityContactArray");

    // 3. The context values (VendorID empties the list), then the list. Mode 1 lets the user edit; 0 would not.
    Check(control.SetVendorID(7), "VendorID");
    Check(control.SetCountryID(1), "CountryID");
    Check(control.SetMode(1), "Mode");
    Check(control.ShowVendorFacilities(), "ShowVendorFacilities");

    // 4. The user selects the first facility, clicks Edit and empties its name, and does not click Update.
    pelmora::ui::Screen& screen = control.screen();
    if (screen.form.UserMoveFocus(screen.lstVendorFacility)) screen.lstVendorFacility.UserClickItem(1);
    Click(screen, screen.cmdEdit);
    Retype(screen, screen.txtFacilityName, "");

    // 5. Before it stores (or replaces the tables, or closes), the host finishes what the user left open, exactly
    //    as the user's own Update would: the same checks and messages. A required entry is missing, so nothing is
    //    saved; the host stores nothing and leaves the user to finish, who types a name.
    if (control.HasPendingEdits() && !control.SavePendingEdits()) {
        std::printf("not stored: the user has an edit open that cannot be saved yet\n");
        Retype(screen, screen.txtFacilityName, "North Gate");
    }
    if (!control.SavePendingEdits()) {
        std::fprintf(stderr, "the edit is still open\n");
        return EXIT_FAILURE;
    }

    // 6. The host reads the edited tables back and stores what changed. Every value of the text read back has a
    //    field separator in front of it.
    const pelmora::Result<std::string> facilities = control.GetTable(TableProperty::kVendorFacilityArray);
    Check(facilities.status, "VendorFacilityArray");
    std::printf("to store:\n%s", facilities.value.c_str());
    return EXIT_SUCCESS;
}

#pragma once
// A control on sample data, driven through the widget model's user operations as a front end drives it.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include <pelmora/control/pelmora.h>

namespace pelmora::testing {

// Records every message box and answers questions from a queue (No when it is empty).
class RecordingMessageBoxes : public ui::MessageBoxes {
public:
    struct Shown {
        std::string text;
        int style;
        std::string title;
    };

    int Show(std::string_view text, int style, std::string_view title) override {
        shown.push_back({std::string(text), style, std::string(title)});
        if (!IsQuestion(style)) return kOk;
        if (answers.empty()) return kNo;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<Shown> shown;
    std::deque<int> answers;
};

// Tables with ";" between values and "/" after each record. Two facilities share the name "North"; the state
// name "Springfield" exists under two countries.
inline constexpr const char* kCountries =
    "CountryID;Name;StateVerbiage/1;United States;State/2;Canada;Province/3;Freedonia;Region/";
inline constexpr const char* kStates =
    "StateID;CountryID;Name/10;1;Ohio/11;1;Springfield/20;2;Ontario/30;3;Springfield/";
inline constexpr const char* kTypes = "TypeID;TypeName/1;Warehouse/2;Office/3;Depot/";
inline constexpr const char* kStatuses = "StatusID;StatusName/1;Active/2;Closed/";
inline constexpr const char* kFacilities =
    "VendorFacilityID;VendorID;Name;TypeID;StatusID;Comment;Added/"
    "41;7;North;1;1;Main dock;2025-01-02/"
    "42;7;South;2;2;Sales;2025-01-03/"
    "43;7;North;3;1;Second north;2025-02-01/";
inline constexpr const char* kAddresses =
    "AddressID;VendorFacilityID;Type;Name;Street1;Street2;City;CountryID;StateID;PostalCode;Phone;Fax;EMail;Added/"
    "100;41;21;Ann Lee;1 Main St;;Akron;1;10;44301;555-0101;;ann@example.com;2025-01-02/"
    "101;42;21;Bo Chen;2 King St;Unit 4;Toronto;2;20;M5H;555-0202;555-0203;bo@example.com;2025-01-03/"
    "102;43;21;Cy Ode;3 Oak Rd;;Fredonia;3;30;F1;555-0303;;;2025-02-01/";
inline constexpr const char* kContacts =
    "AddressID;ObjectID;Type;Name;Street1;Street2;City;CountryID;StateID;PostalCode;Phone;Fax;EMail/"
    "200;41;22;Pat Primary;10 Elm St;;Akron;1;10;44302;555-1000;;pat@example.com/"
    "201;41;25;Sam Repair;11 Elm St;;Akron;1;10;44302;555-1001;;sam@example.com/"
    "202;42;22;Lee Toronto;12 Bay St;;Toronto;2;20;M5J;555-1002;;lee@example.com/";

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        control.on_property_changed = [this](std::string_view name) { notified.emplace_back(name); };
        control.on_event_error = [this](const ControlError& error) { event_errors.push_back(error.number()); };
        control.SetToday([] { return Date(std::chrono::year(2026), std::chrono::month(3), std::chrono::day(4)); });
    }

    // Separators, the seven sample tables, VendorID 7, Mode 1, and the list shown.
    void LoadSample(std::int16_t mode = 1) {
        ASSERT_TRUE(control.Separators(";", "/", "|").ok());
        Put(TableProperty::kCountryArray, kCountries);
        Put(TableProperty::kStateArray, kStates);
        Put(TableProperty::kFacilityTypeArray, kTypes);
        Put(TableProperty::kFacilityStatusArray, kStatuses);
        Put(TableProperty::kVendorFacilityArray, kFacilities);
        Put(TableProperty::kVendorFacilityAddressArray, kAddresses);
        Put(TableProperty::kVendorFacilityContactArray, kContacts);
        ASSERT_TRUE(control.SetVendorID(7).ok());
        ASSERT_TRUE(control.SetMode(mode).ok());
        ASSERT_TRUE(control.ShowVendorFacilities().ok());
        notified.clear();
    }

    void Put(TableProperty property, std::string_view text) {
        const Status status = control.SetTable(property, text);
        ASSERT_TRUE(status.ok()) << TablePropertyName(property) << ": error " << status.number;
    }

    std::string Get(TableProperty property) {
        auto result = control.GetTable(property);
        EXPECT_TRUE(result.ok()) << TablePropertyName(property) << ": error " << result.status.number;
        return result.value;
    }

    // The user's actions: each moves the focus first, as a click or key press does.
    void Click(ui::CommandButton& button) {
        ASSERT_TRUE(screen().form.UserMoveFocus(button)) << button.Name() << " unusable";
        button.UserClick();
    }
    void SelectFacility(int index) {
        ASSERT_TRUE(screen().form.UserMoveFocus(screen().lstVendorFacility));
        screen().lstVendorFacility.UserClickItem(index);
    }
    void ClickTab(int index) {
        ASSERT_TRUE(screen().form.UserMoveFocus(screen().TabStrip1));
        screen().TabStrip1.UserClickTab(index);
    }
    void Type(ui::TextInput& box, std::string_view text) {
        ASSERT_TRUE(screen().form.UserMoveFocus(box)) << box.Name() << " unusable";
        for (unsigned char c : text) box.UserPressKey(c);
    }
    // Empties the box, then types `text`.
    void Retype(ui::TextInput& box, std::string_view text) {
        ASSERT_TRUE(screen().form.UserMoveFocus(box));
        box.UserErase();
        Type(box, text);
    }
    void Pick(ui::ComboBox& box, std::string_view item) {
        ASSERT_TRUE(screen().form.UserMoveFocus(box));
        ASSERT_EQ(box.UserPick(item), ui::ComboBox::PickResult::kPicked) << item << " in " << box.Name();
    }
    // Picks a country and leaves the box, which fills the state list, then picks the state.
    void PickCountryAndState(ui::ComboBox& country, ui::ComboBox& state, std::string_view country_name,
                             std::string_view state_name) {
        Pick(country, country_name);
        Pick(state, state_name);
    }

    // Fills every facility and address field of an add or edit under way.
    void FillFacility(std::string_view name) {
        ui::Screen& s = screen();
        Retype(s.txtFacilityName, name);
        Pick(s.cboFacilityType, "Office");
        Pick(s.cboFacilityStatus, "Active");
        Retype(s.txtFacilityComment, "New site");
        Retype(s.txtAddrName, "Dee Fox");
        Retype(s.txtAddrStreet1, "9 Pine Ave");
        Retype(s.txtAddrCity, "Dayton");
        PickCountryAndState(s.cboAddrCountry, s.cboAddrState, "United States", "Ohio");
    }

    ui::Screen& screen() { return control.screen(); }

    RecordingMessageBoxes boxes;
    Pelmora control{boxes};
    std::vector<std::string> notified;
    std::vector<int> event_errors;
};

}  // namespace pelmora::testing

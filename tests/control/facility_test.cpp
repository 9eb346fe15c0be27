/*
 * Tests the facility part of the control: the list built from the facility table with type and
 * status names, a selection that fills the facility, address and contact fields, and the Add and
 * Edit buttons, whose captions become Save or Update and Cancel while an insert or update is under
 * way. Saves write rows into the host's tables, with facility keys following the last row and
 * address and contact keys taken from the control's counter. The tests read the tables back
 * through GetTable to check them. Other cases cover deletion, validation, full tables, lists that
 * cannot be built and the column indexes the control keeps.
 */
#include <pelmora/table/named_columns.h>
#include <pelmora/table/table_text.h>
#include "control_fixture.h"

namespace pelmora::testing {
namespace {

using FacilityTest = ControlTest;

// The row of `table` (as the host reads it back) whose first value is `key`, as its values.
std::vector<std::string> RowOf(const std::string& text, std::string_view key) {
    // Column 1 holds a record's first value, since the read-back puts an empty value at column 0;
    // an empty vector means no record has the key.
    const DataArray table = ParseTable(text, {";", "/", ""});
    for (int row = 1; row <= table.LastRow(); ++row) {
        if (table.At(row, 1).Text() != key) continue;
        std::vector<std::string> values;
        for (int column = 1; column < table.ColumnCount(); ++column) values.push_back(table.At(row, column).Text());
        return values;
    }
    return {};
}

// The number of records in the read-back text, header not counted.
int DataRows(const std::string& text) { return ParseTable(text, {";", "/", ""}).LastRow(); }

TEST_F(FacilityTest, ListShowsEveryRowWithNamesAndResets) {
    LoadSample();
    const ui::ListView& list = screen().lstVendorFacility;
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Item(2)->Text(), "South");
    // Sub-items show the type name, the status name and the comment, looked up from the ids in the
    // row.
    EXPECT_EQ(list.Item(2)->SubItem(1), "Office");
    EXPECT_EQ(list.Item(2)->SubItem(2), "Closed");
    EXPECT_EQ(list.Item(2)->SubItem(3), "Sales");
    EXPECT_EQ(list.SelectedItem(), nullptr);
    EXPECT_EQ(control.SelectedFacilityItem(), nullptr);
    EXPECT_EQ(screen().cmdAdd.Caption(), "Add");
    EXPECT_TRUE(screen().txtFacilityName.Locked());
}

TEST_F(FacilityTest, ListThatCannotBeBuiltChangesNothing) {
    ASSERT_TRUE(control.Separators(";", "/", "").ok());
    Put(TableProperty::kVendorFacilityArray, kFacilities);
    Put(TableProperty::kFacilityTypeArray, kTypes);
    // No status table: the rows cannot be listed, and the list is not touched.
    EXPECT_EQ(control.ShowVendorFacilities().number, 9);
    EXPECT_EQ(screen().lstVendorFacility.Count(), 0);

    LoadSample();
    SelectFacility(2);
    const auto selected = control.SelectedFacilityItem();
    // A status table of one column; a facility table of two (after the status table is good again).
    for (const auto& [property, text] :
         {std::pair{TableProperty::kFacilityStatusArray, "StatusID/1/"},
          std::pair{TableProperty::kFacilityStatusArray, kStatuses},
          std::pair{TableProperty::kVendorFacilityArray, "VendorFacilityID;VendorID/1;2/"}}) {
        SCOPED_TRACE(text);
        Put(property, text);
        if (text == kStatuses) continue;
        EXPECT_EQ(control.ShowVendorFacilities().number, 9);
        EXPECT_EQ(screen().lstVendorFacility.Count(), 3);
        // A failed rebuild keeps the three items, the selection and the fields as they were.
        EXPECT_EQ(control.SelectedFacilityItem(), selected);
        EXPECT_EQ(screen().txtFacilityName.Text(), "South");
    }
}

TEST_F(FacilityTest, SelectionShowsFacilityAddressAndContact) {
    LoadSample();
    SelectFacility(2);
    const ui::Screen& s = screen();
    EXPECT_EQ(control.SelectedFacilityID(), "42");
    EXPECT_EQ(s.txtFacilityName.Text(), "South");
    EXPECT_EQ(s.cboFacilityType.Text(), "Office");
    // The type box has no items while the fields are read-only.
    EXPECT_TRUE(s.cboFacilityType.Items().empty());
    EXPECT_EQ(s.txtAddrStreet2.Text(), "Unit 4");
    EXPECT_EQ(s.cboAddrCountry.Text(), "Canada");
    EXPECT_EQ(s.cboAddrState.Text(), "Ontario");
    EXPECT_EQ(s.txtContactName.Text(), "Lee Toronto");
    EXPECT_TRUE(s.txtContactName.Locked());
    EXPECT_EQ(s.cmdDelete.Caption(), "Delete");
}

TEST_F(FacilityTest, TwoFacilitiesOfOneNameAreToldApart) {
    LoadSample();
    // Selection goes by list position and key, not by name.
    SelectFacility(3);  // the second "North"
    EXPECT_EQ(control.SelectedFacilityID(), "43");
    EXPECT_EQ(screen().txtFacilityComment.Text(), "Second north");
    EXPECT_EQ(screen().txtAddrCity.Text(), "Fredonia");
    EXPECT_EQ(screen().txtContactName.Text(), "");

    Click(screen().cmdEdit);
    Retype(screen().txtFacilityComment, "Renamed");
    Click(screen().cmdAdd);
    // The update changed row 43 only; index 5 is Comment.
    EXPECT_EQ(RowOf(Get(TableProperty::kVendorFacilityArray), "41")[5], "Main dock");
    EXPECT_EQ(RowOf(Get(TableProperty::kVendorFacilityArray), "43")[5], "Renamed");
}

TEST_F(FacilityTest, OnlyControlMadeFacilitiesInModeOneMayBeDeleted) {
    struct Case {
        const char* id;
        std::int16_t mode;
        bool deletable;
    };
    // In mode 1 the keys "18N" and "017" may be deleted and "17" may not; in mode 2 "18N" may not.
    for (const Case& c : {Case{"17", 1, false}, Case{"18N", 1, true}, Case{"18N", 2, false}, Case{"017", 1, true}}) {
        SCOPED_TRACE(std::string(c.id) + " mode " + std::to_string(c.mode));
        LoadSample(c.mode);
        Put(TableProperty::kVendorFacilityArray,
            std::string("VendorFacilityID;VendorID;Name;TypeID;StatusID;Comment;Added/") + c.id + ";7;X;1;1;;/");
        ASSERT_TRUE(control.ShowVendorFacilities().ok());
        SelectFacility(1);
        EXPECT_EQ(screen().cmdDelete.Enabled(), c.deletable);
    }
}

TEST_F(FacilityTest, InsertWritesRowsWithTemporaryKeysAndToday) {
    LoadSample();
    Click(screen().cmdAdd);
    EXPECT_EQ(screen().cmdAdd.Caption(), "Save");
    EXPECT_EQ(screen().cmdEdit.Caption(), "Cancel");
    EXPECT_EQ(screen().form.Focused(), &screen().txtFacilityName);
    // Types are offered in the order of the type table.
    EXPECT_EQ(screen().cboFacilityType.Items(), (std::vector<std::string>{"Warehouse", "Office", "Depot"}));
    FillFacility("West");
    Click(screen().cmdAdd);
    ASSERT_TRUE(boxes.shown.empty()) << boxes.shown.front().text;

    // 44N follows the last row, 43; VendorID 7, type Office as 2 and status Active as 1 are
    // stored, and Added is the date the fixture's clock returns.
    EXPECT_EQ(RowOf(Get(TableProperty::kVendorFacilityArray), "44N"),
              (std::vector<std::string>{"44N", "7", "West", "2", "1", "New site", "2026-03-04"}));
    // The address row takes the first counter key, the new facility as its owner and type 21.
    EXPECT_EQ(RowOf(Get(TableProperty::kVendorFacilityAddressArray), "1N"),
              (std::vector<std::string>{"1N", "44N", "21", "Dee Fox", "9 Pine Ave", "", "Dayton", "1", "10", "", "", "",
                                        "", "2026-03-04"}));
    EXPECT_EQ(control.LastNewID(), "2N");  // two counter values per insert
    EXPECT_EQ(control.SelectedFacilityID(), "44N");
    ASSERT_EQ(screen().lstVendorFacility.Count(), 4);
    // The new facility is both the control's selection and the list's fourth item.
    EXPECT_EQ(control.SelectedFacilityItem(), screen().lstVendorFacility.Item(4));
    EXPECT_EQ(screen().lstVendorFacility.Item(4)->SubItem(1), "Office");
    EXPECT_EQ(screen().cmdAdd.Caption(), "Add");
    EXPECT_TRUE(screen().txtFacilityName.Locked());
    EXPECT_EQ(screen().txtFacilityName.Text(), "West");
}

TEST_F(FacilityTest, TheInsertedFacilityBecomesTheListsSelectedItem) {
    // Before the insert another facility is highlighted; afterwards the list highlights the one the fields show.
    LoadSample();
    SelectFacility(1);
    Click(screen().cmdAdd);
    FillFacility("West");
    Click(screen().cmdAdd);
    const ui::ListView& list = screen().lstVendorFacility;
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.SelectedIndex(), 4);
    EXPECT_EQ(list.SelectedItem(), control.SelectedFacilityItem());

    // Edit and Cancel act on the facility the list highlights.
    Click(screen().cmdEdit);
    // Edit starts an update and its second click cancels it, leaving the new facility highlighted
    // and shown.
    Click(screen().cmdEdit);
    EXPECT_EQ(screen().txtFacilityName.Text(), "West");
    EXPECT_EQ(list.SelectedIndex(), 4);
}

TEST_F(FacilityTest, NewIdentifierFollowsTheLastRow) {
    struct Case {
        const char* rows;
        const char* first;
        const char* second;
    };
    // clang-format off
    const Case cases[] = {
        {"", "1N", "2N"},                       // header only
        {"41;7;A;1;1;;/", "42N", "43N"},
        {"9;7;A;1;1;;/5;7;B;1;1;;/", "6N", "7N"},  // the last row counts, not the largest value
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        LoadSample();
        Put(TableProperty::kVendorFacilityArray,
            std::string("VendorFacilityID;VendorID;Name;TypeID;StatusID;Comment;Added/") + c.rows);
        ASSERT_TRUE(control.ShowVendorFacilities().ok());
        for (const char* expected : {c.first, c.second}) {
            Click(screen().cmdAdd);
            FillFacility("New");
            Click(screen().cmdAdd);
            EXPECT_EQ(control.SelectedFacilityID(), expected);
        }
    }
}

TEST_F(FacilityTest, InsertOfAnExistingNameStaysTheNewFacility) {
    LoadSample();
    Click(screen().cmdAdd);
    FillFacility("North");
    Click(screen().cmdAdd);
    // The new facility stays selected by its key although an older one shares its name, so the
    // later update reaches 44N and leaves 41 alone.
    EXPECT_EQ(control.SelectedFacilityID(), "44N");
    EXPECT_EQ(screen().txtFacilityComment.Text(), "New site");
    Click(screen().cmdEdit);
    Retype(screen().txtFacilityComment, "Changed");
    Click(screen().cmdAdd);
    EXPECT_EQ(RowOf(Get(TableProperty::kVendorFacilityArray), "44N")[5], "Changed");
    EXPECT_EQ(RowOf(Get(TableProperty::kVendorFacilityArray), "41")[5], "Main dock");
}

TEST_F(FacilityTest, ValidationReportsTheFirstMissingEntry) {
    struct Case {
        ui::Widget* (*field)(ui::Screen&);
        const char* message;
    };
    const Case cases[] = {
        {[](ui::Screen& s) -> ui::Widget* { return &s.txtFacilityName; }, "Facility Name has not been provided."},
        {[](ui::Screen& s) -> ui::Widget* { return &s.cboFacilityType; }, "Facility Type has not been provided."},
        {[](ui::Screen& s) -> ui::Widget* { return &s.cboFacilityStatus; }, "Facility Status has not been provided."},
        {[](ui::Screen& s) -> ui::Widget* { return &s.txtFacilityComment; }, "Facility Comment has not been provided."},
        {[](ui::Screen& s) -> ui::Widget* { return &s.txtAddrName; }, "Facility Contact Name has not been provided."},
        {[](ui::Screen& s) -> ui::Widget* { return &s.txtAddrStreet1; }, "Facility Street 1 has not been provided."},
        {[](ui::Screen& s) -> ui::Widget* { return &s.txtAddrCity; }, "Facility City has not been provided."},
        {[](ui::Screen& s) -> ui::Widget* { return &s.cboAddrCountry; }, "Facility Country has not been provided."},
        {[](ui::Screen& s) -> ui::Widget* { return &s.cboAddrState; }, "Facility State has not been provided."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        LoadSample();
        Click(screen().cmdAdd);
        FillFacility("West");
        // Each widget in the table is set through TextInput's SetText, bypassing the user
        // operations.
        auto* field = static_cast<ui::TextInput*>(c.field(screen()));
        field->SetText("   ");  // blanks only count as missing
        boxes.shown.clear();
        Click(screen().cmdAdd);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, c.message);
        // Every missing-field box has style 64 and the same title, focus goes to the field, the
        // add stays open and no row is written.
        EXPECT_EQ(boxes.shown[0].style, 64);
        EXPECT_EQ(boxes.shown[0].title, "Information Required");
        EXPECT_EQ(screen().form.Focused(), field);
        EXPECT_EQ(screen().cmdAdd.Caption(), "Save");
        EXPECT_EQ(DataRows(Get(TableProperty::kVendorFacilityArray)), 3);
    }
}

TEST_F(FacilityTest, SeparatorInAValueIsRefusedAtSave) {
    LoadSample();
    Click(screen().cmdAdd);
    FillFacility("West");
    Retype(screen().txtAddrFax, "555/1");
    // Both Fax and Street 2 hold a separator, but only Street 2 is reported, so the checks go in
    // field order and stop at the first.
    Retype(screen().txtAddrStreet2, "Dock;2");
    Click(screen().cmdAdd);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Facility Street 2 contains a separator character.");
    EXPECT_EQ(boxes.shown[0].title, "Information Required");
    EXPECT_EQ(screen().form.Focused(), &screen().txtAddrStreet2);
    EXPECT_EQ(DataRows(Get(TableProperty::kVendorFacilityArray)), 3);
}

TEST_F(FacilityTest, CancelDropsWhatWasTyped) {
    LoadSample();
    Click(screen().cmdAdd);
    FillFacility("West");
    // With nothing selected, Cancel empties the fields and locks them again.
    Click(screen().cmdEdit);  // Cancel with no facility selected
    EXPECT_EQ(screen().txtFacilityName.Text(), "");
    EXPECT_TRUE(screen().txtFacilityName.Locked());
    EXPECT_EQ(screen().cmdAdd.Caption(), "Add");

    SelectFacility(1);
    Click(screen().cmdEdit);
    // With a facility selected, Add's caption becomes Update during an edit.
    EXPECT_EQ(screen().cmdAdd.Caption(), "Update");
    EXPECT_EQ(screen().cboFacilityType.Text(), "Warehouse");
    Retype(screen().txtFacilityName, "Changed");
    Click(screen().cmdEdit);
    EXPECT_EQ(screen().txtFacilityName.Text(), "North");
    // The cancelled name never reached the table.
    EXPECT_EQ(RowOf(Get(TableProperty::kVendorFacilityArray), "41")[2], "North");
}

TEST_F(FacilityTest, UpdateKeepsKeysDatesAndStoresIdentifiers) {
    LoadSample();
    SelectFacility(1);
    Click(screen().cmdEdit);
    Pick(screen().cboFacilityStatus, "Closed");
    // Springfield exists under two countries; the chosen country's one is stored.
    PickCountryAndState(screen().cboAddrCountry, screen().cboAddrState, "Freedonia", "Springfield");
    Click(screen().cmdAdd);
    ASSERT_TRUE(boxes.shown.empty());
    // Key, VendorID and Added stay as they were; only the status moves to 2.
    EXPECT_EQ(RowOf(Get(TableProperty::kVendorFacilityArray), "41"),
              (std::vector<std::string>{"41", "7", "North", "1", "2", "Main dock", "2025-01-02"}));
    const auto address = RowOf(Get(TableProperty::kVendorFacilityAddressArray), "100");
    EXPECT_EQ(address[1], "41");
    // Freedonia's Springfield is stored as country 3 and state 30, not StateID 11 of United
    // States, and the address keeps its owner and its Added value.
    EXPECT_EQ(address[7], "3");
    EXPECT_EQ(address[8], "30");
    EXPECT_EQ(address[13], "2025-01-02");
    EXPECT_EQ(screen().lstVendorFacility.Item(1)->SubItem(2), "Closed");
}

TEST_F(FacilityTest, UpdateOfAFacilityWithoutAddressCreatesIt) {
    LoadSample();
    // A header-only address table leaves facility 42 without an address.
    Put(TableProperty::kVendorFacilityAddressArray,
        "AddressID;VendorFacilityID;Type;Name;Street1;Street2;City;CountryID;StateID;PostalCode;Phone;Fax;EMail;"
        "Added/");
    SelectFacility(2);
    Click(screen().cmdEdit);
    FillFacility("South");
    Click(screen().cmdAdd);
    // Updating creates the address with a counter key, owner 42, type 21 and the clock's date.
    const auto address = RowOf(Get(TableProperty::kVendorFacilityAddressArray), "1N");
    ASSERT_FALSE(address.empty());
    EXPECT_EQ(address[1], "42");
    EXPECT_EQ(address[2], "21");
    EXPECT_EQ(address[13], "2026-03-04");
    EXPECT_EQ(screen().txtAddrStreet1.Text(), "9 Pine Ave");
}

TEST_F(FacilityTest, DeleteAsksAndRemovesTheFacilityWithItsRows) {
    LoadSample();
    Click(screen().cmdAdd);
    FillFacility("West");
    Click(screen().cmdAdd);
    ClickTab(2);
    Click(screen().cmdContactEdit);
    Type(screen().txtContactName, "Ray");
    Type(screen().txtContactStreet1, "1 Rd");
    Type(screen().txtContactCity, "Kent");
    PickCountryAndState(screen().cboContactCountry, screen().cboContactState, "United States", "Ohio");
    Click(screen().cmdContactEdit);
    ASSERT_EQ(DataRows(Get(TableProperty::kVendorFacilityContactArray)), 4);
    SelectFacility(4);
    ASSERT_TRUE(screen().cmdDelete.Enabled());

    // With the answer queue empty the question is answered No, and nothing is removed.
    Click(screen().cmdDelete);  // answered No
    EXPECT_EQ(boxes.shown.back().text, "Are you sure ?");
    // Style 36 and an empty title for the question.
    EXPECT_EQ(boxes.shown.back().style, 36);
    EXPECT_EQ(boxes.shown.back().title, "");
    EXPECT_EQ(DataRows(Get(TableProperty::kVendorFacilityArray)), 4);

    boxes.answers.push_back(ui::MessageBoxes::kYes);
    Click(screen().cmdDelete);
    EXPECT_EQ(DataRows(Get(TableProperty::kVendorFacilityArray)), 3);
    EXPECT_EQ(DataRows(Get(TableProperty::kVendorFacilityAddressArray)), 3);
    // Yes removes the facility together with its address and its contact.
    EXPECT_EQ(DataRows(Get(TableProperty::kVendorFacilityContactArray)), 3);
    EXPECT_EQ(screen().lstVendorFacility.Count(), 3);
    EXPECT_EQ(control.SelectedFacilityItem(), nullptr);
    // The list loses its selection while SelectedFacilityID still reports the deleted key.
    EXPECT_EQ(control.SelectedFacilityID(), "44N");
    EXPECT_EQ(screen().txtFacilityName.Text(), "");
}

// The columns the saves look rows up by are indexed when the host assigns the tables, and the control's own
// writes keep them so: none goes around the index, which would end it and leave every later save to scan.
TEST_F(FacilityTest, KeyColumnsStayIndexedThroughEveryEdit) {
    LoadSample();
    const auto expect_indexed = [&](std::string_view after) {
        SCOPED_TRACE(after);
        const std::pair<TableProperty, std::vector<std::string_view>> keys[] = {
            {TableProperty::kCountryArray, {"CountryID", "Name"}},
            {TableProperty::kStateArray, {"StateID", "Name"}},
            {TableProperty::kVendorFacilityArray, {"VendorFacilityID"}},
            {TableProperty::kVendorFacilityAddressArray, {"VendorFacilityID"}},
            {TableProperty::kVendorFacilityContactArray, {"ObjectID"}},
        };
        for (const auto& [property, columns] : keys) {
            const DataArray& table = control.Table(property);
            for (const std::string_view column : columns)
                EXPECT_TRUE(table.IsIndexed(FindColumn(table, column, NameMatch::kExact)))
                    << TablePropertyName(property) << " " << column;
        }
    };
    expect_indexed("assigned");

    Click(screen().cmdAdd);
    FillFacility("West");
    Click(screen().cmdAdd);
    ASSERT_EQ(control.SelectedFacilityID(), "44N");
    expect_indexed("insert");
    ClickTab(2);
    Click(screen().cmdContactEdit);
    Type(screen().txtContactName, "Ray");
    Type(screen().txtContactStreet1, "1 Rd");
    Type(screen().txtContactCity, "Kent");
    PickCountryAndState(screen().cboContactCountry, screen().cboContactState, "United States", "Ohio");
    Click(screen().cmdContactEdit);
    ASSERT_EQ(DataRows(Get(TableProperty::kVendorFacilityContactArray)), 4);
    expect_indexed("contact saved");
    Click(screen().cmdEdit);
    Retype(screen().txtFacilityName, "Far West");
    Click(screen().cmdAdd);
    ASSERT_EQ(screen().lstVendorFacility.SelectedItem()->Text(), "Far West");
    expect_indexed("update");
    SelectFacility(4);
    boxes.answers.push_back(ui::MessageBoxes::kYes);
    Click(screen().cmdDelete);
    ASSERT_EQ(DataRows(Get(TableProperty::kVendorFacilityContactArray)), 3);
    expect_indexed("delete");
    // The delete question is the only box shown, and no save reported an error.
    EXPECT_TRUE(boxes.shown.size() == 1 && event_errors.empty());
}

TEST_F(FacilityTest, SelectedItemThatLeftTheListIsNotLookedForThere) {
    LoadSample();
    Click(screen().cmdAdd);
    FillFacility("West");
    Click(screen().cmdAdd);
    SelectFacility(4);
    // No facility belongs to vendor 8, so the list empties while 44N stays selected.
    ASSERT_TRUE(control.SetVendorID(8).ok());  // empties the list; 44N stays selected
    boxes.answers.push_back(ui::MessageBoxes::kYes);
    Click(screen().cmdDelete);
    EXPECT_TRUE(event_errors.empty());
    // The delete still removes 44N's row without raising an error.
    EXPECT_EQ(DataRows(Get(TableProperty::kVendorFacilityArray)), 3);
    EXPECT_EQ(screen().lstVendorFacility.Count(), 0);
}

TEST_F(FacilityTest, InsertIntoAFullTableChangesNothing) {
    LoadSample();
    std::string text = "VendorFacilityID;VendorID;Name;TypeID;StatusID;Comment;Added/";
    // The header plus kMaxRows minus 1 records fill the table.
    for (int row = 1; row < DataArray::kMaxRows; ++row) text += std::to_string(row) + ";7;F;1;1;;/";
    Put(TableProperty::kVendorFacilityArray, text);
    Click(screen().cmdAdd);
    FillFacility("West");
    Click(screen().cmdAdd);
    // The full table gives 6 through on_event_error and an exclamation box titled Pelmora.
    EXPECT_EQ(event_errors, std::vector<int>{6});
    // The user is told, before the host hears of it, and stays in the add with what was typed.
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text, "The facility cannot be saved: the facility table is full.");
    EXPECT_EQ(boxes.shown.back().style, ui::MessageBoxes::kExclamation);
    EXPECT_EQ(boxes.shown.back().title, "Pelmora");
    EXPECT_EQ(screen().cmdAdd.Caption(), "Save");
    EXPECT_EQ(screen().txtFacilityName.Text(), "West");
    EXPECT_EQ(control.LastNewID(), "");
    EXPECT_EQ(DataRows(Get(TableProperty::kVendorFacilityArray)), DataArray::kMaxRows - 1);
    EXPECT_EQ(DataRows(Get(TableProperty::kVendorFacilityAddressArray)), 3);
    // No counter key was drawn, the address table and the list are unchanged, and the add stays
    // open with the typed name.
    EXPECT_EQ(screen().lstVendorFacility.Count(), 3);
}

TEST_F(FacilityTest, StateListFollowsTheCountryBoxWhileEditable) {
    LoadSample();
    Click(screen().cmdAdd);
    EXPECT_TRUE(screen().cboAddrState.Items().empty());
    Pick(screen().cboAddrCountry, "Canada");
    // Leaving the country box fills the state list with that country's states only.
    ASSERT_TRUE(screen().form.UserMoveFocus(screen().txtAddrPostalCode));
    EXPECT_EQ(screen().cboAddrState.Items(), std::vector<std::string>{"Ontario"});

    // After Cancel the fields are read-only, so leaving the country box no longer fills the state
    // list.
    Click(screen().cmdEdit);  // cancel: read-only again, leaving the box changes nothing
    ASSERT_TRUE(screen().form.UserMoveFocus(screen().cboAddrCountry));
    ASSERT_TRUE(screen().form.UserMoveFocus(screen().txtAddrName));
    EXPECT_TRUE(screen().cboAddrState.Items().empty());
}

TEST_F(FacilityTest, KeysAreDiscardedWhereTheControlSaysSo) {
    LoadSample();
    Click(screen().cmdAdd);
    Pick(screen().cboFacilityType, "Depot");
    // Typed letters, backspace and Enter all leave the picked type in place.
    Type(screen().cboFacilityType, "x\b\r");
    EXPECT_EQ(screen().cboFacilityType.Text(), "Depot");
    // In the comment box Enter is dropped while the letters go in.
    Type(screen().txtFacilityComment, "a\rb");
    EXPECT_EQ(screen().txtFacilityComment.Text(), "ab");
}

}  // namespace
}  // namespace pelmora::testing

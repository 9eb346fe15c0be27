/*
 * Tests the contact part of the control, which gives the selected facility five tabs, each showing
 * one contact read-only until Edit turns its button into Save. A pending edit is kept per tab
 * until it is saved, cancelled or dropped by a new selection the user agrees to. Saves write into
 * the contact table the host assigned, either updating the row in place or appending one whose key
 * comes from the control's counter. The helpers read that table back through GetTable to check
 * what was written. Other cases cover tab type codes, validation, state lookup by country and
 * tables the control refuses.
 */
#include <pelmora/table/named_columns.h>
#include <pelmora/table/table_text.h>
#include "control_fixture.h"

namespace pelmora::testing {
namespace {

class ContactTest : public ControlTest {
protected:
    // The host's read-back text has ";" between values and "/" after each record, with an empty
    // value in front of every record, so the real columns start at index 1 of the parsed table.
    DataArray Contacts() { return ParseTable(Get(TableProperty::kVendorFacilityContactArray), {";", "/", ""}); }

    // Row `row` of the contact table read back, without the empty column the control's output puts in front.
    std::vector<std::string> ContactRow(int row) {
        const DataArray table = Contacts();
        std::vector<std::string> values;
        // Starting at column 1 skips that empty column, so in the result index 0 is AddressID, 3
        // Name, 7 CountryID, 8 StateID and 10 Phone.
        for (int column = 1; column < table.ColumnCount(); ++column) values.push_back(table.At(row, column).Text());
        return values;
    }

    void FillContact(std::string_view name) {
        ui::Screen& s = screen();
        Retype(s.txtContactName, name);
        Retype(s.txtContactStreet1, "5 Lake Rd");
        Retype(s.txtContactCity, "Erie");
        PickCountryAndState(s.cboContactCountry, s.cboContactState, "United States", "Ohio");
    }
};

// The three checks fit tab 1 giving 22 and later tabs giving tab plus 22, so no tab maps to 23,
// and the sample's type 25 contact appears on tab 3.
TEST_F(ContactTest, TypeCodesSkip23) {
    EXPECT_EQ(Pelmora::ContactTypeCode(1), 22);
    EXPECT_EQ(Pelmora::ContactTypeCode(2), 24);
    EXPECT_EQ(Pelmora::ContactTypeCode(5), 27);
}

TEST_F(ContactTest, TypeCellsMatchByTheirNumber) {
    struct Case {
        const char* type;
        bool shown;
    };
    // A type cell belongs to tab 1 when it reads as the number 22, so leading zeros and
    // surrounding blanks still match, while trailing letters, an empty cell or 23 leave the name
    // box empty.
    for (const Case& c : {Case{"22", true}, Case{"022", true}, Case{" 22 ", true}, Case{"22x", false}, Case{"", false},
                          Case{"23", false}}) {
        SCOPED_TRACE(std::string("\"") + c.type + "\"");
        // Each round reloads the sample so the previous round's one-row table does not carry over.
        LoadSample();
        Put(TableProperty::kVendorFacilityContactArray,
            std::string("AddressID;ObjectID;Type;Name;S1;S2;City;CountryID;StateID;Zip;Phone;Fax;EMail/300;41;") +
                c.type + ";Kim;;;;;;;;;/");
        // Facility 1 is North with key 41, the ObjectID of the single row.
        SelectFacility(1);
        EXPECT_EQ(screen().txtContactName.Text(), c.shown ? "Kim" : "");
    }
}

TEST_F(ContactTest, AContactTableWhoseFirstColumnsAreNotTheKeysIsRefusedBeforeAnythingChanges) {
    // The control's own read-back text handed in again has an empty column in front: positions 1 and 2 then name
    // AddressID and ObjectID, and a save would write the facility into the key column and the type into ObjectID.
    LoadSample();
    SelectFacility(1);
    ClickTab(2);
    Click(screen().cmdContactEdit);
    FillContact("Kim");
    // The facility is selected and a contact typed on tab 2 before the bad table arrives, so the
    // refused save has something it would write.
    const std::string shifted =
        ";AddressID;ObjectID;Type;Name;S1;S2;City;CountryID;StateID;Zip;Phone;Fax;EMail/"
        ";300;41;22;Loaded;;;;;;;;;/";
    Put(TableProperty::kVendorFacilityContactArray, shifted);
    const std::string before = Get(TableProperty::kVendorFacilityContactArray);
    // Recorded so the check after the save can show that no key was drawn from the counter.
    const std::string last_key = control.LastNewID();

    Click(screen().cmdContactEdit);  // Save
    // The refusal reaches the host only through on_event_error, and both the table text and the
    // counter are left as they were.
    EXPECT_EQ(event_errors, std::vector<int>{9});
    EXPECT_EQ(Get(TableProperty::kVendorFacilityContactArray), before);
    EXPECT_EQ(control.LastNewID(), last_key);

    event_errors.clear();
    SelectFacility(1);
    EXPECT_EQ(event_errors, std::vector<int>{9}) << "the contacts are not read from the misread columns";
}

TEST_F(ContactTest, TabsShowTheirContactsReadOnly) {
    LoadSample();
    ClickTab(3);  // no facility selected: nothing changes
    EXPECT_EQ(control.CurrentContactTab(), 1);
    SelectFacility(1);
    EXPECT_EQ(screen().txtContactName.Text(), "Pat Primary");
    // Sam Repair has type 25, tab 3's code, and its StateID 10 is shown by name.
    ClickTab(3);
    EXPECT_EQ(control.CurrentContactTab(), 3);
    EXPECT_EQ(screen().txtContactName.Text(), "Sam Repair");
    EXPECT_EQ(screen().cboContactState.Text(), "Ohio");
    EXPECT_TRUE(screen().txtContactName.Locked());
    ClickTab(2);
    EXPECT_EQ(screen().txtContactName.Text(), "");
    SelectFacility(2);  // the current tab stays
    EXPECT_EQ(control.CurrentContactTab(), 2);
    EXPECT_EQ(screen().txtContactName.Text(), "");
}

TEST_F(ContactTest, SaveOnANewTabAppendsARowWithATemporaryKey) {
    LoadSample();
    SelectFacility(1);
    ClickTab(2);
    Click(screen().cmdContactEdit);
    EXPECT_EQ(screen().cmdContactEdit.Caption(), "Save");
    EXPECT_TRUE(screen().cmdContactCancel.Enabled());
    EXPECT_FALSE(screen().txtContactName.Locked());
    EXPECT_EQ(screen().form.Focused(), &screen().txtContactName);
    // Starting an edit fills the country box with all three countries of the sample table.
    EXPECT_EQ(screen().cboContactCountry.Items().size(), 3u);
    FillContact("Ria Returns");
    Click(screen().cmdContactEdit);
    ASSERT_TRUE(boxes.shown.empty());

    const DataArray contacts = Contacts();
    // The three sample contacts plus the appended one.
    ASSERT_EQ(contacts.LastRow(), 4);
    // Key 1N is the counter's first value, 41 the selected facility, 24 tab 2's code, and 1 and 10
    // the ids of United States and Ohio in the sample tables; fields not filled stay empty.
    EXPECT_EQ(ContactRow(4), (std::vector<std::string>{"1N", "41", "24", "Ria Returns", "5 Lake Rd", "", "Erie", "1",
                                                       "10", "", "", "", ""}));
    EXPECT_EQ(screen().cmdContactEdit.Caption(), "Edit");
    EXPECT_FALSE(screen().cmdContactCancel.Enabled());
    EXPECT_TRUE(screen().txtContactName.Locked());
    EXPECT_EQ(screen().txtContactName.Text(), "Ria Returns");

    // Saved again in the same session, the contact keeps its key and its row.
    Click(screen().cmdContactEdit);
    Retype(screen().txtContactPhone1, "555-9");
    Click(screen().cmdContactEdit);
    EXPECT_EQ(Contacts().LastRow(), 4);
    EXPECT_EQ(ContactRow(4)[10], "555-9");
    // The counter still stands at 1N, so the second save drew no new key.
    EXPECT_EQ(control.LastNewID(), "1N");
}

// Contact 200 keeps its key and row, the counter stays unused and no property-change callback
// fires.
TEST_F(ContactTest, SaveOverAHostContactUpdatesItInPlace) {
    LoadSample();
    SelectFacility(1);
    Click(screen().cmdContactEdit);
    Retype(screen().txtContactName, "Pat Changed");
    Click(screen().cmdContactEdit);
    EXPECT_EQ(Contacts().LastRow(), 3);
    EXPECT_EQ(ContactRow(1)[0], "200");
    EXPECT_EQ(ContactRow(1)[3], "Pat Changed");
    EXPECT_EQ(control.LastNewID(), "");
    EXPECT_TRUE(notified.empty());
}

TEST_F(ContactTest, ValidationStopsAtTheFirstMissingField) {
    LoadSample();
    SelectFacility(2);
    ClickTab(4);
    Click(screen().cmdContactEdit);
    // Typed blanks only, which validation treats as a missing name.
    Type(screen().txtContactName, "   ");
    Click(screen().cmdContactEdit);
    // Exactly one box, focus on the offending field, and the button still reads Save so the edit
    // goes on.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Contact Name has not been provided.");
    EXPECT_EQ(boxes.shown[0].title, "Information Required");
    EXPECT_EQ(screen().form.Focused(), &screen().txtContactName);
    EXPECT_EQ(screen().cmdContactEdit.Caption(), "Save");

    FillContact("Al");
    // SetText bypasses the user operations and blanks the state that FillContact picked.
    screen().cboContactState.SetText("");
    Click(screen().cmdContactEdit);
    EXPECT_EQ(boxes.shown.back().text, "Contact State has not been provided.");
    EXPECT_EQ(screen().form.Focused(), &screen().cboContactState);

    Pick(screen().cboContactState, "Ohio");
    // "/" is the record separator set by LoadSample, so it may not appear in a value.
    Retype(screen().txtContactCity, "Erie/North");
    Click(screen().cmdContactEdit);
    EXPECT_EQ(boxes.shown.back().text, "Contact City contains a separator character.");
    // None of the failed saves appended a row.
    EXPECT_EQ(Contacts().LastRow(), 3);
}

TEST_F(ContactTest, EditsStayPendingOnSeveralTabs) {
    LoadSample();
    SelectFacility(1);
    Click(screen().cmdContactEdit);
    Retype(screen().txtContactName, "Pat Pending");
    // Leaving tab 1 keeps its edit pending while tab 2 shows its own contact read-only.
    ClickTab(2);
    EXPECT_EQ(screen().cmdContactEdit.Caption(), "Edit");
    EXPECT_TRUE(screen().txtContactName.Locked());
    Click(screen().cmdContactEdit);
    FillContact("Ria");
    ClickTab(1);
    EXPECT_EQ(screen().txtContactName.Text(), "Pat Pending");
    EXPECT_EQ(screen().cmdContactEdit.Caption(), "Save");
    EXPECT_FALSE(screen().txtContactName.Locked());
    // Back on the pending tab the typed values return, but the country box has no items.
    EXPECT_TRUE(screen().cboContactCountry.Items().empty());
    ClickTab(2);
    EXPECT_EQ(screen().txtContactName.Text(), "Ria");
    EXPECT_EQ(screen().cboContactState.Text(), "Ohio");
    // One flag per tab; tabs 1 and 2 are pending, the others are not.
    EXPECT_EQ(control.ContactEditing(), (std::array<bool, 5>{true, true, false, false, false}));

    // The selection asks a question first; the queued Yes lets it go ahead.
    boxes.answers = {ui::MessageBoxes::kYes};
    SelectFacility(1);  // a selection the user agrees to drops every pending edit
    EXPECT_EQ(control.ContactEditing(), (std::array<bool, 5>{}));
    // The current tab is still 2, which has no saved contact.
    EXPECT_EQ(screen().txtContactName.Text(), "");
    ClickTab(1);
    EXPECT_EQ(screen().txtContactName.Text(), "Pat Primary");
    EXPECT_EQ(Contacts().LastRow(), 3);
}

TEST_F(ContactTest, CancelGoesBackToTheSavedContactOrToNothing) {
    LoadSample();
    SelectFacility(1);
    Click(screen().cmdContactEdit);
    Retype(screen().txtContactName, "Typed");
    // Cancel on a tab with a saved contact shows that contact again and ends the edit.
    Click(screen().cmdContactCancel);
    EXPECT_EQ(screen().txtContactName.Text(), "Pat Primary");
    EXPECT_EQ(screen().cmdContactEdit.Caption(), "Edit");
    EXPECT_FALSE(screen().cmdContactCancel.Enabled());

    // Tab 5 has no contact for facility 1.
    ClickTab(5);
    Click(screen().cmdContactEdit);
    FillContact("Typed");
    ClickTab(1);
    // Leaving and returning keeps the typed contact pending.
    ClickTab(5);
    // With no saved contact to return to, Cancel leaves the fields empty.
    Click(screen().cmdContactCancel);
    EXPECT_EQ(screen().txtContactName.Text(), "");
    ClickTab(1);
    ClickTab(5);
    EXPECT_EQ(screen().txtContactName.Text(), "");
    EXPECT_EQ(Contacts().LastRow(), 3);
}

// Springfield is StateID 11 under country 1 and 30 under country 3, so picking it under Freedonia
// must store 3 and 30; the save also follows a tab switch while pending.
TEST_F(ContactTest, StateIsResolvedWithinTheChosenCountry) {
    LoadSample();
    SelectFacility(1);
    Click(screen().cmdContactEdit);
    PickCountryAndState(screen().cboContactCountry, screen().cboContactState, "Freedonia", "Springfield");
    ClickTab(2);
    ClickTab(1);
    Click(screen().cmdContactEdit);
    EXPECT_EQ(ContactRow(1)[7], "3");
    EXPECT_EQ(ContactRow(1)[8], "30");
}

TEST_F(ContactTest, ContactsOfANewFacilityStartEmpty) {
    LoadSample();
    SelectFacility(1);
    // Add starts a facility insert; the contact fields keep facility 1's contact until it is
    // saved.
    Click(screen().cmdAdd);
    EXPECT_EQ(screen().txtContactName.Text(), "Pat Primary");  // unchanged while adding
    FillFacility("West");
    // The saved facility is 44N, which has no contacts, so its tab shows nothing.
    Click(screen().cmdAdd);
    EXPECT_EQ(screen().txtContactName.Text(), "");
    Click(screen().cmdContactEdit);
    FillContact("First");
    Click(screen().cmdContactEdit);
    EXPECT_EQ(ContactRow(4)[0], "3N");  // the insert took 1N and 2N
    // The appended contact's ObjectID is the new facility's key.
    EXPECT_EQ(ContactRow(4)[1], "44N");
}

TEST_F(ContactTest, KeyOfASavedContactFollowsItsNumericValue) {
    struct Case {
        const char* key;
        bool new_key;  // read as a number, the key is 0
    };
    // "", "abc" and "0" read as 0 and take a key from the counter, while "7N" and "12" read as
    // nonzero and keep theirs.
    for (const Case& c : {Case{"", true}, Case{"abc", true}, Case{"0", true}, Case{"7N", false}, Case{"12", false}}) {
        SCOPED_TRACE(std::string("\"") + c.key + "\"");
        LoadSample();
        Put(TableProperty::kVendorFacilityContactArray,
            std::string("AddressID;ObjectID;Type;Name;S1;S2;City;CountryID;StateID;Zip;Phone;Fax;EMail/") + c.key +
                ";41;22;Kim;1 A St;;Erie;1;10;;;;/");
        SelectFacility(1);
        const std::string last_key = control.LastNewID();
        Click(screen().cmdContactEdit);
        // Edit and then Save with nothing changed.
        Click(screen().cmdContactEdit);
        // The table keeps its key; the working copy carries the one given, which a row appended later would use.
        EXPECT_EQ(ContactRow(1)[0], c.key);
        // The counter moves only for keys that read as 0.
        EXPECT_EQ(control.LastNewID() != last_key, c.new_key);
        EXPECT_EQ(GetTableValue(control.ContactBuffer(), 1, "AddressID").Text(),
                  c.new_key ? control.LastNewID() : c.key);
    }
}

TEST_F(ContactTest, ContactTableOutsideItsLimitsChangesNothing) {
    LoadSample();
    // A three-column contact table is refused with 9 when a facility is selected, and no working
    // copy is made.
    Put(TableProperty::kVendorFacilityContactArray, "AddressID;ObjectID;Type/1;41;22/");
    SelectFacility(1);
    EXPECT_EQ(event_errors, std::vector<int>{9});
    EXPECT_EQ(control.ContactBuffer().IsMade(), false);

    LoadSample();
    std::string text = "AddressID;ObjectID;Type;Name;S1;S2;City;CountryID;StateID;Zip;Phone;Fax;EMail/";
    // The header plus kMaxRows minus 1 records fill the table.
    for (int row = 1; row < DataArray::kMaxRows; ++row) text += std::to_string(row) + ";9;22;;;;;;;;;;/";
    Put(TableProperty::kVendorFacilityContactArray, text);
    event_errors.clear();
    SelectFacility(1);
    Click(screen().cmdContactEdit);
    FillContact("Overflow");
    Click(screen().cmdContactEdit);
    // The full table gives 6 and a message box; the edit stays open in Save, the counter is not
    // touched and no row is added.
    EXPECT_EQ(event_errors, std::vector<int>{6});
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text, "The contact cannot be saved: the contact table is full.");
    EXPECT_EQ(screen().cmdContactEdit.Caption(), "Save");
    EXPECT_EQ(control.LastNewID(), "");
    EXPECT_EQ(Contacts().LastRow(), DataArray::kMaxRows - 1);
}

}  // namespace
}  // namespace pelmora::testing

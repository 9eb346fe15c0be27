/*
 * Checks the control's host-facing properties: the screen at creation, table puts and gets through
 * the separators the host sets, rows picked by the value in one column, the property names
 * reported after assignments, and how Mode, VendorID, VendorCenterFlag and CountryID change the
 * screen. Tests compare the fixture's `notified` list, in call order, against the expected names,
 * so a refused table put must add nothing to it. Table tests call Separators before any put,
 * because without separators every table transfer fails.
 */
#include <pelmora/control/dispatch.h>
#include "control_fixture.h"

namespace pelmora::testing {
namespace {

using HostInterfaceTest = ControlTest;

// Mode starts at 0 and the contact tab at 1, and with that mode none of the five command buttons
// below starts enabled.
TEST_F(HostInterfaceTest, CreationShowsVersionAndLeavesCommandsDisabled) {
    EXPECT_EQ(screen().lblVersionNumber.Caption(), "Version number: 1.0.0");
    EXPECT_EQ(control.Mode(), 0);
    EXPECT_EQ(control.CurrentContactTab(), 1);
    EXPECT_FALSE(control.VendorCenterFlag());
    EXPECT_TRUE(screen().Frame1.Enabled());  // the screen follows the flag only from its first assignment
    for (const ui::CommandButton* button : {&screen().cmdAdd, &screen().cmdEdit, &screen().cmdDelete,
                                            &screen().cmdContactEdit, &screen().cmdContactCancel})
        EXPECT_FALSE(button->Enabled()) << button->Name();
}

TEST_F(HostInterfaceTest, TablePutNeedsSeparatorsAndFailsWithoutNotifying) {
    // Before any call to Separators, both the put and the get fail with status number 9 and no
    // name is reported.
    EXPECT_EQ(control.SetTable(TableProperty::kFacilityTypeArray, kTypes).number, 9);
    EXPECT_EQ(control.GetTable(TableProperty::kFacilityTypeArray).status.number, 9);
    EXPECT_TRUE(notified.empty());

    // Here ';' separates values and '/' ends each row, as the put below and the read-back of this
    // table show.
    ASSERT_TRUE(control.Separators(";", "/", "|").ok());
    Put(TableProperty::kFacilityTypeArray, "TypeID;TypeName/1;Depot/");
    EXPECT_EQ(notified, std::vector<std::string>{"FacilityTypeArray"});

    // A failed put keeps the previous table and its column list.
    EXPECT_EQ(control.SetTable(TableProperty::kFacilityTypeArray, "A;B/1/").number, 9);
    // A read puts the value separator before every value, not only between values, and ends every
    // row, header included: "TypeID;TypeName/1;Depot/" reads back as ";TypeID;TypeName/;1;Depot/".
    EXPECT_EQ(Get(TableProperty::kFacilityTypeArray), ";TypeID;TypeName/;1;Depot/");
    EXPECT_EQ(notified.size(), 1u);
}

TEST_F(HostInterfaceTest, ReadsUseTheSeparatorsInForceNow) {
    ASSERT_TRUE(control.Separators(";", "/", "").ok());
    Put(TableProperty::kFacilityStatusArray, "StatusID;StatusName/1;Active/");
    // The stored table is not rewritten; only the next read switches to '|' and CR LF.
    ASSERT_TRUE(control.Separators("|", "\r\n", "").ok());
    EXPECT_EQ(Get(TableProperty::kFacilityStatusArray), "|StatusID|StatusName\r\n|1|Active\r\n");
    // A value that holds a separator now in use cannot be written back faithfully.
    ASSERT_TRUE(control.Separators("A", "/", "").ok());
    // With "A" now separating values, the stored value "Active" holds it, so the read fails with 5
    // instead of giving text that would split wrongly.
    EXPECT_EQ(control.GetTable(TableProperty::kFacilityStatusArray).status.number, 5);
}

TEST_F(HostInterfaceTest, RowsOfOneValueReadBackWithTheHeaderInTableOrder) {
    ASSERT_TRUE(control.Separators(";", "/", "").ok());
    // Column VendorFacilityID holds 20 in rows 1 and 3, 21 in row 2, and 200 in row 4.
    Put(TableProperty::kVendorFacilityAddressArray,
        "AddressID;VendorFacilityID;Street/1;20;Dock 1/2;21;Yard/3;20;Dock 2/4;200;Gate/");
    const auto rows = [&](std::string_view column, std::string_view value) {
        return control.GetTableRows(TableProperty::kVendorFacilityAddressArray, column, value);
    };
    // Exact values only (20, not 200), the column named in any case.
    EXPECT_EQ(rows("vendorfacilityid", "20").value, ";AddressID;VendorFacilityID;Street/;1;20;Dock 1/;3;20;Dock 2/");
    // A value with no matching row is not an error: the reply is the header row alone.
    EXPECT_EQ(rows("VendorFacilityID", "9").value, ";AddressID;VendorFacilityID;Street/");
    // "Facility" is only part of a column name, so no column matches and the call fails with 9.
    EXPECT_EQ(rows("Facility", "20").status.number, 9);
    EXPECT_EQ(control.GetTableRows(TableProperty::kVendorFacilityContactArray, "ObjectID", "20").status.number, 9);
    // A value that holds a separator now in use cannot be written back faithfully, as with the whole table.
    ASSERT_TRUE(control.Separators("k", "/", "").ok());
    // With 'k' separating values, "Dock 1" and "Dock 2" in the rows for 20 hold it, so this read
    // fails with 5, while the row for 21 holds "Yard" and still reads.
    EXPECT_EQ(rows("VendorFacilityID", "20").status.number, 5);
    EXPECT_TRUE(rows("VendorFacilityID", "21").ok());
}

TEST_F(HostInterfaceTest, EachPutNotifiesItsExactName) {
    ASSERT_TRUE(control.Separators(";", "/", "|").ok());
    const std::pair<TableProperty, const char*> tables[] = {
        {TableProperty::kCountryArray, "CountryArray"},
        {TableProperty::kStateArray, "StateArray"},
        {TableProperty::kVendorFacilityArray, "VendorFacilityArray"},
        {TableProperty::kVendorFacilityContactArray, "VendorFacilityContactArray"},
        {TableProperty::kFacilityTypeArray, "FacilityTypeArray"},
        {TableProperty::kFacilityStatusArray, "FacilityStatusArray"},
        {TableProperty::kVendorFacilityAddressArray, "VendorFacilityAddressArray"},
    };
    std::vector<std::string> expected;
    for (const auto& [property, name] : tables) {
        Put(property, "A;B/");
        expected.push_back(name);
    }
    // After the seven table names, the four setters report theirs in call order.
    ASSERT_TRUE(control.SetMode(1).ok());
    ASSERT_TRUE(control.SetVendorID(3).ok());
    ASSERT_TRUE(control.SetCenterID(4).ok());
    ASSERT_TRUE(control.SetVendorCenterFlag(true).ok());
    expected.insert(expected.end(), {"Mode", "VendorID", "CenterID", "VendorCenterFlag"});
    EXPECT_EQ(notified, expected);
    EXPECT_EQ(control.CenterID(), 4);
}

TEST_F(HostInterfaceTest, ModeEnablesCommandsButNeverDelete) {
    LoadSample(1);
    SelectFacility(1);
    EXPECT_FALSE(screen().cmdDelete.Enabled());  // host key 41 is a plain number

    struct Case {
        std::int16_t mode;
        bool commands_enabled;
    };
    // Each nonzero mode tried, -1 included, enables Add, Edit and ContactEdit, and 0 disables
    // them; Delete stays disabled in every case, even with a facility selected.
    for (const Case& c : {Case{0, false}, Case{2, true}, Case{-1, true}, Case{1, true}}) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(control.SetMode(c.mode).ok());
        EXPECT_EQ(screen().cmdAdd.Enabled(), c.commands_enabled);
        EXPECT_EQ(screen().cmdEdit.Enabled(), c.commands_enabled);
        EXPECT_EQ(screen().cmdContactEdit.Enabled(), c.commands_enabled);
        EXPECT_FALSE(screen().cmdDelete.Enabled());
    }
}

TEST_F(HostInterfaceTest, VendorIdEmptiesListAndFieldsButKeepsSelection) {
    LoadSample();
    SelectFacility(2);
    // The new vendor empties the list and the facility, address and contact fields, but the
    // selection survives as the ID "42" and as an item whose Index is 0.
    ASSERT_TRUE(control.SetVendorID(9).ok());
    EXPECT_EQ(notified, std::vector<std::string>{"VendorID"});
    EXPECT_EQ(screen().lstVendorFacility.Count(), 0);
    EXPECT_EQ(screen().txtFacilityName.Text(), "");
    EXPECT_EQ(screen().txtAddrCity.Text(), "");
    EXPECT_EQ(screen().txtContactName.Text(), "");
    EXPECT_EQ(control.SelectedFacilityID(), "42");
    ASSERT_NE(control.SelectedFacilityItem(), nullptr);
    EXPECT_EQ(control.SelectedFacilityItem()->Index(), 0);  // gone from the list
}

TEST_F(HostInterfaceTest, VendorCenterFlagSwitchesTheWholeScreen) {
    LoadSample();
    // A false flag makes cmdAdd unusable and stops the user moving focus into a field, while each
    // widget's Enabled state is left as it was.
    ASSERT_TRUE(control.SetVendorCenterFlag(false).ok());
    EXPECT_FALSE(screen().cmdAdd.IsUsable());
    EXPECT_TRUE(screen().cmdAdd.Enabled());  // the widgets' own states are untouched
    EXPECT_FALSE(screen().form.UserMoveFocus(screen().txtFacilityName));
    ASSERT_TRUE(control.SetVendorCenterFlag(true).ok());
    EXPECT_TRUE(screen().cmdAdd.IsUsable());
}

TEST_F(HostInterfaceTest, CountryIdSetsBothStateLabels) {
    EXPECT_EQ(control.SetCountryID(2).number, 9);  // no country table yet: stored and notified, labels kept
    EXPECT_EQ(control.CountryID(), 2);
    EXPECT_EQ(notified, std::vector<std::string>{"CountryID"});
    EXPECT_EQ(screen().lblAddrState.Caption(), "State");

    LoadSample();
    ASSERT_TRUE(control.SetCountryID(2).ok());
    // With the sample's country table, country 2 gives the address label and the contact label the
    // same caption.
    EXPECT_EQ(screen().lblAddrState.Caption(), "Province");
    EXPECT_EQ(screen().lblContactState.Caption(), "Province");
    ASSERT_TRUE(control.SetCountryID(99).ok());
    // Country 99 empties both labels instead of keeping "Province".
    EXPECT_EQ(screen().lblAddrState.Caption(), "");
    EXPECT_EQ(screen().lblContactState.Caption(), "");
}

}  // namespace
}  // namespace pelmora::testing

// HasPendingEdits and its notification, and the notification of table edits made by the user: what a host relies
// on to ask before it replaces, stores or closes, so that no unsaved work is lost without a question.
#include <gtest/gtest.h>

#include "control_fixture.h"

namespace pelmora::testing {
namespace {

class PendingEditsTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        control.on_pending_edits_changed = [this](bool pending) { pending_told.push_back(pending); };
        control.on_tables_edited = [this] { ++tables_edited; };
        LoadSample();
    }

    // Told so far, then forgotten: each step of a test checks only what that step told.
    std::vector<bool> TakePendingTold() { return std::exchange(pending_told, {}); }
    int TakeTablesEdited() { return std::exchange(tables_edited, 0); }

    void FillContact(std::string_view name) {
        Retype(screen().txtContactName, name);
        Retype(screen().txtContactStreet1, "5 Lake Rd");
        Retype(screen().txtContactCity, "Erie");
        PickCountryAndState(screen().cboContactCountry, screen().cboContactState, "United States", "Ohio");
    }

    std::vector<bool> pending_told;
    int tables_edited = 0;
};

TEST_F(PendingEditsTest, AFacilityAddIsPendingUntilSavedAndTheSaveEditsTheTables) {
    EXPECT_FALSE(control.HasPendingEdits());
    Click(screen().cmdAdd);
    EXPECT_TRUE(control.HasPendingEdits());
    EXPECT_EQ(TakePendingTold(), std::vector<bool>{true});

    Click(screen().cmdAdd);  // Save with nothing typed: refused, still pending, nothing told
    ASSERT_EQ(boxes.shown.back().title, "Information Required");
    EXPECT_TRUE(control.HasPendingEdits());
    EXPECT_EQ(TakePendingTold(), std::vector<bool>{});
    EXPECT_EQ(TakeTablesEdited(), 0);

    FillFacility("Harbor");
    EXPECT_EQ(TakePendingTold(), std::vector<bool>{}) << "typing changes nothing pending";
    Click(screen().cmdAdd);  // Save
    EXPECT_FALSE(control.HasPendingEdits());
    EXPECT_EQ(TakePendingTold(), std::vector<bool>{false});
    EXPECT_EQ(TakeTablesEdited(), 1);
}

TEST_F(PendingEditsTest, AnEditEndsPendingEitherWayButOnlyUpdateEditsTheTables) {
    SelectFacility(1);
    Click(screen().cmdEdit);
    EXPECT_EQ(screen().cmdAdd.Caption(), "Update");
    EXPECT_EQ(TakePendingTold(), std::vector<bool>{true});
    Click(screen().cmdEdit);  // Cancel
    EXPECT_EQ(TakePendingTold(), std::vector<bool>{false});
    EXPECT_EQ(TakeTablesEdited(), 0);

    Click(screen().cmdEdit);
    Retype(screen().txtFacilityName, "Renamed");
    Click(screen().cmdAdd);  // Update
    EXPECT_EQ(TakePendingTold(), (std::vector<bool>{true, false}));
    EXPECT_EQ(TakeTablesEdited(), 1);
}

TEST_F(PendingEditsTest, ContactEditsParkedOnOtherTabsStayPendingUntilEachIsSavedOrCancelled) {
    SelectFacility(1);
    Click(screen().cmdContactEdit);  // tab 1
    FillContact("Kim");
    EXPECT_EQ(TakePendingTold(), std::vector<bool>{true});
    ClickTab(2);  // tab 1's values parked in the working copy
    Click(screen().cmdContactEdit);
    ClickTab(3);  // no edit on this tab, two parked
    EXPECT_TRUE(control.HasPendingEdits());

    ClickTab(2);
    Click(screen().cmdContactCancel);
    EXPECT_TRUE(control.HasPendingEdits()) << "tab 1 is still being edited";
    EXPECT_EQ(TakeTablesEdited(), 0);
    ClickTab(1);
    Click(screen().cmdContactEdit);  // Save
    EXPECT_FALSE(control.HasPendingEdits());
    EXPECT_EQ(TakePendingTold(), std::vector<bool>{false});
    EXPECT_EQ(TakeTablesEdited(), 1);
}

TEST_F(PendingEditsTest, ADeleteEditsTheTablesOnlyWhenConfirmed) {
    Click(screen().cmdAdd);
    FillFacility("Temporary");
    Click(screen().cmdAdd);
    TakeTablesEdited();
    TakePendingTold();
    SelectFacility(4);
    ASSERT_TRUE(screen().cmdDelete.Enabled());

    Click(screen().cmdDelete);  // answered No
    EXPECT_EQ(TakeTablesEdited(), 0);
    boxes.answers.push_back(ui::MessageBoxes::kYes);
    Click(screen().cmdDelete);
    EXPECT_EQ(TakeTablesEdited(), 1);
    EXPECT_EQ(TakePendingTold(), std::vector<bool>{});
}

TEST_F(PendingEditsTest, ShowingTheListAgainDropsPendingWorkAndSaysSoButHostAssignmentsEditNothing) {
    SelectFacility(1);
    Click(screen().cmdEdit);
    TakePendingTold();
    Put(TableProperty::kVendorFacilityArray, kFacilities);
    EXPECT_TRUE(control.HasPendingEdits()) << "an assignment alone leaves the screen as it is";
    ASSERT_TRUE(control.ShowVendorFacilities().ok());
    EXPECT_FALSE(control.HasPendingEdits());
    EXPECT_EQ(TakePendingTold(), std::vector<bool>{false});
    EXPECT_EQ(TakeTablesEdited(), 0);
}

}  // namespace
}  // namespace pelmora::testing

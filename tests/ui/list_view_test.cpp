// The facility list and the tab strip: item identity, selection and Click.

#include <gtest/gtest.h>

#include <pelmora/table/control_error.h>
#include <pelmora/ui/widgets/form.h>
#include <pelmora/ui/widgets/label.h>
#include <pelmora/ui/widgets/list_view.h>
#include <pelmora/ui/widgets/tab_strip.h>

namespace pelmora::ui {
namespace {

// One-column list inside a frame, filled with the given texts, that counts its on_click calls.
struct ListFixture {
    Form form;
    Frame frame{form, nullptr, "fra", {}, ""};
    ListView list{form, &frame, "lst", {}, {{"Name", 100}}};
    int clicks = 0;

    explicit ListFixture(std::initializer_list<const char*> texts) {
        // Items are added in order and numbered from 1, so the first text becomes Item(1).
        for (const char* text : texts) list.Add(text);
        list.on_click = [this] { ++clicks; };
    }
};

TEST(ListViewTest, ItemsKeepTheirIdentityWhenOthersLeave) {
    ListFixture f({"North", "South", "East"});
    // The handles taken here stay readable after their items leave the list, and compare equal to
    // what Item returns for the same item.
    const auto north = f.list.Item(1);
    const auto east = f.list.Item(3);
    f.list.UserClickItem(3);

    // Removing North moves each later item down by one: East goes from 3 to 2 but stays the same
    // item and stays selected.
    f.list.Remove(1);

    // A removed item reports index 0 and no owner.
    EXPECT_EQ(north->Index(), 0);
    EXPECT_EQ(north->Owner(), nullptr);
    EXPECT_EQ(east->Index(), 2);
    EXPECT_EQ(f.list.Item(2), east);
    EXPECT_EQ(f.list.SelectedItem(), east);
    EXPECT_EQ(f.list.SelectedIndex(), 2);
    EXPECT_EQ(f.list.Item(1)->Text(), "South");
    EXPECT_EQ(f.list.Item(1)->Index(), 1);
}

TEST(ListViewTest, RemovingOrClearingTheSelectedItemLeavesNothingSelected) {
    ListFixture f({"North", "South"});
    f.list.UserClickItem(2);
    // Removing the selected item clears the selection, and SelectedIndex reads 0 when nothing is
    // selected.
    f.list.Remove(2);
    EXPECT_EQ(f.list.SelectedItem(), nullptr);
    EXPECT_EQ(f.list.SelectedIndex(), 0);

    f.list.UserClickItem(1);
    const auto north = f.list.Item(1);
    // Clear detaches every item, as Remove does for a single one.
    f.list.Clear();
    EXPECT_EQ(f.list.Count(), 0);
    EXPECT_EQ(f.list.SelectedItem(), nullptr);
    EXPECT_EQ(north->Index(), 0);
    EXPECT_EQ(north->Owner(), nullptr);
}

TEST(ListViewTest, RemoveOutsideTheListIsOutOfRange) {
    ListFixture f({"North"});
    // 0, one past the end (2 for a one-item list) and a negative index all throw kOutOfRange and
    // leave the list as it was.
    for (int index : {0, 2, -1}) {
        SCOPED_TRACE(index);
        try {
            f.list.Remove(index);
            ADD_FAILURE() << "Remove did not throw";
        } catch (const ControlError& error) {
            EXPECT_EQ(error.number(), ControlError::kOutOfRange);
        }
    }
    EXPECT_EQ(f.list.Count(), 1);
}

TEST(ListViewTest, ClicksSelectAndAlwaysRaiseClick) {
    struct Case {
        const char* why;
        int selected_before;
        int clicked;
        int selected_after;
    };
    // Each row gives the selection before, the index clicked and the selection expected after;
    // clicking 0, where no item is, clears the selection but still raises Click.
    const Case cases[] = {
        {"a new item", 1, 2, 2},
        {"the item already selected", 2, 2, 2},
        {"where no item is", 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ListFixture f({"North", "South"});
        // SetSelectedItem raises no Click, so the count of 1 comes from the user click alone.
        f.list.SetSelectedItem(f.list.Item(c.selected_before));
        f.list.UserClickItem(c.clicked);
        EXPECT_EQ(f.list.SelectedIndex(), c.selected_after);
        EXPECT_EQ(f.clicks, 1);
    }
}

TEST(ListViewTest, TheProgramSelectsAnItemOfItsOwnWithoutAClick) {
    ListFixture f({"North", "South"});
    f.list.SetSelectedItem(f.list.Item(2));
    EXPECT_EQ(f.list.SelectedIndex(), 2);
    // Selecting null clears the selection without an error.
    f.list.SetSelectedItem(nullptr);
    EXPECT_EQ(f.list.SelectedIndex(), 0);
    EXPECT_EQ(f.clicks, 0);

    ListFixture other({"East"});
    const auto south = f.list.Item(2);
    f.list.Remove(2);
    // An item from another list and an item this list has already removed are both refused with
    // kOutOfRange, because neither belongs to this list.
    for (const auto& foreign : {other.list.Item(1), south}) {
        try {
            f.list.SetSelectedItem(foreign);
            ADD_FAILURE() << "an item of no list or another list was selected";
        } catch (const ControlError& error) {
            EXPECT_EQ(error.number(), ControlError::kOutOfRange);
        }
    }
    // The refused selections leave the selection cleared, as it was before them.
    EXPECT_EQ(f.list.SelectedIndex(), 0);
}

TEST(ListViewTest, UnusableListIgnoresClicks) {
    for (bool frame_disabled : {false, true}) {
        SCOPED_TRACE(frame_disabled ? "frame disabled" : "list disabled");
        ListFixture f({"North", "South"});
        f.list.SetSelectedItem(f.list.Item(1));
        (frame_disabled ? static_cast<Widget&>(f.frame) : f.list).SetEnabled(false);
        // A click on an unusable list neither changes the selection nor raises Click.
        f.list.UserClickItem(2);
        EXPECT_EQ(f.list.SelectedIndex(), 1);
        EXPECT_EQ(f.clicks, 0);
    }
}

TEST(ListViewTest, SubItemsOutsideOneToThree) {
    ListFixture f({"North"});
    const auto item = f.list.Item(1);
    // Sub-item 3 can be written; reading index 0 or 4 returns an empty string, while writing index
    // 4 throws.
    item->SetSubItem(3, "note");
    EXPECT_EQ(item->SubItem(3), "note");
    EXPECT_EQ(item->SubItem(0), "");
    EXPECT_EQ(item->SubItem(4), "");
    EXPECT_THROW(item->SetSubItem(4, "x"), ControlError);
    // Item returns null outside 1..Count instead of throwing, unlike Remove.
    EXPECT_EQ(f.list.Item(0), nullptr);
    EXPECT_EQ(f.list.Item(2), nullptr);
}

TEST(TabStripTest, ClickSelectsAndAlwaysRaisesClick) {
    Form form;
    Frame frame(form, nullptr, "fra", {}, "");
    TabStrip tabs(form, &frame, "TabStrip1", {}, {"One", "Two", "Three"});
    int clicks = 0;
    tabs.on_click = [&clicks] { ++clicks; };
    // A new tab strip starts on tab 1.
    EXPECT_EQ(tabs.SelectedIndex(), 1);

    tabs.UserClickTab(3);
    // Clicking the tab that is already selected still raises Click, so two clicks give a count of
    // 2.
    tabs.UserClickTab(3);
    EXPECT_EQ(tabs.SelectedIndex(), 3);
    EXPECT_EQ(clicks, 2);

    frame.SetEnabled(false);
    // With the frame disabled the click is ignored, so both the selection and the count stay the
    // same.
    tabs.UserClickTab(2);
    EXPECT_EQ(tabs.SelectedIndex(), 3);
    EXPECT_EQ(clicks, 2);

    frame.SetEnabled(true);
    // Tab numbers outside 1..3 throw, and no Click fires for them.
    EXPECT_THROW(tabs.UserClickTab(0), ControlError);
    EXPECT_THROW(tabs.UserClickTab(4), ControlError);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace pelmora::ui

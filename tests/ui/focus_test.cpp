// Focus moves: who hears what, in which order, and which widgets refuse the focus.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pelmora/table/control_error.h>
#include <pelmora/ui/widgets/combo_box.h>
#include <pelmora/ui/widgets/command_button.h>
#include <pelmora/ui/widgets/form.h>
#include <pelmora/ui/widgets/label.h>
#include <pelmora/ui/widgets/text_box.h>

namespace pelmora::ui {
namespace {

// Every focus event goes to one log, so the order across widgets shows.
struct FocusLog {
    // Declaration order is construction order: the form comes first, then the frame, then the
    // widgets that pass &frame as their container, so each constructor finds its form and
    // container already built.
    Form form;
    Frame frame{form, nullptr, "fra", {}, ""};
    ComboBox country{form, &frame, "cboCountry", {}};
    TextBox name{form, &frame, "txtName", {}, {}};
    Label label{form, &frame, "lblName", {}, "Name"};
    // Holds entries from the three hooks below in the order they fire; each test clears it after
    // setup so only the step under test is left.
    std::vector<std::string> log;

    FocusLog() {
        // Only the combo box and the text box are hooked, so the label and the frame never write
        // to the log and a refused move to the label leaves it empty. The casts give the braced
        // list one element type, Widget*, which the range-for needs to deduce.
        for (Widget* widget : {static_cast<Widget*>(&country), static_cast<Widget*>(&name)}) {
            // Records what the form reports as focused when the hook runs; the expected
            // "cboCountry LostFocus while focus on cboCountry" shows the hook runs before the form
            // moves its focus.
            widget->on_lost_focus = [this, widget] {
                const Widget* focused = form.Focused();
                log.push_back(widget->Name() + " LostFocus while focus on " +
                              (focused ? focused->Name() : std::string("none")));
            };
            // Observers hear focus changes from either the user or the program, and HasFocus is
            // read after the change to tell a gain from a loss.
            widget->AddObserver([this](const Widget& changed, const Change& change) {
                if (change.kind == Change::kFocus) {
                    log.push_back(changed.Name() + (changed.HasFocus() ? " gained" : " lost"));
                }
            });
        }
        // lost is null on the first focus in the form and is logged as "none"; gained is read
        // without a null check, so each focus change here has a widget to gain it.
        form.on_focus_changed = [this](Widget* lost, Widget* gained) {
            log.push_back("changed " + (lost ? lost->Name() : std::string("none")) + " -> " + gained->Name());
        };
    }
};

TEST(FocusTest, UserMoveRaisesLostFocusFirst) {
    FocusLog f;
    // Gives the next move a widget to leave; the setup entries are then cleared.
    ASSERT_TRUE(f.form.UserMoveFocus(f.country));
    f.log.clear();
    ASSERT_TRUE(f.form.UserMoveFocus(f.name));
    // LostFocus comes first while the old widget still holds the focus, then the observer hears
    // the loss and then the gain, and the form-level change comes last.
    const std::vector<std::string> expected = {
        "cboCountry LostFocus while focus on cboCountry",
        "cboCountry lost",
        "txtName gained",
        "changed cboCountry -> txtName",
    };
    EXPECT_EQ(f.log, expected);
    EXPECT_EQ(f.form.Focused(), &f.name);
}

TEST(FocusTest, MovingToTheFocusedWidgetRaisesNothing) {
    FocusLog f;
    ASSERT_TRUE(f.form.UserMoveFocus(f.country));
    f.log.clear();
    // Moving to the widget that already has the focus succeeds, and neither path raises LostFocus,
    // observer or form callbacks.
    EXPECT_TRUE(f.form.UserMoveFocus(f.country));
    f.country.SetFocus();
    EXPECT_TRUE(f.log.empty());
}

TEST(FocusTest, LeavingTheFormRaisesLostFocusOnceWhereverTheFocusComesBack) {
    FocusLog f;
    f.form.UserLeaveForm();  // nothing focused yet: nothing to hear
    EXPECT_TRUE(f.log.empty());
    ASSERT_TRUE(f.form.UserMoveFocus(f.country));
    f.log.clear();

    // The second leave finds the widget already told, so LostFocus appears once in the log.
    f.form.UserLeaveForm();
    f.form.UserLeaveForm();
    EXPECT_EQ(f.log, std::vector<std::string>{"cboCountry LostFocus while focus on cboCountry"});
    EXPECT_EQ(f.form.Focused(), &f.country) << "the form remembers where the focus was";

    f.log.clear();
    ASSERT_TRUE(f.form.UserMoveFocus(f.country));  // back to the same widget
    EXPECT_TRUE(f.log.empty());

    f.form.UserLeaveForm();
    f.log.clear();
    ASSERT_TRUE(f.form.UserMoveFocus(f.name));  // back to another: the country box heard already
    // No LostFocus entry here because it was raised at the leave; only the observer and form
    // callbacks fire for the move.
    const std::vector<std::string> expected = {"cboCountry lost", "txtName gained", "changed cboCountry -> txtName"};
    EXPECT_EQ(f.log, expected);

    f.log.clear();
    ASSERT_TRUE(f.form.UserMoveFocus(f.country));  // inside the form again: LostFocus as ever
    // Only the first entry is checked, because the LostFocus entry is what sets this move apart
    // from the return after a leave.
    EXPECT_EQ(f.log.front(), "txtName LostFocus while focus on txtName");
}

TEST(FocusTest, UnusableWidgetsRefuseTheFocus) {
    struct Case {
        const char* why;
        bool widget_enabled;
        bool frame_enabled;
        // When true, the label is the target instead of the text box.
        bool label;
    };
    const Case cases[] = {
        {"disabled widget", false, true, false},
        {"widget in a disabled frame", true, false, false},
        {"label takes no focus", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        FocusLog f;
        // Focus set by the program gives a known start that each refused move must leave in place.
        f.country.SetFocus();
        f.log.clear();
        // Both flags are set in every case, so only the one a row marks false makes the target
        // unusable.
        f.name.SetEnabled(c.widget_enabled);
        f.frame.SetEnabled(c.frame_enabled);
        Widget& target = c.label ? static_cast<Widget&>(f.label) : f.name;
        // The user path refuses by returning false, while SetFocus throws ControlError with
        // kInvalidArgument; neither path moves the focus or writes to the log.
        EXPECT_FALSE(f.form.UserMoveFocus(target));
        try {
            target.SetFocus();
            ADD_FAILURE() << "SetFocus did not throw";
        } catch (const ControlError& error) {
            EXPECT_EQ(error.number(), ControlError::kInvalidArgument);
        }
        EXPECT_EQ(f.form.Focused(), &f.country);
        EXPECT_TRUE(f.log.empty());
    }
}

// SetFocus from the program skips on_lost_focus, so the log has no LostFocus entry, yet observers
// and on_focus_changed still fire, the first time with none as the widget that lost.
TEST(FocusTest, ProgramSetFocusTellsObserversButRaisesNoLostFocus) {
    FocusLog f;
    f.country.SetFocus();
    f.name.SetFocus();
    // clang-format off
    const std::vector<std::string> expected = {
        "cboCountry gained", "changed none -> cboCountry",
        "cboCountry lost", "txtName gained", "changed cboCountry -> txtName",
    };
    // clang-format on
    EXPECT_EQ(f.log, expected);
}

TEST(ClickTest, ButtonAnswersOnlyWhenUsable) {
    const struct {
        bool enabled;
        bool frame_enabled;
        bool clicked;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << ", frame enabled " << c.frame_enabled);
        Form form;
        Frame frame(form, nullptr, "fra", {}, "");
        CommandButton button(form, &frame, "cmdAdd", {}, "Add");
        int clicks = 0;
        button.on_click = [&clicks] { ++clicks; };
        button.SetEnabled(c.enabled);
        frame.SetEnabled(c.frame_enabled);
        // UserClick returns whether on_click ran, so the return value and the counter must agree.
        EXPECT_EQ(button.UserClick(), c.clicked);
        EXPECT_EQ(clicks, c.clicked ? 1 : 0);
    }
}

TEST(ClickTest, UsableLooksThroughEveryContainer) {
    Form form;
    Frame outer(form, nullptr, "outer", {}, "");
    Frame inner(form, &outer, "inner", {}, "");
    TextBox box(form, &inner, "txt", {}, {});
    // Enabled reports only the widget's own flag, while IsUsable checks every container up the
    // chain, so disabling outer makes a box two levels down unusable while its own Enabled stays
    // true.
    outer.SetEnabled(false);
    EXPECT_FALSE(box.IsUsable());
    EXPECT_TRUE(box.Enabled());
    outer.SetEnabled(true);
    EXPECT_TRUE(box.IsUsable());
    EXPECT_EQ(form.Find("inner"), &inner);
    // Find matches names case-sensitively, so "INNER" finds nothing.
    EXPECT_EQ(form.Find("INNER"), nullptr);
    // Children lists only direct children: the text box belongs to inner, not to outer.
    EXPECT_EQ(outer.Children(), std::vector<Widget*>{&inner});
}

}  // namespace
}  // namespace pelmora::ui

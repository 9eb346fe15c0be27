// Observers hear of every real change, exactly once, and of nothing else.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <pelmora/ui/widgets/combo_box.h>
#include <pelmora/ui/widgets/command_button.h>
#include <pelmora/ui/widgets/form.h>
#include <pelmora/ui/widgets/label.h>
#include <pelmora/ui/widgets/list_view.h>
#include <pelmora/ui/widgets/tab_strip.h>
#include <pelmora/ui/widgets/text_box.h>

namespace pelmora::ui {
namespace {

// Maps each change kind to the word used in the log; "?" is returned only for a value the switch
// does not name.
const char* KindName(Change::Kind kind) {
    switch (kind) {
    case Change::kText: return "Text";
    case Change::kCaption: return "Caption";
    case Change::kLocked: return "Locked";
    case Change::kBackColor: return "BackColor";
    case Change::kEnabled: return "Enabled";
    case Change::kFocus: return "Focus";
    case Change::kItemsCleared: return "ItemsCleared";
    case Change::kItemAdded: return "ItemAdded";
    case Change::kItemRemoved: return "ItemRemoved";
    case Change::kItemChanged: return "ItemChanged";
    case Change::kSelection: return "Selection";
    case Change::kCaret: return "Caret";
    }
    return "?";
}

// A few widgets in the state each case starts from, all observed into one log.
struct Observed {
    Form form;
    Frame frame{form, nullptr, "fra", {}, ""};
    // Set to a limit of 3, which the "abc" set below fills exactly, so a typed key is refused.
    TextBox box{form, &frame, "txt", {}, {.max_length = 3}};
    ComboBox combo{form, &frame, "cbo", {}};
    CommandButton button{form, &frame, "cmd", {}, "Add"};
    Label label{form, &frame, "lbl", {}, "State"};
    ListView list{form, &frame, "lst", {}, {{"Name", 100}}};
    TabStrip tabs{form, &frame, "tab", {}, {"One", "Two"}};
    std::vector<std::string> log;

    Observed() {
        // These setup changes happen before any observer is added, so none of them reach the log.
        box.SetText("abc");
        combo.AddItem("Red");
        for (const char* text : {"North", "South", "East"}) list.Add(text);
        // Every widget the form holds is observed, the frame included, so a change anywhere shows
        // up under its widget name.
        for (Widget* widget : form.Widgets()) {
            widget->AddObserver([this](const Widget& changed, const Change& change) {
                std::string entry = changed.Name() + " " + KindName(change.kind);
                // The index is shown when it is nonzero, and always for Selection, so a cleared
                // selection is logged as "Selection 0".
                if (change.index != 0 || change.kind == Change::kSelection) entry += " " + std::to_string(change.index);
                log.push_back(entry);
            });
        }
    }
};

TEST(ObserverTest, ToldExactlyTheChanges) {
    struct Case {
        const char* why;
        std::function<void(Observed&)> act;
        std::vector<std::string> expected;
    };
    // Setters given the current value report nothing. The combo's text stays empty after
    // AddItem("Red"), as the silent erase shows, so picking "Red" is a real text change; key 8 is
    // Backspace and shortens the full box.
    const Case cases[] = {
        {"same text", [](Observed& o) { o.box.SetText("abc"); }, {}},
        {"new text", [](Observed& o) { o.box.SetText("abcdef"); }, {"txt Text"}},
        {"key refused at the limit", [](Observed& o) { o.box.UserPressKey('d'); }, {}},
        {"key typed", [](Observed& o) { o.combo.UserPressKey('x'); }, {"cbo Text"}},
        {"Backspace", [](Observed& o) { o.box.UserPressKey(8); }, {"txt Text"}},
        {"erase of an empty box", [](Observed& o) { o.combo.UserErase(); }, {}},
        {"lock and lock again",
         [](Observed& o) {
             // Locking twice reports once, because only the step from unlocked counts.
             o.box.SetLocked(true);
             o.box.SetLocked(true);
         },
         {"txt Locked"}},
        {"same colour", [](Observed& o) { o.box.SetBackColor(SystemColor::kWindowBackground); }, {}},
        {"new colour", [](Observed& o) { o.box.SetBackColor(SystemColor::kButtonFace); }, {"txt BackColor"}},
        {"clear twice",
         [](Observed& o) {
             // The second Clear finds nothing to clear and stays silent.
             o.combo.Clear();
             o.combo.Clear();
         },
         {"cbo ItemsCleared"}},
        {"item added", [](Observed& o) { o.combo.AddItem("Blue"); }, {"cbo ItemAdded 2"}},
        {"pick of the shown text", [](Observed& o) { o.combo.UserPick("Red"); }, {"cbo Text"}},
        {"disable twice",
         [](Observed& o) {
             // Only the frame reports Enabled; the widgets inside it add no entries even though
             // they become unusable.
             o.frame.SetEnabled(false);
             o.frame.SetEnabled(false);
         },
         {"fra Enabled"}},
        {"same caption", [](Observed& o) { o.button.SetCaption("Add"); }, {}},
        {"new captions",
         [](Observed& o) {
             // Each widget reports its own caption change, in the order of the calls.
             o.button.SetCaption("Save");
             o.label.SetCaption("Province");
         },
         {"cmd Caption", "lbl Caption"}},
        {"list item text and sub-item",
         [](Observed& o) {
             // Item changes reach the list's observers as ItemChanged with the item's index.
             // Setting the same text again is silent, while the sub-item write counts.
             o.list.Item(2)->SetText("West");
             o.list.Item(2)->SetText("West");
             o.list.Item(2)->SetSubItem(1, "Depot");
         },
         {"lst ItemChanged 2", "lst ItemChanged 2"}},
        {"item changed after an earlier item left",
         [](Observed& o) {
             // East is item 3 when taken, and after North leaves its change is reported at index
             // 2, the index it now holds.
             const auto east = o.list.Item(3);
             o.list.Remove(1);
             east->SetText("Far East");
         },
         {"lst ItemRemoved 1", "lst ItemChanged 2"}},
        {"a removed item tells nobody",
         [](Observed& o) {
             // A removed item has no owner, so its text change reaches no observer.
             const auto north = o.list.Item(1);
             o.list.Remove(1);
             north->SetText("Gone");
         },
         {"lst ItemRemoved 1"}},
        {"list item added", [](Observed& o) { o.list.Add("West"); }, {"lst ItemAdded 4"}},
        {"selection changes once",
         [](Observed& o) {
             // The second click on the item already selected changes nothing and so reports
             // nothing.
             o.list.UserClickItem(2);
             o.list.UserClickItem(2);
         },
         {"lst Selection 2"}},
        {"selected item removed",
         [](Observed& o) {
             // Three entries follow: the selection moves to 2, item 2 is removed, and the
             // selection falls to 0.
             o.list.SetSelectedItem(o.list.Item(2));
             o.list.Remove(2);
         },
         {"lst Selection 2", "lst ItemRemoved 2", "lst Selection 0"}},
        {"list cleared", [](Observed& o) { o.list.Clear(); }, {"lst ItemsCleared"}},
        {"tab clicked twice",
         [](Observed& o) {
             // Tab selection, like list selection, is reported only when it changes.
             o.tabs.UserClickTab(2);
             o.tabs.UserClickTab(2);
         },
         {"tab Selection 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case gets a fresh fixture so no case sees another case's changes.
        Observed observed;
        c.act(observed);
        EXPECT_EQ(observed.log, c.expected);
    }
}

TEST(ObserverTest, RemovedObserverHearsNothing) {
    Form form;
    TextBox box(form, nullptr, "txt", {}, {});
    int first = 0;
    int second = 0;
    // AddObserver returns the id that RemoveObserver takes; removing one observer leaves the
    // others registered.
    const int id = box.AddObserver([&first](const Widget&, const Change&) { ++first; });
    box.AddObserver([&second](const Widget&, const Change&) { ++second; });
    box.SetText("a");
    box.RemoveObserver(id);
    box.SetText("b");
    // first heard only "a", while second heard both changes.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST(ObserverTest, AnObserverMayRemoveItselfWhileTold) {
    // The only observer removes itself and then reads what it captured: the widget must not have destroyed the
    // observer under it (a sanitizer build reports it if it does).
    Form form;
    TextBox box(form, nullptr, "txt", {}, {});
    std::vector<std::string> heard;
    int id = 0;
    // id is captured by reference because its value is known only after AddObserver returns. The
    // 40-character string is longer than the inline buffer of the common standard libraries, so it
    // lives on the heap and reading it after the observer was freed would read freed memory.
    id = box.AddObserver([&box, &heard, &id, word = std::string(40, 'x')](const Widget&, const Change&) {
        box.RemoveObserver(id);
        heard.push_back(word);
    });
    box.SetText("a");
    // The second change must not reach the removed observer, so heard holds exactly one word.
    box.SetText("b");
    EXPECT_EQ(heard, std::vector<std::string>{std::string(40, 'x')});
}

}  // namespace
}  // namespace pelmora::ui

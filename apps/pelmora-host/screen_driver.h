#pragma once
// ScreenDriver: how the script player acts on the control's screen as a user, and reads what it shows.
//
// The player knows widgets only by name and talks to the screen only through this interface, so the same script
// plays on the headless widget model and on a real toolkit's widgets. Every action moves the focus to its widget
// first (as a click or a key press does) and does nothing else when the widget is unusable: disabled, or inside
// a disabled frame. The player checks names and kinds before it acts: an action is only asked of a widget of a
// kind that supports it.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "edit_key.h"

namespace pelmora::host {

// A widget's state as the screen shows it; only the fields of its kind are filled.
struct WidgetView {
    enum class Kind { kTextBox, kComboBox, kCommandButton, kLabel, kFrame, kImage, kListView, kTabStrip };
    using ListRow = std::array<std::string, 4>;  // an item's text and its three sub-items

    Kind kind = Kind::kLabel;
    std::string text;                // text and combo boxes
    bool locked = false;             // text and combo boxes
    int anchor = 0;                  // text boxes: where the selection begins, in characters
    int caret = 0;                   // text boxes: the caret, in characters (the anchor when nothing is selected)
    int back_color = 0;              // text and combo boxes: the system colour number
    std::vector<std::string> items;  // combo box drop-down list
    std::string caption;             // buttons and labels
    bool enabled = false;            // buttons and frames: the widget's own enabled state
    std::vector<ListRow> rows;       // list view items
    int selected = 0;                // list view: 1-based selected item, 0 when none; tab strip: selected tab
};

enum class ActionResult {
    kDone,
    kUnusable,    // the widget is disabled or inside a disabled frame: nothing happened
    kNoSuchItem,  // pick: the text is not in the drop-down list (the focus has moved)
};

class ScreenDriver {
public:
    virtual ~ScreenDriver() = default;

    // The widget's state, or nullopt when no widget has that name (case-sensitive).
    virtual std::optional<WidgetView> Read(std::string_view widget) const = 0;
    // The widget's kind alone, without reading its state, or nullopt when no widget has that name.
    virtual std::optional<WidgetView::Kind> KindOf(std::string_view widget) const = 0;
    // List view: the number of items, without reading them.
    virtual int ItemCount(std::string_view list) const = 0;
    // The name of the widget that has the focus, or nullopt.
    virtual std::optional<std::string> Focused() const = 0;

    // Command button: clicks it.
    virtual ActionResult Click(std::string_view button) = 0;
    // List view: clicks item `item` (1-based), or the list where no item is for 0. Raises the click also when the
    // item is already selected.
    virtual ActionResult SelectItem(std::string_view list, int item) = 0;
    // Tab strip: clicks tab `tab` (1-based), also when it is already selected.
    virtual ActionResult ClickTab(std::string_view tab_strip, int tab) = 0;
    // Any widget that takes the focus: only moves the focus.
    virtual ActionResult Focus(std::string_view widget) = 0;
    // Text or combo box: presses the keys one by one (character codes; 13 Enter, 8 Backspace).
    virtual ActionResult Type(std::string_view box, std::span<const int> keys) = 0;
    // Text or combo box: selects all the text and presses Delete.
    virtual ActionResult Erase(std::string_view box) = 0;
    // Combo box: picks the first drop-down item of that text. A locked box refuses the pick silently (kDone).
    virtual ActionResult Pick(std::string_view combo, std::string_view item) = 0;
    // Text box: puts the caret before character `caret` with a click into the text when `anchor` equals it, and
    // otherwise drags from character `anchor` to `caret`, which selects between them.
    virtual ActionResult PlaceCaret(std::string_view box, int anchor, int caret) = 0;
    // Text box: presses the editing key.
    virtual ActionResult PressKey(std::string_view box, EditKey key) = 0;

    // The clipboard the user's cut, copy and paste use: the text on it, and putting text on it as another program
    // would.
    virtual std::string ClipboardText() const = 0;
    virtual void PutOnClipboard(const std::string& text) = 0;
};

}  // namespace pelmora::host

#pragma once
// The commands a script line can hold, as the parser hands them to the player.

#include <string>
#include <variant>
#include <vector>

#include <pelmora/control/dispatch.h>
#include <pelmora/table/cell.h>
#include "edit_key.h"

namespace pelmora::host {

// Host calls.
struct SeparatorsCommand {
    std::string field, record, table;
};
struct PutCommand {
    std::string property;
    Variant value;  // already of the property's type: text, whole number or Boolean
};
struct GetCommand {
    std::string property;
};
struct CallCommand {
    std::string method;
    bool returns_value = false;  // the method gives a value back (SavePendingEdits), printed as a get's is
};

// User actions.
struct ClickCommand {
    std::string widget;
};
struct SelectCommand {
    std::string widget;
    int item;  // 1-based; 0 clicks the list where no item is
};
struct TabCommand {
    int tab;  // 1 to 5
};
struct FocusCommand {
    std::string widget;
};
struct TypeCommand {
    std::string widget;
    std::vector<int> keys;  // character codes (Unicode code points; 13 Enter, 8 Backspace)
};
struct EraseCommand {
    std::string widget;
};
struct PickCommand {
    std::string widget;
    std::string item;
};
struct CaretCommand {
    std::string widget;
    int anchor;  // characters; equal to `caret` for a click, which selects nothing
    int caret;
};
struct KeyCommand {
    std::string widget;
    EditKey key;
};
struct ClipboardCommand {
    std::string text;
};
struct AnswerCommand {
    bool yes;
};
struct TodayCommand {
    Date date;
};

// Looking at the screen and the state.
struct ShowWidgetCommand {
    std::string widget;
};
struct ShowFocusCommand {};
struct ShowStateCommand {};
struct ShowContactBufferCommand {};
struct ShowCaretCommand {
    std::string widget;
};
struct ShowClipboardCommand {};

using Command = std::variant<SeparatorsCommand, PutCommand, GetCommand, CallCommand, ClickCommand, SelectCommand,
                             TabCommand, FocusCommand, TypeCommand, EraseCommand, PickCommand, CaretCommand, KeyCommand,
                             ClipboardCommand, AnswerCommand, TodayCommand, ShowWidgetCommand, ShowFocusCommand,
                             ShowStateCommand, ShowContactBufferCommand, ShowCaretCommand, ShowClipboardCommand>;

}  // namespace pelmora::host

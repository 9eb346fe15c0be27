#pragma once
// Real keyboard input on a text field, turned into the widget model's editing operations, so that the caret, the
// selection, the KeyPress handler, the lock and the input limit decide what a key does, exactly as on the headless
// screen. No key reaches Qt's own editing: a field shows only what the model holds.
//
// Keys are matched as the platform's standard keys (QKeySequence::StandardKey), so a field answers the editing
// shortcuts of the platform it runs on; Ctrl+Y and Ctrl+Shift+Z both redo.

#include <QString>

#include <pelmora/ui/widgets/text_input.h>

class QKeyEvent;

namespace pelmora::qt {

// What a key press asks of a text field.
struct EditRequest {
    enum Kind {
        kPassOn,    // not an editing key (Tab, a function key): Qt and the form handle it
        kSwallow,   // a key that edits nothing in the model (an unknown shortcut): Qt's editing must not see it
        kMove,      // moves the caret by `move`, the selection grown with `extend`
        kLineMove,  // Up, Down, Page Up or Page Down (`key`), with `extend`: only a multi-line box knows its lines
        kSelectAll,
        kCopy,
        kCut,
        kPaste,
        kUndo,
        kRedo,
        kDelete,      // Delete: the selection or the character after the caret
        kDeleteWord,  // the selection, or to the word stop `move` gives
        kType,        // `text` typed: characters, Backspace as "\b", Enter as "\r", Escape as "\x1b"
    };
    Kind kind = kPassOn;
    ui::TextInput::CaretMove move = ui::TextInput::CaretMove::kCharacterRight;
    bool extend = false;
    int key = 0;
    QString text = QString();
};

EditRequest RequestOf(const QKeyEvent& event);

// Carries out a request on the model, the clipboard given for cut, copy and paste. kPassOn, kSwallow and kLineMove
// do nothing here.
void Apply(ui::TextInput& field, const EditRequest& request, ui::Clipboard& clipboard);

// Types `text` one character at a time, each through the KeyPress handler (an input method's committed text).
// A line break (CR LF, CR or LF) types Enter.
void TypeText(ui::TextInput& field, const QString& text);

}  // namespace pelmora::qt

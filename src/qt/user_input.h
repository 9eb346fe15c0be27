#pragma once
// Real keyboard input on a text field, turned into the widget model's typing, so that the KeyPress handler, the
// lock and the input limit decide what a key does, exactly as on the headless screen.

class QKeyEvent;
class QString;

namespace pelmora::ui {
class TextInput;
}

namespace pelmora::qt {

// What the Qt widget should do with a key event after the model has seen it.
enum class KeyRoute {
    kConsumed,  // the model handled it (or it is refused): the Qt widget must not see it
    kPassOn,    // a key that edits nothing (Tab, arrows, Home, End, select all, copy): let Qt handle it
    kPaste,     // paste: the caller passes the clipboard text to TypeText
};

// Sends a key press to `field`: a character as its code, Backspace as 8, Enter as 13, Escape as 27; Delete
// empties the field when `whole_text_selected` (select all, then Delete) and otherwise does nothing, since typing
// only ever adds or removes characters at the end.
KeyRoute RouteKeyPress(ui::TextInput& field, const QKeyEvent& event, bool whole_text_selected);

// Types `text` one character at a time (pasted or committed by an input method). Line breaks type Enter.
void TypeText(ui::TextInput& field, const QString& text);

}  // namespace pelmora::qt

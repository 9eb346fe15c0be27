/*
 * Turns real key events on a text field into EditRequest values and carries them out on the
 * TextInput model. RequestOf sorts a key in a fixed order: Tab and bare modifiers go to Qt; then
 * the standard shortcuts, caret moves, line moves, word and character deletes; then Backspace,
 * Enter, Escape and Insert; then typed text; and last, any leftover Ctrl or Meta shortcut is
 * swallowed. Apply maps each request to one of the model's User operations and leaves line moves
 * to the caller. TypeText feeds an input method's committed text through the same key path.
 */
#include <pelmora/qt/user_input.h>

#include <QKeyEvent>
#include <QKeySequence>

namespace pelmora::qt {
namespace {

using Move = ui::TextInput::CaretMove;

EditRequest Request(EditRequest::Kind kind) { return {.kind = kind}; }
EditRequest MoveRequest(Move move, bool extend) { return {.kind = EditRequest::kMove, .move = move, .extend = extend}; }

// One row of kMoves: a platform standard key, the model's caret move it becomes, and whether it
// extends the selection.
struct StandardMove {
    QKeySequence::StandardKey key;
    Move move;
    bool extend;
};

// The platform's caret keys. Home and End go to the start and end of the whole text, in a multi-line box too, as
// they do on the headless screen.
constexpr StandardMove kMoves[] = {
    {QKeySequence::MoveToPreviousChar, Move::kCharacterLeft, false},
    {QKeySequence::MoveToNextChar, Move::kCharacterRight, false},
    {QKeySequence::SelectPreviousChar, Move::kCharacterLeft, true},
    {QKeySequence::SelectNextChar, Move::kCharacterRight, true},
    {QKeySequence::MoveToPreviousWord, Move::kWordLeft, false},
    {QKeySequence::MoveToNextWord, Move::kWordRight, false},
    {QKeySequence::SelectPreviousWord, Move::kWordLeft, true},
    {QKeySequence::SelectNextWord, Move::kWordRight, true},
    {QKeySequence::MoveToStartOfLine, Move::kStart, false},
    {QKeySequence::MoveToStartOfBlock, Move::kStart, false},
    {QKeySequence::MoveToStartOfDocument, Move::kStart, false},
    {QKeySequence::MoveToEndOfLine, Move::kEnd, false},
    {QKeySequence::MoveToEndOfBlock, Move::kEnd, false},
    {QKeySequence::MoveToEndOfDocument, Move::kEnd, false},
    {QKeySequence::SelectStartOfLine, Move::kStart, true},
    {QKeySequence::SelectStartOfBlock, Move::kStart, true},
    {QKeySequence::SelectStartOfDocument, Move::kStart, true},
    {QKeySequence::SelectEndOfLine, Move::kEnd, true},
    {QKeySequence::SelectEndOfBlock, Move::kEnd, true},
    {QKeySequence::SelectEndOfDocument, Move::kEnd, true},
};

// A line move keeps the Qt key instead of a model move, because only the Qt widget of a multi-line
// box can tell where the line above or the next page lies.
struct StandardLineMove {
    QKeySequence::StandardKey key;
    int qt_key;
    bool extend;
};

// clang-format off
constexpr StandardLineMove kLineMoves[] = {
    {QKeySequence::MoveToPreviousLine, Qt::Key_Up, false},
    {QKeySequence::MoveToNextLine, Qt::Key_Down, false},
    {QKeySequence::MoveToPreviousPage, Qt::Key_PageUp, false},
    {QKeySequence::MoveToNextPage, Qt::Key_PageDown, false},
    {QKeySequence::SelectPreviousLine, Qt::Key_Up, true},
    {QKeySequence::SelectNextLine, Qt::Key_Down, true},
    {QKeySequence::SelectPreviousPage, Qt::Key_PageUp, true},
    {QKeySequence::SelectNextPage, Qt::Key_PageDown, true},
};
// clang-format on

bool IsModifierKey(int key) {
    // A modifier pressed alone is passed on, so that holding Shift or Ctrl neither types nor gets
    // swallowed.
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr;
}

// Text a key types: printable characters only.
bool IsTypedText(const QString& text) {
    // A key with no text, such as a function key, types nothing.
    if (text.isEmpty()) return false;
    for (const QChar c : text) {
        // One non-printable character rejects the whole text, not just that character.
        if (c.unicode() < 32 || c.unicode() == 127) return false;
    }
    return true;
}

}  // namespace

EditRequest RequestOf(const QKeyEvent& event) {
    const int key = event.key();
    // The keypad flag is dropped so that keys on the number pad compare like the main keys: Enter
    // on the keypad, which comes with KeypadModifier, still counts as plain below and types "\r".
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    // Tab and Backtab stay Qt's and the form's, so that focus moves between fields as usual.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || IsModifierKey(key)) return Request(EditRequest::kPassOn);

    if (event.matches(QKeySequence::Undo)) return Request(EditRequest::kUndo);
    const bool ctrl_only = modifiers == Qt::ControlModifier;
    // Besides the platform's Redo sequence, Ctrl+Y and Ctrl+Shift+Z are tested directly, so both
    // of them redo whatever that sequence is.
    if (event.matches(QKeySequence::Redo) || (ctrl_only && key == Qt::Key_Y) ||
        (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_Z)) {
        return Request(EditRequest::kRedo);
    }
    if (event.matches(QKeySequence::Cut)) return Request(EditRequest::kCut);
    if (event.matches(QKeySequence::Copy)) return Request(EditRequest::kCopy);
    if (event.matches(QKeySequence::Paste)) return Request(EditRequest::kPaste);
    if (event.matches(QKeySequence::SelectAll)) return Request(EditRequest::kSelectAll);
    // Each StandardKey matches its whole combination, so a Select row with Shift and its Move row
    // without Shift cannot both match one event.
    for (const StandardMove& standard : kMoves) {
        if (event.matches(standard.key)) return MoveRequest(standard.move, standard.extend);
    }
    for (const StandardLineMove& standard : kLineMoves) {
        if (event.matches(standard.key)) {
            // Only the Qt key and extend are filled in; Apply does nothing with this kind, and the
            // binder works out the target position.
            return {.kind = EditRequest::kLineMove, .extend = standard.extend, .key = standard.qt_key};
        }
    }
    // With no selection, deletes from the caret back to the previous word stop.
    if (event.matches(QKeySequence::DeleteStartOfWord)) {
        return {.kind = EditRequest::kDeleteWord, .move = Move::kWordLeft};
    }
    if (event.matches(QKeySequence::DeleteEndOfWord)) {
        return {.kind = EditRequest::kDeleteWord, .move = Move::kWordRight};
    }
    // A bare Delete key deletes even when the platform's Delete sequence does not match it.
    if (event.matches(QKeySequence::Delete) || (key == Qt::Key_Delete && modifiers == Qt::NoModifier)) {
        return Request(EditRequest::kDelete);
    }

    // Shift alone still counts as plain. Shift+Backspace types "\b", while Ctrl+Backspace that did
    // not match DeleteStartOfWord above is swallowed; Shift+Enter types "\r", while Ctrl+Enter is
    // passed on to Qt and the form.
    const bool plain = (modifiers & ~Qt::ShiftModifier) == Qt::NoModifier;
    switch (key) {
    case Qt::Key_Backspace:
        return plain ? EditRequest{.kind = EditRequest::kType, .text = QStringLiteral("\b")}
                     : Request(EditRequest::kSwallow);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return plain ? EditRequest{.kind = EditRequest::kType, .text = QStringLiteral("\r")}
                     : Request(EditRequest::kPassOn);
    // Escape goes to the model whatever the modifiers are, so the KeyPress handler always sees it.
    case Qt::Key_Escape: return EditRequest{.kind = EditRequest::kType, .text = QStringLiteral("\x1b")};
    case Qt::Key_Insert:  // no overwrite mode: typing replaces the selection only
        return Request(EditRequest::kSwallow);
    default: break;
    }
    // A character typed with AltGr may come with Ctrl and Alt (on Windows); Ctrl, Alt or Meta alone types nothing.
    const Qt::KeyboardModifiers command = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool alt_gr = command == (Qt::ControlModifier | Qt::AltModifier);
    // Shift is left out of `command`, so Shift+letter types its capital letter.
    if (IsTypedText(event.text()) && (command == Qt::NoModifier || alt_gr)) {
        return {.kind = EditRequest::kType, .text = event.text()};
    }
    // Any other shortcut with Ctrl or Meta might edit in Qt's widget; keys without them (F1, Alt+letter that is no
    // mnemonic) are the form's.
    if (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) return Request(EditRequest::kSwallow);
    // Keys with no Ctrl or Meta, such as F1 or Alt+letter, are left for Qt and the form.
    return Request(EditRequest::kPassOn);
}

void Apply(ui::TextInput& field, const EditRequest& request, ui::Clipboard& clipboard) {
    switch (request.kind) {
    case EditRequest::kMove: field.UserMoveCaret(request.move, request.extend); break;
    case EditRequest::kSelectAll: field.UserSelectAll(); break;
    case EditRequest::kCopy: field.UserCopy(clipboard); break;
    case EditRequest::kCut: field.UserCut(clipboard); break;
    case EditRequest::kPaste: field.UserPaste(clipboard); break;
    case EditRequest::kUndo: field.UserUndo(); break;
    case EditRequest::kRedo: field.UserRedo(); break;
    case EditRequest::kDelete: field.UserDelete(); break;
    case EditRequest::kDeleteWord: field.UserDeleteWord(request.move); break;
    case EditRequest::kType:
        // toUcs4 yields whole code points, so a character outside the Basic Multilingual Plane
        // reaches UserPressKey as one key and not as two surrogate halves.
        for (const char32_t code : request.text.toUcs4()) field.UserPressKey(static_cast<int>(code));
        break;
    case EditRequest::kPassOn:
    case EditRequest::kSwallow:
    // kLineMove is resolved by the binder, which asks its Qt widget where the caret goes.
    case EditRequest::kLineMove: break;
    }
}

void TypeText(ui::TextInput& field, const QString& text) {
    QString typed = text;
    // CR LF is collapsed first so that one line break types one Enter: "a\r\nb" gives a, Enter, b
    // instead of two Enters.
    typed.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const char32_t code : typed.toUcs4()) {
        if (code == '\n' || code == '\r') {
            field.UserPressKey(ui::kEnterKey);
        } else if (code >= 32 && code != 127) {
            // Every other control character is dropped without reaching the model.
            field.UserPressKey(static_cast<int>(code));
        }
    }
}

}  // namespace pelmora::qt

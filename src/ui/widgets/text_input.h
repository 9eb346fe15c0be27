#pragma once
/// \file
/// TextInput: the editable text shared by text boxes and combo boxes, edited as in any desktop text field.
///
/// The box keeps a caret, a selection and the history of the user's changes, so every front end edits the same way:
/// typing replaces the selection or goes in at the caret, Backspace and Delete remove the selection or the character
/// on their side of the caret, and cut, copy, paste, undo and redo act on the selection and the history. Every
/// typed character still goes to `on_key_press` first, and the input limit holds for typing and pasting (never for
/// text the program writes). A locked box lets the user move the caret, select and copy, and refuses every change.
///
/// Positions count characters (Unicode characters; a byte that starts no valid UTF-8 sequence counts as one). In a
/// multi-line box a line break is the two characters CR LF, which the caret never stands between: it moves over
/// both at once, a position between them counts as after them, and Backspace and Delete remove both.

#include <algorithm>
#include <string>
#include <string_view>

#include <pelmora/ui/widgets/clipboard.h>
#include <pelmora/ui/widgets/edit_history.h>
#include <pelmora/ui/widgets/widget.h>

namespace pelmora::ui {

// The character codes of the keys that type no character of their own.

inline constexpr int kBackspaceKey = 8;  ///< Backspace: deletes the selection or the character before the caret.
inline constexpr int kEnterKey = 13;     ///< Enter: a line break in a multi-line box.
inline constexpr int kEscapeKey = 27;    ///< Escape: types nothing.

/// The editable text of text boxes and combo boxes: text, caret, selection, input limit, lock and undo history.
class PELMORA_CORE_EXPORT TextInput : public Widget {
public:
    /// An empty, unlocked box with the window background colour. `max_length` is the input limit in characters
    /// (0: none); `multi_line` makes a box that takes line breaks.
    TextInput(Form& form, Widget* parent, std::string name, WidgetKind kind, Geometry geometry, int max_length,
              bool multi_line);

    /// The text, in UTF-8 (a multi-line box's line breaks as CR LF).
    const std::string& Text() const { return text_; }
    /// Program write; never cut to the input limit. Puts the caret at the end with nothing selected, and ends the
    /// undo history, also when the text stays the same.
    void SetText(std::string text);
    /// Whether the box refuses the user's changes (the user may still move the caret, select and copy).
    bool Locked() const { return locked_; }
    /// Program: locks or unlocks the box.
    void SetLocked(bool locked);
    /// The background's system colour.
    SystemColor BackColor() const { return back_color_; }
    /// Program: sets the background's system colour.
    void SetBackColor(SystemColor color);
    /// The most characters typing and pasting may bring the text to; 0 for no limit.
    int MaxLength() const { return max_length_; }
    /// A multi-line box takes Enter and pasted line breaks as CR LF; a single-line box takes neither.
    bool MultiLine() const { return multi_line_; }
    bool TakesFocus() const override { return true; }

    /// The caret and the selection, in characters. The selection runs from the anchor to the caret, either way
    /// round; nothing is selected when the two are equal.
    int CaretPosition() const;
    /// The selection's anchor, the end that stays while the selection grows, in characters.
    int AnchorPosition() const;
    /// Whether any text is selected.
    bool HasSelection() const { return selection_.anchor != selection_.caret; }
    /// The selected text; empty when nothing is selected.
    std::string SelectedText() const;
    /// Whether undo would change the text now (never in a locked box).
    bool CanUndo() const { return !locked_ && history_.CanUndo(); }
    /// Whether redo would change the text now (never in a locked box).
    bool CanRedo() const { return !locked_ && history_.CanRedo(); }

    // User operations. Each is ignored unless the box is usable; those that change the text also when it is locked.

    /// Presses a key whose character code is `code` (a Unicode code point; 8 Backspace, 13 Enter). `on_key_press`
    /// sees the code first and may change it; 0 discards the key. Then a locked box refuses it; Backspace deletes
    /// the selection or the character before the caret; Enter puts a line break in a multi-line box; another
    /// control character types nothing; any other character replaces the selection or goes in at the caret, unless
    /// the text would then hold more characters than the input limit.
    void UserPressKey(int code);
    /// Delete: removes the selection or the character after the caret. No character code, so no `on_key_press`.
    void UserDelete();
    /// Selects all the text and presses Delete: a box that is not locked becomes empty.
    void UserErase();
    /// A click into the text: the caret goes before character `position` (clamped to the text), nothing selected.
    void UserPlaceCaret(int position);
    /// A drag from character `anchor` to character `caret`: selects between them, the caret at `caret`.
    void UserSelect(int anchor, int caret);
    /// A double click: selects the word (or the run of blanks) around character `position`.
    void UserSelectWord(int position);

    /// Where a caret move goes.
    enum class CaretMove {
        kCharacterLeft,   ///< One character left (over CR LF at once).
        kCharacterRight,  ///< One character right (over CR LF at once).
        kWordLeft,        ///< To the start of the word before the caret.
        kWordRight,       ///< To the start of the next word.
        kStart,           ///< To the start of the text.
        kEnd,             ///< To the end of the text.
    };
    /// Moves the caret; with `extend` the selection grows or shrinks from its anchor. Without it a selection is
    /// dropped: a character move leaves the caret at the selection's start (left) or end (right).
    void UserMoveCaret(CaretMove move, bool extend);
    /// Selects the whole text, the caret at the end.
    void UserSelectAll();
    /// Deletes the selection, or from the caret to the start of its word (kWordLeft) or the next word (kWordRight).
    void UserDeleteWord(CaretMove direction);

    /// Copies the selection (a locked box too); nothing happens when nothing is selected.
    void UserCopy(Clipboard& clipboard) const;
    /// Copies the selection and deletes it.
    void UserCut(Clipboard& clipboard);
    /// Inserts the clipboard's text as typing would, without `on_key_press`: it replaces the selection; a
    /// single-line box takes the text up to its first line break, a multi-line box takes every line break (CR LF, or
    /// a lone CR or LF) as CR LF; what would pass the input limit is left out. With nothing left to insert nothing
    /// changes.
    virtual void UserPaste(const Clipboard& clipboard);
    /// Takes back the user's last change of the text, with the caret and selection it had before it.
    void UserUndo();
    /// Makes the change last undone again, with the caret and selection it had after it.
    void UserRedo();

    /// Sees every typed character code first and may replace it; 0 discards the key.
    std::function<void(int& key_ascii)> on_key_press;

protected:
    /// Focus arriving puts the caret at the end, nothing selected.
    void FocusArrived() override;
    /// What a paste would insert: the clipboard's text with its line breaks as the box takes them.
    std::string PastedText(const Clipboard& clipboard) const;
    /// Whether Delete, cut or a word deletion, which no KeyPress sees, may remove bytes `from` to `to`.
    virtual bool MayDelete(std::size_t /*from*/, std::size_t /*to*/) const { return true; }

private:
    std::size_t PositionOf(int character) const;
    std::size_t NextStop(std::size_t position) const;
    std::size_t PreviousStop(std::size_t position) const;
    std::size_t WordStop(std::size_t position, bool forward) const;
    std::size_t SelectionStart() const { return std::min(selection_.anchor, selection_.caret); }
    std::size_t SelectionEnd() const { return std::max(selection_.anchor, selection_.caret); }
    // How many characters may replace the selection within the input limit; -1 for no limit.
    int RoomForTyping() const;
    // Replaces the selection with typed characters unless they would pass the input limit.
    void Type(std::string_view characters);
    // Replaces bytes `from` to `to` with `inserted` as one change the user made, the caret after it.
    void Replace(std::size_t from, std::size_t to, std::string inserted);
    void Select(TextSelection selection);
    bool Editable() const { return IsUsable() && !locked_; }

    std::string text_;
    TextSelection selection_;
    EditHistory history_;
    bool locked_ = false;
    SystemColor back_color_ = SystemColor::kWindowBackground;
    int max_length_;
    bool multi_line_;
};

/// The number of Unicode characters in UTF-8 text; a byte that starts no valid sequence counts as one.
PELMORA_CORE_EXPORT int CharacterCount(std::string_view text);

}  // namespace pelmora::ui

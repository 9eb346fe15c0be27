/*
 * Edits text stored as UTF-8 bytes, with a selection kept as byte positions that callers see as
 * character indexes. Every user edit goes through Replace, which records a TextChange and puts the
 * caret after the inserted bytes. Undo and Redo apply a recorded change backward or forward.
 * SetText is the program's write and clears the history. In a multi-line box a CR LF is one caret
 * stop, and MayDelete lets a subclass refuse deletions.
 */
#include <pelmora/ui/widgets/text_input.h>

#include <pelmora/ui/widgets/utf8_text.h>

namespace pelmora::ui {
namespace {

// The one line break stored in the text; a pasted CR, LF or CR LF is turned into it.
constexpr std::string_view kLineBreak = "\r\n";

// Codes that type no character: the other control characters and Delete (127).
bool IsControlCode(int code) { return code < 32 || code == 127; }

bool IsBlank(char byte) { return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n'; }

// A multi-line box's pasted text with every line break as CR LF; a single-line box's up to its first line break.
std::string PastedLines(std::string_view text, bool multi_line) {
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char byte = text[i];
        if (byte != '\r' && byte != '\n') {
            lines.push_back(byte);
            continue;
        }
        // A single-line box drops everything from the first CR or LF: "ab\ncd" pastes as "ab".
        if (!multi_line) break;
        lines += kLineBreak;
        // CR followed by LF is one break, so "a\r\nb" gives one CR LF, while "a\n\rb" gives two.
        if (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return lines;
}

// The first `room` characters of `text`, a CR LF counting as two and never split.
std::string_view FirstCharacters(std::string_view text, int room) {
    std::size_t end = 0;
    for (int taken = 0; end < text.size();) {
        const bool line_break = text.substr(end).starts_with(kLineBreak);
        const int width = line_break ? 2 : 1;
        // A CR LF that does not fit is left out whole: room 3 on "ab\r\nc" keeps "ab", because the
        // break would need places 3 and 4.
        if (taken + width > room) break;
        end += line_break ? kLineBreak.size() : CharacterLengthAt(text, end);
        taken += width;
    }
    return text.substr(0, end);
}

}  // namespace

TextInput::TextInput(Form& form, Widget* parent, std::string name, WidgetKind kind, Geometry geometry, int max_length,
                     bool multi_line)
    : Widget(form, parent, std::move(name), kind, geometry), max_length_(max_length), multi_line_(multi_line) {}

void TextInput::SetText(std::string text) {
    history_.Clear();
    // The caret goes after the new text, in bytes, with nothing selected.
    const TextSelection at_end{text.size(), text.size()};
    // With the same text there is no text notice, but the history has still been cleared and the
    // caret still moves to the end.
    if (text_ == text) {
        Select(at_end);
        return;
    }
    text_ = std::move(text);
    selection_ = at_end;
    Notify({Change::kText});
}

void TextInput::SetLocked(bool locked) {
    if (locked_ == locked) return;
    locked_ = locked;
    Notify({Change::kLocked});
}

void TextInput::SetBackColor(SystemColor color) {
    if (back_color_ == color) return;
    back_color_ = color;
    Notify({Change::kBackColor});
}

// The selection is stored in bytes; callers see character indexes.
int TextInput::CaretPosition() const { return CharacterIndex(text_, selection_.caret); }

int TextInput::AnchorPosition() const { return CharacterIndex(text_, selection_.anchor); }

std::string TextInput::SelectedText() const {
    return text_.substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

void TextInput::UserPressKey(int code) {
    if (!IsUsable()) return;
    // The handler runs before the code and the lock are checked, so it hears keys that a locked
    // box then ignores. A code of 0 types nothing.
    if (on_key_press) on_key_press(code);
    if (code == 0 || locked_) return;
    if (code == kBackspaceKey) {
        if (HasSelection()) {
            Replace(SelectionStart(), SelectionEnd(), {});
        } else if (selection_.caret > 0) {
            // With nothing selected, Backspace removes the stop before the caret: a whole UTF-8
            // character, or a CR LF in a multi-line box.
            Replace(PreviousStop(selection_.caret), selection_.caret, {});
        }
        return;
    }
    if (code == kEnterKey) {
        // Enter types CR LF only in a multi-line box, where it counts as two against the limit; a
        // single-line box ignores it.
        if (multi_line_) Type(kLineBreak);
        return;
    }
    if (IsControlCode(code)) return;
    std::string typed;
    // A code that AppendCodePoint refuses types nothing.
    if (AppendCodePoint(typed, code)) Type(typed);
}

void TextInput::UserDelete() {
    if (!Editable()) return;
    const std::size_t from = HasSelection() ? SelectionStart() : selection_.caret;
    const std::size_t to = HasSelection() ? SelectionEnd() : NextStop(selection_.caret);
    // Nothing is removed at the end of the text (from equals to) or where MayDelete refuses the
    // span.
    if (from < to && MayDelete(from, to)) Replace(from, to, {});
}

void TextInput::UserErase() {
    if (!IsUsable()) return;
    // Select all followed by Delete, so the same MayDelete rule applies as for a key press.
    UserSelectAll();
    UserDelete();
}

void TextInput::UserPlaceCaret(int position) {
    if (!IsUsable()) return;
    // A character index becomes a byte position; a position inside a CR LF moves after it.
    const std::size_t at = PositionOf(position);
    Select({at, at});
}

void TextInput::UserSelect(int anchor, int caret) {
    if (!IsUsable()) return;
    Select({PositionOf(anchor), PositionOf(caret)});
}

void TextInput::UserSelectWord(int position) {
    if (!IsUsable() || text_.empty()) return;
    // The character after the position (before it at the end of the text) and the characters of its kind around it.
    const std::size_t at = PositionOf(position);
    std::size_t start = at < text_.size() ? at : PreviousStop(at);
    // Which kind of run is taken depends on the character found, so "ab  cd" at position 3 selects
    // the two blanks, bytes 2 to 4.
    const bool blank = IsBlank(text_[start]);
    while (start > 0 && IsBlank(text_[PreviousStop(start)]) == blank) start = PreviousStop(start);
    std::size_t end = start;
    while (end < text_.size() && IsBlank(text_[end]) == blank) end = NextStop(end);
    Select({start, end});
}

void TextInput::UserMoveCaret(CaretMove move, bool extend) {
    if (!IsUsable()) return;
    const std::size_t caret = selection_.caret;
    std::size_t target = caret;
    switch (move) {
    // Left or Right without extending collapses a selection to that edge instead of moving by one
    // character.
    case CaretMove::kCharacterLeft: target = HasSelection() && !extend ? SelectionStart() : PreviousStop(caret); break;
    case CaretMove::kCharacterRight: target = HasSelection() && !extend ? SelectionEnd() : NextStop(caret); break;
    case CaretMove::kWordLeft: target = WordStop(caret, false); break;
    case CaretMove::kWordRight: target = WordStop(caret, true); break;
    case CaretMove::kStart: target = 0; break;
    case CaretMove::kEnd: target = text_.size(); break;
    }
    // When extending, the anchor stays and only the caret moves; otherwise both go to the target.
    Select({extend ? selection_.anchor : target, target});
}

void TextInput::UserSelectAll() {
    if (!IsUsable()) return;
    Select({0, text_.size()});
}

void TextInput::UserDeleteWord(CaretMove direction) {
    if (!Editable()) return;
    const std::size_t caret = selection_.caret;
    const std::size_t stop = WordStop(caret, direction == CaretMove::kWordRight);
    // With a selection, the selection is deleted, not the word. Otherwise the span between the
    // caret and the word stop is deleted, whichever comes first.
    const std::size_t from = HasSelection() ? SelectionStart() : std::min(caret, stop);
    const std::size_t to = HasSelection() ? SelectionEnd() : std::max(caret, stop);
    if (from < to && MayDelete(from, to)) Replace(from, to, {});
}

void TextInput::UserCopy(Clipboard& clipboard) const {
    // Copying needs only a usable box and something selected, not the right to edit.
    if (!IsUsable() || !HasSelection()) return;
    clipboard.SetText(SelectedText());
}

void TextInput::UserCut(Clipboard& clipboard) {
    // The whole cut is refused when MayDelete refuses the span, so the clipboard stays as it was.
    if (!Editable() || !HasSelection() || !MayDelete(SelectionStart(), SelectionEnd())) return;
    clipboard.SetText(SelectedText());
    Replace(SelectionStart(), SelectionEnd(), {});
}

std::string TextInput::PastedText(const Clipboard& clipboard) const {
    return PastedLines(clipboard.Text(), multi_line_);
}

void TextInput::UserPaste(const Clipboard& clipboard) {
    if (!Editable()) return;
    std::string pasted = PastedText(clipboard);
    const int room = RoomForTyping();
    // A paste is cut to the room that is left, while a typed key that does not fit is dropped
    // whole: with limit 5, text "abc" and nothing selected, room is 2 and "xyz" pastes as "xy".
    if (room >= 0) pasted.resize(FirstCharacters(pasted, room).size());
    // A paste cut to nothing changes nothing and records no history.
    if (pasted.empty()) return;
    Replace(SelectionStart(), SelectionEnd(), std::move(pasted));
}

void TextInput::UserUndo() {
    if (!Editable()) return;
    const TextChange* change = history_.Undo();
    if (change == nullptr) return;
    // Reverses Replace: the removed bytes go back over the inserted ones at the same position.
    // This relies on the text being as the change left it, since every edit goes through Replace
    // or SetText clears the history.
    text_.replace(change->position, change->inserted.size(), change->removed);
    selection_ = change->before;
    Notify({Change::kText});
}

void TextInput::UserRedo() {
    if (!Editable()) return;
    const TextChange* change = history_.Redo();
    if (change == nullptr) return;
    // Reapplies the change: the removed bytes, now back in the text, are replaced by the inserted
    // ones again.
    text_.replace(change->position, change->removed.size(), change->inserted);
    selection_ = change->after;
    Notify({Change::kText});
}

// Focus arriving puts the caret at the end with nothing selected.
void TextInput::FocusArrived() { Select({text_.size(), text_.size()}); }

std::size_t TextInput::PositionOf(int character) const {
    const std::size_t position = CharacterStart(text_, character);
    // A position inside a line break counts as after it.
    if (multi_line_ && position > 0 && position < text_.size() && text_[position - 1] == '\r' &&
        text_[position] == '\n') {
        return position + 1;
    }
    return position;
}

std::size_t TextInput::NextStop(std::size_t position) const {
    // At the end the stop stays at the end, so Right and Delete do nothing there.
    if (position >= text_.size()) return text_.size();
    if (multi_line_ && std::string_view(text_).substr(position).starts_with(kLineBreak)) {
        return position + kLineBreak.size();
    }
    return position + CharacterLengthAt(text_, position);
}

std::size_t TextInput::PreviousStop(std::size_t position) const {
    // Going left over a CR LF in a multi-line box skips both bytes, so the caret never stands
    // between them.
    if (multi_line_ && std::string_view(text_).substr(0, position).ends_with(kLineBreak)) {
        return position - kLineBreak.size();
    }
    return PreviousCharacterStart(text_, position);
}

// Forward: past the rest of the word and the blanks after it, to the start of the next word. Backward: past the
// blanks before the caret and then to the start of the word before them.
std::size_t TextInput::WordStop(std::size_t position, bool forward) const {
    // In "ab  cd", going forward from 0 stops at 4 (the c), and going backward from 4 stops at 0.
    if (forward) {
        while (position < text_.size() && !IsBlank(text_[position])) position = NextStop(position);
        while (position < text_.size() && IsBlank(text_[position])) position = NextStop(position);
        return position;
    }
    while (position > 0 && IsBlank(text_[PreviousStop(position)])) position = PreviousStop(position);
    while (position > 0 && !IsBlank(text_[PreviousStop(position)])) position = PreviousStop(position);
    return position;
}

int TextInput::RoomForTyping() const {
    // -1 means no limit; callers test for it with room >= 0.
    if (max_length_ <= 0) return -1;
    // The selection is replaced by whatever is typed, so its characters count as free: limit 5,
    // text "abcde" with "cd" selected leaves room 2.
    const int kept = CharacterCount(text_) - CharacterCount(std::string_view(text_).substr(
                                                 SelectionStart(), SelectionEnd() - SelectionStart()));
    // Clamped at 0 because SetText may have written more than the limit.
    return std::max(0, max_length_ - kept);
}

void TextInput::Type(std::string_view characters) {
    const int room = RoomForTyping();
    // The key is refused whole: a CR LF needs room 2, so Enter with one place left types nothing.
    if (room >= 0 && CharacterCount(characters) > room) return;
    Replace(SelectionStart(), SelectionEnd(), std::string(characters));
}

void TextInput::Replace(std::size_t from, std::size_t to, std::string inserted) {
    TextChange change;
    change.position = from;
    // The removed bytes and the old selection are captured before the text changes, because undo
    // needs them.
    change.removed = text_.substr(from, to - from);
    change.before = selection_;
    text_.replace(from, to - from, inserted);
    // The caret lands after the inserted bytes with nothing selected: replacing bytes 2 to 4 with
    // "xyz" puts it at 5.
    const std::size_t caret = from + inserted.size();
    selection_ = {caret, caret};
    change.after = selection_;
    change.inserted = std::move(inserted);
    // Recording drops the redo stack, so a new edit after an undo loses what was undone.
    history_.Record(std::move(change));
    Notify({Change::kText});
}

void TextInput::Select(TextSelection selection) {
    // An unchanged selection sends no caret notice.
    if (selection_ == selection) return;
    selection_ = selection;
    Notify({Change::kCaret});
}

int CharacterCount(std::string_view text) {
    int count = 0;
    // Counts characters by stepping over each character's length, so a multi-byte character counts
    // as one and a CR LF as two.
    for (std::size_t position = 0; position < text.size(); position += CharacterLengthAt(text, position)) ++count;
    return count;
}

}  // namespace pelmora::ui

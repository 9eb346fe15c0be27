/*
 * Keeps the combo box's list and carries out the user's picks. AddItem and Clear change the list
 * and notify observers. Every pick ends in UserPickIndex, which writes the item through SetText,
 * so the caret goes to the end and the undo history is cleared. UserPickNext steps from the first
 * item equal to the current text. A paste is replayed as typed keys so that the KeyPress handler
 * judges each character.
 */
#include <pelmora/ui/widgets/combo_box.h>

#include <algorithm>

#include <pelmora/ui/widgets/utf8_text.h>

namespace pelmora::ui {

ComboBox::ComboBox(Form& form, Widget* parent, std::string name, Geometry geometry)
    : TextInput(form, parent, std::move(name), WidgetKind::kComboBox, geometry, 0, false) {}

void ComboBox::Clear() {
    if (items_.empty()) return;
    items_.clear();
    Notify({Change::kItemsCleared});
}

void ComboBox::AddItem(std::string item) {
    items_.push_back(std::move(item));
    // The notice carries the new count, which is also the 1-based position of the item just added
    // (the first item added gives 1).
    Notify({Change::kItemAdded, static_cast<int>(items_.size())});
}

ComboBox::PickResult ComboBox::UserPick(std::string_view item) {
    const auto found = std::find(items_.begin(), items_.end(), item);
    if (found == items_.end()) {
        // A locked or unusable box does not open its list, so it never gets as far as missing the item.
        return IsUsable() && !Locked() ? PickResult::kNoSuchItem : PickResult::kRefused;
    }
    // The offset of the first equal item; UserPickIndex checks usability and the lock again before
    // it writes.
    return UserPickIndex(static_cast<int>(found - items_.begin()));
}

ComboBox::PickResult ComboBox::UserPickIndex(int index) {
    if (!IsUsable() || Locked()) return PickResult::kRefused;
    if (index < 0 || index >= static_cast<int>(items_.size())) return PickResult::kNoSuchItem;
    SetText(items_[static_cast<std::size_t>(index)]);
    return PickResult::kPicked;
}

ComboBox::PickResult ComboBox::UserPickNext(int step) {
    if (!IsUsable() || Locked()) return PickResult::kRefused;
    const auto current = std::find(items_.begin(), items_.end(), Text());
    // -1 when the text matches no item, so Down (step 1) lands on index 0, the first item, and Up
    // is stopped on the next line.
    const int from = current == items_.end() ? -1 : static_cast<int>(current - items_.begin());
    if (from < 0 && step < 0) return PickResult::kNoSuchItem;
    // Stepping past either end gives an index outside the list (with 3 items, 2 + 1 = 3, or 0 - 1
    // = -1), which UserPickIndex answers with kNoSuchItem.
    return UserPickIndex(from + step);
}

void ComboBox::UserPaste(const Clipboard& clipboard) {
    if (!IsUsable() || Locked()) return;
    const std::string pasted = PastedText(clipboard);
    // Steps by whole UTF-8 characters. PastedText has already cut the text at its first line
    // break, because a combo box is made single-line.
    for (std::size_t position = 0; position < pasted.size(); position += CharacterLengthAt(pasted, position)) {
        const int code = CodePointAt(pasted, position);
        if (code >= 0) UserPressKey(code);  // a byte that is no UTF-8 is no key anyone types
    }
}

}  // namespace pelmora::ui

#pragma once
/// \file
/// ComboBox: editable text plus a drop-down list of strings.

#include <pelmora/ui/widgets/text_input.h>

namespace pelmora::ui {

/// An editable single-line text with a drop-down list of strings to pick from.
class PELMORA_CORE_EXPORT ComboBox : public TextInput {
public:
    /// An empty combo box without an input limit and with an empty list.
    ComboBox(Form& form, Widget* parent, std::string name, Geometry geometry);

    /// The list's items, in order.
    const std::vector<std::string>& Items() const { return items_; }
    /// Program: empties the list; the text stays.
    void Clear();
    /// Program: appends one item at the end of the list.
    void AddItem(std::string item);

    /// What a pick did.
    enum class PickResult {
        kPicked,      ///< The item was picked: its text is the box's text.
        kNoSuchItem,  ///< No such item; nothing changed.
        kRefused,     ///< The box is locked or not usable; nothing changed.
    };
    /// User: picks the first item of that text from the drop-down list; its text becomes the box's text as the
    /// program writes it (the caret at the end, the undo history ended). A locked or unusable box refuses the pick.
    PickResult UserPick(std::string_view item);
    /// User: picks item `index` (0-based) of the list.
    PickResult UserPickIndex(int index);
    /// User: Down (`step` 1) or Up (-1) in the closed list: picks the item after or before the first item of the
    /// box's text; with no item of that text, Down picks the first item and Up nothing. At either end of the list
    /// nothing is picked (kNoSuchItem).
    PickResult UserPickNext(int step);

    /// User: pastes by typing the clipboard's text up to its first line break, one character after the other, so
    /// that the KeyPress handler decides on each as on every typed key: a combo box whose handler refuses typing
    /// takes its text only from its list (or the program), whatever the clipboard holds.
    void UserPaste(const Clipboard& clipboard) override;

protected:
    /// Delete, cut and word deletions, which no KeyPress sees, remove the whole text or nothing: a part of an item
    /// is no item (select all and Delete empties the box).
    bool MayDelete(std::size_t from, std::size_t to) const override { return from == 0 && to == Text().size(); }

private:
    std::vector<std::string> items_;
};

}  // namespace pelmora::ui

#pragma once
/// \file
/// ListView: a report-style list with column headers; each item has a text and three sub-items.
///
/// Items are shared: the control may hold an item after it has left the list (its Index is 0 then), and an item
/// keeps its identity while it is in the list, whatever is added or removed around it.

#include <memory>

#include <pelmora/ui/widgets/widget.h>

namespace pelmora::ui {

class ListView;

/// One item of a ListView: its text (the first column), three sub-items and a tag. Held by shared pointer.
class PELMORA_CORE_EXPORT ListItem {
public:
    /// The number of sub-items: the second to fourth columns.
    static constexpr int kSubItemCount = 3;

    /// The text of the first column.
    const std::string& Text() const { return text_; }
    /// Program: sets the text of the first column; the list's observers hear of it.
    void SetText(std::string text);
    /// Sub-item 1 to 3 (the second to fourth columns); the empty text for any other number.
    const std::string& SubItem(int number) const;
    /// Program: sets sub-item `number` (1 to 3); throws ControlError 9 for any other number.
    void SetSubItem(int number, std::string text);
    /// The 1-based position in the list; 0 once the item has left it.
    int Index() const { return index_; }
    /// The list the item is in; null once it has left it.
    ListView* Owner() const { return owner_; }
    /// Data of the program's own that the item carries and does not show (the facility it stands for).
    const std::string& Tag() const { return tag_; }
    /// Sets the tag; nothing is shown or told.
    void SetTag(std::string tag) { tag_ = std::move(tag); }

private:
    friend class ListView;
    void Changed() const;

    ListView* owner_ = nullptr;
    int index_ = 0;
    std::string text_;
    std::string sub_items_[kSubItemCount];
    std::string tag_;
};

/// A report-style list: column headers, items of a text and three sub-items, one selected item or none.
class PELMORA_CORE_EXPORT ListView : public Widget {
public:
    /// A column header.
    struct Column {
        std::string caption;  ///< The header's text.
        int width;            ///< The column's width, in twips.
    };

    /// An empty list with those column headers.
    ListView(Form& form, Widget* parent, std::string name, Geometry geometry, std::vector<Column> columns);

    /// The column headers.
    const std::vector<Column>& Columns() const { return columns_; }
    /// The number of items.
    int Count() const { return static_cast<int>(items_.size()); }
    /// Item `index` (1-based); null outside 1 to Count.
    std::shared_ptr<ListItem> Item(int index) const;
    /// Every item, in order (item 1 first): for a view that reads them all.
    const std::vector<std::shared_ptr<ListItem>>& Items() const { return items_; }
    /// Program: removes every item; nothing is selected afterwards.
    void Clear();
    /// Program: appends an item with that text and returns it.
    std::shared_ptr<ListItem> Add(std::string text);
    /// Program: removes item `index` (1-based); the items after it move up. Throws ControlError 9 outside 1 to
    /// Count. A removed selected item leaves nothing selected.
    void Remove(int index);
    /// The selected item, or null when none is selected.
    std::shared_ptr<ListItem> SelectedItem() const;
    /// The 1-based index of the selected item; 0 when none is selected.
    int SelectedIndex() const;
    /// Program: makes `item` the selected item (null: none), without a click. Throws ControlError 9 for an item that
    /// is not in this list. A handler that refuses a click puts back the item selected before it.
    void SetSelectedItem(std::shared_ptr<ListItem> item);
    /// The item that was selected when the user last clicked the list (null for none).
    const std::shared_ptr<ListItem>& SelectedBeforeClick() const { return selected_before_click_; }
    /// A list takes the focus.
    bool TakesFocus() const override { return true; }

    /// User: clicks item `index`, or the list where no item is when `index` is 0 (which selects nothing); then
    /// raises `on_click`, also when the item was already selected. Ignored unless usable. A key that moves the
    /// selection (an arrow, Home, End, a page, a name typed) is such a click: the user selects no item without it.
    /// Throws ControlError 9 for an index outside 0 to Count.
    void UserClickItem(int index);

    /// Raised by UserClickItem, after the selection has changed.
    std::function<void()> on_click;

private:
    friend class ListItem;
    void SetSelected(std::shared_ptr<ListItem> item);

    std::vector<Column> columns_;
    std::vector<std::shared_ptr<ListItem>> items_;
    std::shared_ptr<ListItem> selected_;
    std::shared_ptr<ListItem> selected_before_click_;
};

}  // namespace pelmora::ui

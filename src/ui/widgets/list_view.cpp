/*
 * Keeps a list view's items as shared ListItems that each know their owner and their 1-based
 * index. Every change to the list keeps those links right and tells observers. An item's own
 * setters report through its owner, so an item that has left the list changes without notice. The
 * selection is also a shared pointer, compared by identity. A click saves the previous selection
 * so that a handler can put it back.
 */
#include <pelmora/ui/widgets/list_view.h>

#include <pelmora/table/control_error.h>

namespace pelmora::ui {
namespace {

bool IsSubItemNumber(int number) { return number >= 1 && number <= ListItem::kSubItemCount; }

}  // namespace

void ListItem::SetText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    Changed();
}

const std::string& ListItem::SubItem(int number) const {
    static const std::string kNone;
    // A number outside 1 to 3 gets a reference to one shared empty string instead of an exception,
    // unlike SetSubItem.
    return IsSubItemNumber(number) ? sub_items_[number - 1] : kNone;
}

void ListItem::SetSubItem(int number, std::string text) {
    if (!IsSubItemNumber(number)) throw ControlError(ControlError::kOutOfRange);
    // number - 1 maps sub-items 1 to 3 onto array slots 0 to 2.
    std::string& sub_item = sub_items_[number - 1];
    if (sub_item == text) return;
    sub_item = std::move(text);
    Changed();
}

void ListItem::Changed() const {
    // An item with no owner has left its list, so the change is heard by no one.
    if (owner_ != nullptr) owner_->Notify({Change::kItemChanged, index_});
}

ListView::ListView(Form& form, Widget* parent, std::string name, Geometry geometry, std::vector<Column> columns)
    : Widget(form, parent, std::move(name), WidgetKind::kListView, geometry), columns_(std::move(columns)) {}

std::shared_ptr<ListItem> ListView::Item(int index) const {
    // Index 0 and indexes past Count give null; index 2 reads items_[1].
    if (index < 1 || index > Count()) return nullptr;
    return items_[static_cast<std::size_t>(index - 1)];
}

void ListView::Clear() {
    if (items_.empty()) return;
    // Items are detached first, so a caller still holding one sees Index 0 and no owner, and its
    // setters notify nothing.
    for (const auto& item : items_) {
        item->owner_ = nullptr;
        item->index_ = 0;
    }
    items_.clear();
    Notify({Change::kItemsCleared});
    // This comes after the clear notice, so observers hear kItemsCleared and then, if an item was
    // selected, kSelection with 0.
    SetSelected(nullptr);
}

std::shared_ptr<ListItem> ListView::Add(std::string text) {
    auto item = std::make_shared<ListItem>();
    item->owner_ = this;
    item->index_ = Count() + 1;
    item->text_ = std::move(text);
    items_.push_back(item);
    Notify({Change::kItemAdded, item->index_});
    return item;
}

void ListView::Remove(int index) {
    if (index < 1 || index > Count()) throw ControlError(ControlError::kOutOfRange);
    const auto position = items_.begin() + (index - 1);
    // This copy keeps the item alive past erase, so its links can be reset and it can be compared
    // with the selection.
    const std::shared_ptr<ListItem> removed = *position;
    items_.erase(position);
    // Renumbers only the items after the gap: removing item 2 of 4 turns old items 3 and 4 into 2
    // and 3.
    for (int i = index; i <= Count(); ++i) items_[static_cast<std::size_t>(i - 1)]->index_ = i;
    removed->owner_ = nullptr;
    removed->index_ = 0;
    Notify({Change::kItemRemoved, index});
    if (selected_ == removed) SetSelected(nullptr);
}

std::shared_ptr<ListItem> ListView::SelectedItem() const { return selected_; }

int ListView::SelectedIndex() const { return selected_ ? selected_->index_ : 0; }

void ListView::SetSelectedItem(std::shared_ptr<ListItem> item) {
    // Membership is checked through the back-link, so an item already removed from this list is
    // refused like an item of another list.
    if (item && item->owner_ != this) throw ControlError(ControlError::kOutOfRange);
    SetSelected(std::move(item));
}

void ListView::UserClickItem(int index) {
    // Index 0 is allowed here and selects nothing, because Item(0) returns null.
    if (index < 0 || index > Count()) throw ControlError(ControlError::kOutOfRange);
    if (!IsUsable()) return;
    // Saved before the selection moves, so on_click can compare with it or restore it.
    selected_before_click_ = selected_;
    SetSelected(Item(index));
    if (on_click) on_click();
}

void ListView::SetSelected(std::shared_ptr<ListItem> item) {
    // The same item, or null twice, sends no notice, so clicking the selected item only raises
    // on_click.
    if (selected_ == item) return;
    selected_ = std::move(item);
    Notify({Change::kSelection, SelectedIndex()});
}

}  // namespace pelmora::ui

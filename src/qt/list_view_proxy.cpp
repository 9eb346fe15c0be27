#include <pelmora/qt/list_view_proxy.h>

#include <pelmora/qt/search_text.h>

namespace pelmora::qt {

ListViewProxy::ListViewProxy(ListViewModel& items) : items_(items) {
    sorted_.setSourceModel(&items_);
    sorted_.setSortCaseSensitivity(Qt::CaseInsensitive);
    sorted_.setSortLocaleAware(true);
    setSourceModel(&sorted_);
}

bool ListViewProxy::SetFilter(const QString& text) {
    filter_ = text;
    // Blanks at either end are not looked for: typing "north " shows what "north" shows until the next word.
    QString needle = FoldedForSearch(text).trimmed();
    if (needle == needle_) return false;
    needle_ = std::move(needle);
    // One new layout rather than the rows removed and inserted range by range, which for thousands of scattered
    // rows takes far longer.
    invalidate();
    return true;
}

void ListViewProxy::sort(int column, Qt::SortOrder order) { sorted_.sort(column, order); }

int ListViewProxy::ItemRow(int row) const { return sorted_.mapToSource(mapToSource(index(row, 0))).row(); }

int ListViewProxy::RowOfItemRow(int item_row) const {
    return mapFromSource(sorted_.mapFromSource(items_.index(item_row, 0))).row();
}

int ListViewProxy::RowOf(const std::shared_ptr<const ui::ListItem>& item) {
    return item != nullptr && item->Index() > 0 ? item->Index() - 1 : -1;
}

void ListViewProxy::Keep(std::shared_ptr<const ui::ListItem> item) {
    if (item == kept_) return;
    const std::shared_ptr<const ui::ListItem> before = std::exchange(kept_, std::move(item));
    if (!Filtering()) return;
    items_.RowChanged(RowOf(before));
    items_.RowChanged(RowOf(kept_));
}

bool ListViewProxy::filterAcceptsRow(int source_row, const QModelIndex&) const {
    if (needle_.isEmpty()) return true;
    const int item_row = sorted_.mapToSource(sorted_.index(source_row, 0)).row();
    return item_row == RowOf(kept_) || items_.SearchText(item_row).contains(needle_);
}

}  // namespace pelmora::qt

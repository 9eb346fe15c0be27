#include <pelmora/qt/list_view_proxy.h>

#include <pelmora/qt/search_text.h>

namespace pelmora::qt {

ListViewProxy::ListViewProxy(ListViewModel& items) : items_(items) {
    setSourceModel(&items_);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setSortLocaleAware(true);
}

bool ListViewProxy::SetFilter(const QString& text) {
    filter_ = text;
    // Blanks at either end are not looked for: typing "north " shows what "north" shows until the next word.
    QString needle = FoldedForSearch(text).trimmed();
    if (needle == needle_) return false;
    needle_ = std::move(needle);
    invalidateRowsFilter();
    return true;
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
    if (needle_.isEmpty() || source_row == RowOf(kept_)) return true;
    return items_.SearchText(source_row).contains(needle_);
}

}  // namespace pelmora::qt

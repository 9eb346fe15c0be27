#pragma once
// ListViewProxy: the rows of a ListViewModel as the list view shows them, sorted by the column the user chose and
// filtered by a text.
//
// Two proxies in a row: a sorting one over the items, and this one, which filters the sorted rows (and hands a
// view's sort request down to the first). So a keystroke of the filter only filters again, in the order already
// sorted, however long the list. A row stays when its texts hold the filter text, letter case and accents aside
// (search_text.h), or when it shows the kept item (the selected one), which stays in sight whatever the filter.
// Both are the view's alone: the items, their indexes and the selection never change with them, and a row the
// filter hides is not in the view at all, so neither the mouse nor the keyboard reaches it.

#include <QSortFilterProxyModel>
#include <memory>

#include <pelmora/qt/list_view_model.h>

namespace pelmora::qt {

class ListViewProxy : public QSortFilterProxyModel {
public:
    explicit ListViewProxy(ListViewModel& items);

    // Sets the filter text; the empty text (or blanks) shows every row. Returns true when that changes what the
    // filter looks for.
    bool SetFilter(const QString& text);
    const QString& Filter() const { return filter_; }
    bool Filtering() const { return !needle_.isEmpty(); }
    // Keeps `item` in sight whatever the filter (null: none); the rows of the item kept before and of this one are
    // filtered again.
    void Keep(std::shared_ptr<const ui::ListItem> item);

    // The row of the items a row of this proxy shows (-1 for none), and the other way round.
    int ItemRow(int row) const;
    int RowOfItemRow(int item_row) const;

    // Sorts the rows by `column` (-1: the items' own order).
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;

private:
    // The row of `item` in the items, -1 when it is not in the list.
    static int RowOf(const std::shared_ptr<const ui::ListItem>& item);

    ListViewModel& items_;
    QSortFilterProxyModel sorted_;
    QString filter_;
    QString needle_;
    std::shared_ptr<const ui::ListItem> kept_;
};

}  // namespace pelmora::qt

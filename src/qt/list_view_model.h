#pragma once
// ListViewModel: a Qt item model over the items of a ListView of the widget model, four columns (the item's text
// and its three sub-items) headed by the list's column captions.
//
// The model keeps its own row count, changed only inside Qt's begin/end notifications, so a view never sees the
// list change under it. Single changes are passed on as they come; inside a batch (a host call or a user action
// that may fill the whole list) they are only recorded and become one reset when the batch ends, which keeps a
// fill of thousands of items to one notification.

#include <QAbstractItemModel>

#include <pelmora/ui/widgets/list_view.h>

namespace pelmora::qt {

class ListViewModel : public QAbstractItemModel {
public:
    explicit ListViewModel(const ui::ListView& list, QObject* parent = nullptr);

    // Passes on one change of the list's items (kItemsCleared, kItemAdded, kItemRemoved, kItemChanged).
    void ItemsChanged(const ui::Change& change);
    void BeginBatch();
    // Ends the batch; the rows are reset once if any item changed during it.
    void EndBatch();

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void Reset();

    const ui::ListView& list_;
    int rows_ = 0;
    int batch_depth_ = 0;
    bool changed_in_batch_ = false;
};

}  // namespace pelmora::qt

#pragma once
// ListViewModel: a Qt item model over the items of a ListView of the widget model, four columns (the item's text
// and its three sub-items) headed by the list's column captions.
//
// The model keeps its own row count, changed only inside Qt's begin/end notifications, so a view never sees the
// list change under it. Single changes are passed on as they come; inside a batch (a host call or a user action
// that may fill the whole list) they are only recorded and become one reset when the batch ends, which keeps a
// fill of thousands of items to one notification.
//
// A cell shows at most kShownCharacters characters of its text, on one line: Qt lays out and measures a cell's
// whole text at every paint, which for a megabyte takes the better part of a second. The tooltip shows the text
// (up to kToolTipCharacters characters, wrapped), kWholeTextRole gives it whole, and each row keeps its texts
// folded for a search (search_text.h), made when first asked for and dropped when the item changes.

#include <QAbstractItemModel>
#include <optional>
#include <vector>

#include <pelmora/ui/widgets/list_view.h>

namespace pelmora::qt {

class ListViewModel : public QAbstractItemModel {
public:
    static constexpr int kShownCharacters = 300;
    static constexpr int kToolTipCharacters = 2000;
    // The cell's whole text, as the control holds it (decoded for Qt).
    static constexpr int kWholeTextRole = Qt::UserRole;

    explicit ListViewModel(const ui::ListView& list, QObject* parent = nullptr);

    // Passes on one change of the list's items (kItemsCleared, kItemAdded, kItemRemoved, kItemChanged).
    void ItemsChanged(const ui::Change& change);
    void BeginBatch();
    // Ends the batch; the rows are reset once if any item changed during it.
    void EndBatch();
    // Tells the views that row `row` changed, so that a filtering proxy asks again whether it shows the row.
    void RowChanged(int row);

    // The four texts of row `row` folded for a search, with a character between them that no folded text holds.
    const QString& SearchText(int row) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void Reset();
    const std::string& CellText(const ui::ListItem& item, int column) const;

    const ui::ListView& list_;
    int rows_ = 0;
    int batch_depth_ = 0;
    bool changed_in_batch_ = false;
    // One entry per row; empty until the row's search text is first asked for.
    mutable std::vector<std::optional<QString>> search_texts_;
};

// What a cell shows of `text`: at most `characters` characters (an ellipsis after a cut), line breaks as blanks.
QString ShownCellText(std::string_view text, int characters);

}  // namespace pelmora::qt

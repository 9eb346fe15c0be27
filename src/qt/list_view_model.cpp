#include <pelmora/qt/list_view_model.h>

namespace pelmora::qt {
namespace {

constexpr int kColumnCount = 1 + ui::ListItem::kSubItemCount;

}  // namespace

ListViewModel::ListViewModel(const ui::ListView& list, QObject* parent)
    : QAbstractItemModel(parent), list_(list), rows_(list.Count()) {}

void ListViewModel::ItemsChanged(const ui::Change& change) {
    if (batch_depth_ > 0) {
        changed_in_batch_ = true;
        return;
    }
    const int row = change.index - 1;
    switch (change.kind) {
        case ui::Change::kItemAdded:
            if (row != rows_) break;  // not an append: the rows no longer match, so reset
            beginInsertRows({}, row, row);
            ++rows_;
            endInsertRows();
            return;
        case ui::Change::kItemRemoved:
            if (row < 0 || row >= rows_) break;
            beginRemoveRows({}, row, row);
            --rows_;
            endRemoveRows();
            return;
        case ui::Change::kItemChanged:
            if (row < 0 || row >= rows_) break;
            emit dataChanged(index(row, 0), index(row, kColumnCount - 1), {Qt::DisplayRole});
            return;
        default:
            break;
    }
    Reset();
}

void ListViewModel::BeginBatch() { ++batch_depth_; }

void ListViewModel::EndBatch() {
    if (batch_depth_ == 0 || --batch_depth_ > 0) return;
    if (changed_in_batch_ || rows_ != list_.Count()) Reset();
    changed_in_batch_ = false;
}

void ListViewModel::Reset() {
    beginResetModel();
    rows_ = list_.Count();
    endResetModel();
}

QModelIndex ListViewModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || row < 0 || row >= rows_ || column < 0 || column >= kColumnCount) return {};
    return createIndex(row, column);
}

QModelIndex ListViewModel::parent(const QModelIndex&) const { return {}; }

int ListViewModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int ListViewModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant ListViewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
    // During a batch the list may already be shorter than the rows shown; such a row shows nothing until the reset.
    const auto item = list_.Item(index.row() + 1);
    if (!item) return {};
    const std::string& text = index.column() == 0 ? item->Text() : item->SubItem(index.column());
    return QString::fromStdString(text);
}

QVariant ListViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    const auto& columns = list_.Columns();
    if (section < 0 || section >= static_cast<int>(columns.size())) return {};
    return QString::fromStdString(columns[static_cast<std::size_t>(section)].caption);
}

Qt::ItemFlags ListViewModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

}  // namespace pelmora::qt

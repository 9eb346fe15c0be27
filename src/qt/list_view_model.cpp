#include <pelmora/qt/list_view_model.h>

#include <pelmora/qt/search_text.h>
#include <pelmora/qt/shown_text.h>
#include <pelmora/ui/widgets/utf8_text.h>

namespace pelmora::qt {
namespace {

constexpr int kColumnCount = 1 + ui::ListItem::kSubItemCount;
constexpr QChar kEllipsis(0x2026);
// Between the folded texts of a row's cells: folding turns every control character into a blank, so a search
// never finds text across two cells.
constexpr QChar kCellSeparator(0);

// The first `characters` characters of `text`, decoded, and whether that is all of it.
std::pair<QString, bool> Start(std::string_view text, int characters) {
    const std::size_t end = ui::CharacterStart(text, characters);
    return {DecodedText(text.substr(0, end)), end == text.size()};
}

QString ToolTipText(std::string_view text) {
    if (text.empty()) return {};
    auto [start, whole] = Start(text, ListViewModel::kToolTipCharacters);
    if (!whole) start += kEllipsis;
    // As rich text, so that the tooltip wraps a long text; its own line breaks are kept.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + start.toHtmlEscaped() + QStringLiteral("</p>");
}

}  // namespace

QString ShownCellText(std::string_view text, int characters) {
    auto [start, whole] = Start(text, characters);
    QString shown;
    shown.reserve(start.size() + 1);
    for (qsizetype at = 0; at < start.size(); ++at) {
        const QChar character = start.at(at);
        if (character == u'\r' || character == u'\n') {
            // A row is one line: a line break (CR LF as one) shows as a blank.
            if (character == u'\r' && at + 1 < start.size() && start.at(at + 1) == u'\n') ++at;
            shown += u' ';
        } else {
            shown += character;
        }
    }
    if (!whole) shown += kEllipsis;
    return shown;
}

ListViewModel::ListViewModel(const ui::ListView& list, QObject* parent)
    : QAbstractItemModel(parent), list_(list), rows_(list.Count()), search_texts_(static_cast<std::size_t>(rows_)) {}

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
        search_texts_.emplace_back();
        endInsertRows();
        return;
    case ui::Change::kItemRemoved:
        if (row < 0 || row >= rows_) break;
        beginRemoveRows({}, row, row);
        --rows_;
        search_texts_.erase(search_texts_.begin() + row);
        endRemoveRows();
        return;
    case ui::Change::kItemChanged:
        if (row < 0 || row >= rows_) break;
        search_texts_[static_cast<std::size_t>(row)].reset();
        RowChanged(row);
        return;
    default: break;
    }
    Reset();
}

void ListViewModel::RowChanged(int row) {
    if (row < 0 || row >= rows_) return;
    emit dataChanged(index(row, 0), index(row, kColumnCount - 1), {Qt::DisplayRole});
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
    search_texts_.assign(static_cast<std::size_t>(rows_), std::nullopt);
    endResetModel();
}

const std::string& ListViewModel::CellText(const ui::ListItem& item, int column) const {
    return column == 0 ? item.Text() : item.SubItem(column);
}

const QString& ListViewModel::SearchText(int row) const {
    static const QString kNone;
    if (row < 0 || row >= rows_) return kNone;
    std::optional<QString>& text = search_texts_[static_cast<std::size_t>(row)];
    if (!text) {
        const auto item = list_.Item(row + 1);
        if (!item) return kNone;  // inside a batch the list may be shorter than the rows shown
        QString joined;
        std::size_t size = kColumnCount;
        for (int column = 0; column < kColumnCount; ++column) size += CellText(*item, column).size();
        joined.reserve(static_cast<qsizetype>(size));
        for (int column = 0; column < kColumnCount; ++column) {
            if (column > 0) joined += kCellSeparator;
            AppendFoldedForSearch(CellText(*item, column), joined);
        }
        text = std::move(joined);
    }
    return *text;
}

QModelIndex ListViewModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || row < 0 || row >= rows_ || column < 0 || column >= kColumnCount) return {};
    return createIndex(row, column);
}

QModelIndex ListViewModel::parent(const QModelIndex&) const { return {}; }

int ListViewModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int ListViewModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant ListViewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // During a batch the list may already be shorter than the rows shown; such a row shows nothing until the reset.
    const auto item = list_.Item(index.row() + 1);
    if (!item) return {};
    const std::string& text = CellText(*item, index.column());
    switch (role) {
    case Qt::DisplayRole: return ShownCellText(text, kShownCharacters);
    case Qt::ToolTipRole: return ToolTipText(text);
    case kWholeTextRole: return DecodedText(text);
    default: return {};
    }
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

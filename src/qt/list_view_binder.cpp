#include <pelmora/qt/list_view_binder.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <utility>

#include <pelmora/qt/list_view_model.h>
#include <pelmora/qt/list_view_proxy.h>

namespace pelmora::qt {
namespace {

// Rows a user sees at the list's least height.
constexpr int kMinimumRows = 5;
// The rows whose names and comments the columns are fitted to: every row of a list up to this length, else the
// rows shown first (a measure of each row of a long list would cost more than showing it).
constexpr int kMeasuredRows = 1000;
enum Column { kName = 0, kType = 1, kStatus = 2, kComments = 3, kColumnCount = 4 };
// The widest a column is given from outside (a remembered width): a few screens, so a wrong value cannot make the
// list unusable.
constexpr int kWidestColumn = 8000;

}  // namespace

ListViewBinder::ListViewBinder(ui::ListView& model, QWidget* parent, BinderContext& context)
    : WidgetBinder(model, context),
      view_(new QTreeView(parent)),
      items_(std::make_unique<ListViewModel>(model)),
      shown_(std::make_unique<ListViewProxy>(*items_)) {
    view_->setModel(shown_.get());
    view_->setRootIsDecorated(false);
    view_->setItemsExpandable(false);
    view_->setUniformRowHeights(true);
    view_->setAllColumnsShowFocus(true);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QHeaderView& header = *view_->header();
    header.setStretchLastSection(false);
    header.setSectionsMovable(false);
    header.setSectionResizeMode(QHeaderView::Interactive);
    // Unsorted until the user clicks a header; a third click on it returns to the list's own order.
    header.setSortIndicator(-1, Qt::AscendingOrder);
    header.setSortIndicatorClearable(true);
    view_->setSortingEnabled(true);
    // Only the user's drag of a section's edge (or a double click on it) stops the columns following the width;
    // the header resizes sections itself too, when the items are reset.
    QObject::connect(&header, &QHeaderView::sectionResized, this, [this] {
        if (header_pressed_) user_sized_columns_ = true;
    });
    QObject::connect(&header, &QHeaderView::sectionHandleDoubleClicked, this, [this] { user_sized_columns_ = true; });
    header.viewport()->installEventFilter(this);    // the user's presses on it
    context.WatchInput(*view_->viewport(), model);  // where its mouse events go
    view_->viewport()->installEventFilter(this);    // its width, which the columns follow
}

ListViewBinder::~ListViewBinder() {
    view_->viewport()->removeEventFilter(this);
    view_->header()->viewport()->removeEventFilter(this);
    view_->setModel(nullptr);
}

QWidget& ListViewBinder::widget() const { return *view_; }

QStyleOptionViewItem ListViewBinder::CellOption(const QString& text) const {
    view_->ensurePolished();
    QStyleOptionViewItem cell;
    cell.initFrom(view_);
    cell.font = view_->font();
    cell.fontMetrics = QFontMetrics(view_->font());
    cell.features = QStyleOptionViewItem::HasDisplay;
    cell.text = text;
    return cell;
}

int ListViewBinder::CellWidth(const QString& text) const {
    const QStyleOptionViewItem cell = CellOption(text);
    return view_->style()->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), view_).width();
}

QSize ListViewBinder::MinimumSize() const {
    // A row's height as the view's delegate gives it, for a line of text.
    const QStyleOptionViewItem row = CellOption(QStringLiteral("Xg"));
    const int row_height = view_->style()->sizeFromContents(QStyle::CT_ItemViewItem, &row, QSize(), view_).height();
    const QHeaderView& header = *view_->header();
    const int frame = 2 * view_->frameWidth();
    int headers = 0;
    for (int column = 0; column < header.count(); ++column) headers += header.sectionSizeHint(column);
    const int scroll_bar = view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
    return {headers + scroll_bar + frame, header.sizeHint().height() + kMinimumRows * row_height + frame};
}

bool ListViewBinder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->viewport() && event->type() == QEvent::Resize) FitColumns();
    if (watched == view_->header()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) header_pressed_ = true;
        if (event->type() == QEvent::MouseButtonRelease) header_pressed_ = false;
    }
    return false;
}

void ListViewBinder::Place(const QRect& place) {
    WidgetBinder::Place(place);
    FitColumns();
}

int ListViewBinder::ViewportWidth() const {
    if (view_->isVisible()) return view_->viewport()->width();
    // Not shown yet, the viewport has not had its size: the view's, less its frame, its header and the vertical
    // scroll bar its rows will need.
    const QSize room = view_->maximumViewportSize();
    const int row_height = std::max(1, static_cast<const QAbstractItemView*>(view_)->sizeHintForRow(0));
    const bool scrolls = view_->model()->rowCount() * row_height > room.height();
    return room.width() - (scrolls ? view_->verticalScrollBar()->sizeHint().width() : 0);
}

void ListViewBinder::MeasureContents() {
    contents_changed_ = false;
    measured_font_ = view_->font();
    const QFontMetrics metrics(view_->font());
    const int padding = CellWidth(QStringLiteral("x")) - metrics.horizontalAdvance(QStringLiteral("x"));
    const auto width_of = [&](std::string_view text) {
        return padding + metrics.horizontalAdvance(ShownCellText(text, ListViewModel::kShownCharacters));
    };
    const std::vector<std::shared_ptr<ui::ListItem>>& items = list().Items();
    // Type and Status: the longest value of all items, each distinct value measured once (a list holds a few),
    // both in one pass over the items.
    struct Values {
        std::unordered_set<std::string_view> seen;
        int widest = 0;
        void Add(std::string_view text, const std::function<int(std::string_view)>& width) {
            if (seen.insert(text).second) widest = std::max(widest, width(text));
        }
    };
    Values types;
    Values statuses;
    const std::function<int(std::string_view)> width = width_of;
    for (const auto& item : items) {
        types.Add(item->SubItem(kType), width);
        statuses.Add(item->SubItem(kStatus), width);
    }
    wanted_widths_[kType] = types.widest;
    wanted_widths_[kStatus] = statuses.widest;
    // Name and Comments: the rows the view shows first, as many as kMeasuredRows.
    wanted_widths_[kName] = 0;
    wanted_widths_[kComments] = 0;
    const int rows = std::min(shown_->rowCount(), kMeasuredRows);
    for (int row = 0; row < rows; ++row) {
        const auto item_row = static_cast<std::size_t>(shown_->ItemRow(row));
        if (item_row >= items.size()) continue;
        const ui::ListItem& item = *items[item_row];
        wanted_widths_[kName] = std::max(wanted_widths_[kName], width_of(item.Text()));
        wanted_widths_[kComments] = std::max(wanted_widths_[kComments], width_of(item.SubItem(kComments)));
    }
}

void ListViewBinder::FitColumns() {
    if (user_sized_columns_) return;
    if (contents_changed_ || view_->font() != measured_font_) MeasureContents();
    QHeaderView& header = *view_->header();
    int headers[kColumnCount];
    int widths[kColumnCount];
    for (int column = 0; column < kColumnCount; ++column) {
        headers[column] = header.sectionSizeHint(column);
        widths[column] = std::max(headers[column], wanted_widths_[column]);
    }
    const int room = ViewportWidth();
    // Type and Status as wide as their longest value, up to a quarter of the list each (a longer one is elided).
    for (const int column : {kType, kStatus})
        widths[column] = std::min(widths[column], std::max(headers[column], room / 4));
    // Name and Comments share the rest by need: both get what they need when it fits (what is left goes to Comments,
    // the last column, so the columns fill the list); else one that needs less than half gets its need and the
    // other the rest; else each gets half. Neither gets less than its header: the list scrolls sideways then.
    const int rest = room - widths[kType] - widths[kStatus];
    const int name_need = widths[kName];
    const int comments_need = widths[kComments];
    int name = rest / 2;
    if (name_need + comments_need <= rest || name_need <= rest / 2) {
        name = name_need;
    } else if (comments_need <= rest - rest / 2) {
        name = rest - comments_need;
    }
    widths[kName] = std::max(headers[kName], std::min(name, rest - headers[kComments]));
    widths[kComments] = std::max(headers[kComments], rest - widths[kName]);
    for (int column = 0; column < kColumnCount; ++column) header.resizeSection(column, widths[column]);
}

void ListViewBinder::Show(const ui::Change& change) {
    switch (change.kind) {
    case ui::Change::kItemsCleared:
        // The host shows a list anew (another vendor): the columns follow their contents again.
        user_sized_columns_ = false;
        [[fallthrough]];
    case ui::Change::kItemAdded:
    case ui::Change::kItemRemoved:
    case ui::Change::kItemChanged:
        contents_changed_ = true;
        items_->ItemsChanged(change);
        if (!context().InBatch()) {
            FitColumns();
            ReportCounts();
        }
        break;
    case ui::Change::kSelection:
        selection_changed_ = true;
        if (!context().InBatch()) ShowSelection();
        break;
    default: break;
    }
}

void ListViewBinder::BatchBegan() { items_->BeginBatch(); }

void ListViewBinder::BatchEnded() {
    items_->EndBatch();
    FitColumns();     // the columns follow what they hold
    ShowSelection();  // a reset forgets Qt's selection
    ReportCounts();
}

void ListViewBinder::SetFilter(const QString& text) {
    if (!shown_->SetFilter(text)) return;
    // The selected item stays where the user sees it; else the list starts at its top.
    selection_changed_ = true;
    ShowSelection();
    if (list().SelectedItem() == nullptr) view_->scrollToTop();
    ReportCounts();
}

QString ListViewBinder::Filter() const { return shown_->Filter(); }

QList<int> ListViewBinder::UserColumnWidths() const {
    QList<int> widths;
    if (!user_sized_columns_) return widths;
    for (int column = 0; column < kColumnCount; ++column) widths.append(view_->header()->sectionSize(column));
    return widths;
}

bool ListViewBinder::SetUserColumnWidths(const QList<int>& widths) {
    if (widths.size() != kColumnCount) return false;
    QHeaderView& header = *view_->header();
    for (int column = 0; column < kColumnCount; ++column) {
        header.resizeSection(column, std::clamp(widths[column], header.minimumSectionSize(), kWidestColumn));
    }
    user_sized_columns_ = true;
    return true;
}

int ListViewBinder::ShownCount() const { return shown_->rowCount(); }

int ListViewBinder::Count() const { return items_->rowCount(); }

void ListViewBinder::ReportCounts() {
    const std::pair<int, int> counts{ShownCount(), Count()};
    if (counts == counts_reported_) return;
    counts_reported_ = counts;
    if (on_counts_changed) on_counts_changed(counts.first, counts.second);
}

int ListViewBinder::ItemAt(const QModelIndex& row) const {
    if (!row.isValid()) return 0;
    const int item = shown_->ItemRow(row.row()) + 1;
    return item >= 1 && item <= list().Count() ? item : 0;
}

int ListViewBinder::ItemInRow(int row) const { return ItemAt(shown_->index(row, 0)); }

int ListViewBinder::RowOf(int item) const {
    if (item < 1 || item > items_->rowCount()) return -1;
    return shown_->RowOfItemRow(item - 1);
}

void ListViewBinder::ShowSelection() {
    const bool selected_anew = std::exchange(selection_changed_, false);
    shown_->Keep(list().SelectedItem());  // in sight whatever the filter
    const int row = RowOf(list().SelectedIndex());
    if (row < 0) {
        view_->selectionModel()->clear();
        return;
    }
    const QModelIndex index = shown_->index(row, 0);
    const QModelIndexList shown = view_->selectionModel()->selectedRows();
    const bool shown_already = shown.size() == 1 && shown.first() == index && view_->currentIndex() == index;
    if (!shown_already) {
        view_->selectionModel()->setCurrentIndex(index,
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // An item the control selects comes into sight, also after a reset has forgotten Qt's selection. Otherwise the
    // list stays scrolled where the user put it: every batch ends here, and a click that takes the focus runs one
    // before Qt hands the press on.
    if (selected_anew || !shown_already) view_->scrollTo(index);
}

bool ListViewBinder::Input(QObject&, QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress: {
        const auto& mouse = static_cast<QMouseEvent&>(event);
        if (mouse.button() != Qt::LeftButton) return true;
        if (!view_->hasFocus()) view_->setFocus(Qt::MouseFocusReason);
        const int item = ItemAt(view_->indexAt(mouse.position().toPoint()));
        context().User([&] { list().UserClickItem(item); });
        return true;
    }
    case QEvent::MouseButtonDblClick:  // its first press has clicked already
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: return true;  // Qt's own selection by mouse would bypass the model
    case QEvent::KeyPress: return Key(static_cast<const QKeyEvent&>(event));
    default: return false;
    }
}

// The keys move through the rows in the order the view shows them.
bool ListViewBinder::Key(const QKeyEvent& key) {
    const int rows = shown_->rowCount();  // the rows in the view: a row the filter hides is never reached
    const int selected = list().SelectedIndex();
    const int current = RowOf(selected);
    const int last = rows - 1;
    const int page = std::max(1, view_->viewport()->height() / std::max(1, view_->sizeHintForRow(0)));
    int target_row = -1;
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return false;
    case Qt::Key_Up: target_row = std::max(0, current - 1); break;
    case Qt::Key_Down: target_row = std::min(last, current + 1); break;
    case Qt::Key_Home: target_row = 0; break;
    case Qt::Key_End: target_row = last; break;
    case Qt::Key_PageUp: target_row = std::max(0, current - page); break;
    case Qt::Key_PageDown: target_row = std::min(last, current + page); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The keyboard's click: shows the item the arrows selected.
        if (selected > 0) context().User([&] { list().UserClickItem(selected); });
        return true;
    default: return Search(key);
    }
    // Moving to another item is a click on it: the fields show the item highlighted.
    const int target = rows > 0 ? ItemInRow(target_row) : 0;
    if (target != 0 && target != selected) context().User([&] { list().UserClickItem(target); });
    return true;
}

bool ListViewBinder::Search(const QKeyEvent& key) {
    // Typing a name's first letters clicks the item it finds, as the arrows do: Qt's own search finds the row in
    // the order the view shows, the item shown in that row is clicked.
    const QString text = key.text();
    const bool typed = !text.isEmpty() && text.at(0).isPrint() &&
                       !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!typed) return true;
    view_->keyboardSearch(text);
    const int found = ItemAt(view_->currentIndex());  // the item the row found shows, sorted or filtered
    if (found != 0 && found != list().SelectedIndex()) {
        context().User([&] { list().UserClickItem(found); });
    } else {
        ShowSelection();
    }
    return true;
}

}  // namespace pelmora::qt

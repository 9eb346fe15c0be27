#include <pelmora/qt/list_view_binder.h>

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <algorithm>
#include <utility>

#include <pelmora/qt/list_view_model.h>

namespace pelmora::qt {
namespace {

// Rows a user sees at the list's least height.
constexpr int kMinimumRows = 5;
enum Column { kName = 0, kType = 1, kStatus = 2, kComments = 3, kColumnCount = 4 };

}  // namespace

ListViewBinder::ListViewBinder(ui::ListView& model, QWidget* parent, BinderContext& context)
    : WidgetBinder(model, context),
      view_(new QTreeView(parent)),
      items_(std::make_unique<ListViewModel>(model)),
      sorted_(std::make_unique<QSortFilterProxyModel>()) {
    sorted_->setSourceModel(items_.get());
    sorted_->setSortCaseSensitivity(Qt::CaseInsensitive);
    sorted_->setSortLocaleAware(true);
    view_->setModel(sorted_.get());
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

QSize ListViewBinder::MinimumSize() const {
    view_->ensurePolished();
    // A row's height as the view's delegate gives it, for a line of text.
    QStyleOptionViewItem row;
    row.initFrom(view_);
    row.font = view_->font();
    row.fontMetrics = QFontMetrics(view_->font());
    row.features = QStyleOptionViewItem::HasDisplay;
    row.text = QStringLiteral("Xg");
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

void ListViewBinder::FitColumns() {
    if (user_sized_columns_) return;
    QHeaderView& header = *view_->header();
    // Every column gets its header's width; Type and Status get what their contents want beyond it, up to half
    // of the room left (a long type name is elided); Name and Comments share the rest, as evenly as they can.
    int widths[kColumnCount];
    int room = ViewportWidth();
    for (int column = 0; column < kColumnCount; ++column) {
        widths[column] = header.sectionSizeHint(column);
        room -= widths[column];
    }
    if (room > 0) {
        const auto wanted = [&](int column) {
            return std::max(0, static_cast<const QAbstractItemView*>(view_)->sizeHintForColumn(column) - widths[column]);
        };
        const int type = wanted(kType);
        const int status = wanted(kStatus);
        const int given = std::min(type + status, room / 2);
        const int to_type = type + status > 0 ? given * type / (type + status) : 0;
        widths[kType] += to_type;
        widths[kStatus] += given - to_type;
        room -= given;
        // Name and Comments as alike as their headers allow.
        const int pair = widths[kName] + widths[kComments] + room;
        const int name = std::clamp(pair / 2, widths[kName], pair - widths[kComments]);
        widths[kName] = name;
        widths[kComments] = pair - name;
    }
    for (int column = 0; column < kColumnCount; ++column) header.resizeSection(column, widths[column]);
}

void ListViewBinder::Show(const ui::Change& change) {
    switch (change.kind) {
        case ui::Change::kItemsCleared:
        case ui::Change::kItemAdded:
        case ui::Change::kItemRemoved:
        case ui::Change::kItemChanged:
            items_->ItemsChanged(change);
            break;
        case ui::Change::kSelection:
            selection_changed_ = true;
            if (!context().InBatch()) ShowSelection();
            break;
        default:
            break;
    }
}

void ListViewBinder::BatchBegan() { items_->BeginBatch(); }

void ListViewBinder::BatchEnded() {
    items_->EndBatch();
    FitColumns();     // Type and Status follow what they hold
    ShowSelection();  // a reset forgets Qt's selection
}

int ListViewBinder::ItemAt(const QModelIndex& row) const {
    if (!row.isValid()) return 0;
    const int item = sorted_->mapToSource(row).row() + 1;
    return item >= 1 && item <= list().Count() ? item : 0;
}

int ListViewBinder::ItemInRow(int row) const { return ItemAt(sorted_->index(row, 0)); }

int ListViewBinder::RowOf(int item) const {
    if (item < 1 || item > items_->rowCount()) return -1;
    return sorted_->mapFromSource(items_->index(item - 1, 0)).row();
}

void ListViewBinder::ShowSelection() {
    const bool selected_anew = std::exchange(selection_changed_, false);
    const int row = RowOf(list().SelectedIndex());
    if (row < 0) {
        view_->selectionModel()->clear();
        return;
    }
    const QModelIndex index = sorted_->index(row, 0);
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
        case QEvent::MouseMove:
            return true;  // Qt's own selection by mouse would bypass the model
        case QEvent::KeyPress:
            return Key(static_cast<const QKeyEvent&>(event));
        default:
            return false;
    }
}

// The keys move through the rows in the order the view shows them.
bool ListViewBinder::Key(const QKeyEvent& key) {
    const int count = list().Count();
    const int selected = list().SelectedIndex();
    const int current = RowOf(selected);
    const int last = count - 1;
    const int page = std::max(1, view_->viewport()->height() / std::max(1, view_->sizeHintForRow(0)));
    int target_row = -1;
    switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return false;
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
        default:
            return Search(key);
    }
    // Moving to another item is a click on it: the fields show the item highlighted.
    const int target = count > 0 ? ItemInRow(target_row) : 0;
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
    const int found = ItemAt(view_->currentIndex());
    if (found != 0 && found != list().SelectedIndex()) {
        context().User([&] { list().UserClickItem(found); });
    } else {
        ShowSelection();
    }
    return true;
}

}  // namespace pelmora::qt

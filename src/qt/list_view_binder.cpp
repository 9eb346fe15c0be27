#include <pelmora/qt/list_view_binder.h>

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeView>
#include <algorithm>

#include <pelmora/qt/geometry.h>
#include <pelmora/qt/list_view_model.h>

namespace pelmora::qt {

ListViewBinder::ListViewBinder(ui::ListView& model, QWidget* parent, BinderContext& context)
    : WidgetBinder(model, context), view_(new QTreeView(parent)), items_(std::make_unique<ListViewModel>(model)) {
    view_->setModel(items_.get());
    view_->setRootIsDecorated(false);
    view_->setItemsExpandable(false);
    view_->setUniformRowHeights(true);
    view_->setAllColumnsShowFocus(true);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->header()->setStretchLastSection(false);
    view_->header()->setSectionsMovable(false);
    const auto& columns = model.Columns();
    for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
        view_->header()->resizeSection(column, Pixels(columns[static_cast<std::size_t>(column)].width));
    }
    context.WatchInput(*view_->viewport(), model);  // where its mouse events go
}

ListViewBinder::~ListViewBinder() { view_->setModel(nullptr); }

QWidget& ListViewBinder::widget() const { return *view_; }

void ListViewBinder::Show(const ui::Change& change) {
    switch (change.kind) {
        case ui::Change::kItemsCleared:
        case ui::Change::kItemAdded:
        case ui::Change::kItemRemoved:
        case ui::Change::kItemChanged:
            items_->ItemsChanged(change);
            break;
        case ui::Change::kSelection:
            if (!context().InBatch()) ShowSelection();
            break;
        default:
            break;
    }
}

void ListViewBinder::BatchBegan() { items_->BeginBatch(); }

void ListViewBinder::BatchEnded() {
    items_->EndBatch();
    ShowSelection();  // a reset forgets Qt's selection
}

void ListViewBinder::ShowSelection() {
    const int row = list().SelectedIndex() - 1;
    if (row < 0) {
        view_->selectionModel()->clear();
        return;
    }
    // Shown already: the list stays scrolled where it is. Every batch ends here, and a click that takes the focus
    // runs one before Qt hands the press on; scrolling then would put another item under the mouse.
    const QModelIndexList shown = view_->selectionModel()->selectedRows();
    if (shown.size() == 1 && shown.first().row() == row && view_->currentIndex().row() == row) return;
    const QModelIndex index = items_->index(row, 0);
    view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view_->scrollTo(index);
}

bool ListViewBinder::Input(QObject&, QEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress: {
            const auto& mouse = static_cast<QMouseEvent&>(event);
            if (mouse.button() != Qt::LeftButton) return true;
            if (!view_->hasFocus()) view_->setFocus(Qt::MouseFocusReason);
            const QModelIndex index = view_->indexAt(mouse.position().toPoint());
            const int item = index.isValid() && index.row() < list().Count() ? index.row() + 1 : 0;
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

bool ListViewBinder::Key(const QKeyEvent& key) {
    const int count = list().Count();
    const int selected = list().SelectedIndex();
    const int page = std::max(1, view_->viewport()->height() / std::max(1, view_->sizeHintForRow(0)));
    int target = -1;
    switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return false;
        case Qt::Key_Up: target = selected > 1 ? selected - 1 : (count > 0 ? 1 : 0); break;
        case Qt::Key_Down: target = std::min(count, selected + 1); break;
        case Qt::Key_Home: target = count > 0 ? 1 : 0; break;
        case Qt::Key_End: target = count; break;
        case Qt::Key_PageUp: target = count > 0 ? std::max(1, selected - page) : 0; break;
        case Qt::Key_PageDown: target = std::min(count, selected + page); break;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The keyboard's click: shows the item the arrows selected.
            if (selected > 0) context().User([&] { list().UserClickItem(selected); });
            return true;
        default:
            return Search(key);
    }
    if (target != selected) context().User([&] { list().UserSelect(target); });
    return true;
}

bool ListViewBinder::Search(const QKeyEvent& key) {
    // Typing a name's first letters selects it, as the arrows do: Qt's own search finds the row, the model
    // selects it.
    const QString text = key.text();
    const bool typed = !text.isEmpty() && text.at(0).isPrint() &&
                       !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!typed) return true;
    view_->keyboardSearch(text);
    const int found = view_->currentIndex().isValid() ? view_->currentIndex().row() + 1 : 0;
    if (found >= 1 && found <= list().Count() && found != list().SelectedIndex()) {
        context().User([&] { list().UserSelect(found); });
    } else {
        ShowSelection();
    }
    return true;
}

}  // namespace pelmora::qt

#pragma once
// The facility list on the Qt screen: a QTreeView over a ListViewModel. Clicks and keys select through the
// model's user operations; Qt's own selection by mouse or key would bypass it, so the view only shows the model's
// selected item. A key that moves to another item (an arrow, Home, End, Page Up, Page Down, or typed letters that
// find it) clicks that item, so the item highlighted is always the one the fields show; Space and Enter click the
// highlighted one again.
//
// A click on a column header sorts the view by that column (a third click restores the list's own order). The
// sort is the view's alone: between the items and the view stands a sort proxy, so the control's items, their
// indexes and its selection never change with it; the binder maps each row the user clicks or reaches by key back
// to the item it shows. The columns start sized to the list's width (each at least its header's width, Type and
// Status to their contents within half of the rest, Name and Comments sharing what remains) and follow its width
// until the user resizes one.

#include <memory>

#include <pelmora/qt/widget_binder.h>
#include <pelmora/ui/widgets/list_view.h>

class QKeyEvent;
class QModelIndex;
class QSortFilterProxyModel;
class QTreeView;

namespace pelmora::qt {

class ListViewModel;

class ListViewBinder : public WidgetBinder {
public:
    ListViewBinder(ui::ListView& model, QWidget* parent, BinderContext& context);
    ~ListViewBinder() override;
    QWidget& widget() const override;

    void Show(const ui::Change& change) override;
    bool Input(QObject& watched, QEvent& event) override;
    void BatchBegan() override;
    void BatchEnded() override;
    // Its header, five rows and its frame; across, every column's header.
    QSize MinimumSize() const override;
    // Places the view and sizes its columns to its new width.
    void Place(const QRect& place) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ui::ListView& list() const { return As<ui::ListView>(model()); }
    void ShowSelection();
    bool Key(const QKeyEvent& key);
    // The item (1-based) a row of the view shows, 0 for none; and the row (0-based) of an item, -1 for none.
    int ItemAt(const QModelIndex& row) const;
    int ItemInRow(int row) const;
    int RowOf(int item) const;
    // Sizes the columns to the viewport's width, unless the user has sized them.
    void FitColumns();
    int ViewportWidth() const;
    bool Search(const QKeyEvent& key);

    QTreeView* view_;
    // Owned here, not by the Qt view: it reads the model list, which goes with the control before the Qt view.
    std::unique_ptr<ListViewModel> items_;
    std::unique_ptr<QSortFilterProxyModel> sorted_;
    bool user_sized_columns_ = false;
    bool header_pressed_ = false;
    // The control selected another item since the selection was last shown.
    bool selection_changed_ = false;
};

}  // namespace pelmora::qt

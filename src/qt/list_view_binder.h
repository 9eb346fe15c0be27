#pragma once
// The facility list on the Qt screen: a QTreeView over a ListViewModel. Clicks and keys select through the
// model's user operations; Qt's own selection by mouse or key would bypass it, so the view only shows the model's
// selected item. A key that moves to another item (an arrow, Home, End, Page Up, Page Down, or typed letters that
// find it) clicks that item, so the item highlighted is always the one the fields show; Space and Enter click the
// highlighted one again.
//
// A click on a column header sorts the view by that column (a third click restores the list's own order), and a
// filter text hides the rows that do not hold it. Both are the view's alone: between the items and the view stands
// a proxy (list_view_proxy.h), so the control's items, their indexes and its selection never change with them;
// the binder maps each row the user clicks or reaches by key back to the item it shows. The selected item always
// stays in sight, and a hidden row is never reached.
//
// The columns follow their contents within the list's width: Type and Status as wide as their longest value, Name
// and Comments sharing the rest by need (the one that needs less than half gets what it needs). Once the user
// resizes a column the columns stay as the user left them, until the host shows the list anew.

#include <QFont>
#include <QList>
#include <functional>
#include <memory>
#include <utility>

#include <pelmora/qt/widget_binder.h>
#include <pelmora/ui/widgets/list_view.h>

class QKeyEvent;
class QModelIndex;
class QStyleOptionViewItem;
class QTreeView;

namespace pelmora::qt {

class ListViewModel;
class ListViewProxy;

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

    // The filter text: rows whose texts do not hold it are hidden (the empty text hides none).
    void SetFilter(const QString& text);
    QString Filter() const;
    // The rows the view shows and the items of the list.
    int ShownCount() const;
    int Count() const;
    // Called with ShownCount and Count when either changes, after the change is shown.
    std::function<void(int shown, int count)> on_counts_changed;
    // The columns' widths as the user sized them, in the columns' order; empty while they follow their contents.
    QList<int> UserColumnWidths() const;
    // Sizes the columns as the user would, so they stay so until the host shows the list anew; false (nothing
    // changed) unless there is one width for each column. A width is kept between the header's least and a few
    // screens' width.
    bool SetUserColumnWidths(const QList<int>& widths);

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
    // Sizes the columns to the viewport's width, unless the user has sized them; measures what they hold first
    // when the items changed.
    void FitColumns();
    void MeasureContents();
    // The width a cell needs to show `text` whole.
    int CellWidth(const QString& text) const;
    QStyleOptionViewItem CellOption(const QString& text) const;
    int ViewportWidth() const;
    void ReportCounts();
    bool Search(const QKeyEvent& key);

    QTreeView* view_;
    // Owned here, not by the Qt view: it reads the model list, which goes with the control before the Qt view.
    std::unique_ptr<ListViewModel> items_;
    std::unique_ptr<ListViewProxy> shown_;
    bool user_sized_columns_ = false;
    // The items changed since the columns' contents were last measured, and the font they were measured in; what
    // each column's contents want.
    bool contents_changed_ = true;
    QFont measured_font_;
    int wanted_widths_[4] = {};
    std::pair<int, int> counts_reported_{-1, -1};
    bool header_pressed_ = false;
    // The control selected another item since the selection was last shown.
    bool selection_changed_ = false;
};

}  // namespace pelmora::qt

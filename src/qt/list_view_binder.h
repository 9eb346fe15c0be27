#pragma once
// The facility list on the Qt screen: a QTreeView over a ListViewModel. Clicks and keys select through the
// model's user operations; Qt's own selection by mouse or key would bypass it, so the view only shows the model's
// selected item.

#include <memory>

#include <pelmora/qt/widget_binder.h>
#include <pelmora/ui/widgets/list_view.h>

class QKeyEvent;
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

private:
    ui::ListView& list() const { return As<ui::ListView>(model()); }
    void ShowSelection();
    bool Key(const QKeyEvent& key);
    bool Search(const QKeyEvent& key);

    QTreeView* view_;
    // Owned here, not by the Qt view: it reads the model list, which goes with the control before the Qt view.
    std::unique_ptr<ListViewModel> items_;
};

}  // namespace pelmora::qt

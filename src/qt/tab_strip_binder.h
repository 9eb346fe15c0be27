#pragma once
// The contact tabs on the Qt screen: a QTabBar over a drawn pane. Clicks and arrow keys switch tabs through the
// model's user click, so the control's Click handler decides what a switch does.

#include <pelmora/qt/widget_binder.h>
#include <pelmora/ui/widgets/tab_strip.h>

class QFrame;
class QKeyEvent;
class QTabBar;

namespace pelmora::qt {

class TabStripBinder : public WidgetBinder {
public:
    TabStripBinder(ui::TabStrip& model, QWidget* parent, BinderContext& context);
    QWidget& widget() const override;

    // The tab row: all five tabs at their shortest (captions elided), and its height.
    QSize MinimumSize() const override;
    // The tab row at the top of `place`, the pane below it.
    void Place(const QRect& place) override;
    void Show(const ui::Change& change) override;
    bool Input(QObject& watched, QEvent& event) override;

private:
    ui::TabStrip& strip() const { return As<ui::TabStrip>(model()); }
    bool Key(const QKeyEvent& key);

    QTabBar* bar_;
    QFrame* pane_;
};

}  // namespace pelmora::qt

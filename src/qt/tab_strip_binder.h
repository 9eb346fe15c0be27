#pragma once
// The contact tabs on the Qt screen: a QTabBar over a drawn pane. Clicks and arrow keys switch tabs through the
// model's user click, so the control's Click handler decides what a switch does.
//
// Every caption shows whole, never elided: a row too narrow for all of them on one line wraps the captions of
// several words onto two lines (caption_tab_bar.h). The screen's layout makes the strip at least as wide as its
// narrowest row, and asks the strip how high its row is at the width it gives.

#include <pelmora/qt/widget_binder.h>
#include <pelmora/ui/widgets/tab_strip.h>

class QFrame;
class QKeyEvent;

namespace pelmora::qt {

class CaptionTabBar;

class TabStripBinder : public WidgetBinder {
public:
    TabStripBinder(ui::TabStrip& model, QWidget* parent, BinderContext& context);
    QWidget& widget() const override;

    // The tab row at its narrowest (every caption of several words wrapped), and its height then.
    QSize MinimumSize() const override;
    // The height of the tab row when the strip is `width` pixels wide.
    int RowHeightAt(int width) const;
    // The tab row at the top of `place`, the pane below it.
    void Place(const QRect& place) override;
    void Show(const ui::Change& change) override;
    bool Input(QObject& watched, QEvent& event) override;

private:
    ui::TabStrip& strip() const { return As<ui::TabStrip>(model()); }
    bool Key(const QKeyEvent& key);

    CaptionTabBar* bar_;
    QFrame* pane_;
};

}  // namespace pelmora::qt

#include <pelmora/qt/tab_strip_binder.h>

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>

#include <pelmora/qt/caption_tab_bar.h>
#include <pelmora/qt/decoration_accessibility.h>

namespace pelmora::qt {

TabStripBinder::TabStripBinder(ui::TabStrip& model, QWidget* parent, BinderContext& context)
    : WidgetBinder(model, context), bar_(new CaptionTabBar(parent)), pane_(new QFrame(parent)) {
    // The strip's area is the tab row over a pane; the pane is only drawn, the row is the widget.
    pane_->setFrameShape(QFrame::StyledPanel);
    pane_->setObjectName(QtText(model.Name() + "Pane"));
    pane_->stackUnder(bar_);
    MarkDecoration(*pane_);
    // Every tab is always in sight, its caption whole: the layout gives the row the width it needs.
    bar_->setUsesScrollButtons(false);
    // Qt keeps scroll arrows in the bar even so; should one ever show, it is for the mouse: the keyboard reaches
    // every tab with the arrow keys.
    for (QToolButton* arrow : bar_->findChildren<QToolButton*>()) arrow->setFocusPolicy(Qt::NoFocus);
    bar_->setDrawBase(false);
    for (const std::string& tab : model.Tabs()) bar_->AddCaption(QtText(tab));
    bar_->setCurrentIndex(model.SelectedIndex() - 1);
}

QWidget& TabStripBinder::widget() const { return *bar_; }

QSize TabStripBinder::MinimumSize() const {
    const int narrowest = bar_->NarrowestWidth();
    return {narrowest, bar_->HeightAt(narrowest)};
}

int TabStripBinder::RowHeightAt(int width) const { return bar_->HeightAt(width); }

void TabStripBinder::Place(const QRect& place) {
    const int bar_height = bar_->HeightAt(place.width());
    bar_->setGeometry(place.left(), place.top(), place.width(), bar_height);
    pane_->setGeometry(place.left(), place.top() + bar_height - 1, place.width(),
                       std::max(0, place.height() - bar_height + 1));
}

void TabStripBinder::Show(const ui::Change& change) {
    if (change.kind != ui::Change::kSelection) return;
    const QSignalBlocker blocker(bar_);
    bar_->setCurrentIndex(strip().SelectedIndex() - 1);
}

bool TabStripBinder::Input(QObject&, QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress: {
        const auto& mouse = static_cast<QMouseEvent&>(event);
        const int tab = bar_->tabAt(mouse.position().toPoint());
        if (mouse.button() != Qt::LeftButton || tab < 0) return true;
        if (!bar_->hasFocus()) bar_->setFocus(Qt::MouseFocusReason);
        context().User([&] { strip().UserClickTab(tab + 1); });
        return true;
    }
    case QEvent::MouseButtonDblClick:  // its first press has clicked already
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel: return true;
    case QEvent::KeyPress: return Key(static_cast<const QKeyEvent&>(event));
    default: return false;
    }
}

bool TabStripBinder::Key(const QKeyEvent& key) {
    const int count = static_cast<int>(strip().Tabs().size());
    const int selected = strip().SelectedIndex();
    int target = 0;
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return false;
    case Qt::Key_Left: target = selected - 1; break;
    case Qt::Key_Right: target = selected + 1; break;
    case Qt::Key_Home: target = 1; break;
    case Qt::Key_End: target = count; break;
    default: return true;
    }
    if (target >= 1 && target <= count && target != selected) context().User([&] { strip().UserClickTab(target); });
    return true;
}

}  // namespace pelmora::qt

#pragma once
// QtScreenDriver: plays user actions on the real Qt widgets of a PelmoraWidget, as a user at the screen does.
//
// Actions are Qt events on the rendered widgets (focus changes, mouse clicks, key clicks), never the widget
// model's operations, and `show` reads what the Qt widgets display; so a script played through this driver tests
// the front end as well as the control. The widget must be shown in an active window.

#include <QWidget>

#include "screen_driver.h"

namespace pelmora::qt {
class PelmoraWidget;
}

namespace pelmora::host {

class QtScreenDriver : public ScreenDriver {
public:
    // `widget` must outlive the driver.
    explicit QtScreenDriver(qt::PelmoraWidget& widget) : widget_(widget) {}

    std::optional<WidgetView> Read(std::string_view name) const override;
    std::optional<WidgetView::Kind> KindOf(std::string_view name) const override;
    int ItemCount(std::string_view name) const override;
    std::optional<std::string> Focused() const override;

    ActionResult Click(std::string_view name) override;
    ActionResult SelectItem(std::string_view name, int item) override;
    ActionResult ClickTab(std::string_view name, int tab) override;
    ActionResult Focus(std::string_view name) override;
    ActionResult Type(std::string_view name, std::span<const int> keys) override;
    ActionResult Erase(std::string_view name) override;
    ActionResult Pick(std::string_view name, std::string_view item) override;
    ActionResult PlaceCaret(std::string_view name, int anchor, int caret) override;
    ActionResult PressKey(std::string_view name, EditKey key) override;

    std::string ClipboardText() const override;
    void PutOnClipboard(const std::string& text) override;

private:
    // The Qt widget of that name as type W; the player asks only for widgets it has read to be of that kind.
    template <typename W>
    W& Get(std::string_view name) const;
    // Whether the user can reach `widget`: false when it is disabled (itself or through a container). Activates
    // the control's window first, as the user's click does. A click on a button, list or tab is left to move the
    // focus itself: the front end must do that as it takes the press.
    bool Usable(QWidget& widget);
    // Gives `widget` the focus as a click on it does; false, and nothing happens, when it is not usable.
    bool MoveFocus(QWidget& widget);

    qt::PelmoraWidget& widget_;
};

}  // namespace pelmora::host

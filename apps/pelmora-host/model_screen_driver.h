#pragma once
// ModelScreenDriver: plays user actions on the headless widget model, through its user operations. It keeps a
// clipboard of its own, which starts empty.

#include <pelmora/ui/widgets/clipboard.h>
#include <pelmora/ui/widgets/form.h>
#include "screen_driver.h"

namespace pelmora::host {

class ModelScreenDriver : public ScreenDriver {
public:
    // `form` must outlive the driver.
    explicit ModelScreenDriver(ui::Form& form) : form_(form) {}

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

    std::string ClipboardText() const override { return clipboard_.Text(); }
    void PutOnClipboard(const std::string& text) override { clipboard_.SetText(text); }

private:
    class OwnClipboard : public ui::Clipboard {
    public:
        std::string Text() const override { return text_; }
        void SetText(const std::string& text) override { text_ = text; }

    private:
        std::string text_;
    };

    // The widget of that name as type W; the player asks only for widgets it has read to be of that kind.
    template <typename W>
    W& Get(std::string_view name) const;

    ui::Form& form_;
    OwnClipboard clipboard_;
};

}  // namespace pelmora::host

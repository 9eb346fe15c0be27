#pragma once
// CommandButton: a push button whose caption the logic reads back (edit states live in captions).

#include <pelmora/ui/widgets/widget.h>

namespace pelmora::ui {

class PELMORA_CORE_EXPORT CommandButton : public Widget {
public:
    CommandButton(Form& form, Widget* parent, std::string name, Geometry geometry, std::string caption);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    bool TakesFocus() const override { return true; }

    // User: clicks the button; raises `on_click` when usable. Returns whether it was usable.
    bool UserClick();

    std::function<void()> on_click;

private:
    std::string caption_;
};

}  // namespace pelmora::ui

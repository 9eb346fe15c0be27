#pragma once
/// \file
/// CommandButton: a push button whose caption the logic reads back (edit states live in captions).

#include <pelmora/ui/widgets/widget.h>

namespace pelmora::ui {

/// A push button; the control's logic reads its caption back to know the edit state.
class PELMORA_CORE_EXPORT CommandButton : public Widget {
public:
    /// A button showing `caption`.
    CommandButton(Form& form, Widget* parent, std::string name, Geometry geometry, std::string caption);

    /// The text shown ("Add", "Save", "Update").
    const std::string& Caption() const { return caption_; }
    /// Program: sets the text shown.
    void SetCaption(std::string caption);
    /// A button takes the focus.
    bool TakesFocus() const override { return true; }

    /// User: clicks the button; raises `on_click` when usable. Returns whether it was usable.
    bool UserClick();

    /// Raised by UserClick on a usable button.
    std::function<void()> on_click;

private:
    std::string caption_;
};

}  // namespace pelmora::ui

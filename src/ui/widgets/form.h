#pragma once
/// \file
/// Form: the surface that holds every widget of a screen, finds them by name and owns the focus.

#include <functional>
#include <string_view>
#include <vector>

#include <pelmora/core_export.h>

namespace pelmora::ui {

class Widget;

/// The surface that holds every widget of a screen: finds them by name, keeps the keyboard order and the focus.
///
/// Widgets register themselves when made; the form holds no ownership of them and must outlive them.
class PELMORA_CORE_EXPORT Form {
public:
    /// An empty form, with no widget and no focus.
    Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    /// The widget of that name (case-sensitive), or null.
    Widget* Find(std::string_view name) const;
    /// Every widget, in the order it was made (containers before what they hold).
    const std::vector<Widget*>& Widgets() const { return widgets_; }
    /// The widgets that take the focus, in keyboard order.
    std::vector<Widget*> TabOrder() const;

    /// The widget that has the focus; null before any has had it. After UserLeaveForm it is still the widget that
    /// had the focus.
    Widget* Focused() const { return focused_; }

    /// User: moves the focus to `widget`, as a click or a key press on it does. Returns false and changes nothing
    /// when the widget is not usable or takes no focus. Moving the focus to another widget raises `on_lost_focus`
    /// on the one that had it, first; moving it to the widget that has it raises nothing.
    bool UserMoveFocus(Widget& widget);
    /// User: moves the focus out of the form, to a widget of the host's beside it. The focused widget hears
    /// `on_lost_focus` and stays the form's focused widget, so that the focus returning to it raises nothing and
    /// the focus returning to another raises no second `on_lost_focus`. Does nothing when the focus is out already.
    void UserLeaveForm();

    /// Told after every change of the focus: the widget that lost it (or null) and the one that has it.
    std::function<void(Widget* lost, Widget* gained)> on_focus_changed;

private:
    friend class Widget;
    void Register(Widget& widget);
    // Moves the focus without checks beyond the caller's.
    void MoveFocus(Widget& widget);

    std::vector<Widget*> widgets_;
    Widget* focused_ = nullptr;
    bool left_ = false;  // the user has moved the focus out of the form; `focused_` heard its LostFocus
};

}  // namespace pelmora::ui

#include <pelmora/ui/widgets/form.h>

#include <algorithm>

#include <pelmora/ui/widgets/widget.h>

namespace pelmora::ui {

Widget* Form::Find(std::string_view name) const {
    const auto found =
        std::find_if(widgets_.begin(), widgets_.end(), [name](const Widget* widget) { return widget->Name() == name; });
    return found == widgets_.end() ? nullptr : *found;
}

std::vector<Widget*> Form::TabOrder() const {
    std::vector<Widget*> order;
    for (Widget* widget : widgets_) {
        if (widget->TakesFocus() && widget->TabIndex() >= 0) order.push_back(widget);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const Widget* a, const Widget* b) { return a->TabIndex() < b->TabIndex(); });
    return order;
}

bool Form::UserMoveFocus(Widget& widget) {
    if (!widget.TakesFocus() || !widget.IsUsable()) return false;
    const bool heard = left_;
    left_ = false;
    if (focused_ == &widget) return true;
    // The widget that loses the focus hears of it before anything else happens, unless it heard when the focus
    // left the form.
    if (!heard && focused_ != nullptr && focused_->on_lost_focus) focused_->on_lost_focus();
    MoveFocus(widget);
    return true;
}

void Form::UserLeaveForm() {
    if (left_ || focused_ == nullptr) return;
    left_ = true;
    if (focused_->on_lost_focus) focused_->on_lost_focus();
}

void Form::Register(Widget& widget) { widgets_.push_back(&widget); }

void Form::MoveFocus(Widget& widget) {
    left_ = false;  // the program moving the focus brings it back into the form
    if (focused_ == &widget) return;
    Widget* lost = focused_;
    focused_ = &widget;
    if (lost != nullptr) lost->Notify({Change::kFocus});
    widget.FocusArrived();
    widget.Notify({Change::kFocus});
    if (on_focus_changed) on_focus_changed(lost, &widget);
}

}  // namespace pelmora::ui

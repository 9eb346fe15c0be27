#include <pelmora/ui/widgets/widget.h>

#include <algorithm>

#include <pelmora/table/control_error.h>
#include <pelmora/ui/widgets/form.h>

namespace pelmora::ui {

Widget::Widget(Form& form, Widget* parent, std::string name, WidgetKind kind, Geometry geometry)
    : form_(form), parent_(parent), name_(std::move(name)), kind_(kind), geometry_(geometry) {
    form_.Register(*this);
    if (parent_ != nullptr) parent_->children_.push_back(this);
}

void Widget::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Notify({Change::kEnabled});
}

bool Widget::IsUsable() const {
    for (const Widget* widget = this; widget != nullptr; widget = widget->parent_) {
        if (!widget->enabled_) return false;
    }
    return true;
}

void Widget::SetFocus() {
    if (!TakesFocus() || !IsUsable()) throw ControlError(ControlError::kInvalidArgument);
    form_.MoveFocus(*this);
}

bool Widget::HasFocus() const { return form_.Focused() == this; }

int Widget::AddObserver(Observer observer) {
    const int id = next_observer_id_++;
    observers_.emplace_back(id, std::move(observer));
    return id;
}

void Widget::RemoveObserver(int id) {
    std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

void Widget::Notify(Change change) const {
    if (observers_.empty()) return;
    // A copy, so an observer may add or remove observers while it is told. A widget has one observer nearly always
    // (the front end's), and a list fill notifies once per item change: that one is copied alone, which needs no
    // allocation, rather than the vector.
    if (observers_.size() == 1) {
        const Observer observer = observers_.front().second;
        observer(*this, change);
        return;
    }
    const auto observers = observers_;
    for (const auto& [id, observer] : observers) observer(*this, change);
}

}  // namespace pelmora::ui

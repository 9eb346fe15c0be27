/*
 * Selects tabs by 1-based index. A user click checks the range and throws on a bad index, while
 * the program's setter ignores bad or unchanged indexes. A click records the prior tab before it
 * selects, so on_click can restore it.
 */
#include <pelmora/ui/widgets/tab_strip.h>

#include <pelmora/table/control_error.h>

namespace pelmora::ui {

TabStrip::TabStrip(Form& form, Widget* parent, std::string name, Geometry geometry, std::vector<std::string> tabs)
    : Widget(form, parent, std::move(name), WidgetKind::kTabStrip, geometry), tabs_(std::move(tabs)) {}

void TabStrip::UserClickTab(int index) {
    if (index < 1 || index > static_cast<int>(tabs_.size())) throw ControlError(ControlError::kOutOfRange);
    if (!IsUsable()) return;
    selected_before_click_ = selected_;
    SetSelectedIndex(index);
    if (on_click) on_click();
}

void TabStrip::SetSelectedIndex(int index) {
    if (index < 1 || index > static_cast<int>(tabs_.size()) || selected_ == index) return;
    selected_ = index;
    Notify({Change::kSelection, index});
}

}  // namespace pelmora::ui

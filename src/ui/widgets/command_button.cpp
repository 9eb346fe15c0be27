/*
 * Stores a button's caption and notifies observers only when it differs. A user click on a usable
 * button calls on_click, if one is set.
 */
#include <pelmora/ui/widgets/command_button.h>

namespace pelmora::ui {

CommandButton::CommandButton(Form& form, Widget* parent, std::string name, Geometry geometry, std::string caption)
    : Widget(form, parent, std::move(name), WidgetKind::kCommandButton, geometry), caption_(std::move(caption)) {}

void CommandButton::SetCaption(std::string caption) {
    if (caption_ == caption) return;
    caption_ = std::move(caption);
    Notify({Change::kCaption});
}

bool CommandButton::UserClick() {
    if (!IsUsable()) return false;
    if (on_click) on_click();
    return true;
}

}  // namespace pelmora::ui

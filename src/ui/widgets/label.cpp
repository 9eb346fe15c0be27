/*
 * Constructs the three passive widgets, each taking its caption or picture name when made. Only
 * Label can change its caption later, and it notifies observers only when the new text differs.
 */
#include <pelmora/ui/widgets/label.h>

namespace pelmora::ui {

Label::Label(Form& form, Widget* parent, std::string name, Geometry geometry, std::string caption)
    : Widget(form, parent, std::move(name), WidgetKind::kLabel, geometry), caption_(std::move(caption)) {}

void Label::SetCaption(std::string caption) {
    if (caption_ == caption) return;
    caption_ = std::move(caption);
    Notify({Change::kCaption});
}

Frame::Frame(Form& form, Widget* parent, std::string name, Geometry geometry, std::string caption)
    : Widget(form, parent, std::move(name), WidgetKind::kFrame, geometry), caption_(std::move(caption)) {}

Image::Image(Form& form, Widget* parent, std::string name, Geometry geometry, std::string picture)
    : Widget(form, parent, std::move(name), WidgetKind::kImage, geometry), picture_(std::move(picture)) {}

}  // namespace pelmora::ui

/*
 * Paints a field's background from the palette role of its system colour and tags the field with
 * that colour's number, which SystemColorOf reads back.
 */
#include <pelmora/qt/system_colors.h>

#include <QWidget>

namespace pelmora::qt {

QPalette::ColorRole PaletteRoleOf(ui::SystemColor color) {
    switch (color) {
    case ui::SystemColor::kWindowBackground: return QPalette::Base;
    case ui::SystemColor::kButtonFace: return QPalette::Button;
    case ui::SystemColor::k3DLight: return QPalette::Midlight;
    }
    // Reached only for a value outside the three enumerators.
    return QPalette::Base;
}

void ApplySystemBackColor(QWidget& field, ui::SystemColor color, const QPalette& source) {
    QPalette palette = field.palette();
    const QPalette::ColorRole role = PaletteRoleOf(color);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Setting every colour group keeps the colour when the window is inactive or the field is
        // disabled.
        palette.setColor(group, QPalette::Base, source.color(group, role));
    }
    field.setPalette(palette);
    // Read back by SystemColorOf; a widget never passed here has no such property and gives 0.
    field.setProperty(kSystemColorProperty, static_cast<int>(color));
}

int SystemColorOf(const QWidget& widget) {
    const QVariant number = widget.property(kSystemColorProperty);
    return number.isValid() ? number.toInt() : 0;
}

}  // namespace pelmora::qt

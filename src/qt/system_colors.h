#pragma once
/// \file
/// The three system colours of the screen as Qt palette colours, and the way back from a rendered field to the
/// system colour number it shows.
///
/// A field's background is painted from the palette role of its system colour: 5 (window background, the
/// background of an editable field) is QPalette::Base, 15 (button face) is QPalette::Button and 22 (3D light) is
/// QPalette::Midlight, so the colours follow the platform's style. Colours alone cannot be mapped back reliably
/// (a style may give two roles the same colour), so every field also carries its system colour number in the
/// dynamic property "systemColor"; SystemColorOf reads it.

#include <QPalette>

#include <pelmora/ui/widgets/widget.h>
#include <pelmora/widgets_export.h>

class QWidget;

namespace pelmora::qt {

/// The name of the dynamic property in which every field carries its system colour number.
inline constexpr char kSystemColorProperty[] = "systemColor";

/// The palette role a system colour is painted from.
PELMORA_WIDGETS_EXPORT QPalette::ColorRole PaletteRoleOf(ui::SystemColor color);

/// Paints the field's background (its QPalette::Base, which editable Qt widgets fill their text area with) in the
/// system colour, taken from `source` (the palette of the screen the field is on), and records the number in
/// "systemColor". Only the field's Base is set; its other roles keep following its container.
PELMORA_WIDGETS_EXPORT void ApplySystemBackColor(QWidget& field, ui::SystemColor color, const QPalette& source);

/// The system colour number (5, 15 or 22) of the field's background; 0 for a widget that shows none (a label, a
/// button, a widget the control did not make).
PELMORA_WIDGETS_EXPORT int SystemColorOf(const QWidget& widget);

}  // namespace pelmora::qt

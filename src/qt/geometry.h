#pragma once
// The screen's stored geometry in pixels. The layout is kept in twips (1440 to the inch); on the Qt screen a
// twip is 1/15 of a pixel, the ratio at 96 dots per inch.

#include <QRect>

#include <pelmora/ui/widgets/widget.h>

namespace pelmora::qt {

inline constexpr int kTwipsPerPixel = 15;

int Pixels(int twips);
QRect PixelRect(const ui::Geometry& place);

}  // namespace pelmora::qt

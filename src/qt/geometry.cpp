#include <pelmora/qt/geometry.h>

#include <cmath>

namespace pelmora::qt {

int Pixels(int twips) { return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel)); }

QRect PixelRect(const ui::Geometry& place) {
    return {Pixels(place.left), Pixels(place.top), Pixels(place.width), Pixels(place.height)};
}

}  // namespace pelmora::qt

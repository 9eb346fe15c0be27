#pragma once
// TwipScale: the screen's stored twips in pixels of the control's font.
//
// The layout is stored in twips for a small 8-point dialog font, whose average character is 6 pixels wide and 13
// high at 96 dots per inch (15 twips to the pixel). As dialog units do, a twip across scales with the average
// character width of the font in use and a twip down with its height, so the arrangement keeps its proportions
// in any font; Qt's device pixel ratio takes the logical pixels to the device's.

#include <QRect>

#include <pelmora/ui/widgets/widget.h>

class QFont;

namespace pelmora::qt {

class TwipScale {
public:
    // The design font: 15 twips to the pixel each way.
    TwipScale() = default;
    TwipScale(double x_pixels_per_twip, double y_pixels_per_twip) : x_(x_pixels_per_twip), y_(y_pixels_per_twip) {}
    // Dialog units of `font`: its average width of the letters a-z and A-Z, and its line height.
    static TwipScale OfFont(const QFont& font);

    double x() const { return x_; }
    double y() const { return y_; }

    // Raises the scale across (down) so that `twips` come to at least `pixels`; a zero or negative twip length
    // asks nothing.
    void FitAcross(int twips, double pixels);
    void FitDown(int twips, double pixels);

    // Twips to whole pixels, rounded to the nearest.
    int X(int twips) const;
    int Y(int twips) const;
    // A stored place in pixels; both edges are rounded, so neighbours that meet in twips meet in pixels.
    QRect Rect(const ui::Geometry& place) const;

private:
    static constexpr double kDesignPixelsPerTwip = 1.0 / 15.0;
    double x_ = kDesignPixelsPerTwip;
    double y_ = kDesignPixelsPerTwip;
};

}  // namespace pelmora::qt

#include <pelmora/qt/geometry.h>

#include <QFontMetricsF>
#include <QString>
#include <algorithm>
#include <cmath>

namespace pelmora::qt {
namespace {

// The design font's dialog units, in pixels at 96 dots per inch.
constexpr double kDesignCharWidth = 6.0;
constexpr double kDesignCharHeight = 13.0;
constexpr double kTwipsPerDesignPixel = 15.0;

}  // namespace

TwipScale TwipScale::OfFont(const QFont& font) {
    const QFontMetricsF metrics(font);
    static const QString kLetters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const double char_width = metrics.horizontalAdvance(kLetters) / kLetters.size();
    const double char_height = metrics.height();
    return {char_width / (kDesignCharWidth * kTwipsPerDesignPixel),
            char_height / (kDesignCharHeight * kTwipsPerDesignPixel)};
}

// A pixel more than asked: a length between two rounded edges is never more than a pixel short of its exact one.
void TwipScale::FitAcross(int twips, double pixels) {
    if (twips > 0) x_ = std::max(x_, (pixels + 1.0) / twips);
}

void TwipScale::FitDown(int twips, double pixels) {
    if (twips > 0) y_ = std::max(y_, (pixels + 1.0) / twips);
}

int TwipScale::X(int twips) const { return static_cast<int>(std::lround(twips * x_)); }
int TwipScale::Y(int twips) const { return static_cast<int>(std::lround(twips * y_)); }

QRect TwipScale::Rect(const ui::Geometry& place) const {
    const int left = X(place.left);
    const int top = Y(place.top);
    return {left, top, X(place.left + place.width) - left, Y(place.top + place.height) - top};
}

}  // namespace pelmora::qt

#pragma once
// ScreenLayout: where each widget of the screen stands, in pixels of its container, for the control's font and
// the room the control is given.
//
// The stored twips are converted by the font's dialog units (geometry.h), and the scale is raised until every
// caption, field and button shows its text whole in its converted box. A few places follow the rendered widgets
// rather than their twips: a label stands centred on the field it names; a required-field bullet stands clear
// left of its label; a caption of a frame keeps what the frame holds below it; the contact fields follow right
// under the tab row, which is as high as its captions need at its width (one line, or two where they wrap); the
// left column is widened where the tab row needs more than its stored width to show every caption whole; and the
// facility list is tall enough for five rows. That arrangement is the minimum size.
//
// Room beyond the minimum goes where a user wants it: height to the facility list, width half to each column,
// where the fields, the list and the tab strip widen with their frames. In the right column the comment box grows
// with the height up to a few lines; what is left stands above the facility buttons, so that both columns keep
// ending together. Inside a frame that is one stretch line across and a few down: what lies across a line
// stretches by the frame's extra room, what lies beyond it moves with it, and what lies before it (labels,
// bullets) stays. Nothing leaves its frame.

#include <QRect>
#include <QSize>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <pelmora/qt/geometry.h>
#include <pelmora/ui/screen.h>

class QFont;

namespace pelmora::qt {

class ScreenLayout {
public:
    // What the layout asks of the rendered widgets.
    struct Measures {
        // The least size in pixels in which the widget shows its text whole; 0 in a direction that asks nothing.
        // A tab strip gives its tab row; the list gives its header and five rows.
        std::function<QSize(const ui::Widget&)> minimum;
        // The pixels a frame's caption takes at its top, where nothing the frame holds may stand.
        std::function<int(const ui::Frame&)> caption_height;
        // The height of a tab strip's tab row when the strip is `width` pixels wide.
        std::function<int(const ui::TabStrip&, int width)> tab_row_height;
        // The height in which a multi-line text box shows `lines` lines of text.
        std::function<int(const ui::TextBox&, int lines)> lines_height;
    };
    // The lines of text up to which the comment box grows when the control is given more height.
    static constexpr int kCommentLines = 6;
    using Places = std::unordered_map<const ui::Widget*, QRect>;

    // Measures the screen in `font` (the control's); the scale and the minimum size are fixed from then on.
    ScreenLayout(const ui::Screen& screen, const QFont& font, const Measures& measures);

    // The least size of the whole screen.
    QSize Minimum() const { return minimum_; }
    // Every widget's rectangle in its container when the screen has `size`; less than the minimum in a direction
    // is taken as the minimum (the control scrolls).
    Places Arrange(QSize size) const;

private:
    // One container's twips to pixels: scaled, moved down by `shift`, and stretched at one line across and a few
    // lines down (a twip coordinate past a line gains the line's extra pixels).
    struct Mapping {
        int shift = 0;
        std::pair<int, int> across_line{0, 0};
        std::vector<std::pair<int, int>> down_lines;
    };

    void FitScale(const QFont& font);
    void MeasureFixedPlaces();
    // Places the children of `container` by `mapping`; then its labels and bullets.
    void PlaceChildren(const ui::Widget& container, const Mapping& mapping, Places& places) const;
    void PlaceLabelsAndBullets(const ui::Widget& container, Places& places) const;
    void PlaceFrame1(QSize size, Places& places) const;
    // `band`: ContactsBand of the tab row the strip has in this frame.
    void PlaceFrame2(const QRect& frame, int band, Places& places) const;
    void PlaceFrame3(const QRect& frame, Places& places) const;
    // The twip box a label is centred in: its field's row, or its own box above the field it names.
    ui::Geometry LabelBox(const ui::Label& label) const;
    bool HoldsBullets(const ui::Widget& container) const;

    const ui::Screen& screen_;
    Measures measures_;
    TwipScale scale_;
    // The required-field bullet's side and its gap to its label, in pixels.
    int bullet_side_ = 0;
    int bullet_gap_ = 0;
    // Pixels the "Contacts" and "Address" frames' contents move down below their captions.
    int contacts_shift_ = 0;
    int address_shift_ = 0;
    // Pixels the contact fields move up to stand right under a tab row `row_height` high (negative), or down.
    int ContactsBand(int row_height) const;
    // The pixel width of the tab strip when the left column has `left_extra` pixels beyond its stored width.
    int StripWidth(int left_extra) const;
    // Pixels the left column is wider than stored, so that the tab row shows every caption whole.
    int contacts_extra_ = 0;
    // The comment box's greatest height, in pixels.
    int comment_max_height_ = 0;
    int list_min_height_ = 0;
    int list_gap_ = 0;
    QSize minimum_;
};

// The label a required-field bullet stands beside: the label in its container whose row holds the bullet's
// middle; null when none does.
const ui::Label* LabelBeside(const ui::Image& bullet);

}  // namespace pelmora::qt

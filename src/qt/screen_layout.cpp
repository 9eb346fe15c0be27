#include <pelmora/qt/screen_layout.h>

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace pelmora::qt {
namespace {

// Pixels between a container's left edge and the bullets it holds.
constexpr int kBulletMargin = 2;

const ui::Label* AsLabel(const ui::Widget& widget) {
    return widget.Kind() == ui::WidgetKind::kLabel ? static_cast<const ui::Label*>(&widget) : nullptr;
}

bool IsMultiLine(const ui::Widget& widget) {
    return widget.Kind() == ui::WidgetKind::kTextBox && static_cast<const ui::TextBox&>(widget).MultiLine();
}

// A label naming a text box or combo box (not the list).
bool NamesField(const ui::Label& label) {
    const ui::Widget* buddy = label.Buddy();
    return buddy != nullptr &&
           (buddy->Kind() == ui::WidgetKind::kTextBox || buddy->Kind() == ui::WidgetKind::kComboBox);
}

// True when the label stands on its field's row rather than above it. A label beside a multi-line box keeps its
// own box, at the box's first line.
bool BesideItsField(const ui::Label& label) {
    const ui::Widget* buddy = label.Buddy();
    if (buddy == nullptr || buddy->Parent() != label.Parent() || IsMultiLine(*buddy)) return false;
    const int middle = label.Place().top + label.Place().height / 2;
    return middle >= buddy->Place().top && middle < buddy->Place().top + buddy->Place().height;
}

int TopOfContents(const ui::Widget& container) {
    int top = container.Place().height;
    for (const ui::Widget* child : container.Children()) top = std::min(top, child->Place().top);
    return top;
}

}  // namespace

const ui::Label* LabelBeside(const ui::Image& bullet) {
    if (bullet.Parent() == nullptr) return nullptr;
    const ui::Geometry& place = bullet.Place();
    const int middle = place.top + place.height / 2;
    for (const ui::Widget* child : bullet.Parent()->Children()) {
        const ui::Label* label = AsLabel(*child);
        if (label == nullptr) continue;
        const ui::Geometry& box = label->Place();
        if (middle >= box.top && middle < box.top + box.height && box.left >= place.left) return label;
    }
    return nullptr;
}

ScreenLayout::ScreenLayout(const ui::Screen& screen, const QFont& font, const Measures& measures)
    : screen_(screen), measures_(measures) {
    FitScale(font);
    MeasureFixedPlaces();
}

// ---- Measuring ----

void ScreenLayout::FitScale(const QFont& font) {
    scale_ = TwipScale::OfFont(font);
    const QFontMetrics metrics(font);
    // The bullet's dot is about half a line high, as on the stored 8-point screen.
    bullet_side_ = std::max(4, static_cast<int>(std::lround(metrics.height() * 0.45)));
    bullet_gap_ = std::max(2, static_cast<int>(std::lround(metrics.averageCharWidth() / 2.0)));
    const int bullet_room = kBulletMargin + bullet_side_ + bullet_gap_;

    for (const ui::Widget* widget : screen_.form.Widgets()) {
        const QSize need = measures_.minimum(*widget);

        const ui::Geometry& place = widget->Place();
        switch (widget->Kind()) {
        case ui::WidgetKind::kLabel: {
            const auto& label = static_cast<const ui::Label&>(*widget);
            scale_.FitDown(LabelBox(label).height, need.height());
            scale_.FitAcross(place.width, need.width());
            if (NamesField(label) && HoldsBullets(*label.Parent())) {
                scale_.FitAcross(place.left + place.width, need.width() + bullet_room);
            }
            break;
        }
        case ui::WidgetKind::kTabStrip:  // its row widens the left column and sets its height, placed below
            break;
        case ui::WidgetKind::kListView:  // its height grows to its rows, placed below
            scale_.FitAcross(place.width, need.width());
            break;
        case ui::WidgetKind::kFrame:  // a caption's height moves the contents, placed below
        case ui::WidgetKind::kImage: break;
        default:
            if (IsMultiLine(*widget)) break;  // it scrolls
            scale_.FitAcross(place.width, need.width());
            scale_.FitDown(place.height, need.height());
            break;
        }
    }
}

void ScreenLayout::MeasureFixedPlaces() {
    const auto caption_shift = [&](const ui::Frame& frame) {
        return std::max(0, measures_.caption_height(frame) - scale_.Y(TopOfContents(frame)));
    };
    contacts_shift_ = caption_shift(screen_.Frame2);
    address_shift_ = caption_shift(screen_.fraAddress);
    // The left column widens, beyond the stored proportions, until the tab row shows every caption whole.
    contacts_extra_ = std::max(0, measures_.minimum(screen_.TabStrip1).width() - StripWidth(0));
    // The list stands clear of the caption of the frame below it, by as much as it stands in from the left.
    list_gap_ = scale_.Y(screen_.lstVendorFacility.Place().left);
    list_min_height_ = measures_.minimum(screen_.lstVendorFacility).height();
    const int comment_height = scale_.Rect(screen_.txtFacilityComment.Place()).height();
    comment_max_height_ = std::max(comment_height, measures_.lines_height(screen_.txtFacilityComment, kCommentLines));

    const ui::Geometry& frame1 = screen_.Frame1.Place();
    const ui::Geometry& list = screen_.lstVendorFacility.Place();
    const ui::Geometry& frame2 = screen_.Frame2.Place();
    const ui::Geometry& frame3 = screen_.Frame3.Place();
    const int row_height = measures_.tab_row_height(screen_.TabStrip1, StripWidth(contacts_extra_));
    const int frame2_height = scale_.Rect(frame2).height() + contacts_shift_ + ContactsBand(row_height);
    const int frame3_height = scale_.Rect(frame3).height() + address_shift_;
    const int bottom_margin = scale_.Y(frame1.height) - scale_.Y(frame3.top + frame3.height);
    const int frame1_height = std::max(scale_.Y(frame3.top) + frame3_height,
                                       scale_.Y(list.top) + list_min_height_ + list_gap_ + frame2_height) +
                              bottom_margin;
    minimum_ = {scale_.X(frame1.left + frame1.width) + contacts_extra_, scale_.Y(frame1.top) + frame1_height};
}

int ScreenLayout::ContactsBand(int row_height) const {
    // The contact fields stand as far under the tab row as they stand in from the strip's side.
    const ui::Geometry& strip = screen_.TabStrip1.Place();
    const ui::Geometry& contacts = screen_.fraContact.Place();
    const int under_tab_row = scale_.Y(strip.top) + row_height + scale_.Y(contacts.left - strip.left);
    return under_tab_row - scale_.Y(contacts.top);
}

int ScreenLayout::StripWidth(int left_extra) const {
    return scale_.Rect(screen_.TabStrip1.Place()).width() + left_extra;
}

bool ScreenLayout::HoldsBullets(const ui::Widget& container) const {
    return std::any_of(container.Children().begin(), container.Children().end(),
                       [](const ui::Widget* child) { return child->Kind() == ui::WidgetKind::kImage; });
}

ui::Geometry ScreenLayout::LabelBox(const ui::Label& label) const {
    ui::Geometry box = label.Place();
    const ui::Widget* buddy = label.Buddy();
    if (buddy == nullptr || buddy->Parent() != label.Parent()) return box;
    const ui::Geometry& field = buddy->Place();
    if (BesideItsField(label)) {
        box.top = field.top;
        box.height = field.height;
    } else if (field.top > box.top && field.top < box.top + box.height) {
        box.height = field.top - box.top;  // above its field: it ends where the field begins
    }
    return box;
}

// ---- Arranging ----

ScreenLayout::Places ScreenLayout::Arrange(QSize size) const {
    Places places;
    PlaceFrame1(size.expandedTo(minimum_), places);
    return places;
}

void ScreenLayout::PlaceChildren(const ui::Widget& container, const Mapping& mapping, Places& places) const {
    const auto across = [&](int twips) {
        return scale_.X(twips) + (twips > mapping.across_line.first ? mapping.across_line.second : 0);
    };
    const auto down = [&](int twips) {
        int pixels = mapping.shift + scale_.Y(twips);
        for (const auto& [line, extra] : mapping.down_lines) pixels += twips > line ? extra : 0;
        return pixels;
    };
    for (const ui::Widget* child : container.Children()) {
        const ui::Geometry& place = child->Place();
        const int left = across(place.left);
        const int top = down(place.top);
        places[child] = QRect(left, top, across(place.left + place.width) - left, down(place.top + place.height) - top);
    }
    PlaceLabelsAndBullets(container, places);
}

void ScreenLayout::PlaceLabelsAndBullets(const ui::Widget& container, Places& places) const {
    const bool holds_bullets = HoldsBullets(container);
    const int bullet_room = kBulletMargin + bullet_side_ + bullet_gap_;
    for (const ui::Widget* child : container.Children()) {
        const ui::Label* label = AsLabel(*child);
        if (label == nullptr) continue;
        QRect& rect = places[label];
        if (BesideItsField(*label)) {
            const QRect& field = places.at(label->Buddy());
            rect.setTop(field.top());
            rect.setBottom(field.bottom());
        } else if (label->Buddy() != nullptr && label->Buddy()->Parent() == &container) {
            const QRect& below = places.at(label->Buddy());
            if (below.top() > rect.top() && below.top() <= rect.bottom()) rect.setBottom(below.top() - 1);
        }
        if (holds_bullets && NamesField(*label)) rect.setLeft(std::max(rect.left(), bullet_room));
    }
    for (const ui::Widget* child : container.Children()) {
        if (child->Kind() != ui::WidgetKind::kImage) continue;
        const ui::Label* label = LabelBeside(static_cast<const ui::Image&>(*child));
        if (label == nullptr) continue;
        const QRect& text = places.at(label);
        places[child] = QRect(text.left() - bullet_gap_ - bullet_side_, text.top() + (text.height() - bullet_side_) / 2,
                              bullet_side_, bullet_side_);
    }
}

void ScreenLayout::PlaceFrame1(QSize size, Places& places) const {
    const ui::Geometry& frame1 = screen_.Frame1.Place();
    const ui::Geometry& list = screen_.lstVendorFacility.Place();
    const ui::Geometry& frame2 = screen_.Frame2.Place();
    const ui::Geometry& frame3 = screen_.Frame3.Place();

    // Frame1 fills the control; its top edge stands above it, as stored.
    const int left = scale_.X(frame1.left);
    const int top = scale_.Y(frame1.top);
    const QRect outer(left, top, size.width() - left, size.height() - top);
    places[&screen_.Frame1] = outer;

    // Width beyond the minimum goes half to each column; height goes to the list, the contacts keeping theirs.
    const int extra = size.width() - minimum_.width();
    const int left_extra = contacts_extra_ + extra / 2;
    const int column_bottom = outer.height() - (scale_.Y(frame1.height) - scale_.Y(frame3.top + frame3.height));
    // A wider tab row may need fewer lines: the height it gives back goes to the list.
    const int band = ContactsBand(measures_.tab_row_height(screen_.TabStrip1, StripWidth(left_extra)));
    const int frame2_height = scale_.Rect(frame2).height() + contacts_shift_ + band;

    const int left_column = scale_.X(frame2.left);
    const int left_width = scale_.X(frame2.left + frame2.width) - left_column + left_extra;
    const QRect contacts(left_column, column_bottom - frame2_height, left_width, frame2_height);
    const int list_left = scale_.X(list.left);
    const int list_top = scale_.Y(list.top);
    places[&screen_.lstVendorFacility] =
        QRect(list_left, list_top, scale_.X(list.left + list.width) + left_extra - list_left,
              contacts.top() - list_gap_ - list_top);
    places[&screen_.Frame2] = contacts;
    const int right_column = scale_.X(frame3.left) + left_extra;
    const int frame3_top = scale_.Y(frame3.top);
    places[&screen_.Frame3] =
        QRect(right_column, frame3_top, scale_.X(frame3.left + frame3.width) + contacts_extra_ + extra - right_column,
              column_bottom - frame3_top);
    places[&screen_.Label1] = scale_.Rect(screen_.Label1.Place());
    PlaceLabelsAndBullets(screen_.Frame1, places);

    PlaceFrame2(contacts, band, places);
    PlaceFrame3(places.at(&screen_.Frame3), places);
}

void ScreenLayout::PlaceFrame2(const QRect& frame, int band, Places& places) const {
    // The contact buttons keep to the frame's right edge; the tab strip and the contact fields widen.
    Mapping mapping;
    mapping.shift = contacts_shift_;
    mapping.across_line = {screen_.cmdContactEdit.Place().left - 1,
                           frame.width() - scale_.Rect(screen_.Frame2.Place()).width()};
    mapping.down_lines = {{screen_.fraContact.Place().top - 1, band}};
    PlaceChildren(screen_.Frame2, mapping, places);

    const QRect& contacts = places.at(&screen_.fraContact);
    Mapping fields;
    fields.across_line = {screen_.txtContactName.Place().left,
                          contacts.width() - scale_.Rect(screen_.fraContact.Place()).width()};
    PlaceChildren(screen_.fraContact, fields, places);
}

void ScreenLayout::PlaceFrame3(const QRect& frame, Places& places) const {
    // The fields widen and the buttons keep to the right edge. Extra height goes to the comment box up to its
    // greatest height, the rest above the buttons, which keep to the bottom edge.
    const ui::Geometry& comment = screen_.txtFacilityComment.Place();
    const ui::Geometry& address = screen_.fraAddress.Place();
    const int natural_height = scale_.Rect(screen_.Frame3.Place()).height() + address_shift_;
    const int extra_height = frame.height() - natural_height;
    const int comment_extra = std::min(extra_height, comment_max_height_ - scale_.Rect(comment).height());
    Mapping mapping;
    mapping.across_line = {screen_.txtFacilityName.Place().left,
                           frame.width() - scale_.Rect(screen_.Frame3.Place()).width()};
    mapping.down_lines = {{comment.top + comment.height / 2, comment_extra},
                          {address.top + address.height - 1, address_shift_},
                          {screen_.cmdAdd.Place().top - 1, extra_height - comment_extra}};
    PlaceChildren(screen_.Frame3, mapping, places);

    const QRect& address_frame = places.at(&screen_.fraAddress);
    Mapping fields;
    fields.shift = address_shift_;
    fields.across_line = {screen_.txtAddrName.Place().left, address_frame.width() - scale_.Rect(address).width()};
    PlaceChildren(screen_.fraAddress, fields, places);
}

}  // namespace pelmora::qt

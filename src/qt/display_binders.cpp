#include <pelmora/qt/display_binders.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <algorithm>

#include <pelmora/qt/geometry.h>

namespace pelmora::qt {
namespace {

// The required-field marker: a small filled dot at the left of its square, which overlaps the start of its
// label's box, so the dot stays clear of the label's text.
QPixmap BulletPixmap(const QSize& size, const QColor& color) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const int diameter = std::clamp(size.height() / 2, 2, 6);
    painter.drawEllipse(QRect(1, (size.height() - diameter) / 2, diameter, diameter));
    return pixmap;
}

}  // namespace

QString AccessibleNameOf(const std::string& caption) {
    QString name = QtText(caption);
    name.remove(QLatin1Char('&'));
    name = name.trimmed();
    if (name.endsWith(QLatin1Char(':'))) name.chop(1);
    return name;
}

LabelBinder::LabelBinder(ui::Label& model, QWidget* parent, BinderContext& context)
    : WidgetBinder(model, context), label_(new QLabel(parent)) {
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setGeometry(PixelRect(model.Place()));
    ShowCaption();
}

QWidget& LabelBinder::widget() const { return *label_; }

void LabelBinder::Show(const ui::Change& change) {
    if (change.kind == ui::Change::kCaption) ShowCaption();
}

// Shows the caption, in a smaller font when the design font does not fit the label's width (a host's or
// platform's font can be wider than the one the layout was designed for).
void LabelBinder::ShowCaption() {
    const QString caption = QtText(As<ui::Label>(model()).Caption());
    label_->setText(caption);
    const QFont inherited = label_->parentWidget() != nullptr ? label_->parentWidget()->font() : QApplication::font();
    QFont fitted = inherited;
    while (fitted.pointSizeF() > 6.0 && QFontMetrics(fitted).horizontalAdvance(caption) > label_->width()) {
        fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
    }
    // A caption that fits keeps following the font of its container.
    label_->setFont(fitted == inherited ? QFont() : fitted);
}

FrameBinder::FrameBinder(ui::Frame& model, QWidget* parent, BinderContext& context) : WidgetBinder(model, context) {
    if (model.Caption().empty()) {
        auto* frame = new QFrame(parent);
        frame->setFrameShape(QFrame::StyledPanel);
        frame_ = frame;
    } else {
        frame_ = new QGroupBox(QtText(model.Caption()), parent);
    }
}

QWidget& FrameBinder::widget() const { return *frame_; }

ImageBinder::ImageBinder(ui::Image& model, QWidget* parent, BinderContext& context)
    : WidgetBinder(model, context), image_(new QLabel(parent)) {
    image_->setPixmap(BulletPixmap(PixelRect(model.Place()).size(), image_->palette().color(QPalette::WindowText)));
    image_->setAccessibleName(QStringLiteral("Required"));
}

QWidget& ImageBinder::widget() const { return *image_; }

}  // namespace pelmora::qt

#include <pelmora/qt/display_binders.h>

#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <cmath>

#include <pelmora/qt/decoration_accessibility.h>

namespace pelmora::qt {
namespace {

// The required-field marker: a round dot filling its square, drawn for the device pixel ratio it is shown at and
// in the palette's text colour, so that it is crisp on any screen and follows a dark or high-contrast palette.
class BulletLabel : public QLabel {
public:
    explicit BulletLabel(QWidget* parent) : QLabel(parent) { Draw(); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        Draw();
    }
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange) Draw();
    }
    void paintEvent(QPaintEvent* event) override {
        // Moved to a screen of another pixel ratio: drawn again for it.
        if (pixmap().devicePixelRatio() != devicePixelRatioF()) Draw();
        QLabel::paintEvent(event);
    }

private:
    void Draw() {
        const qreal ratio = devicePixelRatioF();
        const QSize side = size().isEmpty() ? QSize(1, 1) : size();
        QPixmap dot(side * ratio);
        dot.setDevicePixelRatio(ratio);
        dot.fill(Qt::transparent);
        QPainter painter(&dot);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::WindowText));
        painter.drawEllipse(QRectF(QPointF(0, 0), QSizeF(side)).adjusted(0.5, 0.5, -0.5, -0.5));
        painter.end();
        setPixmap(dot);
    }
};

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
    // Centred on the height of the field it names, which the layout gives it.
    label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ShowCaption();
}

QWidget& LabelBinder::widget() const { return *label_; }

void LabelBinder::Show(const ui::Change& change) {
    if (change.kind == ui::Change::kCaption) ShowCaption();
}

QSize LabelBinder::MinimumSize() const {
    const QFontMetrics metrics(label_->font());
    return {metrics.horizontalAdvance(label_->text()), metrics.height()};
}

void LabelBinder::ShowCaption() { label_->setText(QtText(As<ui::Label>(model()).Caption())); }

FrameBinder::FrameBinder(ui::Frame& model, QWidget* parent, BinderContext& context) : WidgetBinder(model, context) {
    if (model.Caption().empty()) {
        auto* frame = new QFrame(parent);
        frame->setFrameShape(QFrame::StyledPanel);
        frame_ = frame;
    } else {
        frame_ = new QGroupBox(QtText(model.Caption()), parent);
    }
    LeaveDecorationsOut(*frame_);
}

QWidget& FrameBinder::widget() const { return *frame_; }

int FrameBinder::CaptionHeight() const {
    // A group box keeps its caption out of its contents rectangle.
    frame_->ensurePolished();
    return qobject_cast<QGroupBox*>(frame_) != nullptr ? frame_->contentsRect().top() : 0;
}

ImageBinder::ImageBinder(ui::Image& model, QWidget* parent, BinderContext& context)
    : WidgetBinder(model, context), image_(new BulletLabel(parent)) {
    // The field beside it says "Required" itself.
    MarkDecoration(*image_);
}

QWidget& ImageBinder::widget() const { return *image_; }

}  // namespace pelmora::qt

#include <pelmora/qt/command_button_binder.h>

#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace pelmora::qt {

CommandButtonBinder::CommandButtonBinder(ui::CommandButton& model, QWidget* parent, BinderContext& context)
    : WidgetBinder(model, context), button_(new QPushButton(QtText(model.Caption()), parent)) {
    button_->setAutoDefault(false);
    QObject::connect(button_, &QPushButton::clicked, this,
                     [this, &model] { this->context().User([&] { model.UserClick(); }); });
}

QWidget& CommandButtonBinder::widget() const { return *button_; }

void CommandButtonBinder::Show(const ui::Change& change) {
    if (change.kind == ui::Change::kCaption) button_->setText(QtText(As<ui::CommandButton>(model()).Caption()));
}

QSize CommandButtonBinder::MinimumSize() const {
    // The style draws the caption inside the button's contents rectangle; what lies around it is the margin.
    QStyleOptionButton option;
    option.initFrom(button_);
    option.rect = QRect(0, 0, 1000, 1000);
    const QRect contents = button_->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button_);
    const int margin = option.rect.width() - contents.width();
    return {button_->fontMetrics().horizontalAdvance(button_->text()) + margin, button_->sizeHint().height()};
}

}  // namespace pelmora::qt

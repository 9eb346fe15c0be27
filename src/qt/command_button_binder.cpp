#include <pelmora/qt/command_button_binder.h>

#include <QPushButton>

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

}  // namespace pelmora::qt

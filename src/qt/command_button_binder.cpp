#include <pelmora/qt/command_button_binder.h>

#include <QKeyEvent>
#include <QPushButton>
#include <QShortcutEvent>
#include <QStyle>
#include <QStyleOptionButton>

#include <pelmora/ui/widgets/form.h>

namespace pelmora::qt {

CommandButtonBinder::CommandButtonBinder(ui::CommandButton& model, QWidget* parent, BinderContext& context)
    : WidgetBinder(model, context), button_(new QPushButton(QtText(model.Caption()), parent)) {
    button_->setAutoDefault(false);
    QObject::connect(button_, &QPushButton::clicked, this,
                     [this, &model] { this->context().User([&] { model.UserClick(); }); });
}

QWidget& CommandButtonBinder::widget() const { return *button_; }

void CommandButtonBinder::Show(const ui::Change& change) {
    if (change.kind == ui::Change::kCaption) button_->setText(QtText(button().Caption()));
}

bool CommandButtonBinder::Input(QObject&, QEvent& event) {
    switch (event.type()) {
    case QEvent::KeyPress: {
        const auto& key = static_cast<const QKeyEvent&>(event);
        const bool press = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Space;
        if (!press || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        if (!key.isAutoRepeat()) context().User([this] { button().UserClick(); });
        return true;
    }
    case QEvent::KeyRelease:
        // Qt presses a button when Space is released; here the press has clicked already.
        return static_cast<const QKeyEvent&>(event).key() == Qt::Key_Space;
    case QEvent::Shortcut: {
        // A mnemonic another label or button of the control shares only moves the focus, as in Qt.
        const bool ambiguous = static_cast<const QShortcutEvent&>(event).isAmbiguous();
        context().User([this, ambiguous] {
            if (button().OwnerForm().UserMoveFocus(button()) && !ambiguous) button().UserClick();
        });
        return true;
    }
    default: return false;
    }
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

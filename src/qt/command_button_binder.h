#pragma once
// The command buttons on the Qt screen: a QPushButton whose click is the model's user click. Enter or Space on
// the focused button presses it; its mnemonic (Alt+letter) moves the focus to it and presses it, as a click does.

#include <pelmora/qt/widget_binder.h>
#include <pelmora/ui/widgets/command_button.h>

class QPushButton;

namespace pelmora::qt {

class CommandButtonBinder : public WidgetBinder {
public:
    CommandButtonBinder(ui::CommandButton& model, QWidget* parent, BinderContext& context);
    QWidget& widget() const override;
    void Show(const ui::Change& change) override;
    // The caption's width within the button's margins, and the button's height.
    QSize MinimumSize() const override;
    bool Input(QObject& watched, QEvent& event) override;

private:
    ui::CommandButton& button() const { return As<ui::CommandButton>(model()); }

    QPushButton* button_;
};

}  // namespace pelmora::qt

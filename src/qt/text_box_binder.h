#pragma once
// The text boxes on the Qt screen: a single-line box is a QLineEdit, the multi-line comment box a QPlainTextEdit.

#include <pelmora/qt/text_input_binder.h>
#include <pelmora/ui/widgets/text_box.h>

class QLineEdit;
class QPlainTextEdit;

namespace pelmora::qt {

class LineEditBinder : public TextInputBinder {
public:
    LineEditBinder(ui::TextBox& model, QWidget* parent, BinderContext& context);
    QWidget& widget() const override;

protected:
    void ShowText() override;
    void ShowLocked() override;
    bool WholeTextSelected() const override;

private:
    QLineEdit* edit_;
};

class MultiLineBinder : public TextInputBinder {
public:
    MultiLineBinder(ui::TextBox& model, QWidget* parent, BinderContext& context);
    QWidget& widget() const override;

protected:
    void ShowText() override;
    void ShowLocked() override;
    bool WholeTextSelected() const override;

private:
    QPlainTextEdit* edit_;
};

}  // namespace pelmora::qt

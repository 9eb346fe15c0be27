#pragma once
// The text boxes on the Qt screen: a single-line box is a QLineEdit, the multi-line comment box a QPlainTextEdit.

#include <functional>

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
    QWidget& TextWidget() const override;
    QObject& MouseSurface() const override;
    void SetShownText(const QString& text) override;
    void SetShownSelection(int anchor, int caret, bool scroll) override;
    int ShownPositionAt(const QPoint& point) const override;
    void ShowLocked() override;

private:
    QLineEdit* edit_;
};

class MultiLineBinder : public TextInputBinder {
public:
    MultiLineBinder(ui::TextBox& model, QWidget* parent, BinderContext& context);
    QWidget& widget() const override;
    // The height in which the box shows `lines` lines of text in its font.
    int HeightForLines(int lines) const;

protected:
    QWidget& TextWidget() const override;
    QObject& MouseSurface() const override;
    void SetShownText(const QString& text) override;
    void SetShownSelection(int anchor, int caret, bool scroll) override;
    int ShownPositionAt(const QPoint& point) const override;
    std::optional<int> ShownPositionMoved(int caret, int key) const override;
    std::pair<int, int> ShownLineAround(int position) const override;
    void ShowLocked() override;

private:
    QPlainTextEdit* edit_;
};

// Shows the selection from `anchor` to `caret` (the caret alone when they are equal) in a line edit.
void SetLineEditSelection(QLineEdit& edit, int anchor, int caret);
// Calls `show_again` whenever the line edit moves its caret or selection by itself (the binder's own changes are
// made with its signals blocked), so it shows only the model's.
void WatchLineEditSelection(QLineEdit& edit, TextInputBinder& binder, const std::function<void()>& show_again);

}  // namespace pelmora::qt

#include <pelmora/qt/text_box_binder.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <limits>

namespace pelmora::qt {
namespace {

// Typing reaches the model through the view's event filter, and pasting by mouse or dropping text is refused.
void RefuseEditsBehindTheModel(QWidget& edit) {
    edit.setContextMenuPolicy(Qt::NoContextMenu);
    edit.setAcceptDrops(false);
}

// A multi-line box keeps its line breaks as CR LF; Qt's text documents break lines at LF.
QString DisplayedMultiLine(const std::string& text) {
    QString shown = QtText(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

}  // namespace

LineEditBinder::LineEditBinder(ui::TextBox& model, QWidget* parent, BinderContext& context)
    : TextInputBinder(model, context), edit_(new QLineEdit(parent)) {
    // A line edit cuts its text at 32767 characters unless told otherwise; the control's text is never cut
    // (typing limits are the model's).
    edit_->setMaxLength(std::numeric_limits<int>::max());
    RefuseEditsBehindTheModel(*edit_);
    // Any edit that still gets past the event filter (a platform's own editing gesture) is undone at once: the
    // field shows only what the model holds.
    QObject::connect(edit_, &QLineEdit::textEdited, this, [this] { ShowText(); });
    ShowInitialState();
}

QWidget& LineEditBinder::widget() const { return *edit_; }

void LineEditBinder::ShowText() {
    const QSignalBlocker blocker(edit_);
    const QString text = QtText(input().Text());
    if (edit_->text() == text) return;
    edit_->setText(text);
    // A value the control shows in a field the user is not in reads from its start, as a long e-mail address
    // should; while the user types, the cursor stays where the typing is.
    if (!edit_->hasFocus()) edit_->setCursorPosition(0);
}

void LineEditBinder::ShowLocked() { edit_->setReadOnly(input().Locked()); }

bool LineEditBinder::WholeTextSelected() const { return edit_->selectedText() == edit_->text(); }

MultiLineBinder::MultiLineBinder(ui::TextBox& model, QWidget* parent, BinderContext& context)
    : TextInputBinder(model, context), edit_(new QPlainTextEdit(parent)) {
    edit_->setVerticalScrollBarPolicy(model.VerticalScrollBar() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    edit_->setTabChangesFocus(true);
    RefuseEditsBehindTheModel(*edit_);
    context.WatchInput(*edit_->viewport(), model);  // where its mouse events go
    QObject::connect(edit_, &QPlainTextEdit::textChanged, this, [this] { ShowText(); });
    ShowInitialState();
}

QWidget& MultiLineBinder::widget() const { return *edit_; }

void MultiLineBinder::ShowText() {
    const QSignalBlocker blocker(edit_);
    const QString text = DisplayedMultiLine(input().Text());
    if (edit_->toPlainText() == text) return;
    edit_->setPlainText(text);
    edit_->moveCursor(QTextCursor::End);
}

void MultiLineBinder::ShowLocked() { edit_->setReadOnly(input().Locked()); }

bool MultiLineBinder::WholeTextSelected() const {
    const QTextCursor cursor = edit_->textCursor();
    return cursor.selectionStart() == 0 && cursor.selectionEnd() == edit_->document()->characterCount() - 1;
}

}  // namespace pelmora::qt

#include <pelmora/qt/text_box_binder.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>
#include <functional>
#include <limits>

namespace pelmora::qt {
namespace {

// Qt wraps a word longer than a line by trying every shorter break, which grows with the square of the word's
// length: a megabyte without a blank would take minutes. Such text wraps anywhere instead.
constexpr int kLongestWrappedWord = 1000;

bool HasLongWord(const QString& text) {
    int run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongestWrappedWord) return true;
    }
    return false;
}

// Dropping text would edit behind the model's back.
void RefuseDrops(QWidget& edit) { edit.setAcceptDrops(false); }

}  // namespace

void WatchLineEditSelection(QLineEdit& edit, TextInputBinder& binder, const std::function<void()>& show_again) {
    QObject::connect(&edit, &QLineEdit::selectionChanged, &binder, show_again);
    QObject::connect(&edit, &QLineEdit::cursorPositionChanged, &binder, show_again);
}

void SetLineEditSelection(QLineEdit& edit, int anchor, int caret) {
    const QSignalBlocker blocker(&edit);
    if (anchor == caret) {
        if (edit.cursorPosition() != caret || edit.hasSelectedText()) edit.setCursorPosition(caret);
        return;
    }
    edit.setSelection(anchor, caret - anchor);
}

LineEditBinder::LineEditBinder(ui::TextBox& model, QWidget* parent, BinderContext& context)
    : TextInputBinder(model, context), edit_(new QLineEdit(parent)) {
    // A line edit cuts its text at 32767 characters unless told otherwise; the control's text is never cut
    // (typing limits are the model's).
    edit_->setMaxLength(std::numeric_limits<int>::max());
    RefuseDrops(*edit_);
    // Any edit that still gets past the view (a platform's own editing gesture) is undone at once: the field shows
    // only what the model holds.
    QObject::connect(edit_, &QLineEdit::textEdited, this, [this] { ShowTextAgain(); });
    WatchLineEditSelection(*edit_, *this, [this] { ShowCaretAgain(); });
    ShowInitialState();
}

QWidget& LineEditBinder::widget() const { return *edit_; }
QWidget& LineEditBinder::TextWidget() const { return *edit_; }
QObject& LineEditBinder::MouseSurface() const { return *edit_; }

void LineEditBinder::SetShownText(const QString& text) {
    const QSignalBlocker blocker(edit_);
    if (edit_->text() != text) edit_->setText(text);
}

void LineEditBinder::SetShownSelection(int anchor, int caret, bool) { SetLineEditSelection(*edit_, anchor, caret); }

int LineEditBinder::ShownPositionAt(const QPoint& point) const { return edit_->cursorPositionAt(point); }

void LineEditBinder::ShowLocked() { edit_->setReadOnly(input().Locked()); }

MultiLineBinder::MultiLineBinder(ui::TextBox& model, QWidget* parent, BinderContext& context)
    : TextInputBinder(model, context), edit_(new QPlainTextEdit(parent)) {
    edit_->setVerticalScrollBarPolicy(model.VerticalScrollBar() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    edit_->setTabChangesFocus(true);
    edit_->setUndoRedoEnabled(false);  // the model keeps the history
    RefuseDrops(*edit_);
    context.WatchInput(*edit_->viewport(), model);  // where its mouse events go
    QObject::connect(edit_, &QPlainTextEdit::textChanged, this, [this] { ShowTextAgain(); });
    ShowInitialState();
}

QWidget& MultiLineBinder::widget() const { return *edit_; }

int MultiLineBinder::HeightForLines(int lines) const {
    const QMargins margins = edit_->contentsMargins();
    const auto document_margin = static_cast<int>(std::ceil(edit_->document()->documentMargin()));
    return lines * edit_->fontMetrics().lineSpacing() + 2 * document_margin + margins.top() + margins.bottom();
}
QWidget& MultiLineBinder::TextWidget() const { return *edit_; }
QObject& MultiLineBinder::MouseSurface() const { return *edit_->viewport(); }

void MultiLineBinder::SetShownText(const QString& text) {
    const QSignalBlocker blocker(edit_);
    edit_->setWordWrapMode(HasLongWord(text) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    edit_->setPlainText(text);
}

void MultiLineBinder::SetShownSelection(int anchor, int caret, bool scroll) {
    const QSignalBlocker blocker(edit_);
    QTextCursor cursor(edit_->document());
    cursor.setPosition(anchor);
    cursor.setPosition(caret, QTextCursor::KeepAnchor);
    const QTextCursor shown = edit_->textCursor();
    const bool same = shown.anchor() == cursor.anchor() && shown.position() == cursor.position();
    if (scroll) {
        if (!same) edit_->setTextCursor(cursor);
        edit_->ensureCursorVisible();
        return;
    }
    if (same) return;
    // The caret moves where the view stays: a press that follows lands where the user saw the text.
    const int vertical = edit_->verticalScrollBar()->value();
    const int horizontal = edit_->horizontalScrollBar()->value();
    edit_->setTextCursor(cursor);
    edit_->verticalScrollBar()->setValue(vertical);
    edit_->horizontalScrollBar()->setValue(horizontal);
}

int MultiLineBinder::ShownPositionAt(const QPoint& point) const { return edit_->cursorForPosition(point).position(); }

std::optional<int> MultiLineBinder::ShownPositionMoved(int caret, int key) const {
    QTextCursor cursor(edit_->document());
    cursor.setPosition(caret);
    const int line_height = std::max(1, edit_->fontMetrics().lineSpacing());
    const int page = std::max(1, edit_->viewport()->height() / line_height);
    switch (key) {
    case Qt::Key_Up: cursor.movePosition(QTextCursor::Up); break;
    case Qt::Key_Down: cursor.movePosition(QTextCursor::Down); break;
    case Qt::Key_PageUp: cursor.movePosition(QTextCursor::Up, QTextCursor::MoveAnchor, page); break;
    case Qt::Key_PageDown: cursor.movePosition(QTextCursor::Down, QTextCursor::MoveAnchor, page); break;
    default: return std::nullopt;
    }
    return cursor.position();
}

std::pair<int, int> MultiLineBinder::ShownLineAround(int position) const {
    const QTextBlock block = edit_->document()->findBlock(position);
    return {block.position(), block.position() + block.length() - 1};
}

void MultiLineBinder::ShowLocked() { edit_->setReadOnly(input().Locked()); }

}  // namespace pelmora::qt

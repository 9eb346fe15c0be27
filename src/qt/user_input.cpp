#include <pelmora/qt/user_input.h>

#include <QKeyEvent>
#include <QKeySequence>

#include <pelmora/ui/widgets/text_input.h>

namespace pelmora::qt {
namespace {

bool IsNavigationKey(int key) {
    switch (key) {
        case Qt::Key_Tab: case Qt::Key_Backtab:
        case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
        case Qt::Key_Home: case Qt::Key_End: case Qt::Key_PageUp: case Qt::Key_PageDown:
        case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_Meta:
            return true;
        default:
            return false;
    }
}

}  // namespace

KeyRoute RouteKeyPress(ui::TextInput& field, const QKeyEvent& event, bool whole_text_selected) {
    if (event.matches(QKeySequence::SelectAll) || event.matches(QKeySequence::Copy)) return KeyRoute::kPassOn;
    if (event.matches(QKeySequence::Paste)) return KeyRoute::kPaste;
    const int key = event.key();
    if (IsNavigationKey(key)) return KeyRoute::kPassOn;
    switch (key) {
        case Qt::Key_Backspace: field.UserPressKey(ui::kBackspaceKey); return KeyRoute::kConsumed;
        case Qt::Key_Return: case Qt::Key_Enter: field.UserPressKey(ui::kEnterKey); return KeyRoute::kConsumed;
        case Qt::Key_Escape: field.UserPressKey(ui::kEscapeKey); return KeyRoute::kConsumed;
        case Qt::Key_Delete:
            if (whole_text_selected) field.UserErase();
            return KeyRoute::kConsumed;
        default:
            break;
    }
    // Shortcuts other than the ones above (cut, undo, ...) would edit the Qt widget behind the model's back.
    if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return KeyRoute::kConsumed;
    const QString text = event.text();
    for (const char32_t code : text.toUcs4()) {
        // Control characters come from keys handled above or from none the field should see.
        if (code >= 32 && code != 127) field.UserPressKey(static_cast<int>(code));
    }
    return KeyRoute::kConsumed;
}

void TypeText(ui::TextInput& field, const QString& text) {
    QString typed = text;
    typed.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const char32_t code : typed.toUcs4()) {
        if (code == '\n' || code == '\r') {
            field.UserPressKey(ui::kEnterKey);
        } else if (code >= 32 && code != 127) {
            field.UserPressKey(static_cast<int>(code));
        }
    }
}

}  // namespace pelmora::qt

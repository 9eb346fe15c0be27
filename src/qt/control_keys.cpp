/*
 * Turns key presses made anywhere in the control into the model actions a mouse would give. Key
 * tries a mnemonic first, then Escape for an open edit's Cancel, then the Ctrl keys that step
 * through TabStrip1's tabs. Every action goes through ClickOn: inside the user_ wrapper, the
 * form's focus moves first and the action runs only if that move succeeds. TakesShortcut uses the
 * same letter lookup as Mnemonic, so the control can claim a mnemonic before Qt's shortcuts see
 * it.
 */
#include <pelmora/qt/control_keys.h>

#include <QKeyEvent>

namespace pelmora::qt {
namespace {

// Returns true when container is the widget itself or any of its ancestors.
bool Inside(const ui::Widget& widget, const ui::Widget& container) {
    for (const ui::Widget* at = &widget; at != nullptr; at = at->Parent()) {
        if (at == &container) return true;
    }
    return false;
}

// The letter of an Alt+letter key, lower case; a null QChar for any other key.
QChar MnemonicLetter(const QKeyEvent& event) {
    const int key = event.key();
    // Only Alt counts, with or without the keypad flag; Alt+Shift or Ctrl+Alt give no letter.
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) return {};
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        // Qt's key codes for A–Z and 0–9 match their upper-case character codes, so the key
        // converts straight to a QChar before being lowered.
        return QChar(static_cast<char16_t>(key)).toLower();
    }
    return {};
}

}  // namespace

bool ControlKeys::TakesShortcut(const QKeyEvent& event) const {
    const QChar letter = MnemonicLetter(event);
    // Looked up from the form's focused widget, so it picks the same owner that Key would act on.
    return !letter.isNull() && mnemonics_.Find(letter, screen_.form.Focused()) != nullptr;
}

bool ControlKeys::Mnemonic(const ui::Widget& focused, const QKeyEvent& event) {
    const QChar letter = MnemonicLetter(event);
    if (letter.isNull()) return false;
    const ui::Widget* owner = mnemonics_.Find(letter, &focused);
    if (owner == nullptr) return false;
    // A button owner is focused and clicked. Any other owner is read as a label and its buddy gets
    // the focus. A label with no buddy still consumes the key.
    if (owner->Kind() == ui::WidgetKind::kCommandButton) {
        auto& button = const_cast<ui::CommandButton&>(static_cast<const ui::CommandButton&>(*owner));
        ClickOn(button, [&button] { button.UserClick(); });
    } else if (ui::Widget* field = static_cast<const ui::Label&>(*owner).Buddy()) {
        user_([&] { screen_.form.UserMoveFocus(*field); });
    }
    return true;
}

bool ControlKeys::Key(const ui::Widget& focused, const QKeyEvent& event) {
    if (Mnemonic(focused, event)) return true;
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        ui::CommandButton* cancel = OpenCancel(focused);
        // With no Cancel open, Escape is left for the widget.
        if (cancel == nullptr) return false;
        ClickOn(*cancel, [cancel] { cancel->UserClick(); });
        return true;
    }
    int step = 0;
    if (modifiers == Qt::ControlModifier && (key == Qt::Key_Tab || key == Qt::Key_PageDown)) step = 1;
    if (modifiers == Qt::ControlModifier && key == Qt::Key_PageUp) step = -1;
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
        step = -1;
    }
    if (step == 0) return false;
    ui::TabStrip& strip = screen_.TabStrip1;
    const int count = static_cast<int>(strip.Tabs().size());
    // Tabs are numbered from 1, and adding count keeps the left side non-negative. For example,
    // with 3 tabs, selected 3 and step 1: (3-1+1+3)%3+1 = 1. With selected 1 and step -1:
    // (1-1-1+3)%3+1 = 3.
    const int target = (strip.SelectedIndex() - 1 + step + count) % count + 1;
    ClickOn(strip, [&strip, target] { strip.UserClickTab(target); });
    return true;
}

ui::CommandButton* ControlKeys::OpenCancel(const ui::Widget& focused) const {
    // A facility edit is open while Edit reads "Cancel"; a contact edit while the contact Cancel is enabled.
    ui::CommandButton* facility =
        screen_.cmdEdit.Caption() == "Cancel" && screen_.cmdEdit.IsUsable() ? &screen_.cmdEdit : nullptr;
    ui::CommandButton* contact = screen_.cmdContactCancel.IsUsable() ? &screen_.cmdContactCancel : nullptr;
    if (facility != nullptr && Inside(focused, screen_.Frame3)) return facility;
    if (contact != nullptr && Inside(focused, screen_.Frame2)) return contact;
    // When the focus is in neither group, the one edit that is open is chosen, or null when none
    // is.
    if (facility == nullptr || contact == nullptr) return facility != nullptr ? facility : contact;
    return nullptr;  // both open and the focus in neither group: no telling which is meant
}

void ControlKeys::ClickOn(ui::Widget& widget, const std::function<void()>& action) {
    user_([&] {
        // If the form refuses the focus move, the action does not run.
        if (screen_.form.UserMoveFocus(widget)) action();
    });
}

}  // namespace pelmora::qt

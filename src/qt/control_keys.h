#pragma once
// ControlKeys: the keys that act on the control as a whole, whichever of its widgets has the focus, as a keyboard
// user expects of a Qt form. Each does exactly what the mouse does for the same action, focus move included:
//
//   Escape                         while a facility or contact edit is open, presses that group's Cancel (the one
//                                  of the group the focus is in, or the only one open)
//   Ctrl+Tab, Ctrl+Page Down       clicks the next contact tab (after the last, the first)
//   Ctrl+Shift+Tab, Ctrl+Page Up   clicks the previous contact tab (before the first, the last)
//   Alt+letter                     a label's mnemonic moves the focus to its field, a button's clicks it; of a
//                                  letter several groups use, the one of the group the focus is in (mnemonics.h)

#include <functional>

#include <pelmora/qt/mnemonics.h>
#include <pelmora/ui/screen.h>

class QKeyEvent;

namespace pelmora::qt {

class ControlKeys {
public:
    // `user` runs a user operation on the model as the view runs every user action.
    ControlKeys(ui::Screen& screen, const Mnemonics& mnemonics, std::function<void(const std::function<void()>&)> user)
        : screen_(screen), mnemonics_(mnemonics), user_(std::move(user)) {}

    // Handles `event`, a key pressed while `focused` has the focus; false when it is not one of these keys (or
    // there is nothing for it to do), so the widget gets it.
    bool Key(const ui::Widget& focused, const QKeyEvent& event);
    // Whether `event` is the mnemonic of a label or button of the control: the control takes it before Qt's
    // shortcuts do, which know nothing of the groups.
    bool TakesShortcut(const QKeyEvent& event) const;

private:
    ui::CommandButton* OpenCancel(const ui::Widget& focused) const;
    bool Mnemonic(const ui::Widget& focused, const QKeyEvent& event);
    // Moves the focus to `widget` and runs `action` there, as a click on it does.
    void ClickOn(ui::Widget& widget, const std::function<void()>& action);

    ui::Screen& screen_;
    const Mnemonics& mnemonics_;
    std::function<void(const std::function<void()>&)> user_;
};

}  // namespace pelmora::qt

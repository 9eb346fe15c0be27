#pragma once
// QtMessageBoxes: the control's message boxes as real modal QMessageBoxes over the widget that shows the control.

#include <QPointer>
#include <QWidget>

#include <pelmora/ui/widgets/message_boxes.h>

namespace pelmora::qt {

class QtMessageBoxes : public ui::MessageBoxes {
public:
    // The boxes are modal to `parent`'s window; it may go away first.
    explicit QtMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}

    // Style 64 shows the information icon and OK (returns 1); style 48 the warning icon and OK (returns 1); style 36
    // the question icon with Yes and No, Yes the default (returns 6 or 7; closing the box answers No), and style 292
    // the same with No the default. Any other style is shown as 64.
    // An empty title is the application's display name.
    int Show(std::string_view text, int style, std::string_view title) override;

private:
    QPointer<QWidget> parent_;
};

// OpenBoxWatch: passes every box on to the control's real message boxes and knows while one is open. A modal box
// runs an event loop of its own, in which the host's timers and queued calls still run, in the middle of an event
// handler.
class OpenBoxWatch : public ui::MessageBoxes {
public:
    explicit OpenBoxWatch(ui::MessageBoxes& boxes) : boxes_(boxes) {}
    bool IsOpen() const { return open_ > 0; }
    int Show(std::string_view text, int style, std::string_view title) override;

private:
    ui::MessageBoxes& boxes_;
    int open_ = 0;
};

}  // namespace pelmora::qt

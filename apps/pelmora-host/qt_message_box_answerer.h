#pragma once
// QtMessageBoxAnswerer: answers the real message boxes the Qt front end shows, as the script's user.
//
// It watches the application for a QMessageBox being shown; once the box runs its modal loop it prints the box in
// the transcript as the headless host does (`msgbox STYLE "TITLE" "TEXT"`, the style read back from the box's
// icon and buttons) and clicks the button of the answer: the script's queued answer for a question, the box's
// default button otherwise.

#include <QObject>

#include "queued_message_boxes.h"
#include "transcript.h"

class QMessageBox;

namespace pelmora::host {

class QtMessageBoxAnswerer : public QObject {
public:
    // Installs itself on the application; `answers` and `transcript` must outlive it.
    QtMessageBoxAnswerer(QueuedMessageBoxes& answers, Transcript& transcript);
    ~QtMessageBoxAnswerer() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Answer(QMessageBox& box);

    QueuedMessageBoxes& answers_;
    Transcript& transcript_;
};

// The style number of a box: its buttons plus its icon.
int MessageBoxStyle(const QMessageBox& box);

}  // namespace pelmora::host

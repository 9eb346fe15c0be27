#include "qt_message_box_answerer.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <pelmora/ui/widgets/message_boxes.h>

namespace pelmora::host {
namespace {

int IconCode(QMessageBox::Icon icon) {
    switch (icon) {
    case QMessageBox::Critical: return 16;
    case QMessageBox::Question: return 32;
    case QMessageBox::Warning: return 48;
    case QMessageBox::Information: return 64;
    case QMessageBox::NoIcon: break;
    }
    return 0;
}

int ButtonsCode(QMessageBox::StandardButtons buttons) {
    using B = QMessageBox;
    if (buttons == (B::Ok | B::Cancel)) return 1;
    if (buttons == (B::Abort | B::Retry | B::Ignore)) return 2;
    if (buttons == (B::Yes | B::No | B::Cancel)) return 3;
    if (buttons == (B::Yes | B::No)) return 4;
    if (buttons == (B::Retry | B::Cancel)) return 5;
    return 0;  // OK only
}

}  // namespace

int MessageBoxStyle(const QMessageBox& box) {
    // No the default of Yes and No: the second button.
    const bool second_default = box.defaultButton() != nullptr && box.defaultButton() == box.button(QMessageBox::No);
    return ButtonsCode(box.standardButtons()) + IconCode(box.icon()) +
           (second_default ? ui::MessageBoxes::kSecondButtonDefault : 0);
}

QtMessageBoxAnswerer::QtMessageBoxAnswerer(QueuedMessageBoxes& answers, Transcript& transcript)
    : answers_(answers), transcript_(transcript) {
    qApp->installEventFilter(this);
}

QtMessageBoxAnswerer::~QtMessageBoxAnswerer() { qApp->removeEventFilter(this); }

bool QtMessageBoxAnswerer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            // Answer from inside the box's own modal loop, once showing it has finished.
            QPointer<QMessageBox> shown(box);
            QMetaObject::invokeMethod(
                this,
                [this, shown] {
                    if (shown && shown->isVisible()) Answer(*shown);
                },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

void QtMessageBoxAnswerer::Answer(QMessageBox& box) {
    const int style = MessageBoxStyle(box);
    const std::optional<bool> answer = answers_.AnswerFor(style);
    // A box the control gave no title carries the toolkit's default one, the application's display name.
    const QString title = box.windowTitle() == QApplication::applicationDisplayName() ? QString() : box.windowTitle();
    transcript_.Line(MessageBoxLine(box.text().toStdString(), style, title.toStdString(), answer));
    QAbstractButton* button = nullptr;
    if (answer)
        button = box.button(*answer ? QMessageBox::Yes : QMessageBox::No);
    else
        button = box.defaultButton() ? box.defaultButton() : box.button(QMessageBox::Ok);
    if (!button) {
        // An exception cannot cross Qt's event loop: say so on standard error and close the box.
        qCritical("pelmora-host: the message box has no button for the answer");
        box.reject();
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace pelmora::host

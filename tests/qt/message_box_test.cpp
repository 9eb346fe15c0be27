// The real message boxes: a modal QMessageBox with the style's icon and buttons, answered here by clicking a
// button from a timer while the box runs its modal loop.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <pelmora/qt/qt_message_boxes.h>

namespace pelmora::testing {
namespace {

// What the timer copies off the box before it answers it; the defaults (no icon, AutoText) stay
// when no box was ever answered, so the checks that follow fail rather than pass by chance.
struct SeenBox {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
};

// Waits for the modal box, notes what it shows and presses `button` on it (or closes it with Escape when
// `button` is NoButton).
void AnswerTheBox(QMessageBox::StandardButton button, SeenBox& seen) {
    // Parented to qApp so the timer outlives this function, and started before Show is called:
    // Show blocks in the box's modal loop, where only events such as this timer's still run.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, button, &seen] {
        // Every 10 ms tick before the box is the active modal widget and visible returns at once,
        // so the answer waits for the box however long it takes to open.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        // Stopped on the first tick that finds the box, so each box is answered once; deleteLater
        // waits for the event loop, so `poll` stays valid while this lambda finishes.
        poll->deleteLater();
        poll->stop();
        // `seen` is held by reference: the caller's SeenBox must live until Show returns, which it
        // does since Show only returns after this click.
        seen = {box->icon(), box->standardButtons(), box->windowTitle(), box->text(), box->textFormat()};
        if (button == QMessageBox::NoButton) {
            // Closing without a button, as Escape does; the case table expects a Yes/No question
            // closed this way to return kNo.
            box->reject();
        } else {
            // box->button returns null for a button the box lacks, so each case's `press` must be
            // one of its expected buttons.
            box->button(button)->click();
        }
    });
    poll->start(10);
}

TEST(QtMessageBoxesTest, ShowsTheStylesIconAndButtonsAndReturnsTheAnswerCode) {
    struct Case {
        const char* why;
        int style;
        QMessageBox::StandardButton press;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        int answer;
    };
    // clang-format off
    const Case cases[] = {
        {"information, OK", ui::MessageBoxes::kInformation, QMessageBox::Ok, QMessageBox::Information,
         QMessageBox::Ok, ui::MessageBoxes::kOk},
        {"question, Yes", ui::MessageBoxes::kYesNoQuestion, QMessageBox::Yes, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No, ui::MessageBoxes::kYes},
        {"question, No", ui::MessageBoxes::kYesNoQuestion, QMessageBox::No, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No, ui::MessageBoxes::kNo},
        {"question closed without an answer", ui::MessageBoxes::kYesNoQuestion, QMessageBox::NoButton,
         QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, ui::MessageBoxes::kNo},
    };
    // clang-format on
    qt::QtMessageBoxes boxes;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.why);
        SeenBox seen;
        AnswerTheBox(test.press, seen);
        // Blocks until the armed timer answers; the timer is armed anew each iteration because the
        // last one was deleted after its answer.
        EXPECT_EQ(boxes.Show("Are you sure ?", test.style, "Pelmora"), test.answer);
        EXPECT_EQ(seen.icon, test.icon);
        EXPECT_EQ(seen.buttons, test.buttons);
        EXPECT_EQ(seen.title, "Pelmora");
        EXPECT_EQ(seen.text, "Are you sure ?");
        EXPECT_EQ(seen.format, Qt::PlainText) << "a caption from the host is never read as markup";
    }
}

// An empty title passed to Show is expected to come out as the application's display name, set
// just below.
TEST(QtMessageBoxesTest, AnEmptyTitleIsTheApplicationsName) {
    QApplication::setApplicationDisplayName(QStringLiteral("Vendor host"));
    qt::QtMessageBoxes boxes;
    SeenBox seen;
    AnswerTheBox(QMessageBox::Ok, seen);
    EXPECT_EQ(boxes.Show("Facility Name is required.", ui::MessageBoxes::kInformation, ""), ui::MessageBoxes::kOk);
    EXPECT_EQ(seen.title, "Vendor host");
    EXPECT_EQ(seen.text, "Facility Name is required.");
}

}  // namespace
}  // namespace pelmora::testing

#include "gui_host.h"

#include <QApplication>
#include <QTest>
#include <clocale>
#include <iostream>
#include <locale>
#include <string>

#include <pelmora/control/pelmora.h>
#include <pelmora/qt/pelmora_widget.h>
#include "qt_host_calls.h"
#include "qt_message_box_answerer.h"
#include "qt_screen_driver.h"
#include "queued_message_boxes.h"
#include "script_player.h"
#include "transcript.h"

namespace pelmora::host {
namespace {

// Qt's notes that say nothing about the script: what the offscreen platform cannot do (size hints, raising a
// window, grabbing the keyboard for a drop-down list), a key a refusing widget left unaccepted (the control
// decides what a key does), a missing runtime folder. Anything else goes to standard
// error, where the script tests look for it.
bool IsNoise(const QString& message) {
    static const char* const kNoise[] = {
        "This plugin does not support propagateSizeHints()",
        "Keyboard event not accepted by receiving widget",
        "This plugin does not support raise()",
        "This plugin does not support grabbing the keyboard",
        "QStandardPaths: ",
    };
    for (const char* noise : kNoise)
        if (message.startsWith(QLatin1String(noise))) return true;
    return false;
}

void WriteQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg && IsNoise(message)) return;
    std::cerr << qPrintable(qFormatLogMessage(type, context, message)) << std::endl;
    if (type == QtFatalMsg) std::abort();
}

}  // namespace

int PlayOnQtScreen(std::istream& script, int& argc, char** argv) {
    qInstallMessageHandler(WriteQtMessage);
    // Without a display the script plays offscreen rather than failing to start.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The application sets the user's locale; the transcript is written under the C locale, as headless.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());

    qt::PelmoraWidget widget;
    // The screen starts with no focus: the window keeps it itself, or activating the window would give it to the
    // first field.
    widget.setFocus();
    widget.show();
    widget.activateWindow();
    if (!QTest::qWaitForWindowActive(&widget)) {
        std::cerr << "pelmora-host: the control's window did not become active\n";
        return 3;
    }

    Transcript transcript(std::cout);
    // The real boxes are the widget's own; this one only keeps the script's queued answers.
    QueuedMessageBoxes answers(transcript);
    QtMessageBoxAnswerer answerer(answers, transcript);
    // Host calls go through the widget's Qt interface, as a Qt host makes them.
    QtHostCalls host_calls(widget);
    QtScreenDriver driver(widget);
    ScriptPlayer player(widget.control(), host_calls, driver, answers, transcript);
    // The player prints the errors that end the control's event handlers; an error that escapes a user operation
    // the front end started reaches the host only as this signal, and is printed the same way.
    QObject::connect(&widget, &qt::PelmoraWidget::eventError, [&transcript](int number, const QString&) {
        transcript.Line("event error " + std::to_string(number));
    });
    return player.Play(script) ? 0 : 1;
}

}  // namespace pelmora::host

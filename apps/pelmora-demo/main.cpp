// pelmora-demo: the facility-maintenance application: the control on a vendor's facilities, kept in a database.
// The command line is described in command_line.h.
//
// Exit status: 0 on success, 1 when the database or a folder cannot be read or written, 2 on a usage error or
// when there is no display to show the window on. Every failure is said on standard error and, when the program
// could be showing a window (started from a desktop menu, it has no terminal), in a message box as well.
#include <QApplication>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPixmap>
#include <QSettings>
#include <algorithm>
#include <csignal>
#include <cstdio>

#include "command_line.h"
#include "data_folder.h"
#include "data_transfer.h"
#include "database.h"
#include "demo_window.h"

namespace {

using namespace pelmora::demo;

bool OffScreen() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

int Report(const QString& message, int status = 1) {
    std::fprintf(stderr, "pelmora-demo: %s\n", qPrintable(message));
    if (!OffScreen()) QMessageBox::critical(nullptr, QStringLiteral("Pelmora"), message);
    return status;
}

QtMessageHandler qt_message_handler = nullptr;

// Drawing off screen, Qt warns of things that matter only on a real screen; the rest goes to Qt's own handler.
void DropOffscreenNoise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && (message.startsWith(QLatin1String("This plugin does not support propagateSizeHints")) ||
                                 message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))) {
        return;
    }
    qt_message_handler(type, context, message);
}

DemoData SampleData() {
    QList<Country> countries = ReadIsoCountries();
    if (countries.isEmpty()) countries = FallbackCountries();
    return BuiltInData(countries);
}

// Opens and prepares the database. When the server wants a password and someone is at the screen, asks for it
// (never from the command line, where every user of the machine would see it) and tries again.
Result<OpenedDatabase> OpenDatabase(DatabaseLocation& location) {
    for (int attempt = 0;; ++attempt) {
        auto opened = OpenApplicationDatabase(location, QStringLiteral("pelmora"), SampleData);
        if (opened || opened.kind() != Failure::Kind::kPassword || OffScreen() || attempt == 3) return opened;
        bool ok = false;
        const QString password = QInputDialog::getText(
            nullptr, QStringLiteral("Pelmora"),
            QObject::tr("%1 wants a password for %2%3:")
                .arg(location.Display(), location.user.isEmpty() ? QObject::tr("you") : location.user,
                     attempt == 0 ? QString() : QObject::tr(" (the last one was refused)")),
            QLineEdit::Password, QString(), &ok);
        if (!ok) return opened;
        location.password = password;
    }
}

int ImportFolder(Database& database, const QString& folder) {
    const auto data = ReadDataFolder(folder);
    if (!data) return Report(QStringLiteral("nothing imported: %1").arg(data.error()));
    const auto imported = ImportData(database, *data);
    if (!imported) {
        return Report(
            QStringLiteral("nothing imported into %1: %2").arg(database.location().Display(), imported.error()));
    }
    std::printf("%s: imported %lld facilities of %lld vendors\n", qPrintable(database.location().Display()),
                static_cast<long long>(imported->facilities), static_cast<long long>(imported->vendors));
    return 0;
}

int ExportFolder(Database& database, const QString& folder) {
    const auto data = ExportData(database);
    if (!data)
        return Report(QStringLiteral("nothing exported from %1: %2").arg(database.location().Display(), data.error()));
    if (auto saved = SaveDataFolder(*data, folder); !saved) return Report(saved.error());
    if (std::printf("%s\n", qPrintable(QFileInfo(folder).absoluteFilePath())) < 0 || std::fflush(stdout) != 0) return 1;
    return 0;
}

int ShowWindow(const DatabaseLocation& location, const QString& screenshot) {
    DemoWindow window(location);
    // The window remembers its size and place, the developer view, the list's columns and the vendor in
    // ~/.config/pelmora-demo/pelmora-demo.conf. A screenshot draws it as on a first start, at its own size.
    QSettings settings(QStringLiteral("pelmora-demo"), QStringLiteral("pelmora-demo"));
    if (screenshot.isEmpty()) {
        window.UseSettings(settings);
    } else {
        // Off screen nobody could answer a message: it goes to standard error instead.
        window.SetAsker([](QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons) {
            std::fprintf(stderr, "pelmora-demo: %s\n", qPrintable(text));
            return QMessageBox::Cancel;
        });
    }
    if (!window.Start()) return 1;
    if (!screenshot.isEmpty()) {
        window.resize(window.sizeHint());
        window.SelectFacility(1);
        window.show();
        QApplication::processEvents();
        if (!window.grab().save(screenshot, "PNG")) {
            return Report(QStringLiteral("%1: cannot write the screenshot").arg(screenshot));
        }
        return 0;
    }
    // Off screen nobody would ever see the window, and the program would never end.
    if (OffScreen())
        return Report(QStringLiteral("no display to show the window on; --screenshot FILE draws it into a file"), 2);
    window.show();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && RunsWithoutWindow(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qt_message_handler = qInstallMessageHandler(DropOffscreenNoise);
    }
#ifdef SIGXFSZ
    // A file size limit makes a write fail, which the export reports, instead of ending the program half-way.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pelmora-demo"));

    auto command = ParseCommandLine(QApplication::arguments());
    if (!command) return Report(command.error(), 2);
    auto opened = OpenDatabase(command->location);
    if (!opened) return Report(opened.error());
    switch (command->task) {
    case CommandLine::Task::kImport: return ImportFolder(*opened->database, command->path);
    case CommandLine::Task::kExport: return ExportFolder(*opened->database, command->path);
    case CommandLine::Task::kScreenshot:
    case CommandLine::Task::kWindow: break;
    }
    opened->database.reset();  // the window opens a connection of its own, on its database thread
    return ShowWindow(command->location, command->task == CommandLine::Task::kScreenshot ? command->path : QString());
}

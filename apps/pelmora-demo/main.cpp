// pelmora-demo: a Qt host form embedding the control, on built-in sample data or on tables from a folder.
//
//   pelmora-demo                    shows the form
//   pelmora-demo --data DIR         loads the seven tables from DIR (see demo_data.h for the files and separators)
//   pelmora-demo --export-data DIR  writes the built-in tables to DIR in that form and exits
//   pelmora-demo --screenshot FILE  renders the form off screen with the first facility selected, saves it as PNG
//                                   and exits
//
// Exit status: 0 on success, 1 when the data cannot be read or a file cannot be written, 2 on a usage error or
// when there is no display to show the form on.
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QPixmap>
#include <cstdio>

#include "demo_data.h"
#include "demo_window.h"

namespace {

using namespace pelmora::demo;

int Fail(const QString& message, int status = 1) {
    std::fprintf(stderr, "pelmora-demo: %s\n", qPrintable(message));
    return status;
}

// True when the program will draw nowhere but into a screenshot, or has no display to draw on.
bool NeedsOffscreen(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--screenshot" || argument.startsWith("--screenshot=") || argument == "--export-data" ||
            argument.startsWith("--export-data=")) {
            return true;
        }
    }
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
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

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && NeedsOffscreen(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qt_message_handler = qInstallMessageHandler(DropOffscreenNoise);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pelmora-demo"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A host form embedding the Pelmora control."));
    parser.addHelpOption();
    const QCommandLineOption data_option(
        QStringLiteral("data"),
        QStringLiteral("Load the seven tables from DIR (CountryArray.txt ... VendorFacilityContactArray.txt; "
                       "\"|\" between values, a line break after every record)."),
        QStringLiteral("DIR"));
    const QCommandLineOption export_option(QStringLiteral("export-data"),
                                           QStringLiteral("Write the built-in tables to DIR in that form and exit."),
                                           QStringLiteral("DIR"));
    const QCommandLineOption screenshot_option(
        QStringLiteral("screenshot"),
        QStringLiteral("Render the form off screen with the first facility selected, save it to FILE (PNG) and exit."),
        QStringLiteral("FILE"));
    parser.addOption(data_option);
    parser.addOption(export_option);
    parser.addOption(screenshot_option);
    if (!parser.parse(QApplication::arguments())) return Fail(parser.errorText(), 2);
    if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
    if (!parser.positionalArguments().isEmpty()) return Fail(QStringLiteral("unexpected argument ") +
                                                             parser.positionalArguments().first(), 2);

    const Separators separators;
    DemoData data;
    QString source;
    if (parser.isSet(data_option)) {
        QString error;
        auto loaded = LoadDataFolder(parser.value(data_option), separators, &error);
        if (!loaded) return Fail(error);
        data = std::move(*loaded);
        source = QFileInfo(parser.value(data_option)).absoluteFilePath();
    } else {
        QList<Country> countries = ReadIsoCountries();
        source = QStringLiteral("iso-codes");
        if (countries.isEmpty()) {
            countries = FallbackCountries();
            source = QStringLiteral("built-in country list (iso-codes not installed)");
        }
        data = BuiltInData(countries);
    }

    if (parser.isSet(export_option)) {
        QString error;
        if (!SaveDataFolder(data, parser.value(export_option), separators, &error)) return Fail(error);
        std::printf("%s\n", qPrintable(QFileInfo(parser.value(export_option)).absoluteFilePath()));
        return 0;
    }

    DemoWindow window(std::move(data), separators, source);
    window.resize(1180, 640);
    window.Start();

    if (parser.isSet(screenshot_option)) {
        window.SelectFacility(1);
        window.ShowReadBack(QStringLiteral("VendorFacilityArray"));
        window.show();
        QApplication::processEvents();
        const QString file = parser.value(screenshot_option);
        if (!window.grab().save(file, "PNG")) return Fail(QStringLiteral("%1: cannot write the screenshot").arg(file));
        return 0;
    }
    // Off screen nobody would ever see the form, and the program would never end.
    if (QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        return Fail(QStringLiteral("no display to show the form on; --screenshot FILE draws it into a file"), 2);
    }
    window.show();
    return QApplication::exec();
}

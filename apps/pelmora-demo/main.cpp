// pelmora-demo: the facility-maintenance application: the control on a vendor's facilities, kept in a database.
//
//   pelmora-demo                          opens the database in the user's data folder (created and seeded with the
//                                         sample data on first start)
//   pelmora-demo --database LOCATION      a SQLite file, or postgresql://USER@HOST:PORT/DB
//   pelmora-demo --import-data DIR        replaces the database's rows by the seven tables in DIR and exits
//   pelmora-demo --export-data DIR        writes the database's seven tables to DIR and exits
//   pelmora-demo --screenshot FILE        draws the window off screen, first facility selected, into FILE and exits
//
// Exit status: 0 on success, 1 when the database or a folder cannot be read or written, 2 on a usage error or
// when there is no display to show the window on.
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QPixmap>
#include <QStandardPaths>
#include <cstdio>

#include "data_transfer.h"
#include "database.h"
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
        for (const char* windowless : {"--screenshot", "--export-data", "--import-data"}) {
            if (argument == windowless || argument.startsWith(QByteArray(windowless) + '=')) return true;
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

DemoData SampleData() {
    QList<Country> countries = ReadIsoCountries();
    if (countries.isEmpty()) countries = FallbackCountries();
    return BuiltInData(countries);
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
    parser.setApplicationDescription(QStringLiteral("Maintains vendors' facilities in a database with the Pelmora control."));
    parser.addHelpOption();
    const QString default_database =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/pelmora.db");
    const QCommandLineOption database_option(
        QStringLiteral("database"),
        QStringLiteral("The database: a SQLite file (default %1), or postgresql://USER[:PASSWORD]@HOST[:PORT]/DB "
                       "(add ?host=FOLDER for a server's Unix socket).")
            .arg(default_database),
        QStringLiteral("LOCATION"), default_database);
    const QCommandLineOption import_option(
        QStringLiteral("import-data"),
        QStringLiteral("Replace the database's rows by the seven tables in DIR (CountryArray.txt ... "
                       "VendorFacilityContactArray.txt; \"|\" between values, a line break after every record) and exit."),
        QStringLiteral("DIR"));
    const QCommandLineOption export_option(QStringLiteral("export-data"),
                                           QStringLiteral("Write the database's seven tables to DIR in that form and exit."),
                                           QStringLiteral("DIR"));
    const QCommandLineOption screenshot_option(
        QStringLiteral("screenshot"),
        QStringLiteral("Draw the window off screen with the first facility selected, save it to FILE (PNG) and exit."),
        QStringLiteral("FILE"));
    parser.addOption(database_option);
    parser.addOption(import_option);
    parser.addOption(export_option);
    parser.addOption(screenshot_option);
    if (!parser.parse(QApplication::arguments())) return Fail(parser.errorText(), 2);
    if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
    if (!parser.positionalArguments().isEmpty()) {
        return Fail(QStringLiteral("unexpected argument ") + parser.positionalArguments().first(), 2);
    }
    if (parser.isSet(import_option) && parser.isSet(export_option)) {
        return Fail(QStringLiteral("--import-data and --export-data do not go together"), 2);
    }

    QString error;
    const auto location = DatabaseLocation::Parse(parser.value(database_option), &error);
    if (!location) return Fail(error, 2);
    auto database = OpenApplicationDatabase(*location, QStringLiteral("pelmora"), SampleData, nullptr, &error);
    if (!database) return Fail(error);
    const Separators separators;

    if (parser.isSet(import_option)) {
        auto data = LoadDataFolder(parser.value(import_option), separators, &error);
        if (!data) return Fail(error);
        if (!ImportData(*database, *data, &error)) return Fail(QStringLiteral("nothing imported: ") + error);
        std::printf("%s: imported %lld facilities of %lld vendors\n", qPrintable(location->Display()),
                    static_cast<long long>(data->vendors.All().facilities.rows.size()),
                    static_cast<long long>(data->vendors.Vendors().size()));
        return 0;
    }
    if (parser.isSet(export_option)) {
        auto data = ExportData(*database, &error);
        if (!data) return Fail(error);
        if (!SaveDataFolder(*data, parser.value(export_option), separators, &error)) return Fail(error);
        std::printf("%s\n", qPrintable(QFileInfo(parser.value(export_option)).absoluteFilePath()));
        return 0;
    }

    DemoWindow window(std::move(database), separators);
    if (parser.isSet(screenshot_option)) {
        // Off screen nobody could answer a message: it goes to standard error instead.
        window.SetAsker([](QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons) {
            std::fprintf(stderr, "pelmora-demo: %s\n", qPrintable(text));
            return QMessageBox::Cancel;
        });
    }
    if (!window.Start()) return 1;
    window.resize(window.sizeHint());

    if (parser.isSet(screenshot_option)) {
        window.SelectFacility(1);
        window.show();
        QApplication::processEvents();
        const QString file = parser.value(screenshot_option);
        if (!window.grab().save(file, "PNG")) return Fail(QStringLiteral("%1: cannot write the screenshot").arg(file));
        return 0;
    }
    // Off screen nobody would ever see the window, and the program would never end.
    if (QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        return Fail(QStringLiteral("no display to show the window on; --screenshot FILE draws it into a file"), 2);
    }
    window.show();
    return QApplication::exec();
}

/*
 * Turns the program's arguments into a CommandLine holding a task, a path and a parsed database
 * location, and separately decides from raw argc/argv whether the program needs a window at all.
 * ParseCommandLine registers the options, rejects positional arguments and more than one
 * exit-after task, then parses the location last. RunsWithoutWindow matches the same option names
 * by hand, so it works without a parsed argument list.
 */
#include "command_line.h"

#include <QCommandLineParser>
#include <QStandardPaths>

namespace pelmora::demo {
namespace {

// The options after which the program draws into a file or works on the database and exits;
// matched as "--name" or "--name=value".
const char* const kWindowless[] = {"--screenshot", "--export-data", "--import-data"};

}  // namespace

Result<CommandLine> ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Maintains vendors' facilities in a database with the Pelmora control."));
    parser.addHelpOption();
    // The SQLite file in the application's data folder, used both as the option's default and in
    // its help text.
    const QString default_database =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/pelmora.db");
    const QCommandLineOption database(
        QStringLiteral("database"),
        QStringLiteral(
            "The database: a SQLite file (default %1), or postgresql://USER@HOST[:PORT]/DB (add ?host=FOLDER "
            "for a server's Unix socket, or use postgresql://?service=NAME). The password comes from "
            "PGPASSWORD or ~/.pgpass, or the application asks for it; never put it in the URL.")
            .arg(default_database),
        QStringLiteral("LOCATION"), default_database);
    const QCommandLineOption import_data(
        QStringLiteral("import-data"),
        QStringLiteral(
            "Replace the database's rows by the tables in DIR (CSV files CountryArray.csv ... "
            "VendorFacilityContactArray.csv and Vendors.csv, or the \"|\" files of earlier versions) and exit."),
        QStringLiteral("DIR"));
    const QCommandLineOption export_data(QStringLiteral("export-data"),
                                         QStringLiteral("Write every table of the database to DIR as CSV and exit."),
                                         QStringLiteral("DIR"));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Draw the window off screen with the first facility selected, save it to FILE (PNG) and exit."),
        QStringLiteral("FILE"));
    parser.addOptions({database, import_data, export_data, screenshot});
    if (!parser.parse(arguments)) return Fail(parser.errorText());
    // showHelp ends the program, so nothing below runs for --help.
    if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
    if (!parser.positionalArguments().isEmpty()) {
        return Fail(QStringLiteral("unexpected argument ") + parser.positionalArguments().first());
    }
    CommandLine line;
    // Counts the task options given; line keeps the last one found, but two or more fail below,
    // e.g. "--export-data out --screenshot a.png" gives tasks 2 and a usage error.
    int tasks = 0;
    for (const auto& [option, task] :
         {std::pair(&import_data, CommandLine::Task::kImport), std::pair(&export_data, CommandLine::Task::kExport),
          std::pair(&screenshot, CommandLine::Task::kScreenshot)}) {
        if (!parser.isSet(*option)) continue;
        ++tasks;
        line.task = task;
        line.path = parser.value(*option);
    }
    if (tasks > 1) return Fail(QStringLiteral("--import-data, --export-data and --screenshot do not go together"));
    // A location that does not parse fails the whole command line with its own reason.
    auto location = DatabaseLocation::Parse(parser.value(database));
    if (!location) return location.failure();
    line.location = *location;
    return line;
}

// An exact "--screenshot" (its value in the next argument) or "--screenshot=a.png" both count as
// windowless.
bool RunsWithoutWindow(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        for (const char* windowless : kWindowless) {
            if (argument == windowless || argument.startsWith(QByteArray(windowless) + '=')) return true;
        }
    }
    // Otherwise no window can be shown when neither an X11 nor a Wayland display is named in the
    // environment.
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace pelmora::demo

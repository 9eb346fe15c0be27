#pragma once
// The application's command line: what it is asked to do, and where its database is.
//
//   pelmora-demo                          opens the database in the user's data folder (created and seeded with the
//                                         sample data on first start)
//   pelmora-demo --database LOCATION      a SQLite file, or postgresql://USER@HOST:PORT/DB (never with a password)
//   pelmora-demo --import-data DIR        replaces the database's rows by the tables in DIR and exits
//   pelmora-demo --export-data DIR        writes every table of the database to DIR as CSV and exits
//   pelmora-demo --screenshot FILE        draws the window off screen, first facility selected, into FILE and exits

#include <QString>
#include <QStringList>

#include "database.h"
#include "result.h"

namespace pelmora::demo {

struct CommandLine {
    enum class Task { kWindow, kImport, kExport, kScreenshot };
    Task task = Task::kWindow;
    DatabaseLocation location;
    QString path;  // the folder to import or export, or the screenshot's file
};

// Parses the arguments (the program's name first). --help prints the options and ends the program. Fails with
// the reason on a usage error.
Result<CommandLine> ParseCommandLine(const QStringList& arguments);

// True when the program will draw nowhere but into a file or has nothing to draw: no window to show.
bool RunsWithoutWindow(int argc, char** argv);

}  // namespace pelmora::demo

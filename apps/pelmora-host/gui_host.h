#pragma once
// PlayOnQtScreen: plays a script on a PelmoraWidget shown in its own window, through its real Qt widgets.

#include <istream>

namespace pelmora::host {

// Runs a Qt application with one PelmoraWidget, plays `script` on it with QtHostCalls and QtScreenDriver (message
// boxes are real and answered by QtMessageBoxAnswerer) and prints the transcript on standard output. `argc` and
// `argv` go to the application and must outlive the call. Returns the exit status: 0 when every line was
// understood, 1 when any was not, 3 when the window cannot be shown.
int PlayOnQtScreen(std::istream& script, int& argc, char** argv);

}  // namespace pelmora::host

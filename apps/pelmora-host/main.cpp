// pelmora-host: plays a script on one headless control and prints the transcript on standard output.
//
//   pelmora-host [SCRIPT]        reads SCRIPT; standard input when SCRIPT is - or not given
//   pelmora-host --gui [SCRIPT]  plays it on the Qt front end instead, through its real widgets (when built with it)
//
// Exit status: 0 when every line was understood, 1 when any was not, 2 when the script cannot be read, 3 on an
// internal error.
#include <clocale>
#include <exception>
#include <fstream>
#include <iostream>
#include <locale>
#include <string_view>

#include <pelmora/control/dispatch.h>
#ifdef PELMORA_HOST_GUI
#include "gui_host.h"
#endif
#include <pelmora/control/pelmora.h>
#include "model_screen_driver.h"
#include "queued_message_boxes.h"
#include "script_player.h"
#include "transcript.h"

int main(int argc, char** argv) {
    using namespace pelmora;
    // Under the C locale dates are written as ISO 8601, so a transcript reads the same on every machine.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());

    const bool gui = argc > 1 && std::string_view(argv[1]) == "--gui";
    const int first_argument = gui ? 2 : 1;
    if (argc > first_argument + 1) {
        std::cerr << "usage: pelmora-host [--gui] [SCRIPT | -]\n";
        return 2;
    }
    const char* script_name = argc > first_argument ? argv[first_argument] : nullptr;
    const bool from_file = script_name && std::string_view(script_name) != "-";
    std::ifstream file;
    if (from_file) {
        file.open(script_name, std::ios::binary);
        if (!file) {
            std::cerr << "pelmora-host: cannot read " << script_name << "\n";
            return 2;
        }
    }
    std::istream& script = from_file ? static_cast<std::istream&>(file) : std::cin;

    if (gui) {
#ifdef PELMORA_HOST_GUI
        try {
            // Qt sees only the program's name, so that no script name is taken for one of its options.
            int qt_argc = 1;
            return host::PlayOnQtScreen(script, qt_argc, argv);
        } catch (const std::exception& error) {
            std::cout.flush();
            std::cerr << "pelmora-host: internal error: " << error.what() << "\n";
            return 3;
        }
#else
        std::cerr << "pelmora-host: built without the Qt front end; --gui is not available\n";
        return 2;
#endif
    }

    host::Transcript transcript(std::cout);
    host::QueuedMessageBoxes boxes(transcript);
    Pelmora control(boxes);
    PelmoraDispatch dispatch(control);
    host::ModelScreenDriver driver(control.screen().form);
    host::ScriptPlayer player(control, dispatch, driver, boxes, transcript);
    try {
        return player.Play(script) ? 0 : 1;
    } catch (const std::exception& error) {
        // Errors of the control end at its own boundaries; anything else is a fault of the host or the model.
        std::cout.flush();
        std::cerr << "pelmora-host: internal error: " << error.what() << "\n";
        return 3;
    }
}

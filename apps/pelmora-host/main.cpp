// pelmora-host: plays a script on one headless control and prints the transcript on standard output.
//
//   pelmora-host [SCRIPT]     reads SCRIPT; standard input when SCRIPT is - or not given
//
// Exit status: 0 when every line was understood, 1 when any was not, 2 when the script cannot be read, 3 on an
// internal error.
#include <clocale>
#include <exception>
#include <fstream>
#include <iostream>
#include <locale>
#include <string_view>

#include "control/dispatch.h"
#include "control/pelmora.h"
#include "model_screen_driver.h"
#include "queued_message_boxes.h"
#include "script_player.h"
#include "transcript.h"

int main(int argc, char** argv) {
    using namespace pelmora;
    // Under the C locale dates are written as ISO 8601, so a transcript reads the same on every machine.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());

    if (argc > 2) {
        std::cerr << "usage: pelmora-host [SCRIPT | -]\n";
        return 2;
    }
    const bool from_file = argc == 2 && std::string_view(argv[1]) != "-";
    std::ifstream file;
    if (from_file) {
        file.open(argv[1], std::ios::binary);
        if (!file) {
            std::cerr << "pelmora-host: cannot read " << argv[1] << "\n";
            return 2;
        }
    }
    std::istream& script = from_file ? static_cast<std::istream&>(file) : std::cin;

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

// Fuzzes the script host: arbitrary text played as a script, line by line, on one headless control.
//
// Whatever the text, playing it must neither crash nor hang nor let an exception out of the player: every line is
// understood or reported as a script error, and every failure of the control ends at one of its own boundaries.
// After the script every table read succeeds, or fails with 9 (never made) or 5 (a value holds a separator).
//
// The work is bounded so that a slow input is a real fault and not the fuzzer's own doing: the script is cut to
// kMaxScriptBytes (parsing a table costs up to the text's length times the separator's), and to kMaxLines lines.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include <pelmora/control/dispatch.h>
#include <pelmora/control/pelmora.h>
#include "model_screen_driver.h"
#include "queued_message_boxes.h"
#include "script_player.h"
#include "transcript.h"

namespace {

constexpr std::size_t kMaxScriptBytes = 8192;
constexpr int kMaxLines = 400;

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "script host fuzzer: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelmora;
    std::string_view script(reinterpret_cast<const char*>(data), size < kMaxScriptBytes ? size : kMaxScriptBytes);

    std::ostringstream out;
    host::Transcript transcript(out);
    host::QueuedMessageBoxes boxes(transcript);
    Pelmora control(boxes);
    PelmoraDispatch dispatch(control);
    host::ModelScreenDriver driver(control.screen().form);
    host::ScriptPlayer player(control, dispatch, driver, boxes, transcript);

    int number = 0;
    while (!script.empty() && number < kMaxLines) {
        const std::size_t end = script.find('\n');
        std::string_view line = script.substr(0, end);
        script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        player.PlayLine(++number, line);
        // The transcript is not checked line by line; keep it from growing across a long script.
        out.str("");
    }

    for (TableProperty property :
         {TableProperty::kCountryArray, TableProperty::kStateArray, TableProperty::kVendorFacilityArray,
          TableProperty::kVendorFacilityContactArray, TableProperty::kFacilityTypeArray,
          TableProperty::kFacilityStatusArray, TableProperty::kVendorFacilityAddressArray}) {
        const int error = control.GetTable(property).status.number;
        Check(error == 0 || error == 9 || error == 5, "a table read failed with an error other than 9 or 5");
    }
    return 0;
}

#pragma once
// ScriptPlayer: plays a script line by line on one control and prints the transcript.
//
// Host calls go through HostCalls (the dispatch interface unless told otherwise), user actions through a
// ScreenDriver, so the player knows neither the widget model nor a toolkit. It reads the control itself only for
// `show state`, `show ContactBuffer` and `today`. A line that is not understood prints `script error LINE: WHY`
// and the script goes on.
//
// The control's clock is set to kDefaultToday until a `today` line sets it, so that a transcript never depends on
// the day the script is played.

#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <pelmora/control/dispatch.h>
#include "host_calls.h"
#include "queued_message_boxes.h"
#include "screen_driver.h"
#include "script_command.h"
#include "transcript.h"

namespace pelmora::host {

inline constexpr Date kDefaultToday{std::chrono::year(2026), std::chrono::January, std::chrono::day(1)};

class ScriptPlayer {
public:
    // Sets the control's container notification, event error callback and clock. Every argument must outlive the
    // player; `dispatch` and `boxes` must be the ones of `control`.
    ScriptPlayer(Pelmora& control, PelmoraDispatch& dispatch, ScreenDriver& driver, QueuedMessageBoxes& boxes,
                 Transcript& transcript);
    // The same, with the host's calls made through `host_calls`, which must reach `control`. `boxes` keeps the
    // script's answers for whatever shows the message boxes.
    ScriptPlayer(Pelmora& control, HostCalls& host_calls, ScreenDriver& driver, QueuedMessageBoxes& boxes,
                 Transcript& transcript);

    // Plays every line of `script`; true when every line was understood.
    bool Play(std::istream& script);
    // Plays line `number` of a script; false when it was not understood.
    bool PlayLine(int number, std::string_view line);

private:
    // Uses `host_calls`, or when null the player's own `own_host_calls`.
    ScriptPlayer(Pelmora& control, std::unique_ptr<HostCalls> own_host_calls, HostCalls* host_calls,
                 ScreenDriver& driver, QueuedMessageBoxes& boxes, Transcript& transcript);

    // Each returns why the line is not understood, or nullopt once it has been played.
    using Outcome = std::optional<std::string>;
    Outcome Run(const SeparatorsCommand& command);
    Outcome Run(const PutCommand& command);
    Outcome Run(const GetCommand& command);
    Outcome Run(const CallCommand& command);
    Outcome Run(const ClickCommand& command);
    Outcome Run(const SelectCommand& command);
    Outcome Run(const TabCommand& command);
    Outcome Run(const FocusCommand& command);
    Outcome Run(const TypeCommand& command);
    Outcome Run(const EraseCommand& command);
    Outcome Run(const PickCommand& command);
    Outcome Run(const CaretCommand& command);
    Outcome Run(const KeyCommand& command);
    Outcome Run(const ClipboardCommand& command);
    Outcome Run(const AnswerCommand& command);
    Outcome Run(const TodayCommand& command);
    Outcome Run(const ShowWidgetCommand& command);
    Outcome Run(const ShowFocusCommand& command);
    Outcome Run(const ShowStateCommand& command);
    Outcome Run(const ShowContactBufferCommand& command);
    Outcome Run(const ShowCaretCommand& command);
    Outcome Run(const ShowClipboardCommand& command);

    // Prints the result line of a host call: ok, value "...", or error N.
    void PrintResult(const Result<Variant>& result, bool prints_value);
    // Prints `unusable WIDGET` or `no item "ITEM" in WIDGET` for an action that did not happen.
    void PrintActionResult(ActionResult result, std::string_view widget, std::string_view item = {});

    Pelmora& control_;
    std::unique_ptr<HostCalls> own_host_calls_;  // set when the player was given the dispatch interface
    HostCalls& host_calls_;
    ScreenDriver& driver_;
    QueuedMessageBoxes& boxes_;
    Transcript& transcript_;
};

}  // namespace pelmora::host

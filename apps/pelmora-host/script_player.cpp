/*
 * Plays a script line by line: SplitWords splits each line, ParseCommand parses it, and std::visit
 * hands the command to the Run overload of its type. Host calls go through HostCalls and print ok,
 * value or error. User actions first check with CheckWidget that the named widget exists and is of
 * a wanted kind, then act through the ScreenDriver; only an unusable widget or a missing item is
 * printed. A Run returns nullopt, or the text of a script error that PlayLine prints with the line
 * number, and the script goes on after it.
 */
#include "script_player.h"

#include <initializer_list>

#include <pelmora/control/pelmora.h>
#include "script_lexer.h"
#include "script_parser.h"
#include "show_lines.h"

namespace pelmora::host {
namespace {

using Kind = WidgetView::Kind;

// The article is part of each name, so an error reads "is a label".
std::string_view KindName(Kind kind) {
    switch (kind) {
    case Kind::kTextBox: return "a text box";
    case Kind::kComboBox: return "a combo box";
    case Kind::kCommandButton: return "a command button";
    case Kind::kLabel: return "a label";
    case Kind::kFrame: return "a frame";
    case Kind::kImage: return "an image";
    case Kind::kListView: return "a list view";
    case Kind::kTabStrip: return "a tab strip";
    }
    // Reached only for a value outside the enumerators.
    return "a widget";
}

// What each action needs its widget to be, in the words of a script error.
constexpr std::initializer_list<Kind> kButtons = {Kind::kCommandButton};
constexpr std::initializer_list<Kind> kLists = {Kind::kListView};
constexpr std::initializer_list<Kind> kTextInputs = {Kind::kTextBox, Kind::kComboBox};
constexpr std::initializer_list<Kind> kCombos = {Kind::kComboBox};
constexpr std::initializer_list<Kind> kTextBoxes = {Kind::kTextBox};
constexpr std::initializer_list<Kind> kFocusable = {Kind::kTextBox, Kind::kComboBox, Kind::kCommandButton,
                                                    Kind::kListView, Kind::kTabStrip};

struct WidgetCheck {
    bool ok = false;  // the widget exists and is of a wanted kind
    std::string error;
};

// Uses KindOf, not Read, so the widget's state is not read. The error names the action and what it
// needs, as in "click needs a command button, and Label1 is a label".
WidgetCheck CheckWidget(const ScreenDriver& driver, std::string_view action, std::string_view name,
                        std::initializer_list<Kind> kinds, std::string_view wanted) {
    const auto kind = driver.KindOf(name);
    if (!kind) return {false, "no widget named " + QuotedValue(name)};
    for (const Kind wanted_kind : kinds)
        if (*kind == wanted_kind) return {true, {}};
    return {false, std::string(action) + " needs " + std::string(wanted) + ", and " + std::string(name) + " is " +
                       std::string(KindName(*kind))};
}

std::string ValueText(const Variant& value) {
    // A Boolean is written with BooleanWord rather than through the dispatch's ToText.
    if (const bool* flag = std::get_if<bool>(&value)) return std::string(BooleanWord(*flag));
    return PelmoraDispatch::ToText(value);
}

}  // namespace

ScriptPlayer::ScriptPlayer(Pelmora& control, PelmoraDispatch& dispatch, ScreenDriver& driver, QueuedMessageBoxes& boxes,
                           Transcript& transcript)
    : ScriptPlayer(control, std::make_unique<DispatchHostCalls>(dispatch), nullptr, driver, boxes, transcript) {}

ScriptPlayer::ScriptPlayer(Pelmora& control, HostCalls& host_calls, ScreenDriver& driver, QueuedMessageBoxes& boxes,
                           Transcript& transcript)
    : ScriptPlayer(control, nullptr, &host_calls, driver, boxes, transcript) {}

ScriptPlayer::ScriptPlayer(Pelmora& control, std::unique_ptr<HostCalls> own_host_calls, HostCalls* host_calls,
                           ScreenDriver& driver, QueuedMessageBoxes& boxes, Transcript& transcript)
    : control_(control),
      own_host_calls_(std::move(own_host_calls)),
      host_calls_(host_calls ? *host_calls : *own_host_calls_),
      driver_(driver),
      boxes_(boxes),
      transcript_(transcript) {
    // The player takes over the control's property-change and event-error callbacks, turning each
    // into a transcript line. The lambdas hold this, so the control must not call them once the
    // player is gone.
    control_.on_property_changed = [this](std::string_view name) { transcript_.Line("notify " + std::string(name)); };
    control_.on_event_error = [this](const ControlError& error) {
        transcript_.Line("event error " + std::to_string(error.number()));
    };
    // Today starts as kDefaultToday, whatever the clock says, until a today line sets another
    // date.
    control_.SetToday([] { return kDefaultToday; });
}

bool ScriptPlayer::Play(std::istream& script) {
    bool understood = true;
    std::string line;
    // Numbers count every line from 1, blank and comment lines included, so an error names the
    // line as an editor numbers it.
    for (int number = 1; std::getline(script, line); ++number) {
        // A script saved with CR LF line ends plays as the same script.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A failed line does not stop the script; Play returns false when any line failed.
        if (!PlayLine(number, line)) understood = false;
    }
    return understood;
}

bool ScriptPlayer::PlayLine(int number, std::string_view line) {
    const LexedLine lexed = SplitWords(line);
    std::optional<std::string> error = lexed.error;
    if (!error) {
        // Blank and comment lines have no words and are skipped; ParseCommand needs at least one
        // word.
        if (lexed.words.empty()) return true;
        const ParsedCommand parsed = ParseCommand(lexed.words);
        if (parsed.command)
            error = std::visit([this](const auto& command) { return Run(command); }, *parsed.command);
        else
            error = parsed.error;
    }
    if (!error) return true;
    transcript_.Line("script error " + std::to_string(number) + ": " + *error);
    return false;
}

// prints_value is false for separators, put and methods that return nothing, so these print ok on
// success.
void ScriptPlayer::PrintResult(const Result<Variant>& result, bool prints_value) {
    if (!result.ok())
        transcript_.Line("error " + std::to_string(result.status.number));
    else if (prints_value)
        transcript_.Line("value " + QuotedValue(ValueText(result.value)));
    else
        transcript_.Line("ok");
}

void ScriptPlayer::PrintActionResult(ActionResult result, std::string_view widget, std::string_view item) {
    switch (result) {
    // A done action prints nothing; its effects are seen through notify lines and show lines.
    case ActionResult::kDone: break;
    case ActionResult::kUnusable: transcript_.Line("unusable " + std::string(widget)); break;
    case ActionResult::kNoSuchItem:
        transcript_.Line("no item " + QuotedValue(item) + " in " + std::string(widget));
        break;
    }
}

ScriptPlayer::Outcome ScriptPlayer::Run(const SeparatorsCommand& command) {
    // Separators is invoked as the dispatch method of that name, with the three separators as text
    // arguments.
    const Variant arguments[] = {command.field, command.record, command.table};
    PrintResult(host_calls_.Invoke("Separators", MemberKind::kMethod, arguments), false);
    return std::nullopt;
}

ScriptPlayer::Outcome ScriptPlayer::Run(const PutCommand& command) {
    const Variant arguments[] = {command.value};
    PrintResult(host_calls_.Invoke(command.property, MemberKind::kPropertyPut, arguments), false);
    return std::nullopt;
}

ScriptPlayer::Outcome ScriptPlayer::Run(const GetCommand& command) {
    PrintResult(host_calls_.Invoke(command.property, MemberKind::kPropertyGet, {}), true);
    return std::nullopt;
}

ScriptPlayer::Outcome ScriptPlayer::Run(const CallCommand& command) {
    PrintResult(host_calls_.Invoke(command.method, MemberKind::kMethod, {}), command.returns_value);
    return std::nullopt;
}

ScriptPlayer::Outcome ScriptPlayer::Run(const ClickCommand& command) {
    const WidgetCheck check = CheckWidget(driver_, "click", command.widget, kButtons, "a command button");
    if (!check.ok) return check.error;
    PrintActionResult(driver_.Click(command.widget), command.widget);
    return std::nullopt;
}

ScriptPlayer::Outcome ScriptPlayer::Run(const SelectCommand& command) {
    const WidgetCheck check = CheckWidget(driver_, "select", command.widget, kLists, "a list view");
    if (!check.ok) return check.error;
    const int count = driver_.ItemCount(command.widget);
    // Only the upper bound needs checking: Index never gives a negative item, and 0 is a valid
    // click. ItemCount gives the count without reading the rows.
    if (command.item > count) {
        return command.widget + " has " + std::to_string(count) + " items; there is no item " +
               std::to_string(command.item);
    }
    PrintActionResult(driver_.SelectItem(command.widget, command.item), command.widget);
    return std::nullopt;
}

ScriptPlayer::Outcome ScriptPlayer::Run(const TabCommand& command) {
    // A tab line names no widget; it always acts on TabStrip1 and skips CheckWidget.
    static constexpr std::string_view kTabStrip = "TabStrip1";
    PrintActionResult(driver_.ClickTab(kTabStrip, command.tab), kTabStrip);
    return std::nullopt;
}

ScriptPlayer::Outcome ScriptPlayer::Run(const FocusCommand& command) {
    const WidgetCheck check =
        CheckWidget(driver_, "focus", command.widget, kFocusable, "a widget that takes the focus");
    if (!check.ok) return check.error;
    PrintActionResult(driver_.Focus(command.widget), command.widget);
    return std::nullopt;
}

ScriptPlayer::Outcome ScriptPlayer::Run(const TypeCommand& command) {
    const WidgetCheck check = CheckWidget(driver_, "type", command.widget, kTextInputs, "a text or combo box");
    if (!check.ok) return check.error;
    PrintActionResult(driver_.Type(command.widget, command.keys), command.widget);
    return std::nullopt;
}

ScriptPlayer::Outcome ScriptPlayer::Run(const EraseCommand& command) {
    const WidgetCheck check = CheckWidget(driver_, "erase", command.widget, kTextInputs, "a text or combo box");
    if (!check.ok) return check.error;
    PrintActionResult(driver_.Erase(command.widget), command.widget);
    return std::nullopt;
}

ScriptPlayer::Outcome ScriptPlayer::Run(const PickCommand& command) {
    const WidgetCheck check = CheckWidget(driver_, "pick", command.widget, kCombos, "a combo box");
    if (!check.ok) return check.error;
    PrintActionResult(driver_.Pick(command.widget, command.item), command.widget, command.item);
    return std::nullopt;
}

ScriptPlayer::Outcome ScriptPlayer::Run(const CaretCommand& command) {
    const WidgetCheck check = CheckWidget(driver_, "caret", command.widget, kTextBoxes, "a text box");
    if (!check.ok) return check.error;
    PrintActionResult(driver_.PlaceCaret(command.widget, command.anchor, command.caret), command.widget);
    return std::nullopt;
}

ScriptPlayer::Outcome ScriptPlayer::Run(const KeyCommand& command) {
    const WidgetCheck check = CheckWidget(driver_, "key", command.widget, kTextBoxes, "a text box");
    if (!check.ok) return check.error;
    PrintActionResult(driver_.PressKey(command.widget, command.key), command.widget);
    return std::nullopt;
}

ScriptPlayer::Outcome ScriptPlayer::Run(const ClipboardCommand& command) {
    // Puts the text on the clipboard as another program would; nothing is printed.
    driver_.PutOnClipboard(command.text);
    return std::nullopt;
}

ScriptPlayer::Outcome ScriptPlayer::Run(const AnswerCommand& command) {
    // The answer waits in the queue until the next question box; answers beyond the last question
    // stay unused.
    boxes_.QueueAnswer(command.yes);
    return std::nullopt;
}

ScriptPlayer::Outcome ScriptPlayer::Run(const TodayCommand& command) {
    // The date is captured by value, so the control keeps this date until the next today line.
    control_.SetToday([date = command.date] { return date; });
    return std::nullopt;
}

ScriptPlayer::Outcome ScriptPlayer::Run(const ShowWidgetCommand& command) {
    const auto view = driver_.Read(command.widget);
    if (!view) return "no widget named " + QuotedValue(command.widget);
    const auto line = WidgetLine(command.widget, *view);
    // WidgetLine gives nullopt for a kind that shows nothing to print, and the error names that
    // kind.
    if (!line) return command.widget + " is " + std::string(KindName(view->kind)) + ", which shows nothing to print";
    transcript_.Line(*line);
    return std::nullopt;
}

ScriptPlayer::Outcome ScriptPlayer::Run(const ShowFocusCommand&) {
    transcript_.Line("focus " + driver_.Focused().value_or("none"));
    return std::nullopt;
}

ScriptPlayer::Outcome ScriptPlayer::Run(const ShowStateCommand&) {
    transcript_.Line(StateLine(control_));
    return std::nullopt;
}

ScriptPlayer::Outcome ScriptPlayer::Run(const ShowContactBufferCommand&) {
    for (const std::string& line : ContactBufferLines(control_)) transcript_.Line(line);
    return std::nullopt;
}

ScriptPlayer::Outcome ScriptPlayer::Run(const ShowCaretCommand& command) {
    // The kind check comes first, so a widget that is not a text box is refused with its kind;
    // Read's own optional is checked after it.
    const WidgetCheck check = CheckWidget(driver_, "show caret", command.widget, kTextBoxes, "a text box");
    if (!check.ok) return check.error;
    const auto view = driver_.Read(command.widget);
    if (!view) return "no widget named " + QuotedValue(command.widget);
    transcript_.Line(CaretLine(command.widget, *view));
    return std::nullopt;
}

ScriptPlayer::Outcome ScriptPlayer::Run(const ShowClipboardCommand&) {
    // The text is written through QuotedValue, as values are in value lines.
    transcript_.Line("clipboard " + QuotedValue(driver_.ClipboardText()));
    return std::nullopt;
}

}  // namespace pelmora::host

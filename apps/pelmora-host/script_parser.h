#pragma once
// The command parser: the words of one script line to a command, or the reason the line is not understood.
//
// It checks everything a line says on its own: the command word, the number of words, property and method names
// (against the dispatch interface's members), values of the property's type, numbers, dates and the characters
// of typed text. Whether a named widget exists and is of the right kind is for the player to find out, on the
// screen it plays on.

#include <optional>
#include <span>
#include <string>

#include "script_command.h"

namespace pelmora::host {

// The number of tabs of the tab strip a `tab` line may click.
inline constexpr int kTabCount = 5;

struct ParsedCommand {
    std::optional<Command> command;  // set when the line was understood
    std::string error;               // why not, otherwise
};

// `words` holds at least one word.
ParsedCommand ParseCommand(std::span<const std::string> words);

}  // namespace pelmora::host

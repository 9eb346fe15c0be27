#pragma once
// The editing keys a script's `key` line presses in a text box, by the names the script gives them.

#include <optional>
#include <string_view>

namespace pelmora::host {

enum class EditKey {
    kDelete,
    kBackspace,
    kLeft,
    kRight,
    kHome,
    kEnd,
    kShiftLeft,
    kShiftRight,
    kShiftHome,
    kShiftEnd,
    kSelectAll,
    kCopy,
    kCut,
    kPaste,
    kUndo,
    kRedo,
};

// The key of that name (`Delete`, `Shift+Left`, `Ctrl+V` ...; case-sensitive), or nullopt.
std::optional<EditKey> EditKeyNamed(std::string_view name);
// Every name, separated by commas, for a script error.
std::string_view EditKeyNames();

}  // namespace pelmora::host

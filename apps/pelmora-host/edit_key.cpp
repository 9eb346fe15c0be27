/*
 * Turns a script's key name into an EditKey by scanning a fixed table of exact, case-sensitive
 * names. EditKeyNames gives the same names as one comma-separated string, written out by hand in
 * the table's order.
 */
#include "edit_key.h"

#include <array>
#include <utility>

namespace pelmora::host {
namespace {

// One entry per EditKey enumerator; a name missing here cannot be pressed from a script.
constexpr std::array<std::pair<std::string_view, EditKey>, 16> kKeys{{
    {"Delete", EditKey::kDelete},
    {"Backspace", EditKey::kBackspace},
    {"Left", EditKey::kLeft},
    {"Right", EditKey::kRight},
    {"Home", EditKey::kHome},
    {"End", EditKey::kEnd},
    {"Shift+Left", EditKey::kShiftLeft},
    {"Shift+Right", EditKey::kShiftRight},
    {"Shift+Home", EditKey::kShiftHome},
    {"Shift+End", EditKey::kShiftEnd},
    {"Ctrl+A", EditKey::kSelectAll},
    {"Ctrl+C", EditKey::kCopy},
    {"Ctrl+X", EditKey::kCut},
    {"Ctrl+V", EditKey::kPaste},
    {"Ctrl+Z", EditKey::kUndo},
    {"Ctrl+Y", EditKey::kRedo},
}};

}  // namespace

std::optional<EditKey> EditKeyNamed(std::string_view name) {
    for (const auto& [key_name, key] : kKeys)
        if (key_name == name) return key;
    return std::nullopt;
}

std::string_view EditKeyNames() {
    return "Delete, Backspace, Left, Right, Home, End, Shift+Left, Shift+Right, Shift+Home, Shift+End, Ctrl+A, "
           "Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+Z, Ctrl+Y";
}

}  // namespace pelmora::host

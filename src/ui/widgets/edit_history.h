#pragma once
// EditHistory: the user's changes to one text, for undo and redo.
//
// Each change is kept as the bytes it replaced and the bytes it put in their place, with the selection before and
// after it, so undoing a keystroke in a long text costs no copy of the text.

#include <cstddef>
#include <string>
#include <vector>

#include <pelmora/core_export.h>

namespace pelmora::ui {

// A selection as byte positions in the text: from `anchor` to `caret` (either way round); none when equal.
struct TextSelection {
    std::size_t anchor = 0;
    std::size_t caret = 0;
    bool operator==(const TextSelection&) const = default;
};

// One change: the bytes `removed` at `position` were replaced by `inserted`.
struct TextChange {
    std::size_t position = 0;
    std::string removed;
    std::string inserted;
    TextSelection before;
    TextSelection after;
};

class PELMORA_CORE_EXPORT EditHistory {
public:
    // A new change: it becomes the one to undo, and nothing is left to redo.
    void Record(TextChange change);
    // The change to undo, moved to the redo side; null when there is none.
    const TextChange* Undo();
    // The change to redo, moved back to the undo side; null when there is none.
    const TextChange* Redo();
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // Forgets every change (the program has written the text).
    void Clear();

private:
    std::vector<TextChange> undo_;
    std::vector<TextChange> redo_;
};

}  // namespace pelmora::ui

#pragma once
/// \file
/// EditHistory: the user's changes to one text, for undo and redo.
///
/// Each change is kept as the bytes it replaced and the bytes it put in their place, with the selection before and
/// after it, so undoing a keystroke in a long text costs no copy of the text.

#include <cstddef>
#include <string>
#include <vector>

#include <pelmora/core_export.h>

namespace pelmora::ui {

/// A selection as byte positions in the text: from `anchor` to `caret` (either way round); none when equal.
struct TextSelection {
    std::size_t anchor = 0;  ///< The end that stays while the selection grows.
    std::size_t caret = 0;   ///< Where the caret stands.
    /// Same anchor and caret.
    bool operator==(const TextSelection&) const = default;
};

/// One change: the bytes `removed` at `position` were replaced by `inserted`.
struct TextChange {
    std::size_t position = 0;  ///< The byte position of the change.
    std::string removed;       ///< The bytes the change removed.
    std::string inserted;      ///< The bytes the change put in their place.
    TextSelection before;      ///< The selection before the change, which undo restores.
    TextSelection after;       ///< The selection after the change, which redo restores.
};

/// The undo and redo stacks of one text's changes.
class PELMORA_CORE_EXPORT EditHistory {
public:
    /// A new change: it becomes the one to undo, and nothing is left to redo.
    void Record(TextChange change);
    /// The change to undo, moved to the redo side; null when there is none.
    const TextChange* Undo();
    /// The change to redo, moved back to the undo side; null when there is none.
    const TextChange* Redo();
    /// Whether there is a change to undo.
    bool CanUndo() const { return !undo_.empty(); }
    /// Whether there is a change to redo.
    bool CanRedo() const { return !redo_.empty(); }
    /// Forgets every change (the program has written the text).
    void Clear();

private:
    std::vector<TextChange> undo_;
    std::vector<TextChange> redo_;
};

}  // namespace pelmora::ui

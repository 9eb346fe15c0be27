/*
 * Keeps undo and redo as two stacks. Undo and Redo move the top change across and return a pointer
 * to it in its new stack, which holds only until that stack changes again.
 */
#include <pelmora/ui/widgets/edit_history.h>

namespace pelmora::ui {

void EditHistory::Record(TextChange change) {
    undo_.push_back(std::move(change));
    // Once a new change is made, the undone changes can no longer be reached, so they are dropped.
    redo_.clear();
}

const TextChange* EditHistory::Undo() {
    if (undo_.empty()) return nullptr;
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    return &redo_.back();
}

const TextChange* EditHistory::Redo() {
    if (redo_.empty()) return nullptr;
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    return &undo_.back();
}

void EditHistory::Clear() {
    undo_.clear();
    redo_.clear();
}

}  // namespace pelmora::ui

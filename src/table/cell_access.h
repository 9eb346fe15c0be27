#pragma once
// CellAccess: how DataArray and the text codec reach a cell's encoded value (see cell.h) without copying it.
//
// A borrowed value lies in a table's text, which the table keeps alive; these functions let the table code make
// and move such cells. Nothing else needs them: every other cell owns its value.

#include <pelmora/table/cell.h>

namespace pelmora {

struct CellAccess {
    // The encoded value, or null for an empty cell.
    static const unsigned char* Encoded(const Cell& cell) { return cell.value_; }
    // Whether the cell refers into a table's text rather than owning its value.
    static bool IsBorrowed(const Cell& cell) { return cell.value_ != nullptr && *cell.value_ <= Cell::kBorrowedLong; }
    // Makes an empty cell refer to a value it does not own.
    static void Borrow(Cell& cell, const unsigned char* value) { cell.value_ = value; }
    // Hands the value of `from`, borrowed or owned, to `to`, which must hold nothing to release; `from` is left
    // empty. Unlike a move, a borrowed value stays borrowed: for cells moving inside one table.
    static void Transfer(Cell& from, Cell& to) {
        to.value_ = from.value_;
        from.value_ = nullptr;
    }
    // Forgets the value without releasing it: for a borrowed cell whose table's text is going.
    static void Forget(Cell& cell) { cell.value_ = nullptr; }
};

}  // namespace pelmora

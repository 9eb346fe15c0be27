#pragma once
// DataArrayAccess: how the text codec makes a table that keeps its text once, and learns where a table's values
// came from (data_array.h, text_store.h).

#include <memory>

#include <pelmora/table/data_array.h>
#include <pelmora/table/text_store.h>

namespace pelmora {

struct DataArrayAccess {
    // The text the table's borrowed cells refer into; null when no parse made the table.
    static const TextStore* Text(const DataArray& table) { return table.text_.get(); }
    // Gives a table just made (DataArray(rows, columns)) the text its cells are about to borrow from. Set before
    // the first cell borrows, so that a table dropped half-filled knows which values are not its cells' own.
    static void SetText(DataArray& table, std::shared_ptr<const TextStore> text) { table.text_ = std::move(text); }
    // The first cell of a table just made: its rows lie one after another from there.
    static Cell* MadeCells(DataArray& table) { return table.blocks_.front().get(); }
};

}  // namespace pelmora

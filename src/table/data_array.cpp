/*
 * Keeps a table's cells in raw blocks addressed by RowStart: block 0 holds the rows the table was
 * made with, and each later block holds kRowsPerBlock appended rows, allocated when its first row
 * arrives. Cells may borrow their value from the shared parsed text, so every path that empties
 * cells checks the text's range first and forgets such values instead of releasing them. Column
 * indexes live in an optional holder. AppendRow, RemoveRow and Store update them while the cells
 * they hash are still in place, and Store ends the index of a column given a date.
 */
#include <pelmora/table/data_array.h>

#include <algorithm>
#include <memory>
#include <new>

#include <pelmora/table/cell_access.h>
#include <pelmora/table/control_error.h>
#include <pelmora/table/key_index.h>
#include <pelmora/table/text_store.h>

namespace pelmora {
namespace {

// The hash of a cell's text as a lookup compares it; nothing for a date, whose text follows the locale.
std::optional<std::size_t> KeyHashOf(const Cell& cell) {
    if (const auto text = cell.TextIfText()) return KeyIndex::HashOf(*text);
    if (cell.IsDate()) return std::nullopt;
    return KeyIndex::HashOf(cell.Text());
}

}  // namespace

struct DataArray::ColumnIndex {
    int column;
    KeyIndex index;
};

// A few columns at most.
struct DataArray::ColumnIndexes {
    std::vector<ColumnIndex> columns;
};

void DataArray::DeleteIndexes::operator()(ColumnIndexes* indexes) const noexcept { delete indexes; }

DataArray::CellBlock DataArray::EmptyCells(std::size_t count) {
    // The block's deleter only frees memory and runs no destructors, so Clear must empty every
    // cell before the blocks go; if construction throws, `cells` still frees the memory.
    CellBlock cells(static_cast<Cell*>(::operator new(count * sizeof(Cell))));
    std::uninitialized_value_construct_n(cells.get(), count);
    return cells;
}

DataArray::DataArray(int rows, int columns) {
    // The limits are checked first, so (0, 40000) throws 6, not 9.
    if (rows > kMaxRows || columns > kMaxColumns) throw ControlError(ControlError::kOverflow);
    if (rows < 1 || columns < 1) throw ControlError(ControlError::kOutOfRange);
    // For example, 3 rows of 4 columns make one block of 12 cells, all of them made rows.
    blocks_.push_back(EmptyCells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns)));
    made_rows_ = rows;
    rows_ = rows;
    columns_ = columns;
    made_ = true;
}

DataArray::DataArray(const DataArray& other)
    : text_(other.text_),
      made_rows_(other.made_rows_),
      rows_(other.rows_),
      columns_(other.columns_),
      made_(other.made_),
      may_own_values_(other.may_own_values_),
      indexes_(other.indexes_ ? new ColumnIndexes(*other.indexes_) : nullptr) {
    if (!made_) return;
    // The same blocks; a borrowed cell goes on borrowing from the shared text, any other is copied.
    blocks_.reserve(other.blocks_.size());
    // The blocks take the same sizes as the source's, so RowStart's arithmetic finds each row at
    // the same place in the copy.
    blocks_.push_back(EmptyCells(static_cast<std::size_t>(made_rows_) * Width()));
    for (std::size_t block = 1; block < other.blocks_.size(); ++block) {
        blocks_.push_back(EmptyCells(static_cast<std::size_t>(kRowsPerBlock) * Width()));
    }
    try {
        for (int row = 0; row < rows_; ++row) {
            const std::span<const Cell> from = other.Row(row);
            Cell* const to = RowStart(row);
            // Row for row, so the indexes copied hold for the copy.
            for (std::size_t column = 0; column < from.size(); ++column) {
                // A value inside the shared text is borrowed by pointer rather than copied; any
                // other value is copied by Cell's assignment.
                if (text_ && text_->Holds(CellAccess::Encoded(from[column]))) {
                    CellAccess::Borrow(to[column], CellAccess::Encoded(from[column]));
                } else {
                    to[column] = from[column];
                }
            }
        }
    } catch (...) {
        // The destructor does not run for a constructor that throws, so this is the only cleanup.
        // Cells copied before the throw may own values, so Clear is told to look at the made rows
        // too.
        may_own_values_ = true;
        Clear();
        throw;
    }
}

DataArray::DataArray(DataArray&& other) noexcept
    : text_(std::move(other.text_)),
      blocks_(std::move(other.blocks_)),
      made_rows_(other.made_rows_),
      rows_(other.rows_),
      columns_(other.columns_),
      made_(other.made_),
      may_own_values_(other.may_own_values_),
      indexes_(std::move(other.indexes_)) {
    other.blocks_.clear();
    other.made_rows_ = other.rows_ = other.columns_ = 0;
    other.made_ = false;
}

DataArray& DataArray::operator=(const DataArray& other) {
    // The copy is built before anything is touched, so a throw leaves *this as it was; the move
    // assignment then takes it over.
    if (this != &other) *this = DataArray(other);
    return *this;
}

DataArray& DataArray::operator=(DataArray&& other) noexcept {
    if (this == &other) return *this;
    // Releases what this table owns before taking `other`'s blocks, which would otherwise leak.
    Clear();
    text_ = std::move(other.text_);
    blocks_ = std::move(other.blocks_);
    made_rows_ = std::exchange(other.made_rows_, 0);
    rows_ = std::exchange(other.rows_, 0);
    columns_ = std::exchange(other.columns_, 0);
    made_ = std::exchange(other.made_, false);
    may_own_values_ = other.may_own_values_;
    indexes_ = std::move(other.indexes_);
    other.blocks_.clear();
    return *this;
}

DataArray::~DataArray() { Clear(); }

void DataArray::Clear() noexcept {
    if (made_) {
        // Appended rows are always looked at; the made rows only when a cell of theirs was handed out for writing.
        const int first = may_own_values_ ? 0 : made_rows_;
        // For example, a parsed table of 100 made rows with 3 appended ones examines only rows 100
        // to 102 while no made cell was handed out for writing.
        for (int row = first; row < rows_; ++row) ReleaseOwnValues(CellsOf(row));
    }
    indexes_.reset();
    blocks_.clear();
    text_.reset();
}

void DataArray::ReleaseOwnValues(std::span<Cell> cells) const noexcept {
    for (Cell& cell : cells) {
        // A borrowed value belongs to the text: the range check spares the release a look at the value itself.
        if (text_ && text_->Holds(CellAccess::Encoded(cell))) {
            CellAccess::Forget(cell);
        } else {
            // The cell is rebuilt empty rather than left destroyed, so it can still be a target
            // for Transfer or take a new value.
            cell.~Cell();
            new (&cell) Cell();
        }
    }
}

void DataArray::AppendRow() {
    if (!made_) throw ControlError(ControlError::kOutOfRange);
    if (rows_ >= kMaxRows) throw ControlError(ControlError::kOverflow);
    const std::span<ColumnIndex> indexes = indexes_ ? std::span(indexes_->columns) : std::span<ColumnIndex>();
    // Room first: an index that grows is still whole if the block cannot be had.
    for (ColumnIndex& index : indexes)
        index.index.Reserve(rows_ + 1, [&](int row) { return HashAt(row, index.column); });
    // A new block is needed whenever the count of appended rows is a multiple of 64. With 10 made
    // rows and 74 in all, 64 are appended, so row 74 opens a new block.
    if ((rows_ - made_rows_) % kRowsPerBlock == 0) {
        blocks_.push_back(EmptyCells(static_cast<std::size_t>(kRowsPerBlock) * Width()));
    }
    ++rows_;
    // The new row's cells are empty, so each index files them under the hash of empty text,
    // computed once.
    static const std::size_t empty_text = KeyIndex::HashOf({});
    // Insert cannot fail once Reserve has made room, so the row count and every index change
    // together.
    for (ColumnIndex& index : indexes) index.index.Insert(rows_ - 1, empty_text);
}

void DataArray::RemoveRow(int row) {
    // Row 0 is the header and cannot be removed.
    if (row < 1 || row >= rows_) throw ControlError(ControlError::kOutOfRange);
    for (ColumnIndex& index : indexes_ ? std::span(indexes_->columns) : std::span<ColumnIndex>()) {
        const auto hash_at = [&](int at) { return HashAt(at, index.column); };
        // The index is updated before the cells move, because Erase re-hashes its neighbours from
        // the cells as they stand; RowRemoved then renumbers the later rows down by one.
        index.index.Erase(row, hash_at(row), hash_at);
        index.index.RowRemoved(row);
    }
    // Emptying the removed row first meets Transfer's rule that the target hold nothing, and each
    // transfer then empties the row it came from.
    ReleaseOwnValues(CellsOf(row));
    // The rows after it move up one by one, borrowed values staying borrowed; the last row is left empty.
    for (int next = row + 1; next < rows_; ++next) {
        const std::span<Cell> from = CellsOf(next);
        const std::span<Cell> to = CellsOf(next - 1);
        for (std::size_t column = 0; column < from.size(); ++column) CellAccess::Transfer(from[column], to[column]);
    }
    // With no appended rows, the made block just shrinks by a row. Otherwise the block is dropped
    // when the vacated last row was its only row. With 10 made rows and 75 in all, row 74 is alone
    // in block 2, and 75 - 1 - 10 = 64 drops it.
    if (rows_ == made_rows_) {
        --made_rows_;
    } else if ((rows_ - 1 - made_rows_) % kRowsPerBlock == 0) {
        blocks_.pop_back();
    }
    --rows_;
}

void DataArray::ReserveRows(int rows) {
    if (!made_ || rows <= rows_) return;
    const auto appended_after = static_cast<std::size_t>(rows - made_rows_);
    const auto rows_per_block = static_cast<std::size_t>(kRowsPerBlock);
    // Only the list of block pointers is reserved, not cells. For example, 10 made rows and 140
    // wanted leave 130 appended rows, which need 3 blocks, so 4 pointers are reserved.
    blocks_.reserve(1 + (appended_after + rows_per_block - 1) / rows_per_block);
}

void DataArray::Store(int row, int column, Cell value) {
    // The stored value may own memory, so Clear must look at the made rows from now on.
    may_own_values_ = true;
    Cell& cell = RowStart(row)[column];
    ColumnIndex* const index = FindIndex(column);
    if (index == nullptr) {
        cell = std::move(value);
        return;
    }
    const std::optional<std::size_t> hash = KeyHashOf(value);
    if (!hash) {
        EndIndex(column);
        cell = std::move(value);
        return;
    }
    // The old hash is read before the overwrite, so Erase finds the row's slot; the slot count
    // stays the same, so Insert needs no Reserve.
    const std::size_t old_hash = HashAt(row, column);
    cell = std::move(value);
    const auto hash_at = [&](int at) { return HashAt(at, column); };
    index->index.Erase(row, old_hash, hash_at);
    index->index.Insert(row, *hash);
}

bool DataArray::IndexColumn(int column) {
    if (!HasCell(0, column)) throw ControlError(ControlError::kOutOfRange);
    // One pass over the column: a date met on the way spoils the index made so far.
    bool dated = false;
    KeyIndex index;
    // The const At reads the cells without ending the index. A date gets a placeholder hash of 0,
    // and the index built with it is thrown away below.
    index.Build(rows_, rows_, [&](int row) {
        const std::optional<std::size_t> hash = KeyHashOf(std::as_const(*this).At(row, column));
        dated = dated || !hash;
        return hash.value_or(0);
    });
    if (dated) {
        EndIndex(column);
        return false;
    }
    if (ColumnIndex* const held = FindIndex(column)) {
        held->index = std::move(index);
        return true;
    }
    // The holder is made only for the first indexed column, so a table without indexes keeps a
    // null pointer.
    if (!indexes_) indexes_.reset(new ColumnIndexes);
    indexes_->columns.push_back({column, std::move(index)});
    return true;
}

std::optional<int> DataArray::FindIndexed(int column, std::string_view key, int from_row) const {
    const ColumnIndex* const index = FindIndex(column);
    if (index == nullptr) return std::nullopt;
    // Rows of one hash may hold other texts, so each candidate is confirmed with TextEquals.
    return index->index.FirstRow(KeyIndex::HashOf(key), from_row,
                                 [&](int row) { return At(row, column).TextEquals(key); });
}

std::size_t DataArray::IndexBytes() const {
    if (!indexes_) return 0;
    std::size_t bytes = sizeof(ColumnIndexes) + indexes_->columns.capacity() * sizeof(ColumnIndex);
    for (const ColumnIndex& index : indexes_->columns) bytes += index.index.SlotCount() * sizeof(std::uint16_t);
    return bytes;
}

bool DataArray::IsIndexed(int column) const { return FindIndex(column) != nullptr; }

const DataArray::ColumnIndex* DataArray::FindIndex(int column) const {
    if (!indexes_) return nullptr;
    for (const ColumnIndex& index : indexes_->columns)
        if (index.column == column) return &index;
    return nullptr;
}

void DataArray::EndIndex(int column) noexcept {
    if (!indexes_) return;
    std::erase_if(indexes_->columns, [column](const ColumnIndex& index) { return index.column == column; });
    // Freeing the holder with its last index keeps the rule that null means no indexed column.
    if (indexes_->columns.empty()) indexes_.reset();
}

void DataArray::EndIndexes() noexcept { indexes_.reset(); }

std::size_t DataArray::HashAt(int row, int column) const {
    // An indexed column holds no date: Store and IndexColumn see to it.
    return *KeyHashOf(At(row, column));
}

bool DataArray::operator==(const DataArray& other) const {
    if (made_ != other.made_ || rows_ != other.rows_ || columns_ != other.columns_) return false;
    for (int row = 0; row < rows_; ++row) {
        // Rows are compared through Row, so how the rows are laid out in blocks, the shared text
        // and the indexes play no part.
        if (!std::ranges::equal(Row(row), other.Row(row))) return false;
    }
    return true;
}

}  // namespace pelmora

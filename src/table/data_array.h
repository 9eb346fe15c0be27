#pragma once
/// \file
/// DataArray: the in-memory table the control keeps for each table property.
///
/// A two-dimensional array of cells indexed (row, column) from 0. Row 0 holds the column names, rows 1 to the last
/// the records; every row has as many cells as the header row. The rows a table is made with lie in one contiguous
/// block, row after row, as a parse fills them; rows appended later go to blocks of kRowsPerBlock rows after it,
/// each made whole when its first row is appended. A row is always contiguous, and appending a row never moves the
/// table: no block is ever moved or grown.
///
/// A parsed table keeps its text once (text_store.h): its cells refer into that text, 8 bytes each, and copies of
/// the table share it. Cells stored later (whole numbers, dates, typed text) hold values of their own beside it.
///
/// A default-constructed DataArray is "never made": it has no rows at all, not even a header, which is what a table
/// property holds before its first successful assignment. A made table has at least its header row.
///
/// A table may keep an index of a column (IndexColumn, key_index.h): the rows of each value, so that a lookup by
/// value (named_columns.h) reads a few rows instead of scanning. Every row is in it, the header row included. It is
/// kept in step by AppendRow, RemoveRow and Store; a cell of the column handed out for writing (At, Row) or given a
/// date, whose text changes with the locale, ends it, and lookups scan again.

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include <pelmora/table/cell.h>

namespace pelmora {

struct TextStore;

/// A table of cells: row 0 the column names, rows 1 on the records. See the file's overview.
///
/// Not thread-safe: a table is used from one thread at a time.
class PELMORA_CORE_EXPORT DataArray {
public:
    /// Row and column counters are 16-bit signed integers: at most 32,767 rows (header included) and columns.
    static constexpr int kMaxRows = 32767;
    /// The most columns a table holds; see kMaxRows.
    static constexpr int kMaxColumns = 32767;

    /// A table never made: no rows, not even a header.
    DataArray() = default;
    /// A made table of `rows` rows and `columns` columns, every cell empty. Throws ControlError 6 past the limits
    /// and 9 for a table without a row or a column.
    DataArray(int rows, int columns);

    /// The same cells and indexes; the parsed text is shared, not copied. Throws std::bad_alloc.
    DataArray(const DataArray& other);
    /// Takes over `other`'s rows, text and indexes; `other` is left a table never made.
    DataArray(DataArray&& other) noexcept;
    /// Copies as the copy constructor does; on std::bad_alloc the table is unchanged.
    DataArray& operator=(const DataArray& other);
    /// Takes over `other`'s rows, text and indexes; `other` is left a table never made.
    DataArray& operator=(DataArray&& other) noexcept;
    ~DataArray();

    /// Whether the table was made (it has at least its header row).
    bool IsMade() const { return made_; }
    /// The number of rows, the header row included; 0 for a table never made.
    int RowCount() const { return rows_; }
    /// The number of columns; 0 for a table never made.
    int ColumnCount() const { return columns_; }
    /// The highest row index: 0 for a table holding only its header, -1 for a table never made.
    int LastRow() const { return rows_ - 1; }

    /// Whether (row, column) is a cell of the table.
    bool HasCell(int row, int column) const { return row >= 0 && row < rows_ && column >= 0 && column < columns_; }
    /// Unchecked access; callers check with HasCell or iterate within the counts. A cell handed out for writing
    /// ends the index of its column (Store keeps it).
    const Cell& At(int row, int column) const { return RowStart(row)[column]; }
    /// The cell (row, column) for writing, unchecked; ends the index of its column.
    Cell& At(int row, int column) {
        may_own_values_ = true;
        if (indexes_) EndIndex(column);
        return RowStart(row)[column];
    }
    /// The cells of row `row`, unchecked.
    std::span<const Cell> Row(int row) const { return {RowStart(row), static_cast<std::size_t>(columns_)}; }
    /// The cells of row `row` for writing, unchecked; ends every index of the table.
    std::span<Cell> Row(int row) {
        may_own_values_ = true;
        if (indexes_) EndIndexes();
        return {RowStart(row), static_cast<std::size_t>(columns_)};
    }
    /// Stores `value` into cell (row, column), which must exist, keeping the column's index in step. Throws
    /// std::bad_alloc, leaving the cell as it was.
    void Store(int row, int column, Cell value);

    /// How many rows from `row` on (a row of the table) lie one after another in memory, each `ColumnCount()` cells
    /// after the one before: a scan can step from cell to cell of a column through them with a pointer.
    int ContiguousRowsFrom(int row) const {
        if (row < made_rows_) return made_rows_ - row;
        return std::min(kRowsPerBlock - (row - made_rows_) % kRowsPerBlock, rows_ - row);
    }

    /// Appends one row of empty cells after the last row. Throws ControlError 6 when the table already holds
    /// kMaxRows rows and 9 when it was never made; the table is unchanged then.
    void AppendRow();
    /// Removes data row `row` (1 to the last row); the rows after it move up by one. Throws ControlError 9 for any
    /// other row.
    void RemoveRow(int row);
    /// Makes room for `rows` rows in all, so that a run of appends does not reallocate the list of blocks.
    void ReserveRows(int rows);

    /// Indexes column `column` (0 to the last column) of a made table, as it stands; an index it had is made anew.
    /// A column holding a date is not indexed. Returns whether the column is indexed now.
    bool IndexColumn(int column);
    /// Whether column `column` has an index now.
    bool IsIndexed(int column) const;
    /// Through the column's index: the first row at or after `from_row` whose cell's text equals `key`, or -1.
    /// Nothing when the column has no index.
    std::optional<int> FindIndexed(int column, std::string_view key, int from_row) const;
    /// The bytes the indexes take.
    std::size_t IndexBytes() const;

    /// Same rows of the same cells, however the rows are laid out in blocks.
    bool operator==(const DataArray& other) const;

    /// Rows per appended block: small enough that a block comes from the heap rather than a memory mapping of its
    /// own; large enough that the blocks' bookkeeping is negligible.
    static constexpr int kRowsPerBlock = 64;

private:
    friend struct DataArrayAccess;  // the text codec's access to the text and the made rows (data_array_access.h)

    const Cell* RowStart(int row) const {
        if (row < made_rows_) return blocks_.front().get() + static_cast<std::size_t>(row) * Width();
        const int appended = row - made_rows_;
        return blocks_[static_cast<std::size_t>(1 + appended / kRowsPerBlock)].get() +
               static_cast<std::size_t>(appended % kRowsPerBlock) * Width();
    }
    Cell* RowStart(int row) { return const_cast<Cell*>(std::as_const(*this).RowStart(row)); }
    // A row's cells for the table's own writes, which keep the indexes in step themselves.
    std::span<Cell> CellsOf(int row) { return {RowStart(row), Width()}; }
    std::size_t Width() const { return static_cast<std::size_t>(columns_); }
    // Empties every cell without touching the text its borrowed cells refer to, then drops the blocks and the text.
    void Clear() noexcept;
    // Releases the values the cells of `cells` own, leaving them empty.
    void ReleaseOwnValues(std::span<Cell> cells) const noexcept;

    // The indexes of the indexed columns (data_array.cpp), held apart: a table without one pays a null pointer.
    struct ColumnIndexes;
    struct DeleteIndexes {
        void operator()(ColumnIndexes* indexes) const noexcept;
    };
    struct ColumnIndex;
    const ColumnIndex* FindIndex(int column) const;
    ColumnIndex* FindIndex(int column) { return const_cast<ColumnIndex*>(std::as_const(*this).FindIndex(column)); }
    void EndIndex(int column) noexcept;
    void EndIndexes() noexcept;
    // The hash by which the index files cell (row, column).
    std::size_t HashAt(int row, int column) const;

    // Raw storage for a block of cells, which DataArray empties before it goes.
    struct FreeCells {
        void operator()(Cell* cells) const { ::operator delete(cells); }
    };
    using CellBlock = std::unique_ptr<Cell[], FreeCells>;
    static CellBlock EmptyCells(std::size_t count);

    // The text the borrowed cells refer into; null for a table no parse made. Declared before the blocks, so the
    // cells go first.
    std::shared_ptr<const TextStore> text_;
    // blocks_[0] holds the first made_rows_ rows; blocks_[1] on hold the appended rows, kRowsPerBlock each.
    std::vector<CellBlock> blocks_;
    int made_rows_ = 0;
    int rows_ = 0;
    int columns_ = 0;
    bool made_ = false;
    // Whether a cell of the made rows may own a value: only a cell handed out for writing can. A table just parsed
    // holds borrowed values alone, and drops them without a look at its cells.
    bool may_own_values_ = false;
    // Null while no column is indexed.
    std::unique_ptr<ColumnIndexes, DeleteIndexes> indexes_;
};

}  // namespace pelmora

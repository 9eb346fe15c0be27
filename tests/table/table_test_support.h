#pragma once
// Helpers shared by the table tests: tables written as rows of texts, the error number a call throws, and a
// scoped LC_TIME locale.

#include <clocale>
#include <string>
#include <vector>

#include <pelmora/table/control_error.h>
#include <pelmora/table/data_array.h>

namespace pelmora::testing {

using Rows = std::vector<std::vector<std::string>>;

// A made table whose cells hold the given texts; every row must be as long as the first.
inline DataArray MakeTable(const Rows& rows) {
    DataArray table(static_cast<int>(rows.size()), static_cast<int>(rows.front().size()));
    for (int row = 0; row < table.RowCount(); ++row) {
        for (int column = 0; column < table.ColumnCount(); ++column) {
            table.At(row, column) = Cell(rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
        }
    }
    return table;
}

// The text of every cell, row by row.
inline Rows TextsOf(const DataArray& table) {
    Rows rows;
    for (int row = 0; row < table.RowCount(); ++row) {
        auto& texts = rows.emplace_back();
        for (const Cell& cell : table.Row(row)) texts.push_back(cell.Text());
    }
    return rows;
}

// The number of the ControlError that `call` throws, or 0 when it returns normally.
template <typename Call>
int ErrorNumberOf(Call&& call) {
    try {
        call();
    } catch (const ControlError& error) {
        return error.number();
    }
    return 0;
}

// Switches LC_TIME to a locale for the lifetime of the object and restores the previous one.
class ScopedTimeLocale {
public:
    explicit ScopedTimeLocale(const char* name) : previous_(std::setlocale(LC_TIME, nullptr)) {
        active_ = std::setlocale(LC_TIME, name) != nullptr;
    }
    ~ScopedTimeLocale() { std::setlocale(LC_TIME, previous_.c_str()); }
    ScopedTimeLocale(const ScopedTimeLocale&) = delete;
    ScopedTimeLocale& operator=(const ScopedTimeLocale&) = delete;

    // Whether the locale is installed and now in use.
    bool active() const { return active_; }

private:
    std::string previous_;
    bool active_ = false;
};

}  // namespace pelmora::testing

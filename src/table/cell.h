#pragma once
// Cell: one value of a DataArray.
//
// A cell is empty (never filled), text, a whole number or a date. Parsing fills every cell with text; the control
// stores whole numbers (vendor identifier, address and contact types) and dates (date added) into rows it writes.
// Wherever a cell is compared or written back as text, its text is used: a number in plain decimal with a leading
// minus sign when negative, a date in the short date form of the user's locale, an empty cell as the empty text.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace pelmora {

using Date = std::chrono::year_month_day;

// The short date form of the user's locale (LC_TIME) with a four-digit year; ISO 8601 (YYYY-MM-DD) under the
// C or POSIX locale.
std::string DateText(Date date);
// ISO 8601: YYYY-MM-DD, or with `basic` YYYYMMDD.
std::string IsoDateText(Date date, bool basic = false);

class Cell {
public:
    Cell() = default;  // empty
    Cell(std::string text) : value_(std::move(text)) {}
    Cell(std::string_view text) : value_(std::string(text)) {}
    Cell(const char* text) : value_(std::string(text)) {}
    Cell(std::int32_t number) : value_(number) {}
    Cell(Date date) : value_(date) {}

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsText() const { return std::holds_alternative<std::string>(value_); }
    bool IsNumber() const { return std::holds_alternative<std::int32_t>(value_); }
    bool IsDate() const { return std::holds_alternative<Date>(value_); }

    // The stored text of a text cell; nullptr for any other kind.
    const std::string* TextIfText() const { return std::get_if<std::string>(&value_); }
    // The stored date of a date cell; nullptr for any other kind.
    const Date* DateIfDate() const { return std::get_if<Date>(&value_); }

    // The cell's text, as described above.
    std::string Text() const;
    // Appends the cell's text to `out` without building a temporary string.
    void AppendTextTo(std::string& out) const;
    // Whether the cell's text equals `text` exactly; no string is built for a text cell.
    bool TextEquals(std::string_view text) const;

    // Same kind and same value: an empty cell differs from a cell of empty text, 21 from "21".
    bool operator==(const Cell&) const = default;

private:
    std::variant<std::monostate, std::string, std::int32_t, Date> value_;
};

}  // namespace pelmora

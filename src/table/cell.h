#pragma once
/// \file
/// Cell: one value of a DataArray.
///
/// A cell is empty (never filled), text, a whole number or a date. Parsing fills every cell with text; the control
/// stores whole numbers (vendor identifier, address and contact types) and dates (date added) into rows it writes.
/// Wherever a cell is compared or written back as text, its text is used: a number in plain decimal with a leading
/// minus sign when negative, a date in the short date form of the user's locale, an empty cell as the empty text.
///
/// A cell is one pointer: null when empty, otherwise the address of its encoded value, whose first byte says what
/// follows (see the tags below). A cell that a parse made refers into its table's text (a "borrowed" value, which
/// the table keeps alive); any other cell owns a small heap block of its own. Only a DataArray holds borrowed
/// cells: copying or moving a cell out of a table gives a cell that owns its value, so no cell outlives the text
/// it refers to.

#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include <pelmora/core_export.h>

namespace pelmora {

/// A calendar date, as a date cell holds it.
using Date = std::chrono::year_month_day;

/// The most bytes the text of a number cell can take: a sign and ten digits.
inline constexpr std::size_t kNumberTextMaxSize = 11;
/// The most bytes the text of a date cell can take, in any locale.
inline constexpr std::size_t kDateTextMaxSize = 64;

/// The short date form of the user's locale (LC_TIME) with a four-digit year; ISO 8601 (YYYY-MM-DD) under the
/// C or POSIX locale. At most kDateTextMaxSize bytes: a longer form gives the empty text.
PELMORA_CORE_EXPORT std::string DateText(Date date);
/// ISO 8601: YYYY-MM-DD, or with `basic` YYYYMMDD.
PELMORA_CORE_EXPORT std::string IsoDateText(Date date, bool basic = false);

/// One value of a DataArray: empty, text, a whole number or a date.
///
/// A cell is one pointer; a cell a parse made refers into its table's text, every other cell owns its value.
/// Copying a cell, or moving one out of a table, gives a cell that owns its value. Copies and moves may throw
/// std::bad_alloc.
class PELMORA_CORE_EXPORT Cell {
public:
    /// An empty cell (never filled).
    Cell() = default;
    /// A text cell holding a copy of `text`.
    Cell(std::string_view text);
    /// A text cell holding a copy of `text`.
    Cell(const std::string& text) : Cell(std::string_view(text)) {}
    /// A text cell holding a copy of the null-terminated `text`.
    Cell(const char* text) : Cell(std::string_view(text)) {}
    /// A whole-number cell; its text is the plain decimal (with a minus sign when negative).
    Cell(std::int32_t number);
    /// A date cell; its text is the short date form of the user's locale (DateText).
    Cell(Date date);

    /// A cell of the same kind and value that owns its value, also when `other` refers into a table's text.
    Cell(const Cell& other);
    /// Takes over the value `other` owns, leaving it empty; a value `other` borrows is copied and `other` keeps it.
    Cell(Cell&& other);
    /// Replaces the value with an owned copy of `other`'s; on std::bad_alloc the cell is unchanged.
    Cell& operator=(const Cell& other);
    /// Takes over the value `other` owns, leaving it empty; a value `other` borrows is copied.
    Cell& operator=(Cell&& other);
    /// Frees the value the cell owns.
    ~Cell() {
        if (value_ != nullptr) Release();
    }

    /// Whether the cell was never filled.
    bool IsEmpty() const { return value_ == nullptr; }
    /// Whether the cell holds text (borrowed or owned), the empty text included.
    bool IsText() const { return value_ != nullptr && *value_ <= kOwnedText; }
    /// Whether the cell holds a whole number.
    bool IsNumber() const { return value_ != nullptr && *value_ == kOwnedNumber; }
    /// Whether the cell holds a date.
    bool IsDate() const { return value_ != nullptr && *value_ == kOwnedDate; }

    /// The stored text of a text cell; nothing for any other kind. The view lasts as long as the cell's value.
    std::optional<std::string_view> TextIfText() const {
        if (value_ != nullptr && *value_ < kBorrowedLong) return std::string_view(BorrowedShortData(), *value_);
        if (!IsText()) return std::nullopt;
        return LongText();
    }
    /// The stored date of a date cell; nothing for any other kind.
    std::optional<Date> DateIfDate() const;

    /// The cell's text, as described above.
    std::string Text() const;
    /// Appends the cell's text to `out` without building a temporary string.
    void AppendTextTo(std::string& out) const;
    /// Whether the cell's text equals `text` exactly; no string is built for a text cell.
    bool TextEquals(std::string_view text) const {
        if (value_ != nullptr && *value_ < kBorrowedLong) {
            return *value_ == text.size() &&
                   (text.empty() || std::memcmp(BorrowedShortData(), text.data(), text.size()) == 0);
        }
        return SlowTextEquals(text);
    }

    /// Same kind and same value: an empty cell differs from a cell of empty text, 21 from "21".
    bool operator==(const Cell& other) const;

    /// The encoding, for the table code that writes and reads values in place (DataArray, the text codec).
    /// First byte of a value:
    ///   0 to kBorrowedLong - 1  text of that many bytes, which follow, inside a table's text
    ///   kBorrowedLong           a BorrowedLongText: text of any length inside a table's text
    ///   kOwnedText              the cell's own block: the length (std::size_t, unaligned) then the bytes
    ///   kOwnedNumber            the cell's own block: an std::int32_t (unaligned)
    ///   kOwnedDate              the cell's own block: year (std::int16_t), month and day (a byte each)
    static constexpr unsigned char kBorrowedLong = 0x7F;
    static constexpr unsigned char kOwnedText = 0x80;    ///< First byte of an owned text block.
    static constexpr unsigned char kOwnedNumber = 0x81;  ///< First byte of an owned whole-number block.
    static constexpr unsigned char kOwnedDate = 0x82;    ///< First byte of an owned date block.
    /// A long borrowed text: where it lies in the table's text and how long it is.
    struct BorrowedLongText {
        unsigned char tag = kBorrowedLong;  ///< Always kBorrowedLong.
        std::size_t length = 0;             ///< The text's length in bytes.
        const char* data = nullptr;         ///< The text's first byte, inside the table's text.
    };

private:
    friend struct CellAccess;  // the table code's access to the encoding (cell_access.h)

    const char* BorrowedShortData() const { return reinterpret_cast<const char*>(value_ + 1); }
    // The text of a long borrowed or owned text cell.
    std::string_view LongText() const;
    bool SlowTextEquals(std::string_view text) const;
    void Release();
    // The value of `other` as a value of this cell's own: a copy of an owned block, or of a borrowed text.
    static const unsigned char* OwnCopy(const Cell& other);

    const unsigned char* value_ = nullptr;
};

}  // namespace pelmora

#pragma once
// A vendor's tables as the control holds them, in UTF-8 text, and what the application keeps of them.
//
// Load makes each table's text straight from the database's rows, in the form the control reads (values separated
// by the unit separator, every record ended by the record separator, the header first), and hands it over. The
// application then keeps no copy of the rows: only each row's key and a fingerprint of its values (StoredRows, 12
// bytes a row whatever its width), from which a Store tells whether a row the user touched differs from what is
// stored. The control holds the rows in the order they were handed over and appends the rows it makes, so a stored
// row keeps its place.
//
// A value holding one of the separators cannot be handed over; the text writer notes the first it meets.

#include <QStringList>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora::demo {

// The separators of host_table.h's Separators, as the bytes they are in UTF-8.
inline constexpr char kFieldByte = '\x1f';
inline constexpr char kRecordByte = '\x1e';
inline constexpr char kTableByte = '\x1d';

// A fingerprint of a row's values as handed over (joined by the field separator): rows that differ get different
// fingerprints but for a chance of one in 2^64.
quint64 Fingerprint(std::string_view row);

// The whole number a stored key or number column holds: the decimal text of a number that fits a database integer
// ("17", "-3"); nothing for "17N", "017", "" and the like. (Inline: a Store reads the key of every row.)
inline std::optional<qint32> StoredNumber(std::string_view text) {
    const char* digit = text.data();
    const char* const end = digit + text.size();
    const bool negative = digit != end && *digit == '-';
    if (negative) ++digit;
    // The decimal text of its own value: digits alone, no leading zeros, no "-0", and at most ten of them.
    const std::ptrdiff_t count = end - digit;
    if (count == 0 || count > 10 || (*digit == '0' && (count > 1 || negative))) return std::nullopt;
    qint64 value = 0;
    for (; digit != end; ++digit) {
        const unsigned int d = static_cast<unsigned char>(*digit) - static_cast<unsigned int>('0');
        if (d > 9) return std::nullopt;
        value = value * 10 + d;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max()) return std::nullopt;
    return static_cast<qint32>(value);
}

// The offset of the first byte that does not belong to well-formed UTF-8 (no overlong forms, no surrogates,
// nothing past U+10FFFF), or nothing.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view bytes);
// True when the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view bytes);

// What the application keeps of one table it handed to the control: each row's key and fingerprint, in the
// control's order. Keys ascend (rows are loaded in the order of their keys, and new rows get larger ones).
struct StoredRows {
    std::vector<qint32> keys;
    std::vector<quint64> fingerprints;

    qsizetype Count() const { return static_cast<qsizetype>(keys.size()); }
    // The row of `key`, looked for first at `expected` (where a stored row stays); -1 when there is none.
    qsizetype RowOf(qint32 key, qsizetype expected) const {
        if (expected >= 0 && expected < Count() && keys[static_cast<std::size_t>(expected)] == key) return expected;
        return Search(key);
    }

private:
    qsizetype Search(qint32 key) const;
};

// Where a value is: its table (0 facilities, 1 addresses, 2 contacts), its row (0 the first record after the
// header) and its column.
struct ValuePlace {
    int table = 0;
    qsizetype row = 0;
    int column = 0;
};

// Makes one table's text for the control, row by row, with the StoredRows of its rows.
class TableTextWriter {
public:
    // `table` is the place's table for the first value found holding a separator.
    TableTextWriter(const QStringList& columns, int table);

    // Appends a row; `values` are as many as the columns, the first the key. A value that is not UTF-8 is taken as
    // Qt takes it, each byte out of place becoming U+FFFD.
    void AddRow(std::span<const std::string_view> values);
    // Appends a row whose values are already joined by the field separator, under `key`.
    void AddJoinedRow(qint32 key, std::string_view row);

    std::string& text() { return text_; }
    StoredRows& rows() { return rows_; }
    const std::optional<ValuePlace>& separator_found() const { return separator_found_; }

private:
    int table_;
    std::string text_;
    StoredRows rows_;
    std::string repaired_;  // a value made UTF-8
    std::optional<ValuePlace> separator_found_;
};

// The records of a table text, one after another, without their record separators. Text the control writes
// ("read back") puts a field separator before every value, the first of a record included; it is taken off. Text
// after the last record separator is no record (the control ignores it too).
class TableRecords {
public:
    enum class Form { kHandedIn, kReadBack };
    TableRecords(std::string_view text, Form form) : rest_(text), form_(form) {}

    // The next record; false at the end, or (`malformed` set) when a read-back record does not begin with a field
    // separator.
    bool Next(std::string_view& record) {
        const void* found = rest_.empty() ? nullptr : std::memchr(rest_.data(), kRecordByte, rest_.size());
        if (found == nullptr) return false;
        const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(found) - rest_.data());
        record = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        if (form_ == Form::kReadBack) {
            if (record.empty() || record.front() != kFieldByte) {
                malformed_ = true;
                return false;
            }
            record.remove_prefix(1);
        }
        return true;
    }
    bool malformed() const { return malformed_; }

private:
    std::string_view rest_;
    Form form_;
    bool malformed_ = false;
};

// The value at position `column` of a record, without splitting the rest of it; empty past its last value.
std::string_view ValueAt(std::string_view record, int column);
// Splits a record into `values`: false when it holds another number of values.
bool SplitRecord(std::string_view record, std::span<std::string_view> values);

}  // namespace pelmora::demo

#pragma once
// TextStore: the text a parsed table keeps once, shared by the table and its copies.
//
// It is the parsed text copied whole behind one leading byte, so that each value has in front of it the byte
// that held the last character of the separator before it (or the leading byte, for the first value). That byte
// becomes the value's tag, its length (cell.h), and the value's cell points at it: a parse copies the text once
// and writes one byte and one pointer per value. A value of Cell::kBorrowedLong bytes or more has no room for its
// length there; its cell points at an entry of `long_texts` instead, which refers to the bytes in the copy.

#include <cstdint>
#include <memory>
#include <vector>

#include <pelmora/table/cell.h>

namespace pelmora {

struct TextStore {
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t size = 0;
    std::vector<Cell::BorrowedLongText> long_texts;

    // When the text was parsed with a field and a record separator of one byte each, and two different bytes: no
    // value of it holds either byte, so a value written back with the same separators needs no check.
    bool single_byte_separators = false;
    char field = 0;
    char record = 0;

    // Whether `value` lies in this store: a borrowed value of the table, not a block of a cell's own.
    bool Holds(const unsigned char* value) const {
        const auto at = reinterpret_cast<std::uintptr_t>(value);
        const auto bytes_at = reinterpret_cast<std::uintptr_t>(bytes.get());
        if (at - bytes_at < size) return true;
        const auto long_at = reinterpret_cast<std::uintptr_t>(long_texts.data());
        return at - long_at < long_texts.size() * sizeof(Cell::BorrowedLongText);
    }
};

}  // namespace pelmora

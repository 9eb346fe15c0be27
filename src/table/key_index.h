#pragma once
// KeyIndex: where the rows of each value of one column lie, so that a lookup by value reads a few rows instead of
// scanning them all.
//
// A hash table of row numbers with open addressing: every row of the table has one slot, placed by the hash of
// its value's text and found again by linear probing. The index keeps no text of its own: a row it offers is
// confirmed against the table's own cell, so values of one hash never mix, and a slot takes two bytes (a table
// has at most 32,767 rows). There are at least twice as many slots as rows, so a probe meets a free slot soon.
//
// The owner (DataArray) supplies the table's side: `hash_of_row(row)`, the hash of a row's value as HashOf gives
// it, and `equals(row)`, whether a row's value is the key looked for.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace pelmora {

class KeyIndex {
public:
    static std::size_t HashOf(std::string_view text) { return std::hash<std::string_view>{}(text); }

    // An index of rows 0 to `rows` - 1, with room for `capacity` rows (at least `rows`).
    template <typename HashOfRow>
    void Build(int rows, int capacity, HashOfRow&& hash_of_row) {
        std::vector<std::uint16_t> empty(SlotsFor(std::max(rows, capacity)));
        slots_.swap(empty);
        rows_ = 0;
        for (int row = 0; row < rows; ++row) Insert(row, hash_of_row(row));
    }

    // Makes room for `rows` rows in all; more slots are made (and every row placed again) only when the slots would
    // be more than half full. Throws std::bad_alloc, leaving the index as it was.
    template <typename HashOfRow>
    void Reserve(int rows, HashOfRow&& hash_of_row) {
        if (SlotsFor(rows) <= slots_.size()) return;
        KeyIndex grown;
        grown.Build(rows_, rows, hash_of_row);
        *this = std::move(grown);
    }

    // The lowest row at or after `from_row` among the rows of hash `hash` for which `equals(row)`; -1 when none.
    // Every row of a value is looked at, since they need not lie in the order of their rows.
    template <typename Equals>
    int FirstRow(std::size_t hash, int from_row, Equals&& equals) const {
        int first = -1;
        for (std::size_t slot = Home(hash); slots_[slot] != kFree; slot = Next(slot)) {
            const int row = slots_[slot] - 1;
            if (row >= from_row && (first < 0 || row < first) && equals(row)) first = row;
        }
        return first;
    }

    // Adds a row of that hash; there must be room for it (Build, Reserve).
    void Insert(int row, std::size_t hash) noexcept {
        std::size_t slot = Home(hash);
        while (slots_[slot] != kFree) slot = Next(slot);
        slots_[slot] = static_cast<std::uint16_t>(row + 1);
        ++rows_;
    }

    // Takes out the row, which was added with that hash. The rows after it in its run of taken slots move back
    // towards their own places, so that no probe for them stops short at the slot freed.
    template <typename HashOfRow>
    void Erase(int row, std::size_t hash, HashOfRow&& hash_of_row) {
        std::size_t hole = Home(hash);
        while (slots_[hole] != row + 1) hole = Next(hole);
        for (std::size_t slot = Next(hole); slots_[slot] != kFree; slot = Next(slot)) {
            // A row may fill the hole when its own place lies cyclically outside (hole, slot].
            const std::size_t home = Home(hash_of_row(slots_[slot] - 1));
            const bool outside = hole < slot ? (home <= hole || home > slot) : (home <= hole && home > slot);
            if (outside) {
                slots_[hole] = slots_[slot];
                hole = slot;
            }
        }
        slots_[hole] = kFree;
        --rows_;
    }

    // Row `row` has left the table (and the index): each row after it is one less.
    void RowRemoved(int row) noexcept {
        const auto removed = static_cast<std::uint16_t>(row + 1);
        for (std::uint16_t& slot : slots_) slot = static_cast<std::uint16_t>(slot - (slot > removed ? 1 : 0));
    }

    std::size_t SlotCount() const { return slots_.size(); }

private:
    static constexpr std::uint16_t kFree = 0;  // a slot holds row + 1, or kFree

    // A power of two at least twice `rows`.
    static std::size_t SlotsFor(int rows) { return std::bit_ceil(static_cast<std::size_t>(std::max(rows, 8)) * 2); }
    std::size_t Home(std::size_t hash) const { return hash & (slots_.size() - 1); }
    std::size_t Next(std::size_t slot) const { return (slot + 1) & (slots_.size() - 1); }

    std::vector<std::uint16_t> slots_;
    int rows_ = 0;
};

}  // namespace pelmora

/*
 * Builds and reads the control's table text. TableTextWriter writes the header and then each row,
 * joined by the field byte and ended by the record byte; for each row it records in its StoredRows
 * the key and a fingerprint of the joined values, turns values that fail FirstInvalidUtf8 into
 * UTF-8 first, and notes the first value holding a separator. StoredRows::Search finds a key by
 * binary search, falling back to a plain scan. ValueAt and SplitRecord take values back out of one
 * record.
 */
#include "vendor_text.h"

#include <QString>
#include <algorithm>
#include <functional>

namespace pelmora::demo {
namespace {

// Any of the three separator bytes makes the value one the control could not read back as written.
bool HoldsSeparator(std::string_view value) {
    for (const char c : value) {
        if (c == kFieldByte || c == kRecordByte || c == kTableByte) return true;
    }
    return false;
}

}  // namespace

// std::hash guarantees the same result for equal text only within one execution of the program.
quint64 Fingerprint(std::string_view row) { return std::hash<std::string_view>{}(row); }

std::optional<std::size_t> FirstInvalidUtf8(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    for (std::size_t i = 0; i < size;) {
        const unsigned char lead = data[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned int low = 0x80;
        unsigned int high = 0xBF;
        // C0, C1, the lone continuation bytes 80 to BF and F5 to FF are never valid leads and fall
        // to the final else.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // Only the second byte's range narrows: E0 80 80 is refused at E0 because 80 is below
            // A0.
            if (lead == 0xE0) low = 0xA0;   // overlong
            if (lead == 0xED) high = 0x9F;  // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;   // overlong
            if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
        } else {
            return i;
        }
        // A sequence cut off by the end of the bytes is reported at its lead byte.
        if (i + length > size) return i;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = data[i + k];
            // Later bytes take the plain continuation range 80 to BF; ED A0 80 returns the offset
            // of ED since A0 is above 9F.
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return i;
        }
        i += length;
    }
    return std::nullopt;
}

bool IsUtf8(std::string_view bytes) { return !FirstInvalidUtf8(bytes).has_value(); }

qsizetype StoredRows::Search(qint32 key) const {
    // Binary search relies on the ascending keys that StoredRows describes.
    const auto found = std::lower_bound(keys.begin(), keys.end(), key);
    if (found != keys.end() && *found == key) return found - keys.begin();
    // Keys out of order (never made so, but cheap to survive): a plain search.
    if (!std::is_sorted(keys.begin(), keys.end())) {
        const auto anywhere = std::find(keys.begin(), keys.end(), key);
        if (anywhere != keys.end()) return anywhere - keys.begin();
    }
    return -1;
}

TableTextWriter::TableTextWriter(const QStringList& columns, int table) : table_(table) {
    // The header row ends with a record byte just like a data row, so records counted after it
    // start at 0.
    text_ = columns.join(QChar::fromLatin1(kFieldByte)).toStdString();
    text_ += kRecordByte;
}

void TableTextWriter::AddRow(std::span<const std::string_view> values) {
    const std::size_t start = text_.size();
    for (std::size_t column = 0; column < values.size(); ++column) {
        std::string_view value = values[column];
        if (!IsUtf8(value)) {
            // The repaired text lives in a member so `value` still points at valid bytes when
            // appended below; it is overwritten by the next repair.
            repaired_ = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())).toStdString();
            value = repaired_;
        }
        if (!separator_found_ && HoldsSeparator(value)) {
            // Only the first place is kept; rows_.Count() is read before this row's key is pushed,
            // so it is the row's own index.
            separator_found_ = ValuePlace{table_, rows_.Count(), static_cast<int>(column)};
        }
        if (column > 0) text_ += kFieldByte;
        text_.append(value);
    }
    // The fingerprinted view spans the joined values without the record separator, the same form
    // AddJoinedRow fingerprints.
    const std::string_view row(text_.data() + start, text_.size() - start);
    // The key comes from the unrepaired first value; a key that is no stored number, such as
    // "17N", is recorded as 0.
    rows_.keys.push_back(values.empty() ? 0 : StoredNumber(values[0]).value_or(0));
    rows_.fingerprints.push_back(Fingerprint(row));
    text_ += kRecordByte;
}

void TableTextWriter::AddJoinedRow(qint32 key, std::string_view row) {
    // The joined row goes in as given, with no UTF-8 repair and no separator check.
    text_.append(row);
    rows_.keys.push_back(key);
    rows_.fingerprints.push_back(Fingerprint(row));
    text_ += kRecordByte;
}

std::string_view ValueAt(std::string_view record, int column) {
    // Skips one field separator per earlier column: for "a", "b", "c" joined and column 1 it drops
    // "a" and returns "b"; with too few separators it returns empty.
    for (int i = 0; i < column; ++i) {
        const std::size_t next = record.find(kFieldByte);
        if (next == std::string_view::npos) return {};
        record.remove_prefix(next + 1);
    }
    return record.substr(0, record.find(kFieldByte));
}

bool SplitRecord(std::string_view record, std::span<std::string_view> values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::size_t next = record.find(kFieldByte);
        if (next == std::string_view::npos) {
            // The final value: true only when it fills the last span, so "a" and "b" joined, split
            // into three spans, leaves the third unset and returns false.
            values[i] = record;
            return i + 1 == values.size();
        }
        values[i] = record.substr(0, next);
        record.remove_prefix(next + 1);
    }
    // The record still held a field separator after every span was filled.
    return false;  // more values than the columns
}

}  // namespace pelmora::demo

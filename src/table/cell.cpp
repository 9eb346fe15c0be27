/*
 * Builds, copies, frees, compares and prints cell values. Each value is a tagged byte block whose
 * first byte picks its kind: borrowed text lies in a table's text, and owned text, number and date
 * blocks come from operator new. OwnCopy turns any value into an owned block, and the copy and
 * move operations use it for borrowed values. Only blocks with a tag above kBorrowedLong are ever
 * freed. A number prints as decimal, and a date prints in the locale's short form, or in ISO form
 * under the C locale.
 */
#include <pelmora/table/cell.h>

#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#if __has_include(<langinfo.h>)
#include <langinfo.h>
#endif

namespace pelmora {
namespace {

void AppendNumber(std::string& out, std::int32_t number) {
    char buffer[kNumberTextMaxSize];
    // kNumberTextMaxSize covers the longest int32 text: "-2147483648" is 11 bytes.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
    out.append(buffer, end);
}

// "C" and "POSIX", and the C locale with a character set named ("C.UTF-8", "C.utf8"), which Debian and most
// containers run under by default: its dates follow the C locale's, not a country's.
bool IsCLocale(const char* name) {
    return name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
           std::strncmp(name, "C.", 2) == 0;
}

// The locale's date format with every two-digit year widened to four digits.
std::string ShortDateFormat() {
#if __has_include(<langinfo.h>)
    // The locale's date format, such as "%m/%d/%y"; the loop then widens it to "%m/%d/%Y".
    std::string format = nl_langinfo(D_FMT);
#else
    std::string format = "%x";
#endif
    // The search resumes two bytes past each hit, so every "%y" is changed once.
    for (std::size_t at = format.find("%y"); at != std::string::npos; at = format.find("%y", at + 2))
        format[at + 1] = 'Y';
    return format;
}

// An owned block: the tag, then `size` bytes of payload. Blocks come from operator new like any other heap memory.
unsigned char* NewBlock(unsigned char tag, std::size_t size) {
    // One tag byte plus the payload; the caller fills in the payload.
    auto* block = static_cast<unsigned char*>(::operator new(1 + size));
    block[0] = tag;
    return block;
}

const unsigned char* OwnedText(std::string_view text) {
    const std::size_t length = text.size();
    unsigned char* block = NewBlock(Cell::kOwnedText, sizeof length + length);
    // The length is copied byte by byte because it follows the one-byte tag and is not aligned.
    std::memcpy(block + 1, &length, sizeof length);
    // An empty view may carry a null data pointer, which memcpy must not be given.
    if (length != 0) std::memcpy(block + 1 + sizeof length, text.data(), length);
    return block;
}

std::int32_t NumberOf(const unsigned char* value) {
    std::int32_t number;
    std::memcpy(&number, value + 1, sizeof number);
    return number;
}

Date DateOf(const unsigned char* value) {
    std::int16_t year;
    std::memcpy(&year, value + 1, sizeof year);
    // Layout after the tag: year in bytes 1 and 2, month in byte 3, day in byte 4.
    return Date{std::chrono::year{year}, std::chrono::month{value[3]}, std::chrono::day{value[4]}};
}

// The size of an owned block after its tag.
std::size_t PayloadSize(const unsigned char* value) {
    // Only owned tags get here. A number is 4 bytes, a date is 4 bytes (two for the year, one each
    // for month and day), and owned text is its stored length field plus that many bytes.
    switch (value[0]) {
    case Cell::kOwnedNumber: return sizeof(std::int32_t);
    case Cell::kOwnedDate: return 4;
    default: {
        std::size_t length;
        std::memcpy(&length, value + 1, sizeof length);
        return sizeof length + length;
    }
    }
}

}  // namespace

std::string IsoDateText(Date date, bool basic) {
    char buffer[32];
    // For 2024-03-05 this gives "2024-03-05", or "20240305" with `basic`.
    std::snprintf(buffer, sizeof buffer, basic ? "%04d%02u%02u" : "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return buffer;
}

std::string DateText(Date date) {
    // A null locale name counts as C as well.
    if (IsCLocale(std::setlocale(LC_TIME, nullptr))) return IsoDateText(date);
    const int year = static_cast<int>(date.year());
    const unsigned month = static_cast<unsigned>(date.month());
    const unsigned day = static_cast<unsigned>(date.day());
    char buffer[kDateTextMaxSize];
    std::tm parts{};
    // std::tm counts years from 1900 and months from 0: 2024-03-05 becomes tm_year 124, tm_mon 2,
    // tm_mday 5.
    parts.tm_year = year - 1900;
    parts.tm_mon = static_cast<int>(month) - 1;
    parts.tm_mday = static_cast<int>(day);
    const std::string format = ShortDateFormat();
    // strftime returns 0 when the text does not fit, which gives the empty text.
    const std::size_t length = std::strftime(buffer, sizeof buffer, format.c_str(), &parts);
    return std::string(buffer, length);
}

Cell::Cell(std::string_view text) : value_(OwnedText(text)) {}

Cell::Cell(std::int32_t number) {
    unsigned char* block = NewBlock(kOwnedNumber, sizeof number);
    std::memcpy(block + 1, &number, sizeof number);
    value_ = block;
}

std::optional<Date> Cell::DateIfDate() const {
    if (!IsDate()) return std::nullopt;
    return DateOf(value_);
}

Cell::Cell(Date date) {
    unsigned char* block = NewBlock(kOwnedDate, 4);
    const auto year = static_cast<std::int16_t>(static_cast<int>(date.year()));
    std::memcpy(block + 1, &year, sizeof year);
    block[3] = static_cast<unsigned char>(static_cast<unsigned>(date.month()));
    block[4] = static_cast<unsigned char>(static_cast<unsigned>(date.day()));
    value_ = block;
}

const unsigned char* Cell::OwnCopy(const Cell& other) {
    const unsigned char* value = other.value_;
    if (value == nullptr) return nullptr;
    // Borrowed text, short or long, is copied into a new owned text block, so the copy does not
    // depend on the table's text.
    if (*value <= kBorrowedLong) return OwnedText(*other.TextIfText());
    const std::size_t size = PayloadSize(value);
    unsigned char* block = NewBlock(value[0], size);
    std::memcpy(block + 1, value + 1, size);
    return block;
}

Cell::Cell(const Cell& other) : value_(OwnCopy(other)) {}

// Not noexcept: a cell that borrows its value from a table's text is copied when moved, and that copy may find
// the memory exhausted, which the routines report as error 7.
Cell::Cell(Cell&& other) {  // NOLINT(performance-noexcept-move-constructor)
    // Only an owned block is taken over. A borrowed value is copied, and `other` keeps pointing
    // into the table.
    if (other.value_ != nullptr && *other.value_ > kBorrowedLong) {
        value_ = other.value_;
        other.value_ = nullptr;
    } else {
        value_ = OwnCopy(other);
    }
}

Cell& Cell::operator=(const Cell& other) {
    if (this != &other) {
        // The copy is made before the old value is released, so a std::bad_alloc leaves this cell
        // as it was.
        const unsigned char* copy = OwnCopy(other);
        Release();
        value_ = copy;
    }
    return *this;
}

Cell& Cell::operator=(Cell&& other) {  // NOLINT(performance-noexcept-move-constructor): as the constructor
    if (this == &other) return *this;
    if (other.value_ != nullptr && *other.value_ > kBorrowedLong) {
        Release();
        value_ = other.value_;
        other.value_ = nullptr;
    } else {
        *this = static_cast<const Cell&>(other);
    }
    return *this;
}

void Cell::Release() {
    // Borrowed values belong to the table's text and are never freed here.
    if (value_ != nullptr && *value_ > kBorrowedLong) ::operator delete(const_cast<unsigned char*>(value_));
    value_ = nullptr;
}

std::string_view Cell::LongText() const {
    // A long borrowed value is a whole BorrowedLongText entry, which is copied out to read its
    // length and pointer.
    if (*value_ == kBorrowedLong) {
        BorrowedLongText entry;
        std::memcpy(&entry, value_, sizeof entry);
        return {entry.data, entry.length};
    }
    std::size_t length;
    std::memcpy(&length, value_ + 1, sizeof length);
    return {reinterpret_cast<const char*>(value_ + 1 + sizeof length), length};
}

std::string Cell::Text() const {
    std::string text;
    AppendTextTo(text);
    return text;
}

void Cell::AppendTextTo(std::string& out) const {
    if (value_ == nullptr) return;
    if (const auto text = TextIfText()) {
        out += *text;
    } else if (*value_ == kOwnedNumber) {
        AppendNumber(out, NumberOf(value_));
    } else {
        out += DateText(DateOf(value_));
    }
}

bool Cell::SlowTextEquals(std::string_view text) const {
    if (const auto own = TextIfText()) return *own == text;
    // Numbers and dates are compared through their printed text, so a number cell equals "21" here
    // even though operator== tells them apart.
    if (IsEmpty()) return text.empty();
    return Text() == text;
}

bool Cell::operator==(const Cell& other) const {
    if (IsEmpty() || other.IsEmpty()) return IsEmpty() == other.IsEmpty();
    const auto text = TextIfText();
    const auto other_text = other.TextIfText();
    // Text compares by content whether borrowed or owned; text against a number or date gives
    // false, since one side holds no value.
    if (text || other_text) return text == other_text;
    if (value_[0] != other.value_[0]) return false;
    // Only number and date blocks reach this point, so their payloads compare byte for byte once
    // the tags agree.
    return std::memcmp(value_ + 1, other.value_ + 1, PayloadSize(value_)) == 0;
}

}  // namespace pelmora

#include <pelmora/table/numeric_text.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace pelmora {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number at the start of `text` (no blanks skipped): its length in characters, 0 when there is none.
std::size_t NumberLength(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t digits_start = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    bool has_digits = at > digits_start;
    if (at < text.size() && text[at] == '.') {
        std::size_t fraction = at + 1;
        while (fraction < text.size() && IsDigit(text[fraction])) ++fraction;
        if (fraction > at + 1) {
            has_digits = true;
            at = fraction;
        } else if (has_digits) {
            at = fraction;  // "1." reads as 1
        }
    }
    return has_digits ? at : 0;
}

double ValueOf(std::string_view number) {
    const bool negative = !number.empty() && number.front() == '-';
    if (!number.empty() && (number.front() == '-' || number.front() == '+')) number.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) value = std::numeric_limits<double>::max();
    return negative ? -value : value;
}

}  // namespace

double NumericValue(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) ++start;
    text.remove_prefix(start);
    const std::size_t length = NumberLength(text);
    return length == 0 ? 0.0 : ValueOf(text.substr(0, length));
}

std::string DecimalText(double value) {
    if (value == 0 || std::isnan(value)) return "0";
    if (std::trunc(value) == value && std::fabs(value) < 9.2e18)
        return std::to_string(static_cast<std::int64_t>(value));
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

bool IsPlainNumber(std::string_view text) {
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (negative) ++at;
    const std::size_t digits_start = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    const std::string_view whole = text.substr(digits_start, at - digits_start);
    if (whole.empty() || (whole.size() > 1 && whole.front() == '0')) return false;
    bool zero = whole == "0";
    if (at < text.size() && text[at] == '.') {
        const std::size_t fraction_start = ++at;
        while (at < text.size() && IsDigit(text[at])) ++at;
        if (at == fraction_start || text[at - 1] == '0') return false;
        zero = false;
    }
    return at == text.size() && !(negative && zero);
}

namespace {

// The decimal digits of a whole number without leading zeros, plus or minus one.
std::string DigitsPlusOne(std::string digits) {
    std::size_t at = digits.size();
    while (at > 0 && digits[at - 1] == '9') digits[--at] = '0';
    if (at == 0) return "1" + digits;
    ++digits[at - 1];
    return digits;
}

std::string DigitsMinusOne(std::string digits) {  // digits > 0
    std::size_t at = digits.size();
    while (digits[at - 1] == '0') digits[--at] = '9';
    --digits[at - 1];
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

}  // namespace

// 1 - 0.f for the fraction digits f, whose last digit is not 0: the digits of 10^n - f, n being f's length.
std::string OneMinusFraction(std::string_view fraction) {
    std::string digits(fraction);
    // 10^n - f = (10^n - 1 - f) + 1: each digit's nines' complement, then one added at the last place, where the
    // complement of a digit other than 0 leaves room for it.
    for (char& digit : digits) digit = static_cast<char>('9' - (digit - '0'));
    ++digits.back();
    return digits;
}

std::string DecimalTextPlusOne(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    const std::string_view number = text.substr(0, NumberLength(text));
    if (number.empty()) return "1";
    const std::size_t point = number.find('.');
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
    // The decimal text has no trailing zeros after the point, nor a point without digits after it.
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);

    std::string_view whole = number.substr(0, point);
    const bool negative = !whole.empty() && whole.front() == '-';
    if (!whole.empty() && (whole.front() == '-' || whole.front() == '+')) whole.remove_prefix(1);
    const std::size_t first = whole.find_first_not_of('0');
    const std::string digits = first == std::string_view::npos ? "0" : std::string(whole.substr(first));
    // Made by append: GCC 12 at -O3 warns falsely of an overlapping copy in "." + std::string(fraction).
    std::string point_fraction;
    if (!fraction.empty()) point_fraction.append(".").append(fraction);
    if (!negative || (digits == "0" && fraction.empty())) return DigitsPlusOne(digits) + point_fraction;
    // -w.f + 1 = -((w - 1).f) while w >= 1; for w = 0 it is 1 - 0.f, positive.
    if (digits == "0") return "0." + OneMinusFraction(fraction);
    const std::string magnitude = DigitsMinusOne(digits);
    if (magnitude == "0" && fraction.empty()) return "0";
    return "-" + magnitude + point_fraction;
}

std::optional<double> NumberInText(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    const std::size_t length = NumberLength(text);
    if (length == 0 || length != text.size()) return std::nullopt;
    return ValueOf(text);
}

}  // namespace pelmora

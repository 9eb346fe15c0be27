#include <pelmora/table/cell.h>

#include <charconv>
#include <cstdio>
#include <clocale>
#include <cstring>
#include <ctime>
#if __has_include(<langinfo.h>)
#include <langinfo.h>
#endif

namespace pelmora {
namespace {

void AppendNumber(std::string& out, std::int32_t number) {
    char buffer[16];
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
    std::string format = nl_langinfo(D_FMT);
#else
    std::string format = "%x";
#endif
    for (std::size_t at = format.find("%y"); at != std::string::npos; at = format.find("%y", at + 2)) format[at + 1] = 'Y';
    return format;
}

}  // namespace

std::string IsoDateText(Date date, bool basic) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, basic ? "%04d%02u%02u" : "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return buffer;
}

std::string DateText(Date date) {
    if (IsCLocale(std::setlocale(LC_TIME, nullptr))) return IsoDateText(date);
    const int year = static_cast<int>(date.year());
    const unsigned month = static_cast<unsigned>(date.month());
    const unsigned day = static_cast<unsigned>(date.day());
    char buffer[64];
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = static_cast<int>(month) - 1;
    parts.tm_mday = static_cast<int>(day);
    const std::string format = ShortDateFormat();
    const std::size_t length = std::strftime(buffer, sizeof buffer, format.c_str(), &parts);
    return std::string(buffer, length);
}

std::string Cell::Text() const {
    std::string text;
    AppendTextTo(text);
    return text;
}

void Cell::AppendTextTo(std::string& out) const {
    if (const auto* text = std::get_if<std::string>(&value_)) {
        out += *text;
    } else if (const auto* number = std::get_if<std::int32_t>(&value_)) {
        AppendNumber(out, *number);
    } else if (const auto* date = std::get_if<Date>(&value_)) {
        out += DateText(*date);
    }
}

bool Cell::TextEquals(std::string_view text) const {
    if (const auto* own = std::get_if<std::string>(&value_)) return *own == text;
    if (IsEmpty()) return text.empty();
    return Text() == text;
}

}  // namespace pelmora

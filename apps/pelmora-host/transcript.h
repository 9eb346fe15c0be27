#pragma once
// The transcript: what a played script prints, one line at a time, and the way values are written in it.
//
// A value is written in double quotes with \\ \" \n \r \t \b for those bytes, \xHH (upper-case hex) for any
// other byte below 32 and for 127, and every other byte as it is, so a UTF-8 text stays readable.

#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace pelmora::host {

// "text" with the escapes above.
std::string QuotedValue(std::string_view text);
// ["a","b"]: each value quoted, comma-separated, in brackets; [] when empty.
std::string QuotedList(std::span<const std::string> values);
// true or false.
std::string_view BooleanWord(bool value);

class Transcript {
public:
    explicit Transcript(std::ostream& out) : out_(out) {}

    // Writes one line and flushes, so a host reading the transcript through a pipe sees each line as it happens.
    void Line(std::string_view text);

private:
    std::ostream& out_;
};

}  // namespace pelmora::host

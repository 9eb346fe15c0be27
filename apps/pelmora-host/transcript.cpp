/*
 * Writes values in the transcript's quoted form and sends finished lines to the stream the
 * Transcript was built on.
 */
#include "transcript.h"

namespace pelmora::host {

std::string QuotedValue(std::string_view text) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string quoted;
    // Two bytes are for the quotes; escapes may still grow the string past this.
    quoted.reserve(text.size() + 2);
    quoted += '"';
    for (const char c : text) {
        // The byte is taken as unsigned so that UTF-8 bytes from 128 up never count as below 32
        // where char is signed, and they pass through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\': quoted += "\\\\"; break;
        case '"': quoted += "\\\""; break;
        case '\n': quoted += "\\n"; break;
        case '\r': quoted += "\\r"; break;
        case '\t': quoted += "\\t"; break;
        case '\b': quoted += "\\b"; break;
        default:
            if (byte < 32 || byte == 127) {
                quoted += "\\x";
                // The high nibble comes first, then the low one, so byte 31 becomes \x1F.
                quoted += kHexDigits[byte >> 4];
                quoted += kHexDigits[byte & 0xF];
            } else {
                quoted += c;
            }
        }
    }
    quoted += '"';
    return quoted;
}

std::string QuotedList(std::span<const std::string> values) {
    std::string list = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) list += ',';
        list += QuotedValue(values[i]);
    }
    list += ']';
    return list;
}

std::string_view BooleanWord(bool value) { return value ? "true" : "false"; }

void Transcript::Line(std::string_view text) {
    out_ << text << '\n';
    out_.flush();
}

}  // namespace pelmora::host

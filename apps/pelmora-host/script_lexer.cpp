/*
 * Splits one script line into words: blanks separate them, a '#' as the first non-blank character
 * makes the whole line a comment, and a word that starts with a double quote is read by ReadQuoted
 * up to its closing quote, with its escapes turned into their characters. The first error ends the
 * split: the error is set and the words read so far are left in the result.
 */
#include "script_lexer.h"

namespace pelmora::host {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the quoted word that starts at line[position] (the opening quote) into `word`; returns the position after
// the closing quote, or an error.
struct QuotedWord {
    std::size_t end = 0;
    std::optional<std::string> error;
};

QuotedWord ReadQuoted(std::string_view line, std::size_t position, std::string& word) {
    std::size_t i = position + 1;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '"') return {i + 1, std::nullopt};
        if (c != '\\') {
            word += c;
            ++i;
            continue;
        }
        // A backslash as the last character cannot start an escape; leaving the loop reports the
        // missing closing quote.
        if (i + 1 >= line.size()) break;  // a backslash at the end leaves the quote open
        const char escape = line[i + 1];
        i += 2;
        switch (escape) {
        case '\\': word += '\\'; break;
        case '"': word += '"'; break;
        case 'n': word += '\n'; break;
        case 'r': word += '\r'; break;
        case 't': word += '\t'; break;
        case 'b': word += '\b'; break;
        case 'x': {
            // Each hex digit is checked against the line's end before it is read, so a line ending
            // in \x4 is an error rather than a read past the end; \x4A gives 4 * 16 + 10 = 74.
            const int high = i < line.size() ? HexDigitValue(line[i]) : -1;
            const int low = i + 1 < line.size() ? HexDigitValue(line[i + 1]) : -1;
            if (high < 0 || low < 0) return {0, "\\x must be followed by two hex digits"};
            word += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default: return {0, std::string("unknown escape \\") + escape};
        }
    }
    return {0, "a quoted word has no closing quote"};
}

}  // namespace

LexedLine SplitWords(std::string_view line) {
    LexedLine lexed;
    std::size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    // Only a '#' that comes first makes a comment; a '#' later in the line is part of a word.
    if (i < line.size() && line[i] == '#') return lexed;

    while (i < line.size()) {
        std::string word;
        if (line[i] == '"') {
            const QuotedWord quoted = ReadQuoted(line, i, word);
            if (quoted.error) {
                lexed.error = quoted.error;
                return lexed;
            }
            i = quoted.end;
            // After the quote comes a blank or the end of the line, so "ab"cd is an error, not two
            // words.
            if (i < line.size() && !IsBlank(line[i])) {
                lexed.error = "a closing quote must be followed by a blank";
                return lexed;
            }
        } else {
            while (i < line.size() && !IsBlank(line[i])) word += line[i++];
        }
        lexed.words.push_back(std::move(word));
        while (i < line.size() && IsBlank(line[i])) ++i;
    }
    return lexed;
}

}  // namespace pelmora::host

#pragma once
// The script lexer: one line of a script to its words.
//
// Words are separated by blanks (spaces and tabs). A word in double quotes may hold blanks and the escapes \\ \"
// \n \r \t \b and \xHH (the byte HH, hex digits of either case); a closing quote must end the word. Outside
// quotes a word is taken as it stands, backslashes and quote marks included. A line whose first non-blank
// character is '#' is a comment; it and a blank line have no words.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora::host {

struct LexedLine {
    std::vector<std::string> words;
    std::optional<std::string> error;  // why the line could not be split, in the host's words
};

LexedLine SplitWords(std::string_view line);

}  // namespace pelmora::host

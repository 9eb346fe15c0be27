#pragma once
// ShownText: what a text field on the Qt screen shows of its model text, and the way between positions in the two.
//
// The model holds the text as bytes; the Qt widget shows a decoded copy and never hands text back, so text the
// user does not edit reaches the tables as it came, bytes that are not UTF-8 included. Each model character is one
// character shown (a byte that starts no valid UTF-8 sequence shows as U+FFFD), except that a multi-line box shows
// each line break (CR LF, or a lone CR or LF) as one QTextDocument line break.
//
// Qt lays out a field's whole text at every change, which for a megabyte takes seconds. So a text longer than
// kWholeTextLimit characters is shown a part at a time: kPartLength characters around the caret, moved along when
// the caret comes near either end of the part.

#include <QString>
#include <cstddef>
#include <string_view>

namespace pelmora::qt {

class ShownText {
public:
    static constexpr int kWholeTextLimit = 65536;
    static constexpr int kPartLength = 16384;

    explicit ShownText(bool multi_line) : multi_line_(multi_line) {}

    // Chooses the part of `model` to show with the caret before character `caret`: the whole text when it is
    // short; otherwise the part shown so far while the caret stays well inside it (or when `follow_caret` is
    // false), else the part around the caret. Returns true when the shown text changed. `text_changed` says the
    // model text is not the one of the last update.
    bool Update(std::string_view model, int caret, bool follow_caret, bool text_changed);

    const QString& Text() const { return text_; }
    // The shown position of model character `character`, clamped to the part shown.
    int ToShown(std::string_view model, int character) const;
    // The model character at shown position `shown`.
    int ToModel(std::string_view model, int shown) const;

private:
    void Build(std::string_view model, int first);

    bool multi_line_;
    QString text_;
    bool built_ = false;
    int total_ = 0;               // characters in the model text
    int first_ = 0;               // the first model character shown
    std::size_t first_byte_ = 0;  // where the part starts and ends in the model text
    std::size_t end_byte_ = 0;
};

// The text decoded for Qt: UTF-8 as it is, each byte that starts no valid sequence as U+FFFD.
QString DecodedText(std::string_view bytes);

}  // namespace pelmora::qt

/*
 * Maps a field's model text, kept as bytes, to the UTF-16 text a Qt widget shows, and maps
 * positions between the two. StepAt walks the model one character at a time and gives the bytes
 * the character spans, the model characters it counts and the code point shown for it. Build,
 * ToShown, ToModel and DecodedText all advance by these same steps, so they agree on every
 * position. Update picks which characters form the part, and Build fills text_ and records first_,
 * first_byte_ and end_byte_. The two position maps walk only between those byte bounds, so they
 * hold only for the model text last passed to Update.
 */
#include <pelmora/qt/shown_text.h>

#include <algorithm>

#include <pelmora/ui/widgets/text_input.h>
#include <pelmora/ui/widgets/utf8_text.h>

namespace pelmora::qt {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One model character (or a multi-line box's CR LF) and what stands for it on the screen.
struct Step {
    std::size_t bytes;
    int characters;
    char32_t shown;
};

// Joins the lead byte's payload bits with six bits from each continuation byte; `length` comes
// from CharacterLengthAt, so the bytes are not checked again here.
char32_t CodePoint(std::string_view model, std::size_t at, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(model[at + i]); };
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = byte(0) & kLeadMask[length];
    for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (byte(i) & 0x3F);
    return code;
}

Step StepAt(std::string_view model, std::size_t at, bool multi_line) {
    const char byte = model[at];
    if (multi_line && (byte == '\r' || byte == '\n')) {
        // CR LF counts as two model characters but shows as one line break, so positions on either
        // side of it differ by two in the model and by one on screen.
        if (byte == '\r' && at + 1 < model.size() && model[at + 1] == '\n') return {2, 2, U'\n'};
        return {1, 1, U'\n'};
    }
    const std::size_t length = ui::CharacterLengthAt(model, at);
    if (length > 1) return {length, 1, CodePoint(model, at, length)};
    const auto value = static_cast<unsigned char>(byte);
    // A byte at or above 0x80 that reaches this line starts no sequence CharacterLengthAt
    // accepted, so it shows as the replacement character.
    return {1, 1, value < 0x80 ? char32_t{value} : kReplacement};
}

// Code points above the Basic Multilingual Plane take a surrogate pair: U+1F600 counts 2, U+00E9
// counts 1.
int ShownUnits(char32_t code) { return code >= 0x10000 ? 2 : 1; }

void Append(QString& text, char32_t code) {
    if (code >= 0x10000) {
        text.append(QChar::highSurrogate(code));
        text.append(QChar::lowSurrogate(code));
    } else {
        text.append(QChar(static_cast<char16_t>(code)));
    }
}

}  // namespace

bool ShownText::Update(std::string_view model, int caret, bool follow_caret, bool text_changed) {
    if (built_ && !text_changed && !follow_caret) return false;
    if (!built_ || text_changed) total_ = ui::CharacterCount(model);
    int first = 0;
    if (total_ > kWholeTextLimit) {
        // Keeps the part shown so far, pulled back when the text has shrunk so that a whole part
        // still fits before the end.
        first = built_ ? std::min(first_, total_ - kPartLength) : 0;
        const int margin = kPartLength / 8;
        const bool near_start = first > 0 && caret < first + margin;
        const bool near_end = first + kPartLength < total_ && caret > first + kPartLength - margin;
        // With 100000 characters, first at 0 and the caret at 15000, the caret is past 16384 -
        // 2048 = 14336, so first becomes 15000 - 8192 = 6808, which centres the caret in the part.
        if (follow_caret && (near_start || near_end))
            first = std::clamp(caret - kPartLength / 2, 0, total_ - kPartLength);
    }
    // Also reached when follow_caret is set but the caret stayed inside the margins, so the widget
    // keeps its text.
    if (built_ && !text_changed && first == first_) return false;
    Build(model, first);
    return true;
}

void ShownText::Build(std::string_view model, int first) {
    const int count = total_ > kWholeTextLimit ? std::min(kPartLength, total_ - first) : total_;
    std::size_t at = ui::CharacterStart(model, first);
    // A part never starts inside a line break.
    if (multi_line_ && at > 0 && at < model.size() && model[at - 1] == '\r' && model[at] == '\n') {
        // The LF is a model character of its own, so stepping past it moves first on by one.
        ++at;
        ++first;
    }
    built_ = true;
    first_ = first;
    first_byte_ = at;
    text_.clear();
    int walked = 0;
    // A CR LF in the last place steps two characters, so walked can end one past count.
    while (at < model.size() && walked < count) {
        const Step step = StepAt(model, at, multi_line_);
        Append(text_, step.shown);
        at += step.bytes;
        walked += step.characters;
    }
    end_byte_ = at;
}

int ShownText::ToShown(std::string_view model, int character) const {
    int at_character = first_;
    int shown = 0;
    // Walking from the part's start, a character before first_ maps to 0 and one past the part
    // maps to the part's length.
    for (std::size_t at = first_byte_; at < end_byte_ && at_character < character;) {
        const Step step = StepAt(model, at, multi_line_);
        at += step.bytes;
        at_character += step.characters;
        shown += ShownUnits(step.shown);
    }
    return shown;
}

int ShownText::ToModel(std::string_view model, int shown) const {
    int character = first_;
    int at_shown = 0;
    // A shown position between the two halves of a surrogate pair maps to the character after the
    // pair.
    for (std::size_t at = first_byte_; at < end_byte_ && at_shown < shown;) {
        const Step step = StepAt(model, at, multi_line_);
        at += step.bytes;
        character += step.characters;
        at_shown += ShownUnits(step.shown);
    }
    return character;
}

QString DecodedText(std::string_view bytes) {
    QString text;
    // One UTF-16 unit per byte is an upper bound, since every step of n bytes shows as at most n
    // units.
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t at = 0; at < bytes.size();) {
        const Step step = StepAt(bytes, at, false);
        Append(text, step.shown);
        at += step.bytes;
    }
    return text;
}

}  // namespace pelmora::qt

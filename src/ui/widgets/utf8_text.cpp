#include <pelmora/ui/widgets/utf8_text.h>

namespace pelmora::ui {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The sequence length a lead byte announces and the range its second byte must lie in, which rules out overlong
// forms, surrogates and values past U+10FFFF.
struct LeadByte {
    std::size_t length;
    unsigned char second_min;
    unsigned char second_max;
};

LeadByte Classify(unsigned char lead) {
    if (lead < 0x80) return {1, 0, 0};
    if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
    if (lead == 0xE0) return {3, 0xA0, 0xBF};
    if (lead == 0xED) return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
    if (lead == 0xF0) return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};  // a continuation byte or a byte that never leads
}

}  // namespace

std::size_t CharacterLengthAt(std::string_view text, std::size_t position) {
    if (position >= text.size()) return 0;
    const LeadByte lead = Classify(static_cast<unsigned char>(text[position]));
    if (lead.length <= 1 || position + lead.length > text.size()) return 1;
    const auto second = static_cast<unsigned char>(text[position + 1]);
    if (second < lead.second_min || second > lead.second_max) return 1;
    for (std::size_t i = 2; i < lead.length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[position + i]))) return 1;
    }
    return lead.length;
}

std::size_t LastCharacterStart(std::string_view text) {
    std::size_t last = 0;
    for (std::size_t position = 0; position < text.size(); position += CharacterLengthAt(text, position)) {
        last = position;
    }
    return last;
}

std::size_t PreviousCharacterStart(std::string_view text, std::size_t position) {
    // The longest valid sequence that ends at `position` is the character before it: a lead byte is never a
    // continuation byte, so it cannot lie inside an earlier character. Otherwise the byte before stands alone.
    for (std::size_t length = 4; length >= 2; --length) {
        if (length <= position && CharacterLengthAt(text, position - length) == length) return position - length;
    }
    return position > 0 ? position - 1 : 0;
}

std::size_t CharacterStart(std::string_view text, int index) {
    std::size_t position = 0;
    for (int i = 0; i < index && position < text.size(); ++i) position += CharacterLengthAt(text, position);
    return position;
}

int CharacterIndex(std::string_view text, std::size_t position) {
    int index = 0;
    for (std::size_t at = 0; at < position && at < text.size(); at += CharacterLengthAt(text, at)) ++index;
    return index;
}

int CodePointAt(std::string_view text, std::size_t position) {
    const std::size_t length = CharacterLengthAt(text, position);
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[position + i]); };
    if (length == 0) return -1;
    if (length == 1) return byte(0) < 0x80 ? byte(0) : -1;
    static constexpr unsigned char kLeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
    int code = byte(0) & kLeadBits[length];
    for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (byte(i) & 0x3F);
    return code;
}

bool AppendCodePoint(std::string& text, int code_point) {
    const auto put = [&text](int byte) { text.push_back(static_cast<char>(byte)); };
    if (code_point < 0 || code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) return false;
    if (code_point < 0x80) {
        put(code_point);
    } else if (code_point < 0x800) {
        put(0xC0 | (code_point >> 6));
        put(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        put(0xE0 | (code_point >> 12));
        put(0x80 | ((code_point >> 6) & 0x3F));
        put(0x80 | (code_point & 0x3F));
    } else {
        put(0xF0 | (code_point >> 18));
        put(0x80 | ((code_point >> 12) & 0x3F));
        put(0x80 | ((code_point >> 6) & 0x3F));
        put(0x80 | (code_point & 0x3F));
    }
    return true;
}

}  // namespace pelmora::ui

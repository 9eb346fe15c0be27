#include <pelmora/ui/widgets/text_input.h>

#include <pelmora/ui/widgets/utf8_text.h>

namespace pelmora::ui {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

// Codes that type no character: the other control characters and Delete (127).
bool IsControlCode(int code) { return code < 32 || code == 127; }

}  // namespace

TextInput::TextInput(Form& form, Widget* parent, std::string name, WidgetKind kind, Geometry geometry,
                     int max_length)
    : Widget(form, parent, std::move(name), kind, geometry), max_length_(max_length) {}

void TextInput::SetText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    Notify({Change::kText});
}

void TextInput::SetLocked(bool locked) {
    if (locked_ == locked) return;
    locked_ = locked;
    Notify({Change::kLocked});
}

void TextInput::SetBackColor(SystemColor color) {
    if (back_color_ == color) return;
    back_color_ = color;
    Notify({Change::kBackColor});
}

void TextInput::UserPressKey(int code) {
    if (!IsUsable()) return;
    if (on_key_press) on_key_press(code);
    if (code == 0 || locked_) return;
    if (code == kBackspaceKey) {
        if (text_.empty()) return;
        // A line break was typed as one key, so it goes as one.
        if (text_.ends_with(kLineBreak)) {
            text_.resize(text_.size() - kLineBreak.size());
        } else {
            text_.resize(LastCharacterStart(text_));
        }
        Notify({Change::kText});
        return;
    }
    if (code == kEnterKey) {
        InsertLineBreak();
        return;
    }
    if (IsControlCode(code)) return;
    if (max_length_ > 0 && CharacterCount(text_) >= max_length_) return;
    std::string typed;
    if (AppendCodePoint(typed, code)) AppendTyped(typed);
}

void TextInput::UserErase() {
    if (!IsUsable() || locked_) return;
    SetText({});
}

void TextInput::AppendTyped(std::string_view characters) {
    if (characters.empty()) return;
    text_ += characters;
    Notify({Change::kText});
}

int CharacterCount(std::string_view text) {
    int count = 0;
    for (std::size_t position = 0; position < text.size(); position += CharacterLengthAt(text, position)) ++count;
    return count;
}

}  // namespace pelmora::ui

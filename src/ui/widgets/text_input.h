#pragma once
// TextInput: the editable text shared by text boxes and combo boxes.

#include <pelmora/ui/widgets/widget.h>

namespace pelmora::ui {

// The character codes of the keys that type no character of their own.
inline constexpr int kBackspaceKey = 8;
inline constexpr int kEnterKey = 13;
inline constexpr int kEscapeKey = 27;

class TextInput : public Widget {
public:
    TextInput(Form& form, Widget* parent, std::string name, WidgetKind kind, Geometry geometry, int max_length);

    const std::string& Text() const { return text_; }
    // Program write; never cut to the input limit.
    void SetText(std::string text);
    bool Locked() const { return locked_; }
    void SetLocked(bool locked);
    SystemColor BackColor() const { return back_color_; }
    void SetBackColor(SystemColor color);
    // The most characters (Unicode characters, not bytes) typing may bring the text to; 0 for no limit.
    int MaxLength() const { return max_length_; }
    bool TakesFocus() const override { return true; }

    // User: presses a key whose character code is `code` (a Unicode code point; 8 Backspace, 13 Enter). Ignored
    // unless usable. `on_key_press` sees the code first and may change it; 0 discards the key. Then a locked box
    // refuses it; Backspace deletes the last character; Enter is handled by InsertLineBreak; any other code is
    // refused when the text already holds MaxLength characters, otherwise appended.
    void UserPressKey(int code);
    // User: selects all the text and presses Delete. No character code, so `on_key_press` does not see it; an
    // unlocked, usable box becomes empty.
    void UserErase();

    // Sees every typed character code first and may replace it; 0 discards the key.
    std::function<void(int& key_ascii)> on_key_press;

protected:
    // What Enter does once the key passed: nothing in a single-line box.
    virtual void InsertLineBreak() {}
    void AppendTyped(std::string_view characters);

private:
    std::string text_;
    bool locked_ = false;
    SystemColor back_color_ = SystemColor::kWindowBackground;
    int max_length_;
};

// The number of Unicode characters in UTF-8 text; a byte that starts no valid sequence counts as one.
int CharacterCount(std::string_view text);

}  // namespace pelmora::ui

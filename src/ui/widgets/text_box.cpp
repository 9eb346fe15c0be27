#include <pelmora/ui/widgets/text_box.h>

namespace pelmora::ui {

TextBox::TextBox(Form& form, Widget* parent, std::string name, Geometry geometry, Options options)
    : TextInput(form, parent, std::move(name), WidgetKind::kTextBox, geometry, options.max_length),
      multi_line_(options.multi_line),
      vertical_scroll_bar_(options.vertical_scroll_bar) {}

void TextBox::InsertLineBreak() {
    if (!multi_line_) return;
    // Carriage return and line feed go in together or not at all.
    if (MaxLength() > 0 && CharacterCount(Text()) + 2 > MaxLength()) return;
    AppendTyped("\r\n");
}

}  // namespace pelmora::ui

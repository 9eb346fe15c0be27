/*
 * Passes the options' limit and line mode to TextInput and keeps only the scroll-bar flag itself.
 */
#include <pelmora/ui/widgets/text_box.h>

namespace pelmora::ui {

TextBox::TextBox(Form& form, Widget* parent, std::string name, Geometry geometry, Options options)
    : TextInput(form, parent, std::move(name), WidgetKind::kTextBox, geometry, options.max_length, options.multi_line),
      vertical_scroll_bar_(options.vertical_scroll_bar) {}

}  // namespace pelmora::ui

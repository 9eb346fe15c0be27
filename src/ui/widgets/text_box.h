#pragma once
// TextBox: a single- or multi-line text box.

#include <pelmora/ui/widgets/text_input.h>

namespace pelmora::ui {

class PELMORA_CORE_EXPORT TextBox : public TextInput {
public:
    struct Options {
        int max_length = 0;
        bool multi_line = false;
        bool vertical_scroll_bar = false;
    };

    TextBox(Form& form, Widget* parent, std::string name, Geometry geometry, Options options);

    bool VerticalScrollBar() const { return vertical_scroll_bar_; }

private:
    bool vertical_scroll_bar_;
};

}  // namespace pelmora::ui

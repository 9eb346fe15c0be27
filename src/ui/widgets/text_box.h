#pragma once
/// \file
/// TextBox: a single- or multi-line text box.

#include <pelmora/ui/widgets/text_input.h>

namespace pelmora::ui {

/// A text box: a TextInput that may be multi-line and show a vertical scroll bar.
class PELMORA_CORE_EXPORT TextBox : public TextInput {
public:
    /// How a text box is made.
    struct Options {
        int max_length = 0;                ///< The input limit in characters; 0 for none.
        bool multi_line = false;           ///< Whether the box takes line breaks.
        bool vertical_scroll_bar = false;  ///< Whether the box shows a vertical scroll bar.
    };

    /// An empty, unlocked text box made with `options`.
    TextBox(Form& form, Widget* parent, std::string name, Geometry geometry, Options options);

    /// Whether the box shows a vertical scroll bar.
    bool VerticalScrollBar() const { return vertical_scroll_bar_; }

private:
    bool vertical_scroll_bar_;
};

}  // namespace pelmora::ui

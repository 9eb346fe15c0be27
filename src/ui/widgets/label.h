#pragma once
// Label, Frame and Image: widgets the user does not operate.

#include <pelmora/ui/widgets/widget.h>

namespace pelmora::ui {

class PELMORA_CORE_EXPORT Label : public Widget {
public:
    Label(Form& form, Widget* parent, std::string name, Geometry geometry, std::string caption);
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    // The input widget this label names (its buddy), for accessibility; null when none.
    Widget* Buddy() const { return buddy_; }
    void SetBuddy(Widget* buddy) { buddy_ = buddy; }

private:
    std::string caption_;
    Widget* buddy_ = nullptr;
};

// A container; disabling it makes every widget inside unusable without touching their own enabled state.
class PELMORA_CORE_EXPORT Frame : public Widget {
public:
    Frame(Form& form, Widget* parent, std::string name, Geometry geometry, std::string caption);
    const std::string& Caption() const { return caption_; }

private:
    std::string caption_;
};

// A fixed picture, named by `picture` (the screen uses "bullet", the required-field marker).
class PELMORA_CORE_EXPORT Image : public Widget {
public:
    Image(Form& form, Widget* parent, std::string name, Geometry geometry, std::string picture);
    const std::string& Picture() const { return picture_; }

private:
    std::string picture_;
};

}  // namespace pelmora::ui

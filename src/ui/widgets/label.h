#pragma once
/// \file
/// Label, Frame and Image: widgets the user does not operate.

#include <pelmora/ui/widgets/widget.h>

namespace pelmora::ui {

/// A caption on the screen, which may name an input widget (its buddy).
class PELMORA_CORE_EXPORT Label : public Widget {
public:
    /// A label showing `caption`, with no buddy.
    Label(Form& form, Widget* parent, std::string name, Geometry geometry, std::string caption);
    /// The text shown.
    const std::string& Caption() const { return caption_; }
    /// Program: sets the text shown.
    void SetCaption(std::string caption);
    /// The input widget this label names (its buddy), for accessibility; null when none.
    Widget* Buddy() const { return buddy_; }
    /// Sets the widget this label names (null: none).
    void SetBuddy(Widget* buddy) { buddy_ = buddy; }

private:
    std::string caption_;
    Widget* buddy_ = nullptr;
};

/// A container; disabling it makes every widget inside unusable without touching their own enabled state.
class PELMORA_CORE_EXPORT Frame : public Widget {
public:
    /// A frame with `caption` (empty: a frame without a caption).
    Frame(Form& form, Widget* parent, std::string name, Geometry geometry, std::string caption);
    /// The frame's caption; empty for none.
    const std::string& Caption() const { return caption_; }

private:
    std::string caption_;
};

/// A fixed picture, named by `picture` (the screen uses "bullet", the required-field marker).
class PELMORA_CORE_EXPORT Image : public Widget {
public:
    /// An image showing the picture named `picture`.
    Image(Form& form, Widget* parent, std::string name, Geometry geometry, std::string picture);
    /// The picture's name.
    const std::string& Picture() const { return picture_; }

private:
    std::string picture_;
};

}  // namespace pelmora::ui

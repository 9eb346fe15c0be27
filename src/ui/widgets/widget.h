#pragma once
/// \file
/// Widget: the toolkit-neutral base of every widget of the control's screen.
///
/// A widget holds the state the control's logic reads and writes and offers two kinds of operations: the
/// program's (set text, clear a list, set the focus), used by the control's routines, and the user's (press a key,
/// pick an item, click), used by the front ends. User operations do what a real toolkit does: a disabled widget,
/// or one inside a disabled frame, ignores the user. Program operations never raise the user-event callbacks.
///
/// Every change of state is reported to the widget's observers with what changed, so a view repaints only that.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <pelmora/core_export.h>

namespace pelmora::ui {

class Form;

/// The three system colours the screen uses, under their system colour numbers.
enum class SystemColor {
    kWindowBackground = 5,  ///< The window background: an editable field.
    kButtonFace = 15,       ///< The button face: a locked contact or address field.
    k3DLight = 22,          ///< The 3D light: a locked facility field.
};

/// A widget's place in its container, in twips (1/1440 inch).
struct Geometry {
    int left = 0;    ///< From the container's left edge.
    int top = 0;     ///< From the container's top edge.
    int width = 0;   ///< The width.
    int height = 0;  ///< The height.
    /// Same place and size.
    bool operator==(const Geometry&) const = default;
};

/// The kind of a widget, which tells a front end what to render it as.
enum class WidgetKind {
    kTextBox,        ///< A TextBox.
    kComboBox,       ///< A ComboBox.
    kCommandButton,  ///< A CommandButton.
    kLabel,          ///< A Label.
    kFrame,          ///< A Frame.
    kImage,          ///< An Image.
    kListView,       ///< A ListView.
    kTabStrip,       ///< A TabStrip.
};

/// What changed, as told to a widget's observers.
struct Change {
    /// What changed.
    enum Kind {
        kText,          ///< The text of a text box or combo box.
        kCaption,       ///< The caption of a label or button.
        kLocked,        ///< Whether a text box or combo box is locked.
        kBackColor,     ///< The background colour of a text box or combo box.
        kEnabled,       ///< The widget's own enabled state.
        kFocus,         ///< The widget gained or lost the focus.
        kItemsCleared,  ///< Every list item removed (combo box and list view).
        kItemAdded,     ///< Item `index` appended (combo box and list view).
        kItemRemoved,   ///< Item `index` removed; the items after it moved up (list view).
        kItemChanged,   ///< The text or a sub-item of item `index` changed (list view).
        kSelection,     ///< The selected list view item or tab strip tab is now `index` (0: none).
        kCaret,         ///< The text caret or selection moved; the text is the same.
    };
    Kind kind;      ///< What changed.
    int index = 0;  ///< The 1-based item or tab, for the item and selection kinds; 0 otherwise.
};

/// The base of every widget of the screen: its name, kind, place, container, enabled state, focus and observers.
///
/// Widgets are owned by whoever declares them (the Screen) and registered with their Form, which must outlive
/// them. Not copyable.
class PELMORA_CORE_EXPORT Widget {
public:
    /// Told every change of the widget's state, with the widget and what changed.
    using Observer = std::function<void(const Widget&, const Change&)>;

    /// Registers the widget with its form under its name; `parent` is its container (null for the outermost).
    Widget(Form& form, Widget* parent, std::string name, WidgetKind kind, Geometry geometry);
    virtual ~Widget() = default;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    /// The name the control's logic and the form know the widget by ("txtFacilityName").
    const std::string& Name() const { return name_; }
    /// What kind of widget this is.
    WidgetKind Kind() const { return kind_; }
    /// The container; null for the outermost widget.
    Widget* Parent() const { return parent_; }
    /// The widgets this one contains, in the order they were made.
    const std::vector<Widget*>& Children() const { return children_; }
    /// The place in the container, in twips.
    const Geometry& Place() const { return geometry_; }
    /// The form the widget belongs to.
    Form& OwnerForm() const { return form_; }

    /// Keyboard order; -1 for widgets that take no focus.
    int TabIndex() const { return tab_index_; }
    /// Sets the keyboard order (Form::TabOrder sorts by it).
    void SetTabIndex(int index) { tab_index_ = index; }
    /// Whether the widget can take the focus at all: text boxes, combo boxes, buttons, the list and the tab strip.
    virtual bool TakesFocus() const { return false; }

    /// The widget's own enabled state, whatever its containers' (see IsUsable).
    bool Enabled() const { return enabled_; }
    /// Program: enables or disables the widget; a disabled container makes every widget inside unusable.
    void SetEnabled(bool enabled);
    /// Enabled, and every container around it enabled: only then does the widget answer the user.
    bool IsUsable() const;

    /// Program: moves the focus here. Throws ControlError 5 when the widget cannot take the focus (it takes no
    /// focus or is not usable), as a toolkit refuses SetFocus on a disabled control.
    void SetFocus();
    /// Whether the widget is the form's focused widget.
    bool HasFocus() const;

    /// Raised on the widget that loses the focus to the user (Form::UserMoveFocus, Form::UserLeaveForm), before
    /// anything else happens. The program moving the focus (SetFocus) does not raise it.
    std::function<void()> on_lost_focus;

    /// Adds an observer of every change; returns its id for RemoveObserver. An observer may add or remove
    /// observers while it is told.
    int AddObserver(Observer observer);
    /// Removes the observer of that id; an unknown id is ignored.
    void RemoveObserver(int id);

protected:
    /// Tells every observer of `change`.
    void Notify(Change change) const;
    /// The focus has just arrived here (by the user or the program), before observers hear of it.
    virtual void FocusArrived() {}

private:
    friend class Form;  // tells both widgets of a focus change

    Form& form_;
    Widget* parent_;
    std::string name_;
    WidgetKind kind_;
    Geometry geometry_;
    std::vector<Widget*> children_;
    int tab_index_ = -1;
    bool enabled_ = true;
    std::vector<std::pair<int, Observer>> observers_;
    int next_observer_id_ = 1;
};

}  // namespace pelmora::ui

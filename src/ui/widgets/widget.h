#pragma once
// Widget: the toolkit-neutral base of every widget of the control's screen.
//
// A widget holds the state the control's logic reads and writes and offers two kinds of operations: the
// program's (set text, clear a list, set the focus), used by the control's routines, and the user's (press a key,
// pick an item, click), used by the front ends. User operations do what a real toolkit does: a disabled widget,
// or one inside a disabled frame, ignores the user. Program operations never raise the user-event callbacks.
//
// Every change of state is reported to the widget's observers with what changed, so a view repaints only that.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <pelmora/core_export.h>

namespace pelmora::ui {

class Form;

// The three system colours the screen uses, under their system colour numbers.
enum class SystemColor { kWindowBackground = 5, kButtonFace = 15, k3DLight = 22 };

// A widget's place in its container, in twips (1/1440 inch).
struct Geometry {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Geometry&) const = default;
};

enum class WidgetKind { kTextBox, kComboBox, kCommandButton, kLabel, kFrame, kImage, kListView, kTabStrip };

// What changed, as told to observers. `index` is the 1-based list item for the item kinds.
struct Change {
    enum Kind {
        kText, kCaption, kLocked, kBackColor, kEnabled, kFocus,
        kItemsCleared, kItemAdded, kItemRemoved, kItemChanged,  // list items (combo box and list view)
        kSelection,                                            // list view item or tab strip tab
        kCaret,                                                // text caret or selection; the text is the same
    };
    Kind kind;
    int index = 0;
};

class PELMORA_CORE_EXPORT Widget {
public:
    using Observer = std::function<void(const Widget&, const Change&)>;

    // Registers the widget with its form under its name; `parent` is its container (null for the outermost).
    Widget(Form& form, Widget* parent, std::string name, WidgetKind kind, Geometry geometry);
    virtual ~Widget() = default;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    const std::string& Name() const { return name_; }
    WidgetKind Kind() const { return kind_; }
    Widget* Parent() const { return parent_; }
    const std::vector<Widget*>& Children() const { return children_; }
    const Geometry& Place() const { return geometry_; }
    Form& OwnerForm() const { return form_; }

    // Keyboard order; -1 for widgets that take no focus.
    int TabIndex() const { return tab_index_; }
    void SetTabIndex(int index) { tab_index_ = index; }
    virtual bool TakesFocus() const { return false; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and every container around it enabled: only then does the widget answer the user.
    bool IsUsable() const;

    // Program: moves the focus here. Throws ControlError 5 when the widget cannot take the focus (it takes no
    // focus or is not usable), as a toolkit refuses SetFocus on a disabled control.
    void SetFocus();
    bool HasFocus() const;

    // Raised on the widget that loses the focus, before anything else happens.
    std::function<void()> on_lost_focus;

    int AddObserver(Observer observer);
    void RemoveObserver(int id);

protected:
    void Notify(Change change) const;
    // The focus has just arrived here (by the user or the program), before observers hear of it.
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

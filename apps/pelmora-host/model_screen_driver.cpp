/*
 * Drives and reads the control's model form by widget name for the script player. Read copies a
 * widget's state into a WidgetView; every action first moves the focus through the form as a user
 * would, reports kUnusable when the form refuses, and otherwise calls the widget's User method.
 * Get throws a logic_error when the name is not a widget of the needed type. Copy, cut and paste
 * share the driver's clipboard_.
 */
#include "model_screen_driver.h"

#include <stdexcept>
#include <string>

#include <pelmora/ui/widgets/combo_box.h>
#include <pelmora/ui/widgets/command_button.h>
#include <pelmora/ui/widgets/label.h>
#include <pelmora/ui/widgets/list_view.h>
#include <pelmora/ui/widgets/tab_strip.h>
#include <pelmora/ui/widgets/text_box.h>

namespace pelmora::host {
namespace {

// Every ui::WidgetKind has its case; the return after the switch is reached only by a value
// outside the enumerators.
WidgetView::Kind KindOf(ui::WidgetKind kind) {
    switch (kind) {
    case ui::WidgetKind::kTextBox: return WidgetView::Kind::kTextBox;
    case ui::WidgetKind::kComboBox: return WidgetView::Kind::kComboBox;
    case ui::WidgetKind::kCommandButton: return WidgetView::Kind::kCommandButton;
    case ui::WidgetKind::kLabel: return WidgetView::Kind::kLabel;
    case ui::WidgetKind::kFrame: return WidgetView::Kind::kFrame;
    case ui::WidgetKind::kImage: return WidgetView::Kind::kImage;
    case ui::WidgetKind::kListView: return WidgetView::Kind::kListView;
    case ui::WidgetKind::kTabStrip: return WidgetView::Kind::kTabStrip;
    }
    return WidgetView::Kind::kImage;
}

// Text fields common to text and combo boxes; the back color is stored as a plain int.
void ReadTextInput(const ui::TextInput& input, WidgetView& view) {
    view.text = input.Text();
    view.anchor = input.AnchorPosition();
    view.caret = input.CaretPosition();
    view.locked = input.Locked();
    view.back_color = static_cast<int>(input.BackColor());
}

}  // namespace

template <typename W>
W& ModelScreenDriver::Get(std::string_view name) const {
    // Null both when no widget has the name and when the widget is of another type; both end in
    // the same exception.
    auto* widget = dynamic_cast<W*>(form_.Find(name));
    if (!widget) throw std::logic_error("no widget of the asked kind named " + std::string(name));
    return *widget;
}

std::optional<WidgetView> ModelScreenDriver::Read(std::string_view name) const {
    const ui::Widget* widget = form_.Find(name);
    if (!widget) return std::nullopt;
    WidgetView view;
    view.kind = host::KindOf(widget->Kind());
    view.enabled = widget->Enabled();
    // A combo box is also read as a TextInput, so it is tested first to get its items as well as
    // its text.
    if (const auto* combo = dynamic_cast<const ui::ComboBox*>(widget)) {
        ReadTextInput(*combo, view);
        view.items = combo->Items();
    } else if (const auto* box = dynamic_cast<const ui::TextInput*>(widget)) {
        ReadTextInput(*box, view);
    } else if (const auto* button = dynamic_cast<const ui::CommandButton*>(widget)) {
        view.caption = button->Caption();
    } else if (const auto* label = dynamic_cast<const ui::Label*>(widget)) {
        view.caption = label->Caption();
    } else if (const auto* list = dynamic_cast<const ui::ListView*>(widget)) {
        // List items are numbered from 1; each row holds the item's text and its first three
        // sub-items.
        for (int index = 1; index <= list->Count(); ++index) {
            const auto item = list->Item(index);
            view.rows.push_back({item->Text(), item->SubItem(1), item->SubItem(2), item->SubItem(3)});
        }
        // The tab strip below fills the same selected field.
        view.selected = list->SelectedIndex();
    } else if (const auto* tabs = dynamic_cast<const ui::TabStrip*>(widget)) {
        view.selected = tabs->SelectedIndex();
    }
    return view;
}

// Gives only the kind, without building a view.
std::optional<WidgetView::Kind> ModelScreenDriver::KindOf(std::string_view name) const {
    const ui::Widget* widget = form_.Find(name);
    if (!widget) return std::nullopt;
    return host::KindOf(widget->Kind());
}

// Throws when the name is not a list view.
int ModelScreenDriver::ItemCount(std::string_view name) const { return Get<const ui::ListView>(name).Count(); }

std::optional<std::string> ModelScreenDriver::Focused() const {
    if (const ui::Widget* focused = form_.Focused()) return focused->Name();
    return std::nullopt;
}

ActionResult ModelScreenDriver::Click(std::string_view name) {
    auto& button = Get<ui::CommandButton>(name);
    // The focus moves first, as a user's click would; when the form refuses the move the button is
    // not clicked.
    if (!form_.UserMoveFocus(button)) return ActionResult::kUnusable;
    button.UserClick();
    return ActionResult::kDone;
}

ActionResult ModelScreenDriver::SelectItem(std::string_view name, int item) {
    auto& list = Get<ui::ListView>(name);
    if (!form_.UserMoveFocus(list)) return ActionResult::kUnusable;
    list.UserClickItem(item);
    return ActionResult::kDone;
}

ActionResult ModelScreenDriver::ClickTab(std::string_view name, int tab) {
    auto& tabs = Get<ui::TabStrip>(name);
    if (!form_.UserMoveFocus(tabs)) return ActionResult::kUnusable;
    tabs.UserClickTab(tab);
    return ActionResult::kDone;
}

ActionResult ModelScreenDriver::Focus(std::string_view name) {
    return form_.UserMoveFocus(Get<ui::Widget>(name)) ? ActionResult::kDone : ActionResult::kUnusable;
}

ActionResult ModelScreenDriver::Type(std::string_view name, std::span<const int> keys) {
    auto& box = Get<ui::TextInput>(name);
    if (!form_.UserMoveFocus(box)) return ActionResult::kUnusable;
    // The keys go one at a time into the focused box.
    for (const int key : keys) box.UserPressKey(key);
    return ActionResult::kDone;
}

ActionResult ModelScreenDriver::Erase(std::string_view name) {
    auto& box = Get<ui::TextInput>(name);
    if (!form_.UserMoveFocus(box)) return ActionResult::kUnusable;
    box.UserErase();
    return ActionResult::kDone;
}

ActionResult ModelScreenDriver::Pick(std::string_view name, std::string_view item) {
    auto& combo = Get<ui::ComboBox>(name);
    if (!form_.UserMoveFocus(combo)) return ActionResult::kUnusable;
    // Every pick result other than kNoSuchItem counts as done.
    return combo.UserPick(item) == ui::ComboBox::PickResult::kNoSuchItem ? ActionResult::kNoSuchItem
                                                                         : ActionResult::kDone;
}

ActionResult ModelScreenDriver::PlaceCaret(std::string_view name, int anchor, int caret) {
    // Only a TextBox is accepted here, while Type and Erase take any TextInput.
    auto& box = Get<ui::TextBox>(name);
    if (!form_.UserMoveFocus(box)) return ActionResult::kUnusable;
    // Equal anchor and caret place a plain caret; otherwise the text between them is selected.
    if (anchor == caret) {
        box.UserPlaceCaret(caret);
    } else {
        box.UserSelect(anchor, caret);
    }
    return ActionResult::kDone;
}

ActionResult ModelScreenDriver::PressKey(std::string_view name, EditKey key) {
    using Move = ui::TextInput::CaretMove;
    auto& box = Get<ui::TextBox>(name);
    if (!form_.UserMoveFocus(box)) return ActionResult::kUnusable;
    switch (key) {
    case EditKey::kDelete: box.UserDelete(); break;
    // Backspace goes in as a typed key, while Delete has its own call.
    case EditKey::kBackspace: box.UserPressKey(ui::kBackspaceKey); break;
    case EditKey::kLeft: box.UserMoveCaret(Move::kCharacterLeft, false); break;
    case EditKey::kRight: box.UserMoveCaret(Move::kCharacterRight, false); break;
    case EditKey::kHome: box.UserMoveCaret(Move::kStart, false); break;
    case EditKey::kEnd: box.UserMoveCaret(Move::kEnd, false); break;
    case EditKey::kShiftLeft: box.UserMoveCaret(Move::kCharacterLeft, true); break;
    case EditKey::kShiftRight: box.UserMoveCaret(Move::kCharacterRight, true); break;
    case EditKey::kShiftHome: box.UserMoveCaret(Move::kStart, true); break;
    case EditKey::kShiftEnd: box.UserMoveCaret(Move::kEnd, true); break;
    case EditKey::kSelectAll: box.UserSelectAll(); break;
    // One clipboard for every box, so text copied or cut in one box can be pasted in another.
    case EditKey::kCopy: box.UserCopy(clipboard_); break;
    case EditKey::kCut: box.UserCut(clipboard_); break;
    case EditKey::kPaste: box.UserPaste(clipboard_); break;
    case EditKey::kUndo: box.UserUndo(); break;
    case EditKey::kRedo: box.UserRedo(); break;
    }
    return ActionResult::kDone;
}

}  // namespace pelmora::host

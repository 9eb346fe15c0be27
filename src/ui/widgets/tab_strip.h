#pragma once
/// \file
/// TabStrip: a row of tabs with 1-based indexes; one is selected.

#include <pelmora/ui/widgets/widget.h>

namespace pelmora::ui {

/// A row of tabs, 1-based; tab 1 is selected at first.
class PELMORA_CORE_EXPORT TabStrip : public Widget {
public:
    /// A tab strip with one tab per caption of `tabs`.
    TabStrip(Form& form, Widget* parent, std::string name, Geometry geometry, std::vector<std::string> tabs);

    /// The tabs' captions, tab 1 first.
    const std::vector<std::string>& Tabs() const { return tabs_; }
    /// SelectedItem.Index: the 1-based index of the selected tab.
    int SelectedIndex() const { return selected_; }
    /// Program: selects tab `index` (1 to the number of tabs; others are ignored); raises no Click. A handler that
    /// refuses a click puts back the tab selected before it.
    void SetSelectedIndex(int index);
    /// The tab that was selected when the user last clicked a tab.
    int SelectedBeforeClick() const { return selected_before_click_; }
    /// A tab strip takes the focus.
    bool TakesFocus() const override { return true; }

    /// User: clicks tab `index` (1 to the number of tabs): selects it and raises `on_click`, also when it was
    /// selected already. Ignored unless usable; throws ControlError 9 for an index outside the tabs.
    void UserClickTab(int index);

    /// Raised by UserClickTab, after the tab is selected.
    std::function<void()> on_click;

private:
    std::vector<std::string> tabs_;
    int selected_ = 1;
    int selected_before_click_ = 1;
};

}  // namespace pelmora::ui

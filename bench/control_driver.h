#pragma once
// A control driven as a user drives it: every action goes through the widget model's user operations (move the
// focus, click, type, pick), as the Qt front end and the script host drive it. Message boxes are answered Yes and
// counted, so a benchmark can tell an action that was refused from one that was done.

#include <string>
#include <string_view>

#include <pelmora/control/pelmora.h>
#include "bench_tables.h"

namespace pelmora::bench {

class AnsweringMessageBoxes : public ui::MessageBoxes {
public:
    int Show(std::string_view text, int style, std::string_view) override {
        ++shown;
        last_text = text;
        return style == kYesNoQuestion ? kYes : kOk;
    }
    int shown = 0;
    std::string last_text;
};

class ControlDriver {
public:
    explicit ControlDriver(Pelmora& control, AnsweringMessageBoxes& boxes) : control_(control), boxes_(boxes) {}

    // Separators, the four lookup tables, and vendor, mode and centre flag; the vendor's tables come separately.
    // Returns false when the control refused any of it.
    bool SetUp();
    // Assigns the three vendor tables; false when one is refused.
    bool AssignVendorTables(const VendorTexts& texts);

    void SelectFacility(int index);
    void ClickTab(int index);
    // Add, then every facility and address field typed or picked; the Save click is left to the caller.
    void StartInsert(int number);
    void ClickSave();
    // Edit on the current tab, then every contact field; the Save click (SaveContact) is left to the caller.
    void StartContactEdit(int number);
    void ClickContactSave();

    ui::Screen& screen() { return control_.screen(); }
    int MessagesShown() const { return boxes_.shown; }
    const std::string& LastMessage() const { return boxes_.last_text; }

private:
    void Click(ui::CommandButton& button);
    void Type(ui::TextInput& box, std::string_view text);
    void Pick(ui::ComboBox& box, std::string_view item);

    Pelmora& control_;
    AnsweringMessageBoxes& boxes_;
};

}  // namespace pelmora::bench

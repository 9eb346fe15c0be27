#pragma once
// Mnemonics: the Alt+letter of every label that names a field (it moves the focus to the field) and of every
// command button (it presses the button), unique within each group of the screen: the facility list, the facility
// fields with their buttons, the address, and the contacts with theirs.
//
// The captions keep their text: the Qt label or button shows the caption with "&" before the chosen letter (and
// a "&" of the caption's own doubled). A letter used in several groups means the widget of the group the focus is
// in, else of the first group that has it (ControlKeys presses it). Within a group the labels choose first, in keyboard
// order, then the labels whose captions the control changes (the State labels), then the buttons, whose captions change
// with the edit state; so a changed caption never moves the letter of a fixed label. A caption chooses the first letter
// of one of its words that is still free, else any free letter or digit of it; a caption with none left gets no
// mnemonic.

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include <pelmora/ui/screen.h>

class QWidget;

namespace pelmora::qt {

// The caption with "&" before its character `index` (none for -1) and each "&" of its own doubled.
QString CaptionWithMnemonic(const QString& caption, int index);

// The caption a label or button shows with its mnemonic marked: each "&" that marks one removed, "&&" as "&".
QString CaptionWithoutMnemonic(const QString& shown);

// For each caption, in order, the index of its chosen mnemonic character, or -1; no letter is chosen twice
// (letters compare without case).
std::vector<int> ChooseMnemonics(const std::vector<QString>& captions);

class Mnemonics {
public:
    // `rendered` gives the Qt widget (a QLabel or QPushButton) of a label or button of `screen`.
    Mnemonics(const ui::Screen& screen, std::function<QWidget&(const ui::Widget&)> rendered);

    // Shows the captions of every group with their mnemonics.
    void ShowAll();
    // The caption of `widget` changed: its group's captions are shown again.
    void CaptionChanged(const ui::Widget& widget);
    // The label or button whose mnemonic is `letter` (lower case), looked for first in the group `focused` is in;
    // null when none has it.
    const ui::Widget* Find(QChar letter, const ui::Widget* focused) const;

private:
    struct Group {
        const ui::Widget* container;  // the frame that holds the group's fields; null for the list's label
        std::vector<const ui::Widget*> members;
        std::vector<QChar> letters;  // each member's mnemonic, lower case; a null QChar for none
    };
    void Show(Group& group);

    std::vector<Group> groups_;
    std::function<QWidget&(const ui::Widget&)> rendered_;
};

}  // namespace pelmora::qt

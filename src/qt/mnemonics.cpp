/*
 * Chooses and shows the Alt+letter mnemonics of the screen's labels and command buttons, one set
 * per group, so no letter repeats within a group. ChooseMnemonics picks an index in each caption,
 * trying word starts before any other letter or digit, and tracks the letters already taken in
 * lower case. CaptionWithMnemonic marks the pick with "&", and CaptionWithoutMnemonic undoes that.
 * Mnemonics holds fixed groups taken from the Screen; Show recomputes a group's letters and pushes
 * the marked captions to the Qt widgets through the rendered callback. Find then matches a pressed
 * letter, preferring the group around the focus.
 */
#include <pelmora/qt/mnemonics.h>

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include <pelmora/qt/widget_binder.h>

namespace pelmora::qt {
namespace {

// Any widget whose kind is not kLabel is read as a CommandButton, so every group member must be
// one or the other.
QString CaptionOf(const ui::Widget& widget) {
    if (widget.Kind() == ui::WidgetKind::kLabel) return QtText(static_cast<const ui::Label&>(widget).Caption());
    return QtText(static_cast<const ui::CommandButton&>(widget).Caption());
}

// A character starts a word when it is first or follows something that is neither letter nor
// digit: in "Zip Code", indexes 0 and 4.
bool IsWordStart(const QString& caption, int index) { return index == 0 || !caption.at(index - 1).isLetterOrNumber(); }

}  // namespace

// For example, "Save & Exit" with index 0 becomes "&Save && Exit". An index of -1 or past the end
// adds no marker.
QString CaptionWithMnemonic(const QString& caption, int index) {
    QString shown;
    for (int i = 0; i < caption.size(); ++i) {
        if (i == index) shown += QLatin1Char('&');
        if (caption.at(i) == QLatin1Char('&')) shown += QLatin1Char('&');
        shown += caption.at(i);
    }
    return shown;
}

// A lone "&" is dropped and the character after it kept; "&&" yields one "&"; a trailing "&" is
// kept. "&Save && Exit" gives back "Save & Exit".
QString CaptionWithoutMnemonic(const QString& shown) {
    QString caption;
    for (int i = 0; i < shown.size(); ++i) {
        if (shown.at(i) == QLatin1Char('&') && i + 1 < shown.size()) ++i;
        caption += shown.at(i);
    }
    return caption;
}

// For the captions "Name" and "Number", the first gets index 0 ('n'). The second finds its only
// word start taken, so its second pass picks index 1 ('u').
std::vector<int> ChooseMnemonics(const std::vector<QString>& captions) {
    std::vector<QChar> used;
    std::vector<int> chosen;
    for (const QString& caption : captions) {
        int index = -1;
        const auto free = [&](int i) {
            const QChar c = caption.at(i);
            return c.isLetterOrNumber() && std::find(used.begin(), used.end(), c.toLower()) == used.end();
        };
        for (int i = 0; i < caption.size() && index < 0; ++i) {
            if (IsWordStart(caption, i) && free(i)) index = i;
        }
        for (int i = 0; i < caption.size() && index < 0; ++i) {
            if (free(i)) index = i;
        }
        // Only a chosen letter is recorded; -1 leaves no trace.
        if (index >= 0) used.push_back(caption.at(index).toLower());
        chosen.push_back(index);
    }
    return chosen;
}

// Group order matters, because Find falls back to the first group that has a letter. Member order
// is choice priority. The letters start empty and are filled only by Show.
Mnemonics::Mnemonics(const ui::Screen& s, std::function<QWidget&(const ui::Widget&)> rendered)
    : rendered_(std::move(rendered)) {
    groups_ = {
        {nullptr, {&s.Label1}, {}},
        {&s.Frame3, {&s.Label15, &s.Label13, &s.Label14, &s.Label16, &s.cmdAdd, &s.cmdEdit, &s.cmdDelete}, {}},
        {&s.fraAddress,
         {&s.Label25, &s.Label24, &s.Label23, &s.Label22, &s.Label20, &s.Label19, &s.Label18, &s.Label17, &s.Label2,
          &s.lblAddrState},
         {}},
        {&s.Frame2,
         {&s.Label3, &s.Label4, &s.Label5, &s.Label6, &s.Label8, &s.Label9, &s.Label10, &s.Label11, &s.Label12,
          &s.lblContactState, &s.cmdContactEdit, &s.cmdContactCancel},
         {}},
    };
}

void Mnemonics::ShowAll() {
    for (Group& group : groups_) Show(group);
}

// A widget listed in several groups refreshes each of them.
void Mnemonics::CaptionChanged(const ui::Widget& widget) {
    for (Group& group : groups_) {
        if (std::find(group.members.begin(), group.members.end(), &widget) != group.members.end()) Show(group);
    }
}

const ui::Widget* Mnemonics::Find(QChar letter, const ui::Widget* focused) const {
    // The group of the innermost container around the focus comes first.
    const Group* first = nullptr;
    // A null focus, or one outside every framed group, leaves first null. The list label's group
    // has a null container, so it is never matched here.
    for (const ui::Widget* at = focused; at != nullptr && first == nullptr; at = at->Parent()) {
        for (const Group& group : groups_) {
            if (group.container == at) first = &group;
        }
    }
    const auto find_in = [letter](const Group& group) -> const ui::Widget* {
        for (std::size_t i = 0; i < group.members.size(); ++i) {
            // The letters are stored in lower case with a null QChar for none, so an upper-case
            // letter finds nothing.
            if (group.letters[i] == letter) return group.members[i];
        }
        return nullptr;
    };
    if (first != nullptr) {
        if (const ui::Widget* found = find_in(*first)) return found;
    }
    for (const Group& group : groups_) {
        if (const ui::Widget* found = find_in(group)) return found;
    }
    return nullptr;
}

void Mnemonics::Show(Group& group) {
    std::vector<QString> captions;
    for (const ui::Widget* widget : group.members) captions.push_back(CaptionOf(*widget));
    const std::vector<int> chosen = ChooseMnemonics(captions);
    group.letters.clear();
    for (std::size_t i = 0; i < group.members.size(); ++i) {
        // Recomputing the whole group means a changed caption can shift the letters only of
        // members after it.
        group.letters.push_back(chosen[i] >= 0 ? captions[i].at(chosen[i]).toLower() : QChar());
        const QString shown = CaptionWithMnemonic(captions[i], chosen[i]);
        QWidget& rendered = rendered_(*group.members[i]);
        // The text is set only when it differs. A widget that is neither QLabel nor QPushButton
        // keeps its letter in `letters` but shows nothing.
        if (auto* label = qobject_cast<QLabel*>(&rendered)) {
            if (label->text() != shown) label->setText(shown);
        } else if (auto* button = qobject_cast<QPushButton*>(&rendered)) {
            if (button->text() != shown) button->setText(shown);
        }
    }
}

}  // namespace pelmora::qt

// Every key the Qt front end handles, one row per key and expected effect: the editing keys of the text fields
// (which act through the widget model, so the Qt widget shows exactly the model's text and selection), and the
// keys of the whole control (buttons, Escape, contact tabs, mnemonics, the list's search).

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTextCursor>
#include <QTreeView>
#include <memory>

#include <pelmora/control/pelmora.h>
#include <pelmora/qt/mnemonics.h>
#include <pelmora/qt/pelmora_widget.h>
#include <pelmora/qt/system_clipboard.h>
#include "control/control_fixture.h"
#include "qt/sample_tables.h"

namespace pelmora::testing {
namespace {

// What the screen is doing when the keys are pressed.
enum class Before {
    kViewing,           // facility North (row 1) selected: every field read-only
    kAdding,            // Add clicked: the facility and address fields editable and empty
    kEditingContact,    // North selected, the contact Edit clicked
    kOnLastTab,         // North selected, the fifth contact tab clicked
    kEditing,           // North selected, Edit clicked: the facility and address fields editable
    kSortedDescending,  // the list sorted by name, descending (South, North, North), nothing selected
};

// QString::toStdString yields UTF-8, which is the encoding the model's std::string text is
// compared and set in.
std::string Utf8(const QString& text) { return text.toStdString(); }

// A field's shown selection as model characters: a shown line break of the comment box is its CR LF.
std::pair<int, int> ShownSelection(QWidget* shown) {
    // Counts the model characters in the first `units` UTF-16 units of the shown text. In the
    // comment box each shown '\n' stands for the model's CR LF, so it counts two. For example,
    // "ab\ncd" with units 3 gives 1+1+2 = 4, the model position just after "ab\r\n".
    const auto characters = [](const QString& text, int units, bool multi_line) {
        int count = 0;
        for (int i = 0; i < units; ++i) count += multi_line && text.at(i) == QLatin1Char('\n') ? 2 : 1;
        return count;
    };
    // An editable combo box keeps its text and selection in its line edit, so that is what gets
    // read.
    if (auto* combo = qobject_cast<QComboBox*>(shown)) shown = combo->lineEdit();
    if (auto* line = qobject_cast<QLineEdit*>(shown)) {
        // QLineEdit reports only the cursor, the selection start and the selection length, so the
        // anchor has to be rebuilt from them.
        const int caret = line->cursorPosition();
        int anchor = caret;
        if (line->hasSelectedText()) {
            // If the caret sits at the selection's start, the anchor is the far end. For example,
            // "North" with anchor 4 and caret 1 reports start 1 and length 3; the caret equals the
            // start, so the anchor is 1+3 = 4.
            anchor = caret == line->selectionStart() ? caret + line->selectionLength() : line->selectionStart();
        }
        // A single-line box has no line breaks, so each UTF-16 unit counts as one model character.
        return {characters(line->text(), anchor, false), characters(line->text(), caret, false)};
    }
    // Any widget that is neither a combo box nor a line edit is read as the multi-line comment
    // box.
    auto* plain = qobject_cast<QPlainTextEdit*>(shown);
    // QTextCursor counts a block break as one position, matching the '\n' that toPlainText
    // returns, so characters() can convert both ends.
    const QTextCursor cursor = plain->textCursor();
    return {characters(plain->toPlainText(), cursor.anchor(), true),
            characters(plain->toPlainText(), cursor.position(), true)};
}

// Returns the shown text in the model's form, so it compares directly with TextInput::Text().
QString ShownText(QWidget* shown) {
    if (auto* combo = qobject_cast<QComboBox*>(shown)) return combo->currentText();
    if (auto* line = qobject_cast<QLineEdit*>(shown)) return line->text();
    QString text = qobject_cast<QPlainTextEdit*>(shown)->toPlainText();
    // For example, "ab\ncd" becomes "ab\r\ncd", the model's text for two lines.
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

}  // namespace

// Each data row of fieldKeys and controlKeys runs between init and cleanup, so every row starts
// from a freshly built, shown and loaded widget.
class KeysTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fieldKeys_data();
    void fieldKeys();
    void controlKeys_data();
    void controlKeys();

private:
    void Prepare(Before before);
    // A null `at` means the target's centre. QPoint(0,0) is the null point, so a click at the
    // exact origin also lands on the centre.
    void Click(QWidget* target, QPoint at = {});
    // Presses each key of `keys` on whatever widget has the keyboard focus.
    static void Press(const QKeySequence& keys);
    // Looks up the Qt widget that renders the model widget of the same name.
    QWidget* Rendered(const QByteArray& name) const { return widget->widgetNamed(QString::fromLatin1(name)); }
    // The model screen behind the widget; the tests check their results here as well as in the Qt
    // view.
    ui::Screen& screen() const { return widget->control().screen(); }
    // Turns one observation name of controlKeys' data into the string compared with its expected
    // value.
    QString Observed(const QString& what) const;

    // Passed to the widget at construction. Members are destroyed in reverse order of declaration,
    // so `widget` goes before `boxes`.
    RecordingMessageBoxes boxes;
    std::unique_ptr<qt::PelmoraWidget> widget;
};

void KeysTest::init() {
    widget = std::make_unique<qt::PelmoraWidget>(boxes);
    widget->resize(widget->sizeHint());
    widget->show();
    widget->activateWindow();
    // Key clicks go to QApplication::focusWidget, which needs the window to be active first.
    QVERIFY(QTest::qWaitForWindowActive(widget.get()));
    // The sample tables must load with a result of 0, or the row fails before any key is pressed.
    QCOMPARE(LoadSampleTables(*widget), 0);
}

// Destroying the widget after each row keeps one row's edits, focus and sorting out of the next.
void KeysTest::cleanup() { widget.reset(); }

void KeysTest::Click(QWidget* target, QPoint at) {
    QVERIFY(target != nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, at.isNull() ? target->rect().center() : at);
}

void KeysTest::Press(const QKeySequence& keys) {
    // A QKeySequence holds up to four keys. The focus is looked up again for each key, because an
    // earlier key may move it or open a popup.
    for (int i = 0; i < keys.count(); ++i) {
        // An open drop-down list takes the keys, as the platform gives them to a popup.
        QWidget* popup = QApplication::activePopupWidget();
        QWidget* focused =
            popup != nullptr ? (popup->focusWidget() ? popup->focusWidget() : popup) : QApplication::focusWidget();
        QVERIFY(focused != nullptr);
        QTest::keyClick(focused, keys[i].key(), keys[i].keyboardModifiers());
    }
}

void KeysTest::Prepare(Before before) {
    auto* list = qobject_cast<QTreeView*>(Rendered("lstVendorFacility"));
    QVERIFY(list != nullptr);
    // The sorted state returns before the row click below, so nothing is selected in it.
    if (before == Before::kSortedDescending) {
        QHeaderView* header = list->header();
        // A point 10 pixels into the first section and 5 down lands on the name column's header.
        const QPoint name_header(header->sectionViewportPosition(0) + 10, 5);
        // Two clicks on the header: the first sorts ascending, the second descending, so the top
        // row is then South.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, name_header);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, name_header);
        QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("South"));
        return;
    }
    // Every state but adding and sorting starts by clicking the list's first row, North. Adding
    // leaves the list unselected.
    if (before != Before::kAdding) Click(list->viewport(), list->visualRect(list->model()->index(0, 0)).center());
    switch (before) {
    case Before::kViewing: break;
    case Before::kEditing: Click(Rendered("cmdEdit")); break;
    case Before::kSortedDescending: break;
    case Before::kAdding: Click(Rendered("cmdAdd")); break;
    case Before::kEditingContact: Click(Rendered("cmdContactEdit")); break;
    case Before::kOnLastTab: {
        auto* bar = qobject_cast<QTabBar*>(Rendered("TabStrip1"));
        // Tab indexes start at 0, so 4 is the fifth contact tab.
        Click(bar, bar->tabRect(4).center());
        break;
    }
    }
}

void KeysTest::fieldKeys_data() {
    // Before is stored as an int, and the test casts it back.
    QTest::addColumn<int>("before");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("text");  // written by the program, then the selection is made
    // Anchor and caret are model character positions, in which a CR LF counts two.
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("typed");  // typed through the model before the keys, for undo to take back
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("keyText");  // instead of keys: one key that types this text and has no key code
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedAnchor");
    QTest::addColumn<int>("expectedCaret");
    // A null expectedClipboard means the clipboard must still hold what the clipboard column put
    // there.
    QTest::addColumn<QString>("expectedClipboard");

    const int adding = static_cast<int>(Before::kAdding);
    const int viewing = static_cast<int>(Before::kViewing);
    const QByteArray name = "txtFacilityName";
    const QByteArray comment = "txtFacilityComment";
    const QByteArray type = "cboFacilityType";
    // Rows made here type nothing beforehand and send real keys. The clipboard is set from a null
    // string and, since the expected clipboard is null too, must still match it afterwards.
    const auto row = [](const char* why, int before, const QByteArray& field, const QString& text, int anchor,
                        int caret, const QString& keys, const QString& expected, int expected_anchor,
                        int expected_caret) {
        // QKeySequence parses the portable text, with commas between successive keys, so "Ins, X"
        // is two presses.
        QTest::newRow(why) << before << field << text << anchor << caret << QString() << QString() << QKeySequence(keys)
                           << QString() << expected << expected_anchor << expected_caret << QString();
    };

    // Caret moves and selections.
    row("Left", adding, name, "North", 5, 5, "Left", "North", 4, 4);
    row("Right", adding, name, "North", 0, 0, "Right", "North", 1, 1);
    // The selection runs from 4 back to 1; Left collapses it to its start at 1 rather than moving
    // the caret.
    row("Left drops a selection at its start", adding, name, "North", 4, 1, "Left", "North", 1, 1);
    row("Right drops a selection at its end", adding, name, "North", 4, 1, "Right", "North", 4, 4);
    row("Shift+Left", adding, name, "North", 3, 3, "Shift+Left", "North", 3, 2);
    row("Shift+Right", adding, name, "North", 3, 3, "Shift+Right", "North", 3, 4);
    row("Ctrl+Left", adding, name, "one two", 7, 7, "Ctrl+Left", "one two", 4, 4);
    row("Ctrl+Right", adding, name, "one two", 0, 0, "Ctrl+Right", "one two", 4, 4);
    row("Ctrl+Shift+Left", adding, name, "one two", 7, 7, "Ctrl+Shift+Left", "one two", 7, 4);
    row("Ctrl+Shift+Right", adding, name, "one two", 0, 0, "Ctrl+Shift+Right", "one two", 0, 4);
    row("Home", adding, name, "North", 3, 3, "Home", "North", 0, 0);
    row("End", adding, name, "North", 1, 3, "End", "North", 5, 5);
    row("Shift+Home", adding, name, "North", 3, 3, "Shift+Home", "North", 3, 0);
    row("Shift+End", adding, name, "North", 1, 1, "Shift+End", "North", 1, 5);
    // "ab\r\ncd" is six model characters, so the caret starts at the end, 6.
    row("Ctrl+Home", adding, comment, "ab\r\ncd", 6, 6, "Ctrl+Home", "ab\r\ncd", 0, 0);
    row("Ctrl+End", adding, comment, "ab\r\ncd", 0, 0, "Ctrl+End", "ab\r\ncd", 6, 6);
    row("Home in the comment box goes to the start of the text", adding, comment, "ab\r\ncd", 6, 6, "Home", "ab\r\ncd",
        0, 0);
    // The caret at 6 is at column 2 of the second line; Up goes to column 2 of the first line,
    // position 2.
    row("Up in the comment box", adding, comment, "ab\r\ncd", 6, 6, "Up", "ab\r\ncd", 2, 2);
    row("Down in the comment box", adding, comment, "ab\r\ncd", 1, 1, "Down", "ab\r\ncd", 5, 5);
    row("Shift+Down in the comment box", adding, comment, "ab\r\ncd", 1, 1, "Shift+Down", "ab\r\ncd", 1, 5);
    // The second line starts after "ab" and the CR LF, at position 4.
    row("Page Down in the comment box", adding, comment, "ab\r\ncd", 0, 0, "PgDown", "ab\r\ncd", 4, 4);
    row("Page Up in the comment box", adding, comment, "ab\r\ncd", 6, 6, "PgUp", "ab\r\ncd", 2, 2);
    row("Up in a single-line box does nothing", adding, name, "North", 2, 2, "Up", "North", 2, 2);
    row("Ctrl+A", adding, name, "North", 2, 2, "Ctrl+A", "North", 0, 5);
    row("moves and selections in a locked box", viewing, name, "North", 1, 1, "Shift+End", "North", 1, 5);

    // Deleting.
    row("Delete", adding, name, "North", 1, 1, "Del", "Nrth", 1, 1);
    row("Delete removes the selection", adding, name, "North", 1, 4, "Del", "Nh", 1, 1);
    row("Backspace", adding, name, "North", 1, 1, "Backspace", "orth", 0, 0);
    // The caret at 6 sits before the last 'o', so "tw", back to the word start at 4, is removed.
    row("Ctrl+Backspace", adding, name, "one two", 6, 6, "Ctrl+Backspace", "one o", 4, 4);
    row("Ctrl+Delete", adding, name, "one two", 0, 0, "Ctrl+Del", "two", 0, 0);
    // The caret at 4 follows the CR LF; one Backspace removes both characters and leaves the caret
    // at 2.
    row("Backspace removes a whole line break", adding, comment, "ab\r\ncd", 4, 4, "Backspace", "abcd", 2, 2);
    row("a locked box refuses Delete", viewing, name, "North", 1, 1, "Del", "North", 1, 1);

    // Typing.
    row("a typed character goes in at the caret", adding, name, "North", 1, 1, "X", "Nxorth", 2, 2);
    row("a typed character replaces the selection", adding, name, "North", 1, 4, "X", "Nxh", 2, 2);
    row("Enter types nothing in a single-line box", adding, name, "North", 5, 5, "Return", "North", 5, 5);
    row("the comment box's KeyPress discards Enter", adding, comment, "ab", 2, 2, "Return", "ab", 2, 2);
    row("Escape types nothing", viewing, name, "North", 5, 5, "Esc", "North", 5, 5);
    row("Insert gives no overwrite mode", adding, name, "North", 1, 1, "Ins, X", "Nxorth", 2, 2);
    row("an unknown Ctrl shortcut edits nothing", adding, name, "North", 1, 1, "Ctrl+K", "North", 1, 1);
    row("Alt with a letter that is no mnemonic types nothing", adding, name, "North", 1, 1, "Alt+K", "North", 1, 1);
    row("a combo box's KeyPress discards typed keys", adding, type, "Office", 6, 6, "X, Backspace", "Office", 6, 6);
    row("Delete at the caret of a combo box deletes nothing", adding, type, "Office", 0, 0, "Del", "Office", 0, 0);
    row("Delete empties a combo box whose text is selected", adding, type, "Office", 0, 6, "Del", "", 0, 0);
    row("Left in a combo box", adding, type, "Office", 6, 6, "Left", "Office", 5, 5);
    // An empty text is no item, so Down picks the first item the rows expect, Warehouse; the caret
    // goes to its end, 9.
    row("Down in a combo box whose text is no item picks the first", adding, type, "", 0, 0, "Down", "Warehouse", 9, 9);
    row("Down in a combo box picks the item after its text", adding, type, "Warehouse", 9, 9, "Down", "Office", 6, 6);
    // This row is built by hand because neither lambda fills keyText. The empty key sequence makes
    // fieldKeys send the text "é" as a key with no key code.
    QTest::newRow("a key with no key code types its text")
        << adding << name << "North" << 5 << 5 << QString() << QString() << QKeySequence() << QStringLiteral("é")
        << QStringLiteral("Northé") << 6 << 6 << QString();

    // The clipboard, undo and redo.
    const auto clip = [](const char* why, int before, const QByteArray& field, const QString& text, int anchor,
                         int caret, const QString& clipboard, const QString& keys, const QString& expected,
                         int expected_anchor, int expected_caret, const QString& expected_clipboard) {
        // These rows set the clipboard beforehand and state what it must hold afterwards.
        QTest::newRow(why) << before << field << text << anchor << caret << QString() << clipboard << QKeySequence(keys)
                           << QString() << expected << expected_anchor << expected_caret << expected_clipboard;
    };
    clip("Ctrl+C", adding, name, "North", 1, 3, "", "Ctrl+C", "North", 1, 3, "or");
    clip("Ctrl+Insert copies", adding, name, "North", 1, 3, "", "Ctrl+Ins", "North", 1, 3, "or");
    clip("a locked box copies", viewing, name, "North", 1, 3, "", "Ctrl+C", "North", 1, 3, "or");
    clip("Ctrl+X", adding, name, "North", 1, 3, "", "Ctrl+X", "Nth", 1, 1, "or");
    clip("Shift+Delete cuts", adding, name, "North", 1, 3, "", "Shift+Del", "Nth", 1, 1, "or");
    clip("a locked box refuses Ctrl+X", viewing, name, "North", 1, 3, "old", "Ctrl+X", "North", 1, 3, "old");
    clip("Ctrl+V", adding, name, "North", 1, 1, "XY", "Ctrl+V", "NXYorth", 3, 3, "XY");
    clip("Shift+Insert pastes", adding, name, "North", 1, 1, "XY", "Shift+Ins", "NXYorth", 3, 3, "XY");
    // The single-line box keeps only what comes before the first line break, so "a\nb" pastes "a".
    clip("a paste stops at a line break", adding, name, "", 0, 0, "a\nb", "Ctrl+V", "a", 1, 1, "a\nb");
    // The pasted "\n" becomes CR LF, so "a\r\nb" is four model characters and the caret lands at
    // 4.
    clip("the comment box pastes line breaks as CR LF", adding, comment, "", 0, 0, "a\nb", "Ctrl+V", "a\r\nb", 4, 4,
         "a\nb");
    clip("a locked box refuses Ctrl+V", viewing, name, "North", 1, 1, "XY", "Ctrl+V", "North", 1, 1, "XY");
    clip("a combo box's KeyPress refuses what is pasted, as typing", adding, type, "Office", 0, 6, "Depot", "Ctrl+V",
         "Office", 0, 6, "Depot");
    const auto undo = [](const char* why, const QString& keys, const QString& expected, int caret) {
        // Starts from "ab" with the caret at 2, then types "cd" through the model so that undo has
        // steps to take back.
        QTest::newRow(why) << static_cast<int>(Before::kAdding) << QByteArray("txtFacilityName") << QStringLiteral("ab")
                           << 2 << 2 << QStringLiteral("cd") << QString() << QKeySequence(keys) << QString() << expected
                           << caret << caret << QString();
    };
    // One Ctrl+Z takes back only the last typed character, leaving "abc" with the caret at 3.
    undo("Ctrl+Z", "Ctrl+Z", "abc", 3);
    undo("Ctrl+Y", "Ctrl+Z, Ctrl+Z, Ctrl+Y", "abc", 3);
    // Ctrl+Shift+Z redoes the step undone, restoring "abcd".
    undo("Ctrl+Shift+Z", "Ctrl+Z, Ctrl+Shift+Z", "abcd", 4);
}

void KeysTest::fieldKeys() {
    QFETCH(int, before);
    QFETCH(QByteArray, field);
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(QString, typed);
    QFETCH(QString, clipboard);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, keyText);
    QFETCH(QString, expected);
    QFETCH(int, expectedAnchor);
    QFETCH(int, expectedCaret);
    QFETCH(QString, expectedClipboard);

    Prepare(static_cast<Before>(before));
    // Looks the field up by name in the model; the cast takes every field in the data, the combo
    // box included, to be a TextInput.
    auto& input = static_cast<ui::TextInput&>(*screen().form.Find(field.toStdString()));
    QWidget* shown = Rendered(field);
    // The focus is given through Qt and the events are processed, so that the check below confirms
    // the model followed the Qt focus.
    shown->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QCOMPARE(screen().form.Focused(), &input);
    // The text goes in first, because the selection's positions refer to it.
    input.SetText(Utf8(text));
    input.UserSelect(anchor, caret);
    // toUcs4 turns a surrogate pair into one code, so each character is one UserPressKey.
    for (const char32_t code : typed.toUcs4()) input.UserPressKey(static_cast<int>(code));
    // Set last, so that the setup's own typing cannot change the clipboard.
    qt::SystemClipboard().SetText(Utf8(clipboard));

    if (keyText.isEmpty()) {
        Press(keys);
    } else {
        // Sends a key event with Qt::Key_unknown and the text, to the widget that now has the
        // focus.
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, keyText, Qt::NoModifier);
    }

    QCOMPARE(QString::fromStdString(input.Text()), expected);
    QCOMPARE(input.AnchorPosition(), expectedAnchor);
    QCOMPARE(input.CaretPosition(), expectedCaret);
    // The Qt widget shows the model's text and selection.
    QCOMPARE(ShownText(shown), expected);
    // Compares both ends in model characters, using ShownSelection's conversion of CR LF.
    QCOMPARE(ShownSelection(shown), std::make_pair(expectedAnchor, expectedCaret));
    QCOMPARE(QString::fromStdString(qt::SystemClipboard().Text()),
             expectedClipboard.isNull() ? clipboard : expectedClipboard);
}

QString KeysTest::Observed(const QString& what) const {
    if (what == "focus") {
        // The name of the model's focused widget, or "none" when no widget has the focus.
        const ui::Widget* focused = screen().form.Focused();
        return focused != nullptr ? QString::fromStdString(focused->Name()) : QStringLiteral("none");
    }
    // The rows expect 1 for the first tab and 5 for the fifth.
    if (what == "tab") return QString::number(screen().TabStrip1.SelectedIndex());
    if (what == "list") return QString::number(screen().lstVendorFacility.SelectedIndex());
    if (what == "boxes") {
        QStringList styles;
        // Each shown box contributes its style number; several boxes come out comma-separated,
        // e.g. "292,292".
        for (const RecordingMessageBoxes::Shown& shown : boxes.shown) styles << QString::number(shown.style);
        return styles.join(QLatin1Char(','));
    }
    // The text after the first colon, e.g. "cmdAdd" from "caption:cmdAdd".
    const QString widget_name = what.section(QLatin1Char(':'), 1);
    const ui::Widget* model = screen().form.Find(widget_name.toStdString());
    if (what.startsWith("caption:")) {
        // The mnemonic marker is stripped, so a row compares "Save" whichever letter is marked.
        return qt::CaptionWithoutMnemonic(
            QString::fromStdString(static_cast<const ui::CommandButton&>(*model).Caption()));
    }
    if (what.startsWith("text:")) return QString::fromStdString(static_cast<const ui::TextInput&>(*model).Text());
    // An unknown name gives a text that cannot match any expected value, so the comparison fails
    // and shows the name.
    return QStringLiteral("<unknown observation %1>").arg(what);
}

void KeysTest::controlKeys_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<QByteArray>("focus");
    QTest::addColumn<QKeySequence>("keys");
    // What to look at afterwards: focus, tab, list, caption:W, text:W, boxes (the styles of the boxes shown).
    QTest::addColumn<QStringList>("observed");
    QTest::addColumn<QStringList>("expected");

    const int viewing = static_cast<int>(Before::kViewing);
    const int adding = static_cast<int>(Before::kAdding);
    const int contact = static_cast<int>(Before::kEditingContact);
    const int last_tab = static_cast<int>(Before::kOnLastTab);
    const auto row = [](const char* why, int before, const char* focus, const char* keys, QStringList observed,
                        QStringList expected) {
        // "Num+Enter" parses as Enter with the keypad modifier.
        QTest::newRow(why) << before << QByteArray(focus) << QKeySequence(QString::fromLatin1(keys)) << observed
                           << expected;
    };

    // Buttons.
    row("Enter presses the focused button", viewing, "cmdAdd", "Return", {"caption:cmdAdd"}, {"Save"});
    row("keypad Enter presses the focused button", viewing, "cmdAdd", "Num+Enter", {"caption:cmdAdd"}, {"Save"});
    row("Space presses the focused button", viewing, "cmdAdd", "Space", {"caption:cmdAdd"}, {"Save"});

    // Escape presses the Cancel of the open edit.
    row("Escape cancels an add", adding, "txtAddrCity", "Esc", {"caption:cmdAdd", "focus"}, {"Add", "cmdEdit"});
    row("Escape cancels a contact edit", contact, "txtContactName", "Esc", {"caption:cmdContactEdit", "focus"},
        {"Edit", "cmdContactCancel"});
    row("Escape with no edit open does nothing", viewing, "txtFacilityName", "Esc",
        {"caption:cmdAdd", "caption:cmdContactEdit", "focus"}, {"Add", "Edit", "txtFacilityName"});

    // The contact tabs, as a click on the tab does.
    row("Ctrl+Tab", viewing, "lstVendorFacility", "Ctrl+Tab", {"tab", "focus", "text:txtContactName"},
        {"2", "TabStrip1", ""});
    row("Ctrl+Page Down", viewing, "txtContactName", "Ctrl+PgDown", {"tab"}, {"2"});
    row("Ctrl+Shift+Tab wraps to the last tab", viewing, "lstVendorFacility", "Ctrl+Shift+Tab", {"tab"}, {"5"});
    row("Ctrl+Page Up wraps to the last tab", viewing, "txtContactName", "Ctrl+PgUp", {"tab"}, {"5"});
    // The fifth tab is the last, so Ctrl+Tab wraps to tab 1, whose contact is Pat Primary.
    row("Ctrl+Tab wraps to the first tab", last_tab, "TabStrip1", "Ctrl+Tab", {"tab", "text:txtContactName"},
        {"1", "Pat Primary"});
    row("arrow keys on the tab strip", viewing, "TabStrip1", "Right, Right", {"tab", "text:txtContactName"},
        {"3", "Sam Repair"});

    // Mnemonics: a letter means the label or button of the group the focus is in.
    row("Alt+V goes to the facility list", adding, "txtAddrCity", "Alt+V", {"focus"}, {"lstVendorFacility"});
    row("Alt+N in the address goes to its name", adding, "txtAddrCity", "Alt+N", {"focus"}, {"txtAddrName"});
    row("Alt+N in the facility fields goes to the facility name", adding, "cboFacilityStatus", "Alt+N", {"focus"},
        {"txtFacilityName"});
    row("Alt+N among the contacts goes to the contact name", contact, "txtContactCity", "Alt+N", {"focus"},
        {"txtContactName"});
    row("Alt+N from the list goes to the first group's name", viewing, "lstVendorFacility", "Alt+N", {"focus"},
        {"txtFacilityName"});
    row("Alt+T goes to the type", adding, "txtFacilityName", "Alt+T", {"focus"}, {"cboFacilityType"});
    row("Alt+T in the address goes to Street2", adding, "txtAddrCity", "Alt+T", {"focus"}, {"txtAddrStreet2"});
    row("a button's mnemonic presses it", viewing, "txtFacilityName", "Alt+A", {"caption:cmdAdd", "focus"},
        {"Save", "txtFacilityName"});
    row("the contact Cancel's mnemonic", contact, "txtContactName", "Alt+L", {"caption:cmdContactEdit"}, {"Edit"});

    // Focus order and the list.
    row("Tab moves to the next field", adding, "txtAddrCity", "Tab", {"focus"}, {"cboAddrCountry"});
    row("Shift+Tab moves back", adding, "txtAddrCity", "Shift+Tab", {"focus"}, {"txtAddrStreet2"});
    // A key that moves to another item of the list clicks it: the item highlighted is the one shown.
    const int editing = static_cast<int>(Before::kEditing);
    const int sorted = static_cast<int>(Before::kSortedDescending);
    const QStringList list_and_comment = {"list", "text:txtFacilityComment"};
    row("Down clicks the next item", viewing, "lstVendorFacility", "Down", {"list", "text:txtFacilityName"},
        {"2", "South"});
    // The list index follows the model's rows 1 to 3, and "Main dock" is row 1's comment.
    row("Up clicks the item before", viewing, "lstVendorFacility", "Down, Up", list_and_comment, {"1", "Main dock"});
    row("End clicks the last item", viewing, "lstVendorFacility", "End", list_and_comment, {"3", "Second north"});
    row("Home clicks the first item", viewing, "lstVendorFacility", "End, Home", list_and_comment, {"1", "Main dock"});
    row("Page Down clicks the item a page on", viewing, "lstVendorFacility", "PgDown", list_and_comment,
        {"3", "Second north"});
    row("Page Up clicks the item a page back", viewing, "lstVendorFacility", "End, PgUp", list_and_comment,
        {"1", "Main dock"});
    row("Space clicks the selected item", viewing, "lstVendorFacility", "Down, Space", {"text:txtFacilityName"},
        {"South"});
    row("typing a name's first letter clicks it", viewing, "lstVendorFacility", "S", {"list", "text:txtFacilityName"},
        {"2", "South"});
    // The descending view shows South first, yet the item clicked must be South at list index 2,
    // not the model row at the view position where S was found.
    row("typed letters click the item the sorted view shows in the row found", sorted, "lstVendorFacility", "S",
        {"list", "text:txtFacilityName"}, {"2", "South"});
    // With an edit open, Down shows one box with style 292; the answer keeps the edit, so row 1
    // stays selected and Add still reads "Update".
    row("a move with an edit open asks first, and No keeps the edit", editing, "lstVendorFacility", "Down",
        {"list", "caption:cmdAdd", "boxes"}, {"1", "Update", "292"});

    // The lookup boxes: Up and Down from the item of the box's text; typed letters open the list.
    row("Down in a lookup box picks the item after its text", editing, "cboFacilityType", "Down",
        {"text:cboFacilityType"}, {"Office"});
    row("Up in a lookup box picks the item before its text", editing, "cboAddrCountry", "Down, Down, Up",
        {"text:cboAddrCountry"}, {"Canada"});
    // At the first item Up changes nothing, and United States stays.
    row("Up at the first item picks nothing", editing, "cboAddrCountry", "Up", {"text:cboAddrCountry"},
        {"United States"});
    row("a typed letter opens a lookup box's list at the first item it begins", editing, "cboAddrCountry", "F, Return",
        {"text:cboAddrCountry"}, {"Freedonia"});
    row("the open list goes on with the letters typed next", editing, "cboAddrCountry", "C, A, Return",
        {"text:cboAddrCountry"}, {"Canada"});
    // F4 opens the list as a popup, and Press then sends O and Return to it.
    row("a combo box's open list finds an item by its first letter", adding, "cboFacilityType", "F4, O, Return",
        {"text:cboFacilityType"}, {"Office"});
}

void KeysTest::controlKeys() {
    QFETCH(int, before);
    QFETCH(QByteArray, focus);
    QFETCH(QKeySequence, keys);
    QFETCH(QStringList, observed);
    QFETCH(QStringList, expected);

    Prepare(static_cast<Before>(before));
    // The focus is set through Qt, and the model's focus name must then match the row's focus
    // column.
    Rendered(focus)->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QCOMPARE(QString::fromStdString(screen().form.Focused()->Name()), QString::fromLatin1(focus));
    Press(keys);
    // Processes the events the keys queued, such as focus moves, before anything is read.
    QApplication::processEvents();
    QStringList seen;
    // Each observation name yields one string, so the lists compare position by position.
    for (const QString& what : observed) seen << Observed(what);
    QCOMPARE(seen, expected);
}

}  // namespace pelmora::testing

int main(int argc, char** argv) {
    // Without a chosen platform the tests run offscreen, needing no display. This has to happen
    // before QApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    pelmora::testing::KeysTest test;
    // qExec runs each test slot once per data row, calling init before each row and cleanup after
    // it.
    return QTest::qExec(&test, argc, argv);
}

#include "keys_test.moc"

// Editing a text box as in any desktop text field: the caret, the selection, typing and deleting at the caret,
// the clipboard, undo and redo, with the KeyPress handler, the input limit and the lock still deciding.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <pelmora/ui/widgets/combo_box.h>
#include <pelmora/ui/widgets/form.h>
#include <pelmora/ui/widgets/label.h>
#include <pelmora/ui/widgets/text_box.h>

namespace pelmora::ui {
namespace {

// Backspace and Enter arrive as their ASCII control codes through UserPressKey, like typed
// characters.
constexpr int kBackspace = 8;
constexpr int kEnter = 13;
using Move = TextInput::CaretMove;

// Keeps the clipboard text in a plain member, so a case can preset it with Clip and Play can
// compare it afterwards.
class TestClipboard : public Clipboard {
public:
    std::string Text() const override { return text; }
    void SetText(const std::string& copied) override { text = copied; }
    std::string text;
};

// A fresh set is built for every case, so history, clipboard and handler logs never carry over
// between cases. The boxes differ in input limit, in line mode, and in being a combo box, which
// has no limit.
struct Boxes {
    Form form;
    Frame frame{form, nullptr, "fra", {}, ""};
    TextBox single{form, &frame, "txtSingle", {}, {.max_length = 30}};
    TextBox short_box{form, &frame, "txtShort", {}, {.max_length = 5}};
    TextBox multi{form, &frame, "txtMulti", {}, {.max_length = 8, .multi_line = true}};
    TextBox unlimited{form, &frame, "txtUnlimited", {}, {.multi_line = true}};
    ComboBox combo{form, &frame, "cbo", {}};
    TestClipboard clipboard;
    std::vector<int> key_presses;  // every code the KeyPress handler saw

    // Gives every box a KeyPress handler that only records the code, so a test can see which
    // operations reach KeyPress.
    Boxes() {
        for (TextInput* box :
             {static_cast<TextInput*>(&single), static_cast<TextInput*>(&short_box), static_cast<TextInput*>(&multi),
              static_cast<TextInput*>(&unlimited), static_cast<TextInput*>(&combo)}) {
            box->on_key_press = [this](int& key) { key_presses.push_back(key); };
        }
    }
};

enum class Box { kSingle30, kShort5, kMulti8, kMultiUnlimited, kCombo };

TextInput& Get(Boxes& boxes, Box box) {
    switch (box) {
    case Box::kSingle30: return boxes.single;
    case Box::kShort5: return boxes.short_box;
    case Box::kMulti8: return boxes.multi;
    case Box::kMultiUnlimited: return boxes.unlimited;
    case Box::kCombo: return boxes.combo;
    }
    // Keeps the function returning a value on every path after the switch.
    return boxes.single;
}

// One user step on the box, with the boxes' clipboard at hand.
using Step = std::function<void(TextInput&, TestClipboard&)>;

// Each code is a separate UserPressKey. The KeyPress handler, the input limit and the lock are
// consulted per code, and each code is one undo step.
Step Type(const std::vector<int>& codes) {
    return [codes](TextInput& box, TestClipboard&) {
        for (int code : codes) box.UserPressKey(code);
    };
}
// A position past the end is placed at the end, and one inside a line break is placed after it.
Step Caret(int at) {
    return [at](TextInput& box, TestClipboard&) { box.UserPlaceCaret(at); };
}
// The anchor goes at from and the caret at to, so a backwards drag leaves the caret before the
// anchor.
Step Drag(int from, int to) {
    return [=](TextInput& box, TestClipboard&) { box.UserSelect(from, to); };
}
Step Press(Move move, bool shift = false) {
    return [=](TextInput& box, TestClipboard&) { box.UserMoveCaret(move, shift); };
}
const Step kDelete = [](TextInput& box, TestClipboard&) { box.UserDelete(); };
const Step kSelectAll = [](TextInput& box, TestClipboard&) { box.UserSelectAll(); };
const Step kCopy = [](TextInput& box, TestClipboard& clipboard) { box.UserCopy(clipboard); };
const Step kCut = [](TextInput& box, TestClipboard& clipboard) { box.UserCut(clipboard); };
const Step kPaste = [](TextInput& box, TestClipboard& clipboard) { box.UserPaste(clipboard); };
const Step kUndo = [](TextInput& box, TestClipboard&) { box.UserUndo(); };
const Step kRedo = [](TextInput& box, TestClipboard&) { box.UserRedo(); };
const Step kErase = [](TextInput& box, TestClipboard&) { box.UserErase(); };
// Only presets the clipboard; the box is not touched.
Step Clip(std::string text) {
    return [text](TextInput&, TestClipboard& clipboard) { clipboard.text = text; };
}
// A program write: the caret moves to the end and the undo history ends, as the cases below
// expect.
Step Write(std::string text) {
    return [text](TextInput& box, TestClipboard&) { box.SetText(text); };
}
Step DeleteWord(Move direction) {
    return [=](TextInput& box, TestClipboard&) { box.UserDeleteWord(direction); };
}
Step SelectWord(int at) {
    return [at](TextInput& box, TestClipboard&) { box.UserSelectWord(at); };
}

// When anchor equals caret, nothing is selected. The clipboard text defaults to empty because
// TestClipboard starts empty and most cases never touch it.
struct EditCase {
    const char* why;
    Box box;
    std::string start;  // written by the program: the caret starts at the end
    std::vector<Step> steps;
    std::string text;
    int anchor;
    int caret;
    std::string clipboard = "";
};

// The start text is written before the lock is set. All four results are then checked, so a case
// also proves what it leaves untouched.
void Play(const EditCase& c, bool locked = false) {
    Boxes boxes;
    TextInput& box = Get(boxes, c.box);
    box.SetText(c.start);
    box.SetLocked(locked);
    for (const Step& step : c.steps) step(box, boxes.clipboard);
    EXPECT_EQ(box.Text(), c.text);
    EXPECT_EQ(box.AnchorPosition(), c.anchor);
    EXPECT_EQ(box.CaretPosition(), c.caret);
    EXPECT_EQ(boxes.clipboard.text, c.clipboard);
}

// With kName, Drag(9, 16) selects "Central" (indices 9 to 15). Typing 'E' replaces it and leaves
// the caret after the E at 10.
TEST(EditingTest, TypingAndDeletingHappenAtTheCaret) {
    const std::string kName = "Columbus Central Warehouse";
    // clang-format off
    const EditCase cases[] = {
        {"a typed character goes in at the caret", Box::kSingle30, kName, {Caret(8), Type({'X'})},
         "ColumbusX Central Warehouse", 9, 9},
        {"a typed character replaces the selection", Box::kSingle30, kName, {Drag(9, 16), Type({'E'})},
         "Columbus E Warehouse", 10, 10},
        {"a selection dragged backwards is replaced too", Box::kSingle30, kName, {Drag(16, 9), Type({'E'})},
         "Columbus E Warehouse", 10, 10},
        {"Backspace deletes the character before the caret", Box::kSingle30, kName,
         {Caret(8), Type({kBackspace, kBackspace})}, "Columb Central Warehouse", 6, 6},
        {"Backspace deletes the selection only", Box::kSingle30, kName, {Drag(8, 16), Type({kBackspace})},
         "Columbus Warehouse", 8, 8},
        {"Backspace at the start does nothing", Box::kSingle30, "ab", {Caret(0), Type({kBackspace})}, "ab", 0, 0},
        {"Delete deletes the character after the caret", Box::kSingle30, kName, {Caret(8), kDelete},
         "ColumbusCentral Warehouse", 8, 8},
        {"Delete deletes the selection", Box::kSingle30, kName, {Drag(0, 9), kDelete}, "Central Warehouse", 0, 0},
        {"Delete at the end does nothing", Box::kSingle30, "ab", {kDelete}, "ab", 2, 2},
        {"positions count characters, not bytes", Box::kSingle30, "\xC3\xA4\xF0\x9F\x98\x80z",
         {Caret(2), Type({kBackspace, 'o'})}, "\xC3\xA4oz", 2, 2},
        {"a byte that is no UTF-8 is one character", Box::kSingle30, "a\xFF\xFE" "b", {Caret(2), kDelete},
         "a\xFF" "b", 2, 2},
        {"a caret past the end stands at the end", Box::kSingle30, "ab", {Caret(99), Type({'c'})}, "abc", 3, 3},
        {"erase empties the box", Box::kSingle30, kName, {Caret(3), kErase}, "", 0, 0},
    };
    // clang-format on
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.why);
        Play(c);
    }
}

// The limit is applied to the length after the edit. For example, in "abcde" with limit 5,
// selecting two characters and typing one gives 5 - 2 + 1 = 4, which fits. A paste of "12345" into
// "ab" has room for 3, so "123" goes in and the caret ends at 1 + 3 = 4.
TEST(EditingTest, TheInputLimitCountsTheTextTheEditWouldMake) {
    // clang-format off
    const EditCase cases[] = {
        {"a character at the limit is refused", Box::kShort5, "abcde", {Caret(2), Type({'x'})}, "abcde", 2, 2},
        {"typing over a selection at the limit fits", Box::kShort5, "abcde", {Drag(1, 3), Type({'x'})}, "axde", 2,
         2},
        {"a refused key keeps the selection", Box::kShort5, "abcdefg", {Drag(1, 2), Type({'x'})}, "abcdefg", 1, 2},
        {"text the program wrote past the limit still deletes", Box::kShort5, "abcdefg",
         {Caret(3), Type({kBackspace})}, "abdefg", 2, 2},
        {"a paste is cut to what fits", Box::kShort5, "ab", {Clip("12345"), Caret(1), kPaste}, "a123b", 4, 4,
         "12345"},
        {"a paste replaces the selection within the limit", Box::kShort5, "abcde",
         {Clip("123"), Drag(1, 4), kPaste}, "a123e", 4, 4, "123"},
        {"a paste with no room changes nothing", Box::kShort5, "abcde", {Clip("1"), Caret(2), kPaste}, "abcde", 2,
         2, "1"},
        {"a paste with nothing left keeps the selection", Box::kShort5, "abcdefg", {Clip("1"), Drag(1, 2), kPaste},
         "abcdefg", 1, 2, "1"},
        {"Enter needs room for both characters of a line break", Box::kMulti8, "abcdefg", {Type({kEnter})},
         "abcdefg", 7, 7},
        {"Enter replaces the selection with a line break", Box::kMulti8, "abcdefgh", {Drag(2, 4), Type({kEnter})},
         "ab\r\nefgh", 4, 4},
        {"a combo box has no limit", Box::kCombo, std::string(100, 'a'), {Type({'b'})}, std::string(100, 'a') + "b",
         101, 101},
    };
    // clang-format on
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.why);
        Play(c);
    }
}

// CR LF counts as two positions, but the caret only stands before or after the pair. Pastes
// convert each lone LF or CR to CR LF. In the limited box, "abcde" has room for 3, so "x" plus a
// two-character break fits and "y" is dropped. With room for 1, a break would not fit, so nothing
// is pasted.
TEST(EditingTest, LineBreaksAreTwoCharactersTheCaretNeverSplits) {
    // clang-format off
    const EditCase cases[] = {
        {"a position inside a line break counts as after it", Box::kMulti8, "ab\r\ncd", {Caret(3)}, "ab\r\ncd", 4,
         4},
        {"a drag inside a line break counts as after it", Box::kMulti8, "ab\r\ncd", {Drag(3, 1)}, "ab\r\ncd", 4, 1},
        {"Left moves over both", Box::kMulti8, "ab\r\ncd", {Caret(4), Press(Move::kCharacterLeft)}, "ab\r\ncd", 2, 2},
        {"Right moves over both", Box::kMulti8, "ab\r\ncd", {Caret(2), Press(Move::kCharacterRight, true)},
         "ab\r\ncd", 2, 4},
        {"Backspace removes both", Box::kMulti8, "ab\r\ncd", {Caret(4), Type({kBackspace})}, "abcd", 2, 2},
        {"Delete removes both", Box::kMulti8, "ab\r\ncd", {Caret(2), kDelete}, "abcd", 2, 2},
        {"a single-line box pastes up to the first line break", Box::kSingle30, "", {Clip("one\r\ntwo"), kPaste},
         "one", 3, 3, "one\r\ntwo"},
        {"a single-line box pastes nothing before a leading line break", Box::kSingle30, "x",
         {Clip("\rtwo"), kSelectAll, kPaste}, "x", 0, 1, "\rtwo"},
        {"a multi-line box pastes every line break as CR LF", Box::kMultiUnlimited, "",
         {Clip("a\nb\r\nc\rd"), kPaste}, "a\r\nb\r\nc\r\nd", 10, 10, "a\nb\r\nc\rd"},
        {"a paste cut by the limit never splits a line break", Box::kMulti8, "abcdefg", {Clip("\nz"), kPaste},
         "abcdefg", 7, 7, "\nz"},
        {"a paste fills the room, a line break included", Box::kMulti8, "abcde", {Clip("x\ny"), kPaste},
         "abcdex\r\n", 8, 8, "x\ny"},
    };
    // clang-format on
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.why);
        Play(c);
    }
}

// In "one two  three", "two" spans 4 to 6, two blanks stand at 7 and 8, and "three" starts at 9.
// So word moves from 1 land on 4 and then 9. A double click at 7 selects the blanks 7 to 9.
// Ctrl+Delete at 4 removes "two  " through to 9.
TEST(EditingTest, CaretMovesAndSelections) {
    const std::string kText = "one two  three";
    // clang-format off
    const EditCase cases[] = {
        {"Left and Right move one character", Box::kSingle30, kText,
         {Caret(5), Press(Move::kCharacterLeft), Press(Move::kCharacterLeft), Press(Move::kCharacterRight)}, kText,
         4, 4},
        {"Shift extends from where the selection began", Box::kSingle30, kText,
         {Caret(5), Press(Move::kCharacterRight, true), Press(Move::kCharacterRight, true),
          Press(Move::kCharacterLeft, true)},
         kText, 5, 6},
        {"Left drops a selection at its start", Box::kSingle30, kText, {Drag(7, 3), Press(Move::kCharacterLeft)},
         kText, 3, 3},
        {"Right drops a selection at its end", Box::kSingle30, kText, {Drag(7, 3), Press(Move::kCharacterRight)},
         kText, 7, 7},
        {"Home drops the selection and goes to the start", Box::kSingle30, kText, {Drag(3, 7), Press(Move::kStart)},
         kText, 0, 0},
        {"Shift+End selects to the end", Box::kSingle30, kText, {Caret(4), Press(Move::kEnd, true)}, kText, 4, 14},
        {"Shift+Home selects back to the start", Box::kSingle30, kText, {Caret(4), Press(Move::kStart, true)}, kText,
         4, 0},
        {"Left at the start and Right at the end stay", Box::kSingle30, "ab",
         {Caret(0), Press(Move::kCharacterLeft), Press(Move::kEnd), Press(Move::kCharacterRight)}, "ab", 2, 2},
        {"select all leaves the caret at the end", Box::kSingle30, kText, {Caret(2), kSelectAll}, kText, 0, 14},
        {"a word move goes to the next word's start", Box::kSingle30, kText,
         {Caret(1), Press(Move::kWordRight), Press(Move::kWordRight)}, kText, 9, 9},
        {"a word move back goes to the word's start", Box::kSingle30, kText,
         {Caret(11), Press(Move::kWordLeft), Press(Move::kWordLeft, true)}, kText, 9, 4},
        {"a double click selects the word", Box::kSingle30, kText, {SelectWord(5)}, kText, 4, 7},
        {"a double click on blanks selects the blanks", Box::kSingle30, kText, {SelectWord(7)}, kText, 7, 9},
        {"Ctrl+Backspace deletes back to the word's start", Box::kSingle30, kText,
         {Caret(6), DeleteWord(Move::kWordLeft)}, "one o  three", 4, 4},
        {"Ctrl+Delete deletes to the next word", Box::kSingle30, kText, {Caret(4), DeleteWord(Move::kWordRight)},
         "one three", 4, 4},
        {"focus arriving puts the caret at the end", Box::kSingle30, kText,
         {Drag(1, 2), [](TextInput& box, TestClipboard&) { box.OwnerForm().UserMoveFocus(box); }}, kText, 14, 14},
        {"a program write puts the caret at the end", Box::kSingle30, kText, {Drag(1, 2), Write("abc")}, "abc", 3,
         3},
    };
    // clang-format on
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.why);
        Play(c);
    }
}

// A paste or a cut is one step, while typing is one step per character. Undo puts back the old
// selection with its direction, as anchor 4 and caret 1 show, and redo leaves the caret after the
// change. Any program write empties both undo and redo, even when it writes the text already
// there.
TEST(EditingTest, ClipboardUndoAndRedo) {
    // clang-format off
    const EditCase cases[] = {
        {"copy puts the selection on the clipboard", Box::kSingle30, "abcdef", {Drag(1, 4), kCopy}, "abcdef", 1, 4,
         "bcd"},
        {"copy with nothing selected leaves the clipboard", Box::kSingle30, "abc", {Clip("old"), Caret(1), kCopy},
         "abc", 1, 1, "old"},
        {"cut copies and deletes", Box::kSingle30, "abcdef", {Drag(4, 1), kCut}, "aef", 1, 1, "bcd"},
        {"paste replaces the selection", Box::kSingle30, "abcdef", {Clip("XY"), Drag(1, 4), kPaste}, "aXYef", 3, 3,
         "XY"},
        {"each typed character is one step", Box::kSingle30, "ab", {Type({'c', 'd'}), kUndo}, "abc", 3, 3},
        {"undo puts the selection back", Box::kSingle30, "abcdef", {Drag(4, 1), Type({'x'}), kUndo}, "abcdef", 4, 1},
        {"redo makes the change again", Box::kSingle30, "abcdef", {Drag(4, 1), Type({'x'}), kUndo, kRedo}, "axef",
         2, 2},
        {"undo of an erase", Box::kSingle30, "abc", {kErase, kUndo}, "abc", 0, 3},
        {"undo and redo of a paste", Box::kSingle30, "ab", {Clip("12"), Caret(1), kPaste, kUndo, kUndo, kRedo},
         "a12b", 3, 3, "12"},
        {"a new change drops what could be redone", Box::kSingle30, "ab", {Type({'c'}), kUndo, Type({'d'}), kRedo},
         "abd", 3, 3},
        {"a program write ends the history", Box::kSingle30, "ab", {Type({'c'}), Write("xy"), kUndo}, "xy", 2, 2},
        {"a program write of the same text ends it too", Box::kSingle30, "ab",
         {Type({'c'}), Write("abc"), kUndo}, "abc", 3, 3},
        {"undo with no history does nothing", Box::kSingle30, "ab", {Caret(1), kUndo, kRedo}, "ab", 1, 1},
        {"undo across a line break", Box::kMultiUnlimited, "ab", {Type({kEnter, 'c', kBackspace, kBackspace}), kUndo},
         "ab\r\n", 4, 4},
    };
    // clang-format on
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.why);
        Play(c);
    }
}

// The lock refuses every change while moves, selections and copy still work. Erase still selects
// everything, and cut copies nothing, leaving "old" on the clipboard.
TEST(EditingTest, ALockedBoxMovesSelectsAndCopiesButRefusesEveryChange) {
    // clang-format off
    const EditCase cases[] = {
        {"typing", Box::kSingle30, "abc", {Caret(1), Type({'x', kBackspace})}, "abc", 1, 1},
        {"Delete", Box::kSingle30, "abc", {Caret(1), kDelete}, "abc", 1, 1},
        {"erase selects all and deletes nothing", Box::kSingle30, "abc", {kErase}, "abc", 0, 3},
        {"moves and selections", Box::kSingle30, "abcdef",
         {Caret(1), Press(Move::kCharacterRight, true), Press(Move::kWordRight, true)}, "abcdef", 1, 6},
        {"copy", Box::kSingle30, "abcdef", {Drag(1, 3), kCopy}, "abcdef", 1, 3, "bc"},
        {"cut neither copies nor deletes", Box::kSingle30, "abcdef", {Clip("old"), Drag(1, 3), kCut}, "abcdef", 1, 3,
         "old"},
        {"paste", Box::kSingle30, "abc", {Clip("x"), kPaste}, "abc", 3, 3, "x"},
        {"word deletion", Box::kSingle30, "ab cd", {DeleteWord(Move::kWordLeft)}, "ab cd", 5, 5},
    };
    // clang-format on
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.why);
        Play(c, /*locked=*/true);
    }
}

// The history survives the lock: CanUndo reports false while locked and true again once unlocked,
// and the step can then be undone.
TEST(EditingTest, UndoAndRedoDoNothingInALockedBoxAndResumeWhenUnlocked) {
    Boxes boxes;
    boxes.single.SetText("ab");
    boxes.single.UserPressKey('c');
    boxes.single.SetLocked(true);
    EXPECT_FALSE(boxes.single.CanUndo());
    boxes.single.UserUndo();
    EXPECT_EQ(boxes.single.Text(), "abc");
    boxes.single.SetLocked(false);
    EXPECT_TRUE(boxes.single.CanUndo());
    boxes.single.UserUndo();
    EXPECT_EQ(boxes.single.Text(), "ab");
    EXPECT_TRUE(boxes.single.CanRedo());
}

// Trace: Backspace gives "ab". Delete at 0 gives "b", which is copied, cut, pasted back and then
// undone, leaving "". Ctrl+Backspace on "" does nothing, and 'z' gives "z". Only the two
// UserPressKey codes are logged, so a text box's paste does not go through KeyPress.
TEST(EditingTest, OnlyTypedCharactersReachKeyPress) {
    Boxes boxes;
    TextInput& box = boxes.single;
    box.SetText("abc");
    box.UserPressKey(kBackspace);
    box.UserPlaceCaret(0);
    box.UserDelete();
    box.UserSelectAll();
    box.UserCopy(boxes.clipboard);
    box.UserCut(boxes.clipboard);
    box.UserPaste(boxes.clipboard);
    box.UserUndo();
    box.UserMoveCaret(Move::kEnd, false);
    box.UserDeleteWord(Move::kWordLeft);
    box.UserPressKey('z');
    EXPECT_EQ(boxes.key_presses, (std::vector<int>{kBackspace, 'z'}));
    EXPECT_EQ(box.Text(), "z");
}

// Unlike a text box, a combo box pastes by typing each character up to the first line break, so
// each character passes through KeyPress.
TEST(EditingTest, AComboBoxPastesByTypingSoItsKeyPressDecides) {
    Boxes boxes;
    boxes.combo.SetText("Ohio");
    boxes.clipboard.text = "Utah\nx";
    boxes.combo.UserSelectAll();
    boxes.combo.UserPaste(boxes.clipboard);
    EXPECT_EQ(boxes.combo.Text(), "Utah") << "typed up to the line break";
    EXPECT_EQ(boxes.key_presses, (std::vector<int>{'U', 't', 'a', 'h'}));

    // A handler that refuses typing leaves the text to the list.
    boxes.combo.on_key_press = [](int& key) { key = 0; };
    boxes.combo.UserSelectAll();
    boxes.combo.UserPaste(boxes.clipboard);
    EXPECT_EQ(boxes.combo.Text(), "Utah");
    boxes.combo.SetLocked(true);
    // A handler that fails if called proves that a locked combo box types nothing for a paste.
    boxes.combo.on_key_press = [](int&) { ADD_FAILURE() << "a locked box takes no paste"; };
    boxes.combo.UserPaste(boxes.clipboard);
}

// A combo box refuses deletion of part of its text and keeps the selection. Only a deletion or cut
// covering all of it empties the box.
TEST(EditingTest, AComboBoxDeletesItsWholeTextOrNothing) {
    const EditCase cases[] = {
        {"Delete at the caret", Box::kCombo, "Ohio", {Caret(1), kDelete}, "Ohio", 1, 1},
        {"Delete of a part", Box::kCombo, "Ohio", {Drag(1, 3), kDelete}, "Ohio", 1, 3},
        {"a word deletion", Box::kCombo, "New York", {DeleteWord(Move::kWordLeft)}, "New York", 8, 8},
        {"cut of a part", Box::kCombo, "Ohio", {Drag(0, 2), kCut}, "Ohio", 0, 2},
        {"select all and Delete", Box::kCombo, "Ohio", {kSelectAll, kDelete}, "", 0, 0},
        {"erase", Box::kCombo, "Ohio", {kErase}, "", 0, 0},
        {"cut of the whole text", Box::kCombo, "Ohio", {kSelectAll, kCut}, "", 0, 0, "Ohio"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.why);
        Play(c);
    }
}

TEST(EditingTest, AKeyPressThatWritesTheTextTypesAtTheNewEnd) {
    // The handler runs before the key does its work: a text it writes is where the key then types.
    Boxes boxes;
    TextInput& box = boxes.single;
    box.SetText("abc");
    box.UserPlaceCaret(1);
    // The handler's SetText moves the caret to the end of "xyz", so '!' is typed there and the
    // caret ends at 4.
    box.on_key_press = [&box](int&) { box.SetText("xyz"); };
    box.UserPressKey('!');
    EXPECT_EQ(box.Text(), "xyz!");
    EXPECT_EQ(box.CaretPosition(), 4);
}

TEST(EditingTest, AnUnusableBoxIgnoresEveryUserOperation) {
    Boxes boxes;
    TextInput& box = boxes.single;
    box.SetText("abc");
    // Disabling the frame makes the box inside it unusable too. The caret keeps the end position 3
    // set by SetText, and the clipboard keeps "x".
    boxes.frame.SetEnabled(false);
    boxes.clipboard.text = "x";
    box.UserPlaceCaret(1);
    box.UserSelectAll();
    box.UserCopy(boxes.clipboard);
    box.UserPaste(boxes.clipboard);
    box.UserErase();
    EXPECT_EQ(box.Text(), "abc");
    EXPECT_EQ(box.AnchorPosition(), 3);
    EXPECT_EQ(boxes.clipboard.text, "x");
}

}  // namespace
}  // namespace pelmora::ui

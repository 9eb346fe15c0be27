// Typing, erasing and picking as the user does them on a text box or combo box.

#include <gtest/gtest.h>

#include <vector>

#include <pelmora/ui/widgets/combo_box.h>
#include <pelmora/ui/widgets/form.h>
#include <pelmora/ui/widgets/label.h>
#include <pelmora/ui/widgets/text_box.h>
#include <pelmora/ui/widgets/utf8_text.h>

namespace pelmora::ui {
namespace {

// Tests how text boxes and a combo box respond to simulated user actions (UserPressKey, UserErase,
// UserPick, UserPickIndex), and tests the UTF-8 helpers those actions depend on. Each table-driven
// case builds a fresh Boxes. It then sets the start text, the lock and enable state of the box and
// its frame, and optionally a counting KeyPress handler, before comparing the resulting text and
// handler count. The two key constants are the codes the boxes treat as Backspace and Enter. Other
// control codes such as 9, 27 and 127 type nothing.
constexpr int kBackspace = 8;
constexpr int kEnter = 13;

// Selects which member of Boxes a case drives; the single-line box has a limit of 5 characters and
// the multi-line box a limit of 6.
enum class Box { kSingleLine5, kMultiLine6, kCombo };
// With kNone no handler is installed, so key_presses stays 0 whatever keys are typed.
enum class KeyHandler { kNone, kDiscardAll, kDiscardEnter, kLowerToUpperA };

// One frame holding a five-character single-line box, a six-character multi-line box and a combo box.
struct Boxes {
    Form form;
    // The frame is the parent of all three boxes, so disabling it makes each of them refuse user
    // input even while the box itself stays enabled.
    Frame frame{form, nullptr, "fra", {0, 0, 3000, 3000}, ""};
    TextBox single{form, &frame, "txtSingle", {}, {.max_length = 5}};
    TextBox multi{form, &frame, "txtMulti", {}, {.max_length = 6, .multi_line = true}};
    ComboBox combo{form, &frame, "cboCombo", {}};
    int key_presses = 0;

    TextInput& Get(Box box) {
        switch (box) {
        case Box::kSingleLine5: return single;
        case Box::kMultiLine6: return multi;
        case Box::kCombo: return combo;
        }
        // Reached only if box holds a value outside the three enumerators; it falls back to the
        // single-line box.
        return single;
    }

    // Assigning on_key_press replaces any earlier handler, so each input has at most one. The
    // lambda captures this, so the Boxes must outlive any later key press.
    void Handle(TextInput& input, KeyHandler handler) {
        // The key arrives by reference: setting it to 0 discards the key entirely (Backspace and
        // Enter too), and changing it makes the box type the new key instead.
        input.on_key_press = [this, handler](int& key) {
            ++key_presses;
            if (handler == KeyHandler::kDiscardAll) key = 0;
            if (handler == KeyHandler::kDiscardEnter && key == kEnter) key = 0;
            if (handler == KeyHandler::kLowerToUpperA && key == 'a') key = 'A';
        };
    }
};

// The defaults describe a usable box; each case overrides one field with a designated initializer.
struct Usable {
    bool locked = false;
    bool enabled = true;
    bool frame_enabled = true;
};

struct TypingCase {
    const char* why;
    Box box;
    std::string start;
    Usable state;
    KeyHandler handler;
    std::vector<int> keys;
    std::string expected;
    int key_presses;  // how many keys the KeyPress handler saw
};

TEST(TypingTest, KeysFollowTheToolkitRules) {
    // clang-format off
    const TypingCase cases[] = {
        {"typed characters are appended", Box::kSingleLine5, "ab", {}, KeyHandler::kNone, {'c', 'd'}, "abcd", 0},
        {"a disabled box ignores the user", Box::kSingleLine5, "ab", {.enabled = false}, KeyHandler::kDiscardAll,
         {'c'}, "ab", 0},
        {"a box in a disabled frame ignores the user", Box::kSingleLine5, "ab", {.frame_enabled = false},
         KeyHandler::kDiscardAll, {'c', kBackspace}, "ab", 0},
        {"KeyPress may discard every key, Backspace and Enter too", Box::kMultiLine6, "ab", {},
         KeyHandler::kDiscardAll, {'c', kBackspace, kEnter}, "ab", 3},
        {"KeyPress may replace the key", Box::kSingleLine5, "", {}, KeyHandler::kLowerToUpperA, {'a', 'b'}, "Ab", 2},
        {"KeyPress sees the key before the lock refuses it", Box::kSingleLine5, "ab", {.locked = true},
         KeyHandler::kLowerToUpperA, {'c', kBackspace}, "ab", 2},
        {"a locked combo box refuses typing", Box::kCombo, "x", {.locked = true}, KeyHandler::kNone, {'y'}, "x", 0},
        {"an unlocked combo box takes typing without limit", Box::kCombo, "abcdef", {}, KeyHandler::kNone, {'g'},
         "abcdefg", 0},
        {"the character past the limit is refused", Box::kSingleLine5, "abcd", {}, KeyHandler::kNone,
         {'e', 'f'}, "abcde", 0},
        {"the limit counts characters, not bytes", Box::kSingleLine5, "\xC3\xA4\xC3\xB6\xC3\xBC", {},
         KeyHandler::kNone, {0xDF, 0x1F600, 'x'}, "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xF0\x9F\x98\x80", 0},
        {"Backspace still works past the limit", Box::kSingleLine5, "abcdefgh", {}, KeyHandler::kNone,
         {'x', kBackspace}, "abcdefg", 0},
        {"Backspace deletes a whole multi-byte character", Box::kSingleLine5, "a\xE2\x82\xAC", {},
         KeyHandler::kNone, {kBackspace}, "a", 0},
        {"Backspace on an empty box does nothing", Box::kSingleLine5, "", {}, KeyHandler::kNone,
         {kBackspace, 'a'}, "a", 0},
        {"Backspace deletes a typed line break as one", Box::kMultiLine6, "ab", {}, KeyHandler::kNone,
         {kEnter, kBackspace}, "ab", 0},
        {"Enter does nothing in a single-line box", Box::kSingleLine5, "ab", {}, KeyHandler::kNone, {kEnter},
         "ab", 0},
        {"Enter adds CR LF in a multi-line box", Box::kMultiLine6, "ab", {}, KeyHandler::kNone, {kEnter, 'c'},
         "ab\r\nc", 0},
        {"Enter needs room for both characters", Box::kMultiLine6, "abcde", {}, KeyHandler::kNone, {kEnter},
         "abcde", 0},
        {"Enter fits exactly at the limit", Box::kMultiLine6, "abcd", {}, KeyHandler::kNone, {kEnter, 'e'},
         "abcd\r\n", 0},
        {"a handler that discards Enter keeps the box on one line", Box::kMultiLine6, "ab", {},
         KeyHandler::kDiscardEnter, {kEnter, 'c'}, "abc", 2},
        {"other control codes type nothing", Box::kSingleLine5, "ab", {}, KeyHandler::kNone, {9, 27, 127}, "ab", 0},
    };
    // clang-format on
    for (const TypingCase& c : cases) {
        // SCOPED_TRACE tags any failure with the case's description so table rows can be told
        // apart.
        SCOPED_TRACE(c.why);
        Boxes boxes;
        TextInput& input = boxes.Get(c.box);
        // Start text is set first, while the box is still unlocked and enabled; lock and enable
        // state are applied afterwards.
        input.SetText(c.start);
        input.SetLocked(c.state.locked);
        input.SetEnabled(c.state.enabled);
        boxes.frame.SetEnabled(c.state.frame_enabled);
        // Installing the handler only for non-kNone cases is why key_presses expectations are 0
        // for plain typing. A disabled box or frame also yields 0 because the handler is never
        // called, while a locked box yields a count because KeyPress runs before the lock refuses
        // the key.
        if (c.handler != KeyHandler::kNone) boxes.Handle(input, c.handler);
        // Worked limits: "abcd" plus 'e','f' keeps "abcde" because the sixth character is refused.
        // In the six-limit box, Enter after "abcde" would need 7 characters and is refused, while
        // Enter after "abcd" reaches exactly 6, so the following 'e' is refused. "abcdefgh" is
        // already over the limit, so 'x' is refused but Backspace still removes 'h'.
        for (int key : c.keys) input.UserPressKey(key);
        EXPECT_EQ(input.Text(), c.expected);
        EXPECT_EQ(boxes.key_presses, c.key_presses);
    }
}

TEST(TypingTest, EraseEmptiesAnyUnlockedUsableBoxWithoutKeyPress) {
    struct EraseCase {
        const char* why;
        Box box;
        Usable state;
        std::string expected;
    };
    const EraseCase cases[] = {
        {"text box", Box::kSingleLine5, {}, ""},
        {"combo box", Box::kCombo, {}, ""},
        {"text past the limit", Box::kMultiLine6, {}, ""},
        {"locked box", Box::kSingleLine5, {.locked = true}, "abcdefgh"},
        {"locked combo box", Box::kCombo, {.locked = true}, "abcdefgh"},
        {"disabled box", Box::kSingleLine5, {.enabled = false}, "abcdefgh"},
        {"box in a disabled frame", Box::kCombo, {.frame_enabled = false}, "abcdefgh"},
    };
    for (const EraseCase& c : cases) {
        SCOPED_TRACE(c.why);
        Boxes boxes;
        TextInput& input = boxes.Get(c.box);
        input.SetText("abcdefgh");
        input.SetLocked(c.state.locked);
        input.SetEnabled(c.state.enabled);
        boxes.frame.SetEnabled(c.state.frame_enabled);
        // A discard-all handler is installed only to show that erasing bypasses KeyPress: the text
        // still empties and the count stays 0.
        boxes.Handle(input, KeyHandler::kDiscardAll);
        // Only an unlocked, enabled box in an enabled frame is emptied; the other cases keep all
        // eight characters, even though the text exceeds the box limit.
        input.UserErase();
        EXPECT_EQ(input.Text(), c.expected);
        EXPECT_EQ(boxes.key_presses, 0);
    }
}

// CharacterCount counts each well-formed UTF-8 sequence as one and every byte that cannot form one
// as one of its own, so truncated, overlong, surrogate and out-of-range sequences count per byte.
TEST(TypingTest, CharacterCountTreatsBadBytesAsOneEach) {
    const struct {
        const char* text;
        int count;
        // clang-format off
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xC3\xA4x", 2},                // two-byte letter
        {"\xF0\x9F\x98\x80", 1},         // four-byte emoji
        {"\x80\x80", 2},                 // stray continuation bytes
        {"\xC3", 1},                     // truncated sequence
        {"\xE2\x82", 2},                 // truncated three-byte sequence: two bad bytes
        {"\xC0\xAF", 2},                 // overlong form
        {"\xED\xA0\x80", 3},             // encoded surrogate
        {"\xF4\x90\x80\x80", 4},         // past U+10FFFF
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(CharacterCount(c.text), c.count);
    }
}

// from and previous are byte offsets, not character indexes.
TEST(TypingTest, StepsBackAndDecodesOverBadBytes) {
    // Backspace and Left step back one character: every byte that is no UTF-8 is a character of its own.
    const struct {
        const char* text;
        std::size_t from;
        std::size_t previous;
        // CodePointAt returns -1 when the byte at the offset does not start a valid sequence.
        int code_at_previous;
        // clang-format off
    } cases[] = {
        {"a\xC3\xA4", 3, 1, 0xE4},
        {"\xE2\x82\xAC", 3, 0, 0x20AC},
        {"\xE2\x82" "A", 2, 1, -1},               // a truncated sequence: two stray bytes
        {"\xC3\xC3\xA4", 3, 1, 0xE4},             // a lone lead byte before a whole character
        {"\xF0\x9F\x98\x80", 4, 0, 0x1F600},
        {"\x80\x80", 2, 1, -1},
        {"\xED\xA0\x80", 3, 2, -1},             // an encoded surrogate is three bad bytes
        {"ab", 0, 0, 'a'},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        // PreviousCharacterStart returns the start of the character that ends at from, or 0 when
        // from is already 0, as the last case shows.
        EXPECT_EQ(PreviousCharacterStart(c.text, c.from), c.previous);
        EXPECT_EQ(CodePointAt(c.text, c.previous), c.code_at_previous);
    }
}

TEST(PickTest, PicksTheItemUnlessRefusedOrMissing) {
    using Result = ComboBox::PickResult;
    struct PickCase {
        const char* why;
        Usable state;
        std::string item;
        Result result;
        std::string text;
    };
    const PickCase cases[] = {
        {"an item in the list", {}, "Green", Result::kPicked, "Green"},
        {"a missing item changes nothing", {}, "Blue", Result::kNoSuchItem, "old"},
        {"the match is exact", {}, "green", Result::kNoSuchItem, "old"},
        {"a locked box refuses silently", {.locked = true}, "Green", Result::kRefused, "old"},
        {"a locked box refuses a missing item silently too", {.locked = true}, "Blue", Result::kRefused, "old"},
        {"a disabled box refuses", {.enabled = false}, "Green", Result::kRefused, "old"},
        {"a box in a disabled frame refuses", {.frame_enabled = false}, "Green", Result::kRefused, "old"},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.why);
        Boxes boxes;
        // Items are added fresh for each case because every case builds a new Boxes.
        for (const char* item : {"Red", "Green"}) boxes.combo.AddItem(item);
        boxes.combo.SetText("old");
        boxes.combo.SetLocked(c.state.locked);
        boxes.combo.SetEnabled(c.state.enabled);
        boxes.frame.SetEnabled(c.state.frame_enabled);
        // The lock check comes before the item lookup, so a locked box reports kRefused even for a
        // missing item, and every outcome other than kPicked leaves the text at "old". Matching is
        // exact, so a lower-case "green" is not found.
        EXPECT_EQ(boxes.combo.UserPick(c.item), c.result);
        EXPECT_EQ(boxes.combo.Text(), c.text);
    }
}

TEST(PickTest, PickByIndexOutsideTheListIsMissing) {
    Boxes boxes;
    boxes.combo.AddItem("Red");
    // A one-item list accepts only index 0; both 1 and -1 report kNoSuchItem rather than failing.
    EXPECT_EQ(boxes.combo.UserPickIndex(1), ComboBox::PickResult::kNoSuchItem);
    EXPECT_EQ(boxes.combo.UserPickIndex(-1), ComboBox::PickResult::kNoSuchItem);
    // A successful pick by index copies the item into the text, just as picking by name does.
    EXPECT_EQ(boxes.combo.UserPickIndex(0), ComboBox::PickResult::kPicked);
    EXPECT_EQ(boxes.combo.Text(), "Red");
}

}  // namespace
}  // namespace pelmora::ui

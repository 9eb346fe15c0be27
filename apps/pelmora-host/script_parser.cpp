/*
 * Turns the words of one script line into a Command. ParseCommand finds the first word in
 * kCommandForms, checks how many words follow it, and hands them to that form's parse function.
 * Each parse function checks its own values (numbers, dates, UTF-8 text, and property and method
 * names against the dispatch members). It returns Understood with the command or NotUnderstood
 * with the reason, which the player prints as a script error.
 */
#include "script_parser.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "transcript.h"

namespace pelmora::host {
namespace {

using Words = std::span<const std::string>;

ParsedCommand Understood(Command command) { return {std::move(command), {}}; }
ParsedCommand NotUnderstood(std::string why) { return {std::nullopt, std::move(why)}; }

// Both name and kind must match; the first such member is returned, nullptr when there is none.
const DispatchMember* FindMember(std::string_view name, MemberKind kind) {
    for (const DispatchMember& member : PelmoraDispatch::Members())
        if (member.name == name && member.kind == kind) return &member;
    return nullptr;
}

// True for a member of that name of any kind; it tells a member of the wrong kind from a name that
// does not exist.
bool IsMemberName(std::string_view name) { return PelmoraDispatch::IdOfName(name).has_value(); }

bool IsDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// A decimal whole number: digits with an optional leading minus sign. One too large for a 64-bit integer is
// handed on as a floating number, so that the dispatch interface, not the script, finds that it does not fit.
std::optional<Variant> DecimalNumber(std::string_view text) {
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    if (!IsDigits(digits)) return std::nullopt;
    std::int64_t value = 0;
    // from_chars takes the minus sign itself, so the whole text must parse; twenty nines, too
    // large for std::int64_t, fail as out of range and fall to strtod, giving a double near 1e20.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size()) return Variant{value};
    return Variant{std::strtod(std::string(text).c_str(), nullptr)};
}

// A count or index: digits only, small enough for an int.
std::optional<int> Index(std::string_view text) {
    if (!IsDigits(text)) return std::nullopt;
    int value = 0;
    // No sign is accepted, so the result is never negative; digits above the int range give
    // nullopt.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;
    return value;
}

// The character codes of UTF-8 text, or nullopt when the text is not valid UTF-8.
std::optional<std::vector<int>> CodePoints(std::string_view text) {
    std::vector<int> codes;
    std::size_t i = 0;
    while (i < text.size()) {
        // The lead byte's high bits give the sequence's length, 1 to 4, and its low bits the
        // code's first bits; a continuation byte or a byte from 0xF8 up cannot lead.
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        int code = 0;
        if (lead < 0x80) {
            length = 1, code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07;
        } else {
            return std::nullopt;
        }
        if (i + static_cast<std::size_t>(length) > text.size()) return std::nullopt;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr int kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms (a code a shorter sequence could hold, as C0 80 for 0), codes
        // past U+10FFFF and UTF-16 surrogate halves.
        if (code < kSmallestOfLength[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
        codes.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return codes;
}

// Enter and Backspace are keys; every other control character (C0, DEL, C1) is not something a user types.
bool IsTypeableKey(int code) {
    // Carriage return and backspace pass though they are below 32; tab and newline do not, so a
    // quoted \t or \n in typed text is refused.
    if (code == '\r' || code == '\b') return true;
    return !(code < 32 || (code >= 127 && code < 160));
}

// How a refused key is named in the reason: as a value is written, or U+0085 for a C1 control.
std::string KeyName(int code) {
    // Refused codes are below 32, 127, or 128 to 159. Those below 128 fit in one char for
    // QuotedValue; for the others, the low byte's two hex digits follow U+00, so 0x85 gives
    // U+0085.
    if (code < 128) return QuotedValue(std::string(1, static_cast<char>(code)));
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    return std::string("U+00") + kHexDigits[(code >> 4) & 0xF] + kHexDigits[code & 0xF];
}

std::optional<Date> IsoDate(std::string_view text) {
    // Only the exact form passes: ten characters, dashes at 4 and 7, and each part all digits;
    // ok() then refuses a month above 12 or a day past the month's end.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto year = Index(text.substr(0, 4));
    const auto month = Index(text.substr(5, 2));
    const auto day = Index(text.substr(8, 2));
    if (!year || !month || !day) return std::nullopt;
    const Date date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                    std::chrono::day(static_cast<unsigned>(*day))};
    if (!date.ok()) return std::nullopt;
    return date;
}

ParsedCommand ParseSeparators(Words args) { return Understood(SeparatorsCommand{args[0], args[1], args[2]}); }

ParsedCommand ParsePut(Words args) {
    const std::string& name = args[0];
    const std::string& text = args[1];
    // Only a kPropertyPut member can be assigned; a name that exists only as another kind of
    // member gets its own error.
    const DispatchMember* member = FindMember(name, MemberKind::kPropertyPut);
    if (!member) {
        return NotUnderstood(IsMemberName(name) ? name + " is not a property that can be assigned"
                                                : "no property named " + QuotedValue(name));
    }
    // The value word becomes a Variant of the property's type: both integer widths through
    // DecimalNumber, true or false for a Boolean, and the word itself for a text property or one
    // of no type.
    switch (member->type) {
    case ValueType::kInteger16:
    case ValueType::kInteger32:
        if (const auto number = DecimalNumber(text)) return Understood(PutCommand{name, *number});
        return NotUnderstood(name + " takes a decimal number, not " + QuotedValue(text));
    case ValueType::kBoolean:
        if (text == "true" || text == "false") return Understood(PutCommand{name, Variant{text == "true"}});
        return NotUnderstood(name + " takes true or false, not " + QuotedValue(text));
    case ValueType::kString:
    case ValueType::kEmpty: break;
    }
    return Understood(PutCommand{name, Variant{text}});
}

ParsedCommand ParseGet(Words args) {
    const std::string& name = args[0];
    if (FindMember(name, MemberKind::kPropertyGet)) return Understood(GetCommand{name});
    return NotUnderstood(IsMemberName(name) ? name + " is not a property that can be read"
                                            : "no property named " + QuotedValue(name));
}

ParsedCommand ParseCall(Words args) {
    const std::string& name = args[0];
    const DispatchMember* member = FindMember(name, MemberKind::kMethod);
    if (!member) return NotUnderstood("no method named " + QuotedValue(name));
    // The call line has no words for arguments, so only a method that takes none can be called.
    if (member->argument_count != 0)
        return NotUnderstood(name + " takes arguments; call only calls a method that takes none");
    return Understood(CallCommand{name, member->type != ValueType::kEmpty});
}

ParsedCommand ParseClick(Words args) { return Understood(ClickCommand{args[0]}); }

ParsedCommand ParseSelect(Words args) {
    const auto item = Index(args[1]);
    // 0 passes, the click where no item is; whether the item exists is checked by the player
    // against the list.
    if (!item) return NotUnderstood("the item to select is a number from 0, not " + QuotedValue(args[1]));
    return Understood(SelectCommand{args[0], *item});
}

ParsedCommand ParseTab(Words args) {
    const auto tab = Index(args[0]);
    // Tab numbers outside 1 to kTabCount, such as 0 or 6, never reach the player.
    if (!tab || *tab < 1 || *tab > kTabCount)
        return NotUnderstood("the tab is a number from 1 to " + std::to_string(kTabCount) + ", not " +
                             QuotedValue(args[0]));
    return Understood(TabCommand{*tab});
}

ParsedCommand ParseFocus(Words args) { return Understood(FocusCommand{args[0]}); }

ParsedCommand ParseType(Words args) {
    const auto keys = CodePoints(args[1]);
    if (!keys) return NotUnderstood("the text to type is not valid UTF-8");
    // Each decoded code is checked, so one refused character anywhere rejects the whole line and
    // nothing is typed.
    for (const int key : *keys) {
        if (!IsTypeableKey(key)) {
            return NotUnderstood("the text to type holds the control character " + KeyName(key) +
                                 "; only \\r (Enter) and \\b (Backspace) can be typed");
        }
    }
    return Understood(TypeCommand{args[0], *keys});
}

ParsedCommand ParseErase(Words args) { return Understood(EraseCommand{args[0]}); }

ParsedCommand ParsePick(Words args) { return Understood(PickCommand{args[0], args[1]}); }

ParsedCommand ParseCaret(Words args) {
    const auto anchor = Index(args[1]);
    // Without a third word the caret equals the anchor, which makes the action a click that
    // selects nothing.
    const auto caret = args.size() > 2 ? Index(args[2]) : anchor;
    if (!anchor || !caret) {
        // When the anchor parses but the caret fails, the caret must have come from a third word,
        // so args[2] exists.
        return NotUnderstood("a caret position is a number of characters from 0, not " +
                             QuotedValue(!anchor ? args[1] : args[2]));
    }
    return Understood(CaretCommand{args[0], *anchor, *caret});
}

ParsedCommand ParseKey(Words args) {
    if (const auto key = EditKeyNamed(args[1])) return Understood(KeyCommand{args[0], *key});
    return NotUnderstood("the key is one of " + std::string(EditKeyNames()) + "; not " + QuotedValue(args[1]));
}

ParsedCommand ParseClipboard(Words args) { return Understood(ClipboardCommand{args[0]}); }

ParsedCommand ParseAnswer(Words args) {
    if (args[0] == "yes" || args[0] == "no") return Understood(AnswerCommand{args[0] == "yes"});
    return NotUnderstood("the answer is yes or no, not " + QuotedValue(args[0]));
}

ParsedCommand ParseToday(Words args) {
    if (const auto date = IsoDate(args[0])) return Understood(TodayCommand{*date});
    return NotUnderstood("not a valid date YYYY-MM-DD: " + QuotedValue(args[0]));
}

constexpr std::string_view kShowUsage = "WIDGET|focus|state|ContactBuffer|clipboard|caret WIDGET";

ParsedCommand ParseShow(Words args) {
    const std::string& what = args[0];
    if (args.size() == 2) {
        if (what == "caret") return Understood(ShowCaretCommand{args[1]});
        return NotUnderstood("expected show " + std::string(kShowUsage));
    }
    if (what == "clipboard") return Understood(ShowClipboardCommand{});
    if (what == "focus") return Understood(ShowFocusCommand{});
    if (what == "state") return Understood(ShowStateCommand{});
    if (what == "ContactBuffer") return Understood(ShowContactBufferCommand{});
    // Any other single word is taken as a widget name for the player to check, so a widget named
    // focus, state, ContactBuffer or clipboard cannot be shown.
    return Understood(ShowWidgetCommand{what});
}

// One row of the command table: the words that must follow the command's name, and the usage
// printed when their count is wrong.
struct CommandForm {
    std::string_view name;
    std::string_view usage;  // the words after the command's name
    std::size_t argument_count;
    ParsedCommand (*parse)(Words arguments);
    std::size_t more_arguments = 0;  // how many further words it may take
};

// Searched in order by ParseCommand; only caret and show take an optional extra word.
constexpr CommandForm kCommandForms[] = {
    {"separators", "F R T", 3, ParseSeparators},
    {"put", "NAME VALUE", 2, ParsePut},
    {"get", "NAME", 1, ParseGet},
    {"call", "METHOD", 1, ParseCall},
    {"click", "WIDGET", 1, ParseClick},
    {"select", "WIDGET N", 2, ParseSelect},
    {"tab", "N", 1, ParseTab},
    {"focus", "WIDGET", 1, ParseFocus},
    {"type", "WIDGET TEXT", 2, ParseType},
    {"erase", "WIDGET", 1, ParseErase},
    {"pick", "WIDGET ITEM", 2, ParsePick},
    {"caret", "WIDGET N [M]", 2, ParseCaret, 1},
    {"key", "WIDGET KEY", 2, ParseKey},
    {"clipboard", "TEXT", 1, ParseClipboard},
    {"answer", "yes|no", 1, ParseAnswer},
    {"today", "YYYY-MM-DD", 1, ParseToday},
    {"show", kShowUsage, 1, ParseShow, 1},
};

}  // namespace

ParsedCommand ParseCommand(std::span<const std::string> words) {
    const std::string& name = words.front();
    for (const CommandForm& form : kCommandForms) {
        if (form.name != name) continue;
        const Words arguments = words.subspan(1);
        // The count is checked before the parse function runs, so each parse function may index up
        // to argument_count - 1 unchecked; put always has args[0] and args[1].
        if (arguments.size() < form.argument_count || arguments.size() > form.argument_count + form.more_arguments)
            return NotUnderstood("expected " + std::string(form.name) + " " + std::string(form.usage));
        return form.parse(arguments);
    }
    return NotUnderstood("unknown command " + QuotedValue(name));
}

}  // namespace pelmora::host

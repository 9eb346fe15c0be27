#include "random_session.h"

#include <algorithm>
#include <array>
#include <exception>
#include <map>
#include <set>
#include <sstream>
#include <string_view>

#include <pelmora/control/dispatch.h>
#include <pelmora/control/pelmora.h>
#include <pelmora/table/named_columns.h>
#include <pelmora/table/numeric_text.h>
#include "model_screen_driver.h"
#include "queued_message_boxes.h"
#include "script_player.h"
#include "show_lines.h"
#include "transcript.h"

namespace pelmora::reliability {
namespace {

using host::QuotedValue;
using Rows = std::vector<std::vector<std::string>>;

// splitmix64: small, fast and the same on every platform, so a seed names the same session everywhere.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 to n - 1; n > 0.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    bool Percent(int p) { return Below(100) < p; }
    template <typename T, std::size_t N>
    const T& Pick(const std::array<T, N>& choices) {
        return choices[static_cast<std::size_t>(Below(int(N)))];
    }

private:
    std::uint64_t state_;
};

// ---- What the steps draw from ----

struct Weighted {
    StepKind kind;
    int weight;
};
// clang-format off
constexpr std::array<Weighted, 17> kStepWeights = {{
    {StepKind::kSeparators, 2}, {StepKind::kPutTable, 6}, {StepKind::kPutOwnText, 2}, {StepKind::kPutBrokenText, 2},
    {StepKind::kGetTable, 3}, {StepKind::kPutScalar, 4}, {StepKind::kShowFacilities, 4}, {StepKind::kClick, 16},
    {StepKind::kSelect, 10}, {StepKind::kTab, 6}, {StepKind::kFocus, 4}, {StepKind::kType, 10},
    {StepKind::kErase, 3}, {StepKind::kPick, 8}, {StepKind::kAnswer, 5}, {StepKind::kFillFacility, 6},
    {StepKind::kFillContact, 5},
}};
// clang-format on

struct SeparatorSet {
    std::string field, record, table;
};
const std::vector<SeparatorSet>& SeparatorSets() {
    // clang-format off
    static const std::vector<SeparatorSet> sets = {
        {";", "/", "|"}, {";", "/", "|"}, {",", "\n", ""}, {"<>", "\r\n", "#"}, {"a", "aa", ""}, {"|", "||", ""},
        {"\t", "\n", ""}, {"\xC3\xA9", "\xE2\x82\xAC", ""},  // é and €: separators of several bytes
        {"||", "##", ""}, {"<>", "<|", ""}, {"ab", "ac", ""},  // several characters, some with a shared prefix
        {"", "/", ""},                                        // one column per record
        {";", "", ""},                                        // every table put fails
        // 1,000 characters each. (Two that share a long prefix make every parse cost the product of the text's
        // length and the separator's, which would slow the sessions down a hundredfold.)
        {"<" + std::string(998, '~') + ">", "{" + std::string(998, '~') + "}", ""},
    };
    // clang-format on
    return sets;
}

// Pieces of values: plain words, digits, multi-byte characters and the characters separators are made of.
// clang-format off
constexpr std::array<std::string_view, 27> kValuePieces = {
    "a", "b", "N", "x", "Dock", "North", " ", "0", "1", "7", "42", "\xC3\xA9", "\xE2\x82\xAC", "\xE6\x97\xA5",
    "\xF0\x9F\x98\x80", ";", "/", "|", ",", "<>", "aa", "-", ".", "~", "#", "<", "c",
};
// clang-format on

std::string RandomValue(Rng& rng, int max_pieces) {
    std::string value;
    for (int n = rng.Below(max_pieces + 1); n > 0; --n) value += rng.Pick(kValuePieces);
    return value;
}

// A name the user would type: never blank, mostly plain.
std::string RandomName(Rng& rng) {
    std::string name(rng.Pick(std::array<std::string_view, 6>{"North", "South", "Dock", "Pat", "Lee", "Ann"}));
    if (rng.Percent(40)) name += RandomValue(rng, 3);
    return name;
}

// clang-format off
constexpr std::array<std::string_view, 7> kTableNames = {
    "CountryArray", "StateArray", "VendorFacilityArray", "VendorFacilityContactArray",
    "FacilityTypeArray", "FacilityStatusArray", "VendorFacilityAddressArray",
};
// clang-format on
// clang-format off
constexpr std::array<TableProperty, 7> kTables = {
    TableProperty::kCountryArray, TableProperty::kStateArray, TableProperty::kVendorFacilityArray,
    TableProperty::kVendorFacilityContactArray, TableProperty::kFacilityTypeArray,
    TableProperty::kFacilityStatusArray, TableProperty::kVendorFacilityAddressArray,
};
// clang-format on

constexpr std::array<std::string_view, 5> kButtons = {"cmdAdd", "cmdEdit", "cmdDelete", "cmdContactEdit",
                                                      "cmdContactCancel"};
// clang-format off
constexpr std::array<std::string_view, 24> kTextInputs = {
    "txtFacilityName", "cboFacilityType", "cboFacilityStatus", "txtFacilityComment", "txtAddrName",
    "txtAddrStreet1", "txtAddrStreet2", "txtAddrCity", "cboAddrCountry", "cboAddrState", "txtAddrPostalCode",
    "txtAddrPhone1", "txtAddrFax", "txtAddrEMail", "txtContactName", "txtContactStreet1", "txtContactStreet2",
    "txtContactCity", "cboContactCountry", "cboContactState", "txtContactPostalCode", "txtContactPhone1",
    "txtContactFax", "txtContactEMail",
};
// clang-format on
constexpr std::array<std::string_view, 6> kCombos = {"cboFacilityType", "cboFacilityStatus", "cboAddrCountry",
                                                     "cboAddrState",    "cboContactCountry", "cboContactState"};

// ---- Tables the host hands in ----

// Rows of a table the host might hand in for `property`: a header and a few records whose identifiers point into
// the other tables (1 to 4), so lookups mostly find something; some values hold separator characters.
Rows RandomRows(Rng& rng, TableProperty property) {
    Rows rows;
    // References into another table: one of its usual keys, first to first + 5.
    const auto id = [&](int first) { return std::to_string(first + rng.Below(6)); };
    // The table's own key of record r: one key a record, as a host's store gives them, but now and then a
    // duplicate. Sessions of tables with duplicate keys still check every invariant that does not rest on keys.
    const bool duplicates = rng.Percent(10);
    const auto key = [&](int first, int r) { return std::to_string(first + (duplicates ? rng.Below(3) : r)); };
    const int records = rng.Below(6) + (rng.Percent(10) ? 0 : 1);
    switch (property) {
    case TableProperty::kCountryArray:
        rows.push_back({"CountryID", "Name", "StateVerbiage"});
        for (int r = 0; r < records; ++r) rows.push_back({key(1, r), RandomName(rng), RandomValue(rng, 2)});
        break;
    case TableProperty::kStateArray:
        rows.push_back({"StateID", "CountryID", "Name"});
        for (int r = 0; r < records; ++r) rows.push_back({key(10, r), id(1), RandomName(rng)});
        break;
    case TableProperty::kFacilityTypeArray:
    case TableProperty::kFacilityStatusArray:
        rows.push_back({"ID", "Name"});
        for (int r = 0; r < records; ++r) rows.push_back({key(1, r), RandomName(rng)});
        break;
    case TableProperty::kVendorFacilityArray: {
        rows.push_back({"VendorFacilityID", "VendorID", "Name", "TypeID", "StatusID", "Comment", "Added"});
        // Now and then keys past what a double holds exactly: 2^53 + 1, 2^63 - 1, a 19-digit key.
        const std::array<std::string_view, 4> big = {"9007199254740993", "9223372036854775807", "1420070400000000001",
                                                     "18446744073709551615"};
        const bool large = rng.Percent(10);
        for (int r = 0; r < records; ++r) {
            std::string own = rng.Percent(20) ? key(1, r) + "N" : key(41, r);
            if (large) own = std::string(rng.Pick(big)) + std::to_string(r) + (rng.Percent(30) ? "N" : "");
            rows.push_back({own, "7", RandomName(rng), id(1), id(1), RandomValue(rng, 4), "2025-01-02"});
        }
        break;
    }
    case TableProperty::kVendorFacilityAddressArray:
        rows.push_back({"AddressID", "VendorFacilityID", "Type", "Name", "Street1", "Street2", "City", "CountryID",
                        "StateID", "PostalCode", "Phone", "Fax", "EMail", "Added"});
        for (int r = 0; r < records; ++r) {
            rows.push_back({key(100, r), rng.Percent(80) ? id(41) : id(1) + "N", rng.Percent(90) ? "21" : "22",
                            RandomName(rng), RandomValue(rng, 3), RandomValue(rng, 2), RandomName(rng), id(1), id(10),
                            RandomValue(rng, 2), RandomValue(rng, 2), "", RandomValue(rng, 2), "2025-01-02"});
        }
        break;
    case TableProperty::kVendorFacilityContactArray:
        rows.push_back({"AddressID", "ObjectID", "Type", "Name", "Street1", "Street2", "City", "CountryID", "StateID",
                        "PostalCode", "Phone", "Fax", "EMail"});
        for (int r = 0; r < records; ++r) {
            const std::array<std::string_view, 6> types = {"22", "23", "24", "25", "26", "27"};
            rows.push_back({key(200, r), id(41), std::string(rng.Pick(types)), RandomName(rng), RandomValue(rng, 3), "",
                            RandomName(rng), id(1), id(10), RandomValue(rng, 2), RandomValue(rng, 2), "",
                            RandomValue(rng, 2)});
        }
        break;
    }
    // Now and then a key or code column spelled in another case, or named otherwise.
    if (rng.Percent(6)) {
        auto& header = rows[0];
        const std::array<std::string_view, 6> renames = {"VENDORFACILITYID", "VendorFacilityId", "countryId",
                                                         "stateId",          "objectid",         "ContactID"};
        const std::string_view rename = rng.Pick(renames);
        for (auto& name : header) {
            if (EqualIgnoringCase(name, rename) || (rename == "ContactID" && name == "AddressID")) {
                name = rename;
                break;
            }
        }
    }
    // Now and then the shape the host gets wrong: an extra column in front (the control's own output handed
    // back), or a column too few for the routines that reach columns by position.
    if (rng.Percent(8))
        for (auto& row : rows) row.insert(row.begin(), "");
    if (rng.Percent(5) && rows[0].size() > 1)
        for (auto& row : rows) row.pop_back();
    return rows;
}

std::string TableText(const Rows& rows, const SeparatorSet& separators) {
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) text += separators.field;
            text += row[c];
        }
        text += separators.record;
    }
    return text;
}

// ---- The table state the invariants compare ----

// A table as the host would see it: the error a read gives, or its cells' texts.
struct TableState {
    int error = 0;
    Rows rows;
    bool operator==(const TableState&) const = default;
};
using Snapshot = std::array<TableState, 7>;

// Separators no generated value holds, so every table can be read with them and parsed back exactly.
const TableSeparators kProbe{"\x1F", "\x1E", ""};

DataArray ToDataArray(const Rows& rows) {
    DataArray table(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
    for (int r = 0; r < table.RowCount(); ++r)
        for (int c = 0; c < table.ColumnCount(); ++c) table.At(r, c) = Cell(rows[std::size_t(r)][std::size_t(c)]);
    return table;
}

// ---- The session ----

class Session {
public:
    explicit Session(bool keep_script)
        : transcript_(out_),
          boxes_(transcript_),
          control_(boxes_),
          dispatch_(control_),
          driver_(control_.screen().form),
          player_(control_, dispatch_, driver_, boxes_, transcript_),
          keep_script_(keep_script) {
        snapshot_ = TakeSnapshot();
    }

    // Plays one step and checks the invariants; the failure, if one broke.
    std::optional<std::string> Play(const Step& step) {
        before_ = snapshot_;
        output_.clear();
        step_failure_.reset();
        try {
            Run(step);
        } catch (const std::exception& error) {
            return "exception: " + std::string(error.what()) + " escaped";
        }
        if (step_failure_) return step_failure_;
        return CheckInvariants(step);
    }

    std::vector<std::string>& script() { return script_; }

private:
    ui::Screen& screen() { return control_.screen(); }

    // Plays one script line and collects what it printed. A line that raises a handler which ends in an error
    // must have told the user first, and changed neither a table nor the screen.
    void Line(const std::string& line) {
        if (keep_script_) script_.push_back(line);
        const bool raises_handler =
            line.starts_with("click ") || line.starts_with("select ") || line.starts_with("tab ");
        std::optional<Observed> before;
        if (raises_handler) {
            // The focus moves first, and the box it leaves may fill a list: that is the user's doing, not the
            // handler's, so it happens before the screen is observed.
            const std::size_t name_at = line.find(' ') + 1;
            const std::string widget = line.starts_with("tab ")
                                           ? std::string("TabStrip1")
                                           : line.substr(name_at, line.find(' ', name_at) - name_at);
            const ui::Widget* focused = screen().form.Focused();
            if (focused == nullptr || focused->Name() != widget) Line("focus " + widget);
            before = Observe();
        }
        out_.str("");
        if (!player_.PlayLine(++line_number_, line)) {
            step_failure_ = "script error: " + out_.str();
        }
        const std::string printed = out_.str();
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = printed.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(printed.substr(start, end - start));
        if (before && !step_failure_) step_failure_ = CheckRefusal(lines, *before);
        output_.insert(output_.end(), lines.begin(), lines.end());
    }

    // What a refused action must leave as it was: every table, and every widget, the selection and the contacts.
    struct Observed {
        Snapshot tables;
        std::vector<std::string> screen;
    };
    Observed Observe() {
        Observed observed{TakeSnapshot(), {}};
        for (const ui::Widget* widget : screen().form.Widgets()) {
            if (const auto view = driver_.Read(widget->Name()))
                if (auto shown = host::WidgetLine(widget->Name(), *view)) observed.screen.push_back(std::move(*shown));
        }
        observed.screen.push_back(host::StateLine(control_));
        for (std::string& row : host::ContactBufferLines(control_)) observed.screen.push_back(std::move(row));
        return observed;
    }

    std::optional<std::string> CheckRefusal(const std::vector<std::string>& lines, const Observed& before) {
        bool refused = false;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!lines[i].starts_with("event error")) continue;
            refused = true;
            // Told in plain words which action and why; the fallback words mean no check explained the failure.
            if (i == 0 || !lines[i - 1].starts_with("msgbox 48 \"Pelmora\" \"The ") ||
                lines[i - 1].find("a table it") != std::string::npos ||
                lines[i - 1].find("could not be used") != std::string::npos)
                return "refusal: " + lines[i] + " without its message (" + (i > 0 ? lines[i - 1] : "") + ")";
        }
        if (!refused) return std::nullopt;
        const Observed after = Observe();
        if (after.tables != before.tables) return "refusal: a refused action changed a table";
        for (std::size_t i = 0; i < std::max(after.screen.size(), before.screen.size()); ++i) {
            const std::string was = i < before.screen.size() ? before.screen[i] : "";
            const std::string is = i < after.screen.size() ? after.screen[i] : "";
            if (was != is) return "refusal: a refused action changed " + was + " to " + is;
        }
        return std::nullopt;
    }

    ui::TextInput& Input(std::string_view name) { return static_cast<ui::TextInput&>(*screen().form.Find(name)); }
    ui::ComboBox& Combo(std::string_view name) { return static_cast<ui::ComboBox&>(*screen().form.Find(name)); }
    ui::CommandButton& Button(std::string_view name) {
        return static_cast<ui::CommandButton&>(*screen().form.Find(name));
    }

    SeparatorSet CurrentSeparators() const {
        const TableSeparators& s = control_.CurrentSeparators();
        return {s.field, s.record, s.table};
    }

    void PutTable(std::string_view name, const std::string& text) {
        Line("put " + std::string(name) + " " + QuotedValue(text));
    }

    void TypeLine(std::string_view widget, const std::string& text) {
        Line("type " + std::string(widget) + " " + QuotedValue(text));
    }

    // Picks item `index` of the box's list as it is now, or a text not in it when the index is past the end.
    void PickLine(std::string_view widget, int index) {
        const auto& items = Combo(widget).Items();
        const std::string item =
            index < static_cast<int>(items.size()) ? items[std::size_t(index)] : std::string("Nowhere");
        Line("pick " + std::string(widget) + " " + QuotedValue(item));
    }

    void Run(const Step& step) {
        Rng rng(step.seed);
        switch (step.kind) {
        case StepKind::kSeparators: {
            const auto& sets = SeparatorSets();
            // Seed 0 is the session's opening step: the separators a host usually takes.
            const SeparatorSet& s = sets[step.seed == 0 ? 0 : std::size_t(rng.Below(int(sets.size())))];
            Line("separators " + QuotedValue(s.field) + " " + QuotedValue(s.record) + " " + QuotedValue(s.table));
            break;
        }
        case StepKind::kPutTable: {
            const auto table = static_cast<int>(step.seed % 7);
            PutTable(kTableNames[std::size_t(table)],
                     TableText(RandomRows(rng, kTables[std::size_t(table)]), CurrentSeparators()));
            break;
        }
        case StepKind::kPutOwnText: {
            // The text of one table read back, handed in as another (or the same) table.
            const Result<std::string> read = control_.GetTable(kTables[std::size_t(rng.Below(7))]);
            PutTable(kTableNames[std::size_t(rng.Below(7))], read.ok() ? read.value : std::string());
            break;
        }
        case StepKind::kPutBrokenText: {
            const int table = rng.Below(7);
            Rows rows = RandomRows(rng, kTables[std::size_t(table)]);
            SeparatorSet s = CurrentSeparators();
            std::string text;
            switch (rng.Below(4)) {
            case 0:
                rows.push_back({"short"});
                text = TableText(rows, s);
                break;                                                                 // a record too short
            case 1: text = TableText(rows, s) + s.record + TableText(rows, s); break;  // an empty record
            case 2:
                s.record.clear();
                text = TableText(rows, s);
                break;       // no record separator
            default: break;  // the empty text
            }
            PutTable(kTableNames[std::size_t(table)], text);
            break;
        }
        case StepKind::kGetTable: Line("get " + std::string(kTableNames[std::size_t(rng.Below(7))])); break;
        case StepKind::kPutScalar:
            // Seed 0 is the session's opening step: the mode in which the commands work.
            if (step.seed == 0) {
                Line("put Mode 1");
                break;
            }
            switch (rng.Below(6)) {
            case 0:
                Line("put Mode " +
                     std::string(rng.Pick(std::array<std::string_view, 6>{"0", "1", "1", "1", "2", "-1"})));
                break;
            case 1:
                Line("put VendorID " +
                     std::string(rng.Pick(std::array<std::string_view, 4>{"7", "8", "-2147483648", "2147483647"})));
                break;
            case 2: Line("put CenterID " + std::to_string(rng.Below(100))); break;
            case 3: Line(std::string("put VendorCenterFlag ") + (rng.Percent(75) ? "true" : "false")); break;
            case 4:
                Line("put CountryID " +
                     std::string(rng.Pick(std::array<std::string_view, 5>{"1", "2", "3", "99", "-32768"})));
                break;
            default: Line("put Mode 70000"); break;  // does not fit: an overflow that changes nothing
            }
            break;
        case StepKind::kShowFacilities: Line("call ShowVendorFacilities"); break;
        case StepKind::kClick: {
            // Add, Edit and the contact Edit (which are also Save and Update) more often than the rest.
            const std::array<int, 8> buttons = {0, 0, 1, 1, 2, 3, 3, 4};
            Line("click " + std::string(kButtons[std::size_t(rng.Pick(buttons))]));
            break;
        }
        case StepKind::kSelect: {
            const int count = screen().lstVendorFacility.Count();
            Line("select lstVendorFacility " + std::to_string(rng.Percent(10) ? 0 : rng.Below(count + 1)));
            break;
        }
        case StepKind::kTab: Line("tab " + std::to_string(1 + rng.Below(5))); break;
        case StepKind::kFocus: {
            const int which = rng.Below(int(kTextInputs.size()) + int(kButtons.size()) + 2);
            std::string widget = which < int(kTextInputs.size()) ? std::string(kTextInputs[std::size_t(which)])
                                 : which < int(kTextInputs.size() + kButtons.size())
                                     ? std::string(kButtons[std::size_t(which) - kTextInputs.size()])
                                 : which % 2 ? "lstVendorFacility"
                                             : "TabStrip1";
            Line("focus " + widget);
            break;
        }
        case StepKind::kType: {
            // Enter and Backspace among the characters, now and then.
            std::string text;
            for (int n = rng.Below(6); n > 0; --n)
                text += rng.Percent(15) ? (rng.Percent(50) ? "\r" : "\b") : std::string(rng.Pick(kValuePieces));
            TypeLine(rng.Pick(kTextInputs), text);
            break;
        }
        case StepKind::kErase: Line("erase " + std::string(rng.Pick(kTextInputs))); break;
        case StepKind::kPick: {
            const std::string_view widget = rng.Pick(kCombos);
            PickLine(widget, rng.Below(int(Combo(widget).Items().size()) + 1));
            break;
        }
        case StepKind::kAnswer: Line(rng.Percent(60) ? "answer yes" : "answer no"); break;
        case StepKind::kFillFacility: FillFacility(rng); break;
        case StepKind::kFillContact: FillContact(rng); break;
        }
    }

    // Erases and types into a box, or (one time in twenty) leaves it as it is, so validation has work to do.
    void Retype(Rng& rng, std::string_view widget, const std::string& text) {
        if (rng.Percent(5)) return;
        Line("erase " + std::string(widget));
        TypeLine(widget, text);
    }
    void PickSome(Rng& rng, std::string_view widget) {
        const int count = static_cast<int>(Combo(widget).Items().size());
        if (count > 0 && !rng.Percent(5)) PickLine(widget, rng.Below(count));
    }

    // Fills the facility and address fields as a user does, then, more often than not, saves.
    void FillFacility(Rng& rng) {
        Retype(rng, "txtFacilityName", RandomName(rng));
        PickSome(rng, "cboFacilityType");
        PickSome(rng, "cboFacilityStatus");
        Retype(rng, "txtFacilityComment", RandomValue(rng, 3));
        Retype(rng, "txtAddrName", RandomName(rng));
        Retype(rng, "txtAddrStreet1", RandomName(rng));
        Retype(rng, "txtAddrCity", RandomName(rng));
        Retype(rng, "txtAddrPostalCode", RandomValue(rng, 2));
        PickSome(rng, "cboAddrCountry");
        Line("focus txtAddrPostalCode");  // leaving the country box fills the state list
        PickSome(rng, "cboAddrState");
        if (rng.Percent(70) && Button("cmdAdd").Caption() != "Add") Line("click cmdAdd");
    }

    void FillContact(Rng& rng) {
        Retype(rng, "txtContactName", RandomName(rng));
        Retype(rng, "txtContactStreet1", RandomName(rng));
        Retype(rng, "txtContactCity", RandomName(rng));
        Retype(rng, "txtContactPhone1", RandomValue(rng, 2));
        PickSome(rng, "cboContactCountry");
        Line("focus txtContactPostalCode");
        PickSome(rng, "cboContactState");
        if (rng.Percent(70) && Button("cmdContactEdit").Caption() == "Save") Line("click cmdContactEdit");
    }

    // ---- Invariants ----

    Snapshot TakeSnapshot() {
        Snapshot snapshot;
        const TableSeparators saved = control_.CurrentSeparators();
        const Status probe = control_.Separators(kProbe.field, kProbe.record, saved.table);
        for (std::size_t t = 0; t < kTables.size(); ++t) {
            if (!probe.ok()) {
                snapshot[t].error = probe.number;
                continue;
            }
            const Result<std::string> read = control_.GetTable(kTables[t]);
            if (!read.ok()) {
                snapshot[t].error = read.status.number;
                continue;
            }
            const DataArray table = ParseTable(read.value, kProbe);
            for (int r = 0; r < table.RowCount(); ++r) {
                auto& row = snapshot[t].rows.emplace_back();
                for (int c = 1; c < table.ColumnCount(); ++c) row.push_back(table.At(r, c).Text());
            }
        }
        // The session's own separators were accepted before: putting them back cannot fail.
        const Status restored = control_.Separators(saved.field, saved.record, saved.table);
        if (!restored.ok()) snapshot[0].error = restored.number;
        return snapshot;
    }

    bool Printed(std::string_view line) const {
        return std::find(output_.begin(), output_.end(), line) != output_.end();
    }
    bool EventErrorPrinted() const {
        return std::any_of(output_.begin(), output_.end(),
                           [](const std::string& line) { return line.starts_with("event error"); });
    }

    std::optional<std::string> CheckInvariants(const Step& step) {
        host_step_ = step.kind == StepKind::kSeparators || step.kind == StepKind::kPutTable ||
                     step.kind == StepKind::kPutOwnText || step.kind == StepKind::kPutBrokenText ||
                     step.kind == StepKind::kPutScalar || step.kind == StepKind::kShowFacilities;
        snapshot_ = TakeSnapshot();
        for (std::size_t t = 0; t < kTables.size(); ++t) {
            const TableState& state = snapshot_[t];
            if (state.error != 0 && state.error != 9)
                return "table read: " + std::string(kTableNames[t]) + " read with plain separators failed with " +
                       std::to_string(state.error);
            if (auto failure = CheckReadBack(t)) return failure;
            if (auto failure = CheckIndexes(t)) return failure;
        }

        const bool host_call_failed = !output_.empty() && output_.back().starts_with("error ");
        const bool is_host_call = step.kind == StepKind::kSeparators || step.kind == StepKind::kPutTable ||
                                  step.kind == StepKind::kPutOwnText || step.kind == StepKind::kPutBrokenText ||
                                  step.kind == StepKind::kGetTable || step.kind == StepKind::kPutScalar ||
                                  step.kind == StepKind::kShowFacilities;
        if (is_host_call && (host_call_failed || step.kind == StepKind::kGetTable) && snapshot_ != before_)
            return "unchanged after a failed call or a read: " + output_.back() + " changed a table";
        // A handler ends early only for a table that is missing or too narrow (9) or full (6).
        for (const std::string& line : output_)
            if (line.starts_with("event error") && line != "event error 9" && line != "event error 6")
                return "event errors: " + line;
        if (Printed("event error 6") && snapshot_ != before_)
            return "unchanged after an overflow: a command that failed with 6 changed a table";

        TakeHostKeys();
        if (auto failure = CheckKeys()) return failure;
        TrackListSync(step, host_call_failed);
        if (list_in_sync_ && InShape(2) && InShape(4) && InShape(5))
            if (auto failure = CheckListMatchesTable()) return failure;
        if (step.kind == StepKind::kSelect && InShape(2))
            if (auto failure = CheckShownIsSelected()) return failure;

        const int tab = control_.CurrentContactTab();
        if (tab < 1 || tab > 5) return "contact tab: CurrentContactTab is " + std::to_string(tab);
        return std::nullopt;
    }

    // Read with the separators in force, every table parses back to its cells with one empty column in front,
    // or the read is refused with 5.
    std::optional<std::string> CheckReadBack(std::size_t t) {
        const TableSeparators& separators = control_.CurrentSeparators();
        const Result<std::string> read = control_.GetTable(kTables[t]);
        const std::string name(kTableNames[t]);
        const bool was_readable = readable_[t];
        readable_[t] = read.ok();
        if (!read.ok()) {
            // A user's action never turns a table that read back into one that does not: nothing is saved that
            // cannot be read back. (The host's calls may: new separators, new tables.)
            if (read.status.number == 5 && was_readable && !host_step_ && snapshot_[t].error == 0)
                return "saved but unreadable: " + name + " no longer reads back after a user's action";
            if (read.status.number == 5 && snapshot_[t].error == 0) return std::nullopt;
            if (read.status.number == snapshot_[t].error) return std::nullopt;
            return "table read: " + name + " failed with " + std::to_string(read.status.number);
        }
        if (snapshot_[t].error != 0) return "table read: " + name + " read although it was never made";
        if (separators.field.empty() || separators.record.empty()) return std::nullopt;
        DataArray back;
        try {
            back = ParseTable(read.value, separators);
        } catch (const ControlError& error) {
            return "round trip: " + name + " read back does not parse (" + std::to_string(error.number()) + ")";
        }
        const Rows& rows = snapshot_[t].rows;
        bool same = back.RowCount() == static_cast<int>(rows.size());
        for (int r = 0; same && r < back.RowCount(); ++r) {
            const auto& row = rows[std::size_t(r)];
            same = back.ColumnCount() == static_cast<int>(row.size()) + 1 && back.At(r, 0).Text().empty();
            for (int c = 1; same && c < back.ColumnCount(); ++c) same = back.At(r, c).Text() == row[std::size_t(c - 1)];
        }
        if (!same) return "round trip: " + name + " read back parses to other cells";
        return std::nullopt;
    }

    // The columns each table is looked up by, which the control indexes when the host assigns the table.
    static std::vector<std::string_view> KeyColumns(std::size_t t) {
        switch (kTables[t]) {
        case TableProperty::kCountryArray: return {"CountryID", "Name"};
        case TableProperty::kStateArray: return {"StateID", "Name"};
        case TableProperty::kVendorFacilityArray:
        case TableProperty::kVendorFacilityAddressArray: return {"VendorFacilityID"};
        case TableProperty::kVendorFacilityContactArray: return {"ObjectID"};
        default: return {};
        }
    }

    // The control's own table keeps its key columns indexed through every edit (its routines never write around
    // the index), and every lookup through an index, of every value the column holds and of one it does not, from
    // the header and from the first record, finds the row a scan finds.
    std::optional<std::string> CheckIndexes(std::size_t t) {
        const DataArray& table = control_.Table(kTables[t]);
        if (!table.IsMade()) return std::nullopt;
        const std::string name(kTableNames[t]);
        for (const std::string_view key_column : KeyColumns(t)) {
            const int column = FindColumn(table, key_column, NameMatch::kExact);
            if (column >= 0 && !table.IsIndexed(column))
                return "indexes: " + name + " column " + std::string(key_column) + " is no longer indexed";
        }
        for (int column = 0; column < table.ColumnCount(); ++column) {
            if (!table.IsIndexed(column)) continue;
            std::vector<std::string> keys = {"absent key"};
            for (int row = 0; row < table.RowCount(); ++row) keys.push_back(table.At(row, column).Text());
            for (const std::string& key : keys) {
                for (const int from : {0, 1}) {
                    int scanned = -1;
                    for (int row = from; row < table.RowCount() && scanned < 0; ++row)
                        if (table.At(row, column).Text() == key) scanned = row;
                    const int found = FindRowWithValue(table, column, key, from);
                    if (found != scanned)
                        return "indexes: " + name + " column " + std::to_string(column) + " finds row " +
                               std::to_string(found) + " for " + QuotedValue(key) + " from row " +
                               std::to_string(from) + ", a scan row " + std::to_string(scanned);
                }
            }
        }
        return std::nullopt;
    }

    // Whether table t has the shape the control reaches it by: the key columns at the positions the routines
    // write by position and look up by name (an extra column in front shifts one and not the other), and, for the
    // facility table, keys that name one row each. Outside that shape the control's routines are documented to
    // reach other cells, so the invariants about keys, the list and the selection hold only inside it.
    bool InShape(std::size_t t) const {
        const TableState& state = snapshot_[t];
        if (state.error != 0 || state.rows.empty()) return false;
        const auto& header = state.rows[0];
        const auto named = [&](std::size_t position, std::string_view name) {
            return header.size() > position && EqualIgnoringCase(header[position], name);
        };
        if (t == 3) return header.size() >= 13 && named(0, "AddressID") && named(1, "ObjectID") && named(2, "Type");
        if (t == 6)
            return header.size() >= 14 && named(0, "AddressID") && named(1, "VendorFacilityID") && named(2, "Type");
        // Type and status tables: the name column is not found before the key column, and no key is empty or
        // equal to the key column's own name (the header row takes part in every lookup).
        if ((t == 4 || t == 5) && (header.size() < 2 || header[0] == header[1])) return false;
        if (t == 2 && (header.size() < 7 || !named(0, "VendorFacilityID"))) return false;
        if (t != 2 && t != 4 && t != 5) return true;
        std::set<std::string> keys;
        for (std::size_t r = 1; r < state.rows.size(); ++r) {
            const std::string& key = state.rows[r][0];
            if (t != 2 && (key.empty() || key == header[0])) return false;
            if (!keys.insert(key).second) return false;
        }
        return true;
    }

    // The keys of every table the host handed in, as handed in, so rows the control created can be told apart.
    void TakeHostKeys() {
        for (const std::string& line : output_) {
            for (std::size_t t : {std::size_t(2), std::size_t(3), std::size_t(6)}) {
                if (line != "notify " + std::string(kTableNames[t])) continue;
                host_keys_[t].clear();
                const TableState& now = snapshot_[t];
                if (now.rows.empty()) continue;
                const DataArray table = ToDataArray(now.rows);
                const std::string_view column = t == 2 ? "VendorFacilityID" : "AddressID";
                for (int r = 1; r <= table.LastRow(); ++r) ++host_keys_[t][GetTableValue(table, r, column).Text()];
            }
        }
    }

    // Keys the control made are never handed out twice, and no two rows it created share one.
    std::optional<std::string> CheckKeys() {
        const std::string& last = control_.LastNewID();
        if (last != last_new_id_) {
            if (last.size() < 2 || last.back() != 'N' || !IsPlainNumber(last.substr(0, last.size() - 1)))
                return "temporary keys: LastNewID is " + QuotedValue(last);
            if (!handed_out_.insert(last).second) return "temporary keys: " + last + " handed out twice";
            last_new_id_ = last;
        }
        // Rows the control created: the temporary keys a table holds beyond those of the text the host handed in.
        // Address and contact keys come from one counter, so they are counted together.
        const auto created = [&](std::size_t t, std::string_view key_column, std::map<std::string, int>& counts) {
            const TableState& now = snapshot_[t];
            if (!InShape(t)) return;
            const DataArray table = ToDataArray(now.rows);
            for (int r = 1; r <= table.LastRow(); ++r) {
                const std::string key = GetTableValue(table, r, key_column).Text();
                if (!key.empty() && key.back() == 'N' && !IsPlainNumber(key)) ++counts[key];
            }
        };
        std::map<std::string, int> facility_keys, new_keys;
        created(2, "VendorFacilityID", facility_keys);
        created(3, "AddressID", new_keys);
        created(6, "AddressID", new_keys);
        for (const auto& [key, count] : facility_keys)
            if (count - host_keys_[2][key] > 1) return "temporary keys: two created facilities share " + key;
        for (const auto& [key, count] : new_keys)
            if (count - host_keys_[3][key] - host_keys_[6][key] > 1)
                return "temporary keys: two created address or contact rows share " + key;
        return std::nullopt;
    }

    void TrackListSync(const Step& step, bool host_call_failed) {
        // The list follows the facility table from ShowVendorFacilities on, until the host replaces a table it is
        // built from or empties it with VendorID. A refused action changes nothing, so it keeps the list in step.
        const std::string& last = output_.empty() ? std::string() : output_.back();
        if (step.kind == StepKind::kShowFacilities) list_in_sync_ = !host_call_failed && last == "ok";
        for (std::size_t i = 0; i + 1 < output_.size(); ++i) {
            const std::string& line = output_[i];
            if (line == "notify VendorID" || line == "notify VendorFacilityArray" ||
                line == "notify FacilityTypeArray" || line == "notify FacilityStatusArray")
                list_in_sync_ = false;
        }
    }

    // Row for row: the item's text, its type and status names and its comment, and the facility it stands for.
    std::optional<std::string> CheckListMatchesTable() {
        const TableState& facilities = snapshot_[2];
        if (facilities.error != 0) return "list: facility table gone while the list shows it";
        const DataArray table = ToDataArray(facilities.rows);
        const auto& header = facilities.rows[0];
        const auto name_of = [&](std::size_t t, const std::string& id) {
            const TableState& lookup = snapshot_[t];
            if (lookup.error != 0 || lookup.rows[0].size() < 2) return std::string("?");
            const DataArray names = ToDataArray(lookup.rows);
            return LookupTableValue(names, lookup.rows[0][0], id, lookup.rows[0][1]).Text();
        };
        const ui::ListView& list = screen().lstVendorFacility;
        if (list.Count() != table.LastRow())
            return "list: " + std::to_string(list.Count()) + " items for " + std::to_string(table.LastRow()) +
                   " facility rows";
        for (int row = 1; row <= table.LastRow(); ++row) {
            const auto item = list.Item(row);
            const auto cell = [&](std::size_t position) { return GetTableValue(table, row, header[position]).Text(); };
            const std::array<std::string, 5> expected = {cell(2), name_of(4, cell(3)), name_of(5, cell(4)), cell(5),
                                                         cell(0)};
            const std::array<std::string, 5> shown = {item->Text(), item->SubItem(1), item->SubItem(2),
                                                      item->SubItem(3), item->Tag()};
            if (shown != expected)
                return "list: item " + std::to_string(row) + " shows " + QuotedValue(shown[0]) + " " +
                       QuotedValue(shown[1]) + " " + QuotedValue(shown[2]) + " " + QuotedValue(shown[3]) +
                       " for facility " + QuotedValue(shown[4]) + ", the table holds " + QuotedValue(expected[0]) +
                       " " + QuotedValue(expected[1]) + " " + QuotedValue(expected[2]) + " " +
                       QuotedValue(expected[3]) + " for " + QuotedValue(expected[4]);
        }
        return std::nullopt;
    }

    // After a click on an item: that item is the selected facility, and its fields are the ones shown.
    std::optional<std::string> CheckShownIsSelected() {
        const auto item = screen().lstVendorFacility.SelectedItem();
        // A click on a screen that is not usable does nothing; an error ends the handler part-way.
        if (!item || EventErrorPrinted() || Printed("unusable lstVendorFacility")) return std::nullopt;
        // The user kept the work typed: the click changed nothing, and the work is still there.
        if (Printed(R"(msgbox 292 "Pelmora" "Discard the changes you have not saved?" -> no)")) {
            if (!control_.HasPendingEdits()) return "selection: the edits are gone after the user kept them";
            return std::nullopt;
        }
        if (control_.SelectedFacilityItem() != item) return "selection: the clicked item is not the selected one";
        if (control_.SelectedFacilityID() != item->Tag())
            return "selection: SelectedFacilityID " + QuotedValue(control_.SelectedFacilityID()) +
                   " for an item of facility " + QuotedValue(item->Tag());
        const TableState& facilities = snapshot_[2];
        if (facilities.error != 0 || facilities.rows[0].size() < 3) return std::nullopt;
        const DataArray table = ToDataArray(facilities.rows);
        const int row = LookupTableValue(table, facilities.rows[0][0], item->Tag());
        const std::string name = GetTableValue(table, row, facilities.rows[0][2]).Text();
        if (screen().txtFacilityName.Text() != name)
            return "selection: txtFacilityName shows " + QuotedValue(screen().txtFacilityName.Text()) +
                   " for facility " + QuotedValue(item->Tag()) + " named " + QuotedValue(name);
        return std::nullopt;
    }

    std::ostringstream out_;
    host::Transcript transcript_;
    host::QueuedMessageBoxes boxes_;
    Pelmora control_;
    PelmoraDispatch dispatch_;
    host::ModelScreenDriver driver_;
    host::ScriptPlayer player_;
    bool keep_script_;
    std::vector<std::string> script_;
    int line_number_ = 0;

    std::vector<std::string> output_;  // lines printed by the step being played
    std::optional<std::string> step_failure_;
    Snapshot snapshot_;
    Snapshot before_;
    bool list_in_sync_ = false;
    std::array<bool, 7> readable_{};  // each table read back with the session's separators after the last step
    bool host_step_ = false;
    std::string last_new_id_;
    std::set<std::string> handed_out_;
    std::array<std::map<std::string, int>, 7> host_keys_;
};

std::string InvariantOf(const std::string& what) { return what.substr(0, what.find(':')); }

}  // namespace

std::vector<Step> MakeSteps(std::uint64_t session_seed, int count) {
    int total = 0;
    for (const Weighted& w : kStepWeights) total += w.weight;
    Rng rng(session_seed);
    std::vector<Step> steps;
    steps.reserve(std::size_t(count));
    // Every session starts as a host does, so that most steps meet a screen with data.
    steps.push_back({StepKind::kSeparators, 0});
    // A table put takes its table from its seed modulo 7: the opening puts hand in each table once.
    for (std::uint64_t t = 0; t < 7; ++t) steps.push_back({StepKind::kPutTable, rng.Next() / 8 * 7 + t});
    steps.push_back({StepKind::kPutScalar, 0});
    steps.push_back({StepKind::kShowFacilities, 0});
    while (static_cast<int>(steps.size()) < count) {
        int pick = rng.Below(total);
        std::size_t k = 0;
        while (pick >= kStepWeights[k].weight) pick -= kStepWeights[k++].weight;
        steps.push_back({kStepWeights[k].kind, rng.Next()});
    }
    steps.resize(std::size_t(count));
    return steps;
}

Played PlaySteps(std::span<const Step> steps, bool keep_script) {
    Played played;
    Session session(keep_script);
    for (const Step& step : steps) {
        ++played.steps;
        if (auto failure = session.Play(step)) {
            played.failure = Failure{played.steps - 1, *failure};
            break;
        }
    }
    played.script = std::move(session.script());
    return played;
}

std::vector<Step> ShrinkSteps(std::vector<Step> steps, const Failure& failure, int max_replays) {
    const std::string invariant = InvariantOf(failure.what);
    steps.resize(std::size_t(failure.step) + 1);
    int replays = 0;
    const auto still_fails = [&](const std::vector<Step>& candidate) {
        ++replays;
        const Played played = PlaySteps(candidate, false);
        return played.failure && InvariantOf(played.failure->what) == invariant;
    };
    for (std::size_t run = steps.size() / 2; run >= 1 && replays < max_replays; run /= 2) {
        for (std::size_t start = 0; start < steps.size() && replays < max_replays;) {
            std::vector<Step> candidate(steps.begin(), steps.begin() + std::ptrdiff_t(start));
            candidate.insert(candidate.end(), steps.begin() + std::ptrdiff_t(std::min(start + run, steps.size())),
                             steps.end());
            if (!candidate.empty() && still_fails(candidate))
                steps = std::move(candidate);
            else
                start += run;
        }
    }
    // The failing step may now come earlier: cut what follows it.
    const Played played = PlaySteps(steps, false);
    if (played.failure) steps.resize(std::size_t(played.failure->step) + 1);
    return steps;
}

}  // namespace pelmora::reliability

// The control at its limits: full tables, a huge text, huge values, long separators, bytes that are not UTF-8,
// and input limits counted in characters.
#include <pelmora/control/dispatch.h>
#include <pelmora/table/named_columns.h>
#include <pelmora/table/table_text.h>
#include <pelmora/ui/widgets/text_input.h>
#include "allocation_counter.h"
#include "control/control_fixture.h"

namespace pelmora::testing {
namespace {

using LimitsTest = ControlTest;

constexpr TableProperty kFacilityTable = TableProperty::kVendorFacilityArray;
constexpr TableProperty kAddressTable = TableProperty::kVendorFacilityAddressArray;
constexpr TableProperty kContactTable = TableProperty::kVendorFacilityContactArray;

// A table text with `rows` rows in all: the header, then copies of `record` with their first value numbered.
std::string TableOfRows(std::string_view header, std::string_view record, int rows) {
    std::string text(header);
    for (int row = 1; row < rows; ++row) text += std::to_string(row) + std::string(record);
    return text;
}

TEST_F(LimitsTest, FullFacilityTableIsShownAndRefusesAnInsertChangingNothing) {
    LoadSample();
    Put(kFacilityTable, TableOfRows("VendorFacilityID;VendorID;Name;TypeID;StatusID;Comment;Added/", ";7;F;1;1;;/",
                                    DataArray::kMaxRows));
    ASSERT_TRUE(control.ShowVendorFacilities().ok());
    const ui::ListView& list = screen().lstVendorFacility;
    ASSERT_EQ(list.Count(), DataArray::kMaxRows - 1);
    EXPECT_EQ(list.Item(DataArray::kMaxRows - 1)->Tag(), std::to_string(DataArray::kMaxRows - 1));
    EXPECT_EQ(list.Item(DataArray::kMaxRows - 1)->SubItem(1), "Warehouse");

    const std::string facilities = Get(kFacilityTable);
    const std::string addresses = Get(kAddressTable);
    Click(screen().cmdAdd);
    FillFacility("West");
    Click(screen().cmdAdd);
    EXPECT_EQ(event_errors, std::vector<int>{6});
    EXPECT_EQ(Get(kFacilityTable), facilities);
    EXPECT_EQ(Get(kAddressTable), addresses);
    EXPECT_EQ(list.Count(), DataArray::kMaxRows - 1);
    EXPECT_EQ(control.LastNewID(), "");
}

TEST_F(LimitsTest, FullAddressTableRefusesWhatWouldAppendAnAddress) {
    // Mended fault 5: a command that appends rows checks every table it writes first. An insert appends an
    // address row; an update of a facility that has no address row appends one too.
    struct Case {
        const char* name;
        bool insert;
    };
    for (const Case& c : {Case{"insert", true}, Case{"update of a facility without an address", false}}) {
        SCOPED_TRACE(c.name);
        event_errors.clear();
        LoadSample();
        std::string addresses = TableOfRows(
            "AddressID;VendorFacilityID;Type;Name;Street1;Street2;City;CountryID;StateID;PostalCode;Phone;Fax;"
            "EMail;Added/",
            ";9;21;;;;;;;;;;;/", DataArray::kMaxRows);
        Put(kAddressTable, addresses);
        addresses = Get(kAddressTable);
        const std::string facilities = Get(kFacilityTable);
        if (c.insert) {
            Click(screen().cmdAdd);
        } else {
            SelectFacility(1);
            Click(screen().cmdEdit);
        }
        FillFacility("West");
        Click(screen().cmdAdd);
        EXPECT_EQ(event_errors, std::vector<int>{6});
        EXPECT_EQ(Get(kFacilityTable), facilities);
        EXPECT_EQ(Get(kAddressTable), addresses);
        EXPECT_EQ(screen().lstVendorFacility.Item(1)->Text(), "North");
        EXPECT_EQ(screen().lstVendorFacility.Count(), 3);
    }
}

TEST_F(LimitsTest, FullContactTableStillTakesAnUpdateInPlace) {
    LoadSample();
    std::string contacts(kContacts);
    for (int row = 4; row < DataArray::kMaxRows; ++row) contacts += std::to_string(1000 + row) + ";9;22;;;;;;;;;;/";
    Put(kContactTable, contacts);
    SelectFacility(1);
    Click(screen().cmdContactEdit);
    Retype(screen().txtContactName, "Pat Renamed");
    Click(screen().cmdContactEdit);
    EXPECT_TRUE(event_errors.empty());
    const DataArray table = ParseTable(Get(kContactTable), {";", "/", ""});
    EXPECT_EQ(table.RowCount(), DataArray::kMaxRows);
    EXPECT_EQ(GetTableValue(table, 1, "Name").Text(), "Pat Renamed");
}

TEST_F(LimitsTest, HugeTextWithTooManyRecordsIsRefusedWithoutBuildingATable) {
    LoadSample();
    // About 100 MB: far more records than a table can hold.
    const std::string record = "1;7;A facility name of some length;1;1;;/";
    std::string text = "VendorFacilityID;VendorID;Name;TypeID;StatusID;Comment;Added/";
    const std::size_t records = 100'000'000 / record.size();
    text.reserve(text.size() + records * record.size());
    for (std::size_t i = 0; i < records; ++i) text += record;
    const std::string before = Get(kFacilityTable);

    const std::size_t allocated_before = AllocatedBytes();
    const Status status = control.SetTable(kFacilityTable, text);
    const std::size_t allocated = AllocatedBytes() - allocated_before;

    EXPECT_EQ(status.number, 6);
    EXPECT_TRUE(notified.empty());
    EXPECT_EQ(Get(kFacilityTable), before);
    // A table of that many records would take gigabytes; refusing it takes next to nothing.
    EXPECT_LT(allocated, 1u << 20) << allocated << " bytes allocated";
}

TEST_F(LimitsTest, MegabyteValuesTravelWhole) {
    LoadSample();
    const std::string name(1 << 20, 'n');
    const std::string comment = std::string(1 << 20, 'c') + "\xE2\x82\xAC";
    Put(kFacilityTable, "VendorFacilityID;VendorID;Name;TypeID;StatusID;Comment;Added/41;7;" + name + ";1;1;" +
                            comment + ";2025-01-02/");
    ASSERT_TRUE(control.ShowVendorFacilities().ok());
    EXPECT_EQ(screen().lstVendorFacility.Item(1)->Text(), name);
    SelectFacility(1);
    // Text the control writes is never cut to the box's input limit.
    EXPECT_EQ(screen().txtFacilityName.Text(), name);
    EXPECT_EQ(screen().txtFacilityComment.Text(), comment);
    const std::string before = Get(kFacilityTable);
    Click(screen().cmdEdit);
    Click(screen().cmdAdd);  // Update, nothing changed on the screen
    EXPECT_TRUE(event_errors.empty());
    EXPECT_EQ(Get(kFacilityTable), before);
    const DataArray back = ParseTable(before, {";", "/", ""});
    EXPECT_EQ(back.At(1, 3).Text(), name);
    EXPECT_EQ(back.At(1, 6).Text(), comment);
}

TEST_F(LimitsTest, ThousandCharacterSeparatorsCarryAWholeSession) {
    // Two separators that share their first 999 characters, so every match is decided by the last one.
    const std::string field = std::string(999, '-') + "F";
    const std::string record = std::string(999, '-') + "R";
    const auto with = [&](std::string_view text) {
        std::string out;
        for (char c : text) out += c == ';' ? field : c == '/' ? record : std::string(1, c);
        return out;
    };
    ASSERT_TRUE(control.Separators(field, record, "|").ok());
    Put(TableProperty::kCountryArray, with(kCountries));
    Put(TableProperty::kStateArray, with(kStates));
    Put(TableProperty::kFacilityTypeArray, with(kTypes));
    Put(TableProperty::kFacilityStatusArray, with(kStatuses));
    Put(kFacilityTable, with(kFacilities));
    Put(kAddressTable, with(kAddresses));
    Put(kContactTable, with(kContacts));
    ASSERT_TRUE(control.SetMode(1).ok());
    ASSERT_TRUE(control.ShowVendorFacilities().ok());
    ASSERT_EQ(screen().lstVendorFacility.Count(), 3);
    Click(screen().cmdAdd);
    FillFacility("West");
    Click(screen().cmdAdd);
    ASSERT_TRUE(event_errors.empty());

    const DataArray facilities = ParseTable(Get(kFacilityTable), {field, record, ""});
    ASSERT_EQ(facilities.RowCount(), 5);
    EXPECT_EQ(facilities.At(4, 1).Text(), "44N");
    EXPECT_EQ(facilities.At(4, 3).Text(), "West");
    EXPECT_EQ(facilities.At(2, 3).Text(), "South");
    // A value ending in the separators' common character still comes back whole: only the separator's last
    // character decides where it starts.
    SelectFacility(4);
    Click(screen().cmdEdit);
    Type(screen().txtFacilityComment, "-");
    Click(screen().cmdAdd);
    EXPECT_TRUE(event_errors.empty());
    EXPECT_EQ(ParseTable(Get(kFacilityTable), {field, record, ""}).At(4, 6).Text(), "New site-");
}

TEST_F(LimitsTest, BytesThatAreNotUtf8AreReadBackUnchanged) {
    LoadSample();
    // A lone continuation byte, a cut-off sequence, bytes never valid in UTF-8, and an encoded surrogate.
    const std::string odd_name = "N\x80rth\xC3";
    const std::string odd_comment = "\xFF\xFE dock \xED\xA0\x80";
    const std::string facilities = "VendorFacilityID;VendorID;Name;TypeID;StatusID;Comment;Added/41;7;" + odd_name +
                                   ";1;1;" + odd_comment + ";2025-01-02/";
    Put(kFacilityTable, facilities);
    ASSERT_TRUE(control.ShowVendorFacilities().ok());
    EXPECT_EQ(screen().lstVendorFacility.Item(1)->Text(), odd_name);
    SelectFacility(1);
    EXPECT_EQ(screen().txtFacilityName.Text(), odd_name);
    Click(screen().cmdEdit);
    Click(screen().cmdAdd);
    EXPECT_TRUE(event_errors.empty());
    const DataArray back = ParseTable(Get(kFacilityTable), {";", "/", ""});
    EXPECT_EQ(back.At(1, 3).Text(), odd_name);
    EXPECT_EQ(back.At(1, 6).Text(), odd_comment);
}

TEST_F(LimitsTest, InputLimitsCountCharactersOfEveryWidth) {
    LoadSample();
    SelectFacility(1);
    Click(screen().cmdContactEdit);
    Click(screen().cmdAdd);  // the facility and address fields editable as well
    int limited = 0;
    int checked = 0;
    // One, two, three and four bytes a character: each box takes exactly its limit in characters.
    for (const auto& [code, bytes] : {std::pair{0x61, 1u}, {0xE9, 2u}, {0x20AC, 3u}, {0x1F600, 4u}}) {
        for (ui::Widget* widget : screen().form.Widgets()) {
            auto* box = dynamic_cast<ui::TextInput*>(widget);
            if (!box || box->MaxLength() == 0) continue;
            ++limited;
            if (box->Locked()) continue;
            ++checked;
            SCOPED_TRACE(box->Name() + " with a character of " + std::to_string(bytes) + " bytes");
            Retype(*box, "");
            for (int i = 0; i <= box->MaxLength(); ++i) box->UserPressKey(code);
            EXPECT_EQ(ui::CharacterCount(box->Text()), box->MaxLength());
            EXPECT_EQ(box->Text().size(), bytes * static_cast<std::size_t>(box->MaxLength()));
        }
    }
    EXPECT_EQ(checked, limited) << "every box with a limit was editable";
    EXPECT_GT(limited, 0);
}

TEST_F(LimitsTest, RunningOutOfMemoryIsErrorSevenAtEveryBoundary) {
    // Every boundary turns a failed allocation into error 7 and carries on: the host's member returns it, the
    // dispatch table returns it, an event handler ends with it. Nothing is half-assigned.
    LoadSample();
    const std::string comment(1 << 20, 'c');
    Put(kFacilityTable,
        "VendorFacilityID;VendorID;Name;TypeID;StatusID;Comment;Added/41;7;North;1;1;" + comment + ";2025-01-02/");
    ASSERT_TRUE(control.ShowVendorFacilities().ok());
    const std::string facilities = Get(kFacilityTable);
    // A good table: only memory can stop its assignment.
    const std::string big_table = "VendorFacilityID;VendorID;Name;TypeID;StatusID;Comment;Added/41;7;North;1;1;" +
                                  std::string(2 << 20, 'c') + ";2025-01-02/";
    const Variant text = big_table;
    PelmoraDispatch dispatch(control);
    notified.clear();

    {
        ScopedLargeAllocationFailure out_of_memory(256 * 1024);
        const Status member = control.SetTable(kFacilityTable, big_table);
        EXPECT_EQ(member.number, ControlError::kOutOfMemory);
        EXPECT_EQ(member.description, "Out of memory");

        const Result<Variant> invoked = dispatch.Invoke("VendorFacilityArray", MemberKind::kPropertyPut, {&text, 1});
        EXPECT_EQ(invoked.status.number, ControlError::kOutOfMemory);

        SelectFacility(1);  // shows the megabyte comment, which needs a block of that size
        EXPECT_EQ(event_errors, std::vector<int>{ControlError::kOutOfMemory});
        EXPECT_GE(out_of_memory.refused(), 3);
    }
    EXPECT_TRUE(notified.empty());
    EXPECT_EQ(Get(kFacilityTable), facilities);
}

}  // namespace
}  // namespace pelmora::testing

// The demo host's tables: both text forms, and storing a vendor's edits with the host's own keys.
#include <gtest/gtest.h>

#include "host_table.h"
#include "vendor_store.h"

namespace pelmora::demo {
namespace {

// The parsing rules do not depend on which separators are in force: these read well in a test.
const Separators kSeparators{QStringLiteral("|"), QStringLiteral("\n"), QStringLiteral("~")};

// Results are flattened to "header/row/row" with commas between values, or to "fails". This way
// both success and failure compare as a single string.
std::string Describe(const Result<HostTable>& table) {
    if (!table) return "fails";
    QStringList rows{table->columns.join(',')};
    for (const QStringList& row : table->rows) rows.append(row.join(','));
    return rows.join('/').toStdString();
}

TEST(HostTableTest, ParsesBothForms) {
    using Form = HostTable::Form;
    const struct {
        const char* text;
        Form form;
        const char* expected;
        const char* why;
    } cases[] = {
        {"A|B\n1|2\n", Form::kHandedIn, "A,B/1,2", "the form the control reads"},
        {"|A|B\n|1|2\n", Form::kReadBack, "A,B/1,2", "the leading separator is stripped, not a column"},
        {"A|B\n1|2\n3|4", Form::kHandedIn, "A,B/1,2", "an unterminated last record is ignored"},
        {"A|B\n|\n", Form::kHandedIn, "A,B/,", "empty values stay"},
        {"||B\n", Form::kReadBack, ",B", "an empty column name"},
        {"", Form::kHandedIn, "fails", "no header"},
        {"A|B", Form::kHandedIn, "fails", "no record separator"},
        {"A|B\n1\n", Form::kHandedIn, "fails", "a short record"},
        {"A|B\n1|2|3\n", Form::kHandedIn, "fails", "a long record"},
        {"A|B\n1|2\n", Form::kReadBack, "fails", "read back without the leading separator"},
        {"|A|B\n1|2\n", Form::kReadBack, "fails", "a record without it"},
    };
    // SCOPED_TRACE labels any failure with the case's reason.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Describe(HostTable::FromText(QString::fromUtf8(c.text), kSeparators, c.form)), c.expected);
    }
}

TEST(HostTableTest, TextReadsBackAsTheSameTableAndSeparatorsInValuesAreFound) {
    // A comma and an apostrophe are not separators, so these values pass through unchanged.
    const HostTable table{{"ID", "Name"}, {{"1", "Côte d'Ivoire"}, {"2", "Bonaire, Sint Eustatius and Saba"}}};
    const QString text = table.ToText(kSeparators);
    // In the handed-in form there is no leading separator, and each record, the header included,
    // ends with the record separator.
    EXPECT_EQ(text, QStringLiteral("ID|Name\n1|Côte d'Ivoire\n2|Bonaire, Sint Eustatius and Saba\n"));
    EXPECT_EQ(Describe(HostTable::FromText(text, kSeparators, HostTable::Form::kHandedIn)), Describe(table));
    EXPECT_FALSE(table.ValueHoldingSeparator(kSeparators));

    // The helper returns the row and column of the first value found holding a separator, or (-2,
    // -2) when there is none.
    const auto place = [](const HostTable& t) {
        const auto found = t.ValueHoldingSeparator(kSeparators);
        return found ? std::pair(found->row, found->column) : std::pair(-2, -2);
    };
    EXPECT_EQ(place(HostTable({{"ID", "Name"}, {{"3", "A"}, {"4", "A|B"}}})), std::pair(1, 1));
    // Column names are checked too, and a name is reported at row -1.
    EXPECT_EQ(place(HostTable({{"ID", "Na\nme"}, {}})), std::pair(-1, 1));
    EXPECT_EQ(place(HostTable({{"ID", "Name"}, {{"3", "A~B"}}})), std::pair(0, 1)) << "the table separator counts too";
}

// The application's own separators are control characters no one types: every character a user or another
// program puts in a value, "|", "~", tabs and line breaks included, passes through the control's text unchanged.
TEST(HostTableTest, TheApplicationsSeparatorsLeaveEveryTypedCharacterAlone) {
    // A default-constructed Separators holds the application's own separators.
    const Separators separators;
    const HostTable table{{"ID", "Value"},
                          {{"1", "ops@x.example|night@x.example"},
                           {"2", "2026-03-04|approx"},
                           {"3", "first line\nsecond line\r\nthird"},
                           {"4", "tab\there ~ tilde, comma; \"quote\" 'apostrophe' \\ back"},
                           {"5", QString::fromUtf8("\xc3\xa9\xe2\x82\xac\xf0\x9f\x8f\xad \x7f")}}};
    EXPECT_FALSE(table.ValueHoldingSeparator(separators));
    const auto back = HostTable::FromText(table.ToText(separators), separators, HostTable::Form::kHandedIn);
    ASSERT_TRUE(back) << back.error().toStdString();
    EXPECT_EQ(back->rows, table.rows);
    // Each of the three characters is appended to a value in its own copy of the table, and each
    // must be found.
    for (const char* held : {"\x1f", "\x1e", "\x1d"}) {
        HostTable holding = table;
        holding.rows[2][1] += QString::fromLatin1(held);
        EXPECT_TRUE(holding.ValueHoldingSeparator(separators)) << static_cast<int>(held[0]);
    }
}

TEST(VendorStoreTest, PlainNumbers) {
    // A plain number may be zero or carry a leading minus. A leading zero, plus sign, space,
    // fraction, letter or empty text is rejected.
    for (const char* key : {"17", "0", "-3", "5001"}) EXPECT_TRUE(IsPlainNumber(QString::fromLatin1(key))) << key;
    for (const char* key : {"17N", "017", "", " 17", "+17", "1.5"}) {
        EXPECT_FALSE(IsPlainNumber(QString::fromLatin1(key))) << key;
    }
}

// Two vendors: 7 with facilities 41 and 42, 8 with facility 50.
VendorStore TwoVendors() {
    // The facility rows of the two vendors are interleaved. The third table points at facilities
    // through ObjectID rather than VendorFacilityID.
    return VendorStore({
        {{"VendorFacilityID", "VendorID", "Name"}, {{"41", "7", "North"}, {"50", "8", "Other"}, {"42", "7", "South"}}},
        {{"AddressID", "VendorFacilityID", "Type"}, {{"100", "41", "21"}, {"101", "42", "21"}, {"102", "50", "21"}}},
        {{"AddressID", "ObjectID", "Type"}, {{"200", "41", "22"}, {"201", "50", "22"}}},
    });
}

TEST(VendorStoreTest, HandsOutOneVendorsRows) {
    const VendorStore store = TwoVendors();
    // Each vendor is listed once, even though vendor 7 has two facilities.
    EXPECT_EQ(store.Vendors(), QStringList({"7", "8"}));
    // Vendor 7's facilities keep their stored order. Addresses and contacts are picked by the
    // facilities 41 and 42 they point at.
    const auto tables = store.TablesOf(QStringLiteral("7"));
    EXPECT_EQ(Describe(tables.facilities), "VendorFacilityID,VendorID,Name/41,7,North/42,7,South");
    EXPECT_EQ(Describe(tables.addresses), "AddressID,VendorFacilityID,Type/100,41,21/101,42,21");
    EXPECT_EQ(Describe(tables.contacts), "AddressID,ObjectID,Type/200,41,22");
}

}  // namespace
}  // namespace pelmora::demo

// Merging the user's edits with someone else's Store: field by field, rows added on both sides, rows they deleted,
// the user's temporary keys, and the choices the user makes.
#include <gtest/gtest.h>

#include <functional>

#include "stored_tables.h"
#include "vendor_merge.h"

namespace pelmora::demo {
namespace {

using VendorTables = VendorStore::VendorTables;
using Choice = MergeConflict::Choice;

// Vendor 1001 with two facilities, each with its address; facility 101 has a Primary contact.
VendorTables Loaded() {
    // Row values follow the order of the stored table's columns. Column 0 is the row's key and
    // column 1 names its parent: the vendor for facilities, the facility for addresses and
    // contacts.
    VendorTables tables;
    tables.facilities = {FacilityTable().columns,
                         {{"101", "1001", "Main Warehouse", "1", "1", "dock", "2026-01-01"},
                          {"102", "1001", "North Yard", "2", "1", "", "2026-01-01"}}};
    tables.addresses = {
        AddressTable().columns,
        {{"201", "101", "21", "Ann", "1 Main St", "", "Toronto", "124", "124001", "M1", "555", "", "", "2026-01-01"},
         {"202", "102", "21", "Bob", "2 North Rd", "", "Ottawa", "124", "124001", "K1", "", "", "", "2026-01-01"}}};
    tables.contacts = {ContactTable().columns, {{"301", "101", "22", "Cy", "", "", "", "", "", "", "777", "", ""}}};
    return tables;
}

HostTable& Table(VendorTables& tables, const StoredTable& which) {
    // Chooses by address identity, so callers must pass the objects that FacilityTable() and
    // AddressTable() return. Anything else falls through to the contacts.
    return &which == &FacilityTable()  ? tables.facilities
           : &which == &AddressTable() ? tables.addresses
                                       : tables.contacts;
}

QStringList* Row(HostTable& table, const QString& key) {
    for (QStringList& row : table.rows) {
        // Matches the key in column 0 and returns the first row that has it, or null when no row
        // does.
        if (row[0] == key) return &row;
    }
    return nullptr;
}

QString Value(const HostTable& table, const QString& key, const char* column) {
    for (const QStringList& row : table.rows) {
        if (row[0] == key) return row[table.ColumnIndex(QString::fromLatin1(column))];
    }
    // A missing row yields a marker text instead of a failure, so a failing expectation prints
    // which key was absent.
    return QStringLiteral("<no row %1>").arg(key);
}

void Set(VendorTables& tables, const StoredTable& which, const QString& key, const char* column, const QString& value) {
    HostTable& table = Table(tables, which);
    QStringList* row = Row(table, key);
    // ASSERT inside a void helper returns only from Set, not from the test; the caller carries on
    // with the failure recorded.
    ASSERT_NE(row, nullptr) << key.toStdString();
    (*row)[table.ColumnIndex(QString::fromLatin1(column))] = value;
}

QStringList Keys(const HostTable& table) {
    QStringList keys;
    for (const QStringList& row : table.rows) keys.append(row[0]);
    return keys;
}

VendorMerge Merge(const VendorTables& base, const VendorTables& theirs, const VendorTables& mine) {
    auto merge = MergeVendor(base, theirs, mine);
    EXPECT_TRUE(merge) << merge.error().toStdString();
    // On a merge error the test fails and an empty VendorMerge is returned, so callers can
    // continue checking.
    return merge ? *merge : VendorMerge{};
}

// Takes the merge by value, so setting every conflict's choice leaves the caller's merge
// undecided; several tests decide the same merge both ways.
VendorTables Decide(VendorMerge merge, Choice choice) {
    for (MergeConflict& conflict : merge.conflicts) conflict.choice = choice;
    EXPECT_TRUE(merge.Decided());
    return merge.Combined();
}

// Every pair of values a field can have on the two sides, in each of the three tables.
TEST(VendorMergeTest, EachFieldTakesTheSideThatChangedItAndBothChangedIsAConflict) {
    // The base value is always "a" and an empty string counts as a value, so emptying a field is a
    // change like any other. For example, theirs "" with mine "c" conflicts, while theirs "" with
    // mine "a" takes their empty value.
    const struct {
        const char* theirs;  // the loaded value is "a"
        const char* mine;
        const char* merged;  // when it is not a conflict
        bool conflict;
        const char* why;
    } cases[] = {
        {"a", "a", "a", false, "nobody changed it"},
        {"b", "a", "b", false, "they changed it"},
        {"a", "c", "c", false, "the user changed it"},
        {"b", "b", "b", false, "both changed it alike"},
        {"", "a", "", false, "they emptied it"},
        {"a", "", "", false, "the user emptied it"},
        {"b", "c", nullptr, true, "both changed it, differently"},
        {"", "c", nullptr, true, "they emptied it, the user changed it"},
    };
    // facility is the parent facility the conflict must report: address 202 belongs to 102, and
    // contact 301 belongs to 101.
    const struct {
        const StoredTable& table;
        const char* key;
        const char* column;
        const char* facility;
    } places[] = {{FacilityTable(), "101", "Comment", "101"},
                  {AddressTable(), "202", "City", "102"},
                  {ContactTable(), "301", "Phone", "101"}};
    for (const auto& place : places) {
        for (const auto& c : cases) {
            SCOPED_TRACE(place.table.property.toStdString() + ": " + c.why);
            VendorTables base = Loaded();
            // Forcing the base to "a" makes every case start from a known value, whatever Loaded
            // held in that field.
            Set(base, place.table, place.key, place.column, QStringLiteral("a"));
            VendorTables theirs = base;
            VendorTables mine = base;
            Set(theirs, place.table, place.key, place.column, QString::fromUtf8(c.theirs));
            Set(mine, place.table, place.key, place.column, QString::fromUtf8(c.mine));
            const VendorMerge merge = Merge(base, theirs, mine);
            // A wrong count ends the whole test, not just this case, because the checks below read
            // conflicts.first().
            ASSERT_EQ(merge.conflicts.size(), c.conflict ? 1 : 0);
            if (!c.conflict) {
                VendorTables combined = merge.Combined();
                EXPECT_EQ(Value(Table(combined, place.table), place.key, place.column), QString::fromUtf8(c.merged));
                continue;
            }
            const MergeConflict& conflict = merge.conflicts.first();
            EXPECT_EQ(conflict.kind, MergeConflict::Kind::kField);
            EXPECT_EQ(conflict.table, &place.table);
            EXPECT_EQ(conflict.key, QString::fromLatin1(place.key));
            EXPECT_EQ(conflict.facility, QString::fromLatin1(place.facility));
            // conflict.column is an index into the table's column list; it is checked here by
            // name.
            EXPECT_EQ(place.table.columns[conflict.column], QString::fromLatin1(place.column));
            EXPECT_EQ(conflict.base, QStringLiteral("a"));
            EXPECT_EQ(conflict.theirs, QString::fromUtf8(c.theirs));
            EXPECT_EQ(conflict.mine, QString::fromUtf8(c.mine));
            EXPECT_FALSE(merge.Decided());
            // Both choices are tried on the same undecided merge, because Decide works on a copy
            // each time.
            for (const Choice choice : {Choice::kTheirs, Choice::kMine}) {
                VendorTables combined = Decide(merge, choice);
                EXPECT_EQ(Value(Table(combined, place.table), place.key, place.column),
                          QString::fromUtf8(choice == Choice::kTheirs ? c.theirs : c.mine));
            }
        }
    }
}

// Changes on different facilities, and on different fields of one facility, combine by themselves, and every
// other field keeps its value.
TEST(VendorMergeTest, ChangesOnDifferentFacilitiesAndFieldsCombineByThemselves) {
    const VendorTables base = Loaded();
    VendorTables theirs = base;
    VendorTables mine = base;
    Set(theirs, FacilityTable(), "101", "Name", "Main Warehouse East");
    Set(theirs, AddressTable(), "202", "Phone", "613");
    Set(mine, FacilityTable(), "101", "Comment", "dock 4");
    Set(mine, FacilityTable(), "102", "Name", "North Yard 2");
    Set(mine, ContactTable(), "301", "Name", "Cy Young");
    const VendorMerge merge = Merge(base, theirs, mine);
    EXPECT_TRUE(merge.conflicts.isEmpty());
    // Here two fields changed on their side and three on the user's side, which is what these
    // counts expect.
    EXPECT_EQ(merge.taken_from_theirs, 2);
    EXPECT_EQ(merge.kept_from_mine, 3);
    // The expected result is the base with both sides' changes applied, and row order must match
    // the base as well.
    VendorTables expected = base;
    Set(expected, FacilityTable(), "101", "Name", "Main Warehouse East");
    Set(expected, AddressTable(), "202", "Phone", "613");
    Set(expected, FacilityTable(), "101", "Comment", "dock 4");
    Set(expected, FacilityTable(), "102", "Name", "North Yard 2");
    Set(expected, ContactTable(), "301", "Name", "Cy Young");
    const VendorTables combined = merge.Combined();
    EXPECT_EQ(combined.facilities.rows, expected.facilities.rows);
    EXPECT_EQ(combined.addresses.rows, expected.addresses.rows);
    EXPECT_EQ(combined.contacts.rows, expected.contacts.rows);
}

// When only one side changed anything, the merge is exactly that side.
TEST(VendorMergeTest, WhenOnlyOneSideChangedTheMergeIsThatSide) {
    const VendorTables base = Loaded();
    VendorTables changed = base;
    Set(changed, FacilityTable(), "102", "Comment", "moved");
    // Keys ending in N are the user's temporary keys for rows not yet stored. The new address
    // names facility 4N in column 1.
    changed.facilities.rows.append({"4N", "1001", "New", "1", "1", "", "2026-02-02"});
    changed.addresses.rows.append({"3N", "4N", "21", "Di", "", "", "", "", "", "", "", "", "", "2026-02-02"});
    for (const bool mine_changed : {false, true}) {
        SCOPED_TRACE(mine_changed ? "the user changed it" : "they changed it");
        VendorTables theirs = mine_changed ? base : changed;
        if (!mine_changed) {  // stored, their new rows carry the database's keys
            // For example, the new facility becomes 103 and its address 203 under 103, so theirs
            // already holds what the database holds.
            theirs.facilities.rows.last()[0] = "103";
            theirs.addresses.rows.last()[0] = "203";
            theirs.addresses.rows.last()[1] = "103";
        }
        // The unchanged side is always the base, so the merge must return the other side
        // unaltered.
        const VendorTables combined = Merge(base, theirs, mine_changed ? changed : base).Combined();
        const VendorTables& expected = mine_changed ? changed : theirs;
        EXPECT_EQ(combined.facilities.rows, expected.facilities.rows);
        EXPECT_EQ(combined.addresses.rows, expected.addresses.rows);
        EXPECT_EQ(combined.contacts.rows, expected.contacts.rows);
    }
}

// Facilities both added are two facilities; the user's keep their temporary keys and come last, so what names
// them still does, and the control's next key is the one it would have made. A contact both added for one stored
// facility and tab is one row under the stored key, merged field by field.
TEST(VendorMergeTest, RowsAddedOnBothSidesAreKeptAndTheUsersTemporaryKeysStayValid) {
    const VendorTables base = Loaded();
    VendorTables theirs = base;
    theirs.facilities.rows.append({"103", "1001", "Their Depot", "1", "1", "", "2026-02-02"});
    theirs.addresses.rows.append({"203", "103", "21", "Eve", "", "", "", "", "", "", "", "", "", "2026-02-02"});
    // Both sides add a contact for facility 102 with the same column-2 value, 24: theirs is stored
    // as 302 and the user's is 5N.
    theirs.contacts.rows.append({"302", "102", "24", "Fay", "", "", "Ottawa", "", "", "", "611", "", ""});
    VendorTables mine = base;
    mine.facilities.rows.append({"103N", "1001", "My Depot", "2", "1", "", "2026-02-03"});
    mine.addresses.rows.append({"1N", "103N", "21", "Gus", "", "", "", "", "", "", "", "", "", "2026-02-03"});
    mine.contacts.rows.append({"3N", "103N", "22", "Hal", "", "", "", "", "", "", "", "", ""});
    // Compared with 302, this row has a different City and adds a Fax where theirs has none, while
    // theirs adds a Phone. With no base row, only City ends up as a conflict.
    mine.contacts.rows.append({"5N", "102", "24", "Fay", "", "", "Kanata", "", "", "", "", "fax", ""});
    // The column-2 value 25 differs from 302's value, so 6N stays a separate new row.
    mine.contacts.rows.append({"6N", "102", "25", "Ida", "", "", "", "", "", "", "", "", ""});

    const VendorMerge merge = Merge(base, theirs, mine);
    ASSERT_EQ(merge.conflicts.size(), 1);
    const MergeConflict& city = merge.conflicts.first();
    EXPECT_EQ(city.key, QStringLiteral("302"));
    EXPECT_EQ(ContactTable().columns[city.column], QStringLiteral("City"));
    // A row that both sides added has no base, so the conflict's base is empty.
    EXPECT_EQ(city.base, QString());
    EXPECT_EQ(city.theirs, QStringLiteral("Ottawa"));
    EXPECT_EQ(city.mine, QStringLiteral("Kanata"));

    for (const Choice choice : {Choice::kTheirs, Choice::kMine}) {
        SCOPED_TRACE(choice == Choice::kTheirs ? "theirs" : "mine");
        const VendorTables combined = Decide(merge, choice);
        // Their 103 and the user's 103N both survive, with stored keys first. 5N is gone, merged
        // into 302.
        EXPECT_EQ(Keys(combined.facilities), QStringList({"101", "102", "103", "103N"}));
        EXPECT_EQ(Keys(combined.addresses), QStringList({"201", "202", "203", "1N"}));
        EXPECT_EQ(Value(combined.addresses, "1N", "VendorFacilityID"), QStringLiteral("103N"));
        EXPECT_EQ(Keys(combined.contacts), QStringList({"301", "302", "3N", "6N"}));
        // The user's new contact still points at the temporary key 103N, untouched by the merge.
        EXPECT_EQ(Value(combined.contacts, "3N", "ObjectID"), QStringLiteral("103N"));
        EXPECT_EQ(Value(combined.contacts, "302", "Phone"), QStringLiteral("611"));
        EXPECT_EQ(Value(combined.contacts, "302", "Fax"), QStringLiteral("fax"));
        EXPECT_EQ(Value(combined.contacts, "302", "City"), choice == Choice::kTheirs ? "Ottawa" : "Kanata");
    }
}

// A facility someone deleted goes when the user did not touch it; when the user changed it, its address or its
// contacts, the user decides, and a kept facility comes back under a new key with all the user has of it.
TEST(VendorMergeTest, AFacilityTheyDeletedGoesOrComesBackAsTheUserDecides) {
    const VendorTables base = Loaded();
    VendorTables theirs = base;
    theirs.facilities.rows.removeAt(1);  // 102, with its address 202 (the database deletes them together)
    theirs.addresses.rows.removeAt(1);

    {
        SCOPED_TRACE("untouched");
        const VendorMerge merge = Merge(base, theirs, base);
        EXPECT_TRUE(merge.conflicts.isEmpty());
        EXPECT_EQ(merge.taken_from_theirs, 1) << "the facility and its address count once";
        EXPECT_EQ(Keys(merge.Combined().facilities), QStringList({"101"}));
        EXPECT_EQ(Keys(merge.Combined().addresses), QStringList({"201"}));
    }
    // clang-format off
    const std::function<void(VendorTables&)> changes[] = {
        [](VendorTables& t) { Set(t, FacilityTable(), "102", "Name", "North Yard 2"); },
        [](VendorTables& t) { Set(t, AddressTable(), "202", "City", "Kanata"); },
        [](VendorTables& t) { t.contacts.rows.append({"7N", "102", "26", "Jo", "", "", "", "", "", "", "", "", ""}); },
    };
    // clang-format on
    for (const auto& change : changes) {
        // Each change touches facility 102 or what belongs to it: its name, its address's city, or
        // a new contact under it.
        VendorTables mine = base;
        change(mine);
        // An unrelated new facility checks that rows the user added are kept and counted
        // separately from the conflict.
        mine.facilities.rows.append({"103N", "1001", "Mine", "1", "1", "", "2026-02-03"});
        const VendorMerge merge = Merge(base, theirs, mine);
        ASSERT_EQ(merge.conflicts.size(), 1);
        EXPECT_EQ(merge.kept_from_mine, 1) << "the facility the user added; the deleted one is the conflict";
        EXPECT_EQ(merge.taken_from_theirs, 0);
        EXPECT_EQ(merge.conflicts.first().kind, MergeConflict::Kind::kDeletedByThem);
        EXPECT_EQ(merge.conflicts.first().table, &FacilityTable());
        EXPECT_EQ(merge.conflicts.first().key, QStringLiteral("102"));

        // Taking theirs drops 102 together with its address and any contact the user added under
        // it, such as 7N.
        const VendorTables dropped = Decide(merge, Choice::kTheirs);
        EXPECT_EQ(Keys(dropped.facilities), QStringList({"101", "103N"}));
        EXPECT_EQ(Keys(dropped.addresses), QStringList({"201"}));
        EXPECT_EQ(Keys(dropped.contacts), QStringList({"301"}));

        const VendorTables kept = Decide(merge, Choice::kMine);
        // The restored facility gets its old key with R appended, so 102 becomes 102R, and its
        // address 202 becomes 202R pointing at 102R.
        EXPECT_EQ(Keys(kept.facilities), QStringList({"101", "102R", "103N"})) << "the user's new rows stay last";
        EXPECT_EQ(Value(kept.facilities, "102R", "Name"), Value(mine.facilities, "102", "Name"));
        EXPECT_EQ(Keys(kept.addresses), QStringList({"201", "202R"}));
        EXPECT_EQ(Value(kept.addresses, "202R", "VendorFacilityID"), QStringLiteral("102R"));
        EXPECT_EQ(Value(kept.addresses, "202R", "City"), Value(mine.addresses, "202", "City"));
        for (const QStringList& contact : kept.contacts.rows) {
            EXPECT_NE(contact[1], QStringLiteral("102")) << "a contact names the facility's old key";
        }
        // Contacts under 102 are moved to the new key rather than dropped, so their count matches
        // the user's side.
        EXPECT_EQ(kept.contacts.rows.size(), mine.contacts.rows.size());
    }
}

// An address or contact deleted alone (another program did it) goes unless the user changed it.
TEST(VendorMergeTest, ARowTheyDeletedGoesUnlessTheUserChangedItAndKeepsIt) {
    const VendorTables base = Loaded();
    VendorTables theirs = base;
    // Clearing the contacts deletes 301 on its own, leaving its facility 101 in place.
    theirs.contacts.rows.clear();
    EXPECT_TRUE(Merge(base, theirs, base).Combined().contacts.rows.isEmpty());
    VendorTables mine = base;
    Set(mine, ContactTable(), "301", "Phone", "778");
    const VendorMerge merge = Merge(base, theirs, mine);
    ASSERT_EQ(merge.conflicts.size(), 1);
    EXPECT_EQ(merge.conflicts.first().kind, MergeConflict::Kind::kDeletedByThem);
    EXPECT_EQ(merge.conflicts.first().table, &ContactTable());
    EXPECT_TRUE(Decide(merge, Choice::kTheirs).contacts.rows.isEmpty());
    const VendorTables kept = Decide(merge, Choice::kMine);
    // The kept contact comes back as 301R under the same facility 101, carrying the user's new
    // phone.
    ASSERT_EQ(Keys(kept.contacts), QStringList({"301R"}));
    EXPECT_EQ(Value(kept.contacts, "301R", "Phone"), QStringLiteral("778"));
    EXPECT_EQ(Value(kept.contacts, "301R", "ObjectID"), QStringLiteral("101"));
}

TEST(VendorMergeTest, VersionsWithDifferentColumnsAreRefused) {
    const VendorTables base = Loaded();
    VendorTables mine = base;
    // Renaming the last contact column makes the user's layout differ from the other two. The
    // error must name that table's property.
    mine.contacts.columns.last() = QStringLiteral("Mail");
    const auto merge = MergeVendor(base, base, mine);
    ASSERT_FALSE(merge);
    EXPECT_TRUE(merge.error().contains(ContactTable().property)) << merge.error().toStdString();
}

}  // namespace
}  // namespace pelmora::demo

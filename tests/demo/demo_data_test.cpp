// The demo's data: countries read from iso-codes files and the built-in sample data.
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "demo_data.h"
#include "iso_regions.h"

namespace pelmora::demo {
namespace {

void Write(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A small pair of iso-codes files: Canada with more provinces than territories, Freedonia with a tie between
// its two types, Sylvania without subdivisions, and an entry without a numeric code.
class IsoFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        Write(folder.filePath("iso_3166-1.json"), R"({"3166-1": [
            {"alpha_2": "CA", "name": "Canada", "numeric": "124"},
            {"alpha_2": "FD", "name": "Freedonia", "numeric": "036"},
            {"alpha_2": "SY", "name": "Sylvania", "numeric": "999"},
            {"alpha_2": "XX", "name": "Nowhere"}]})");
        Write(folder.filePath("iso_3166-2.json"), R"({"3166-2": [
            {"code": "CA-ON", "name": "Ontario", "type": "Province"},
            {"code": "CA-NU", "name": "Nunavut", "type": "Territory"},
            {"code": "CA-AB", "name": "Alberta", "type": "Province"},
            {"code": "FD-B", "name": "Beta", "type": "Region"},
            {"code": "FD-A", "name": "Alpha", "type": "Canton"}]})");
    }

    QTemporaryDir folder;
};

TEST_F(IsoFilesTest, CountriesGetNumericIdsTheirSubdivisionsAndTheWordForThem) {
    const QList<Country> countries = ReadIsoCountries(folder.path());
    ASSERT_EQ(countries.size(), 3);  // sorted by name; Nowhere has no numeric code
    const struct {
        const char* name;
        int id;
        const char* verbiage;
        const char* subdivisions;  // "id name" by name
    } expected[] = {
        {"Canada", 124, "Province", "124003 Alberta,124002 Nunavut,124001 Ontario"},
        {"Freedonia", 36, "Region", "36002 Alpha,36001 Beta"},  // a tie: the type met first
        {"Sylvania", 999, "State", ""},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(countries[i].name, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(countries[i].id, expected[i].id);
        EXPECT_EQ(countries[i].verbiage, QString::fromLatin1(expected[i].verbiage));
        QStringList subdivisions;
        for (const Subdivision& s : countries[i].subdivisions) {
            subdivisions.append(QStringLiteral("%1 %2").arg(s.id).arg(s.name));
        }
        EXPECT_EQ(subdivisions.join(','), QString::fromLatin1(expected[i].subdivisions));
    }
}

TEST_F(IsoFilesTest, MissingOrForeignFilesGiveNothing) {
    EXPECT_TRUE(ReadIsoCountries(folder.filePath("absent")).isEmpty());
    Write(folder.filePath("iso_3166-2.json"), "not json");
    EXPECT_TRUE(ReadIsoCountries(folder.path()).isEmpty());
    Write(folder.filePath("iso_3166-2.json"), R"({"3166-3": []})");
    EXPECT_TRUE(ReadIsoCountries(folder.path()).isEmpty());
}

// The checks every country list must pass once turned into the demo's tables.
void CheckBuiltInData(const QList<Country>& countries) {
    const DemoData data = BuiltInData(countries);
    for (const QString& name : TableNames()) {
        EXPECT_FALSE(TableNamed(data, name).ValueHoldingSeparator(Separators())) << name.toStdString();
    }
    EXPECT_EQ(data.home_country, QStringLiteral("840"));
    EXPECT_EQ(data.vendors.Vendors(), QStringList({"1001", "1002", "1003"}));
    EXPECT_EQ(data.vendors.TablesOf(QStringLiteral("1001")).facilities.rows.size(), 12);

    // Every address and contact names a country and a state of that country.
    QSet<QString> states;
    for (const QStringList& row : data.states.rows) states.insert(row[0] + "/" + row[1]);
    const auto check_places = [&states](const HostTable& table) {
        const int country = table.ColumnIndex(QStringLiteral("CountryID"));
        const int state = table.ColumnIndex(QStringLiteral("StateID"));
        for (const QStringList& row : table.rows) {
            EXPECT_TRUE(states.contains(row[state] + "/" + row[country])) << row.join('|').toStdString();
        }
    };
    check_places(data.vendors.All().addresses);
    check_places(data.vendors.All().contacts);

    // Contacts use the five tab types only, and not every facility has all five.
    QHash<QString, QSet<QString>> types_by_facility;
    for (const QStringList& row : data.vendors.All().contacts.rows) types_by_facility[row[1]].insert(row[2]);
    const QSet<QString> tab_types{"22", "24", "25", "26", "27"};
    bool some_facility_lacks_a_type = false;
    for (const QSet<QString>& types : types_by_facility) {
        EXPECT_TRUE(tab_types.contains(types));
        some_facility_lacks_a_type |= types.size() < tab_types.size();
    }
    EXPECT_TRUE(types_by_facility.size() > 1 && some_facility_lacks_a_type);
}

TEST(BuiltInDataTest, OnTheFallbackCountries) { CheckBuiltInData(FallbackCountries()); }

TEST(BuiltInDataTest, OnTheInstalledIsoCodes) {
    const QList<Country> countries = ReadIsoCountries();
    if (countries.isEmpty()) GTEST_SKIP() << "iso-codes is not installed";
    CheckBuiltInData(countries);
}

}  // namespace
}  // namespace pelmora::demo

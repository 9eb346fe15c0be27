/*
 * Builds the country list with subdivisions from the iso-codes JSON files, or from a built-in
 * table, and looks entries up in it. ReadIsoCountries reads both arrays and groups subdivisions by
 * the part of their code before the first dash. It then walks the countries, numbers each
 * country's subdivisions in file order, picks its verbiage, and sorts everything by name only
 * after the numbers are given. FallbackCountries numbers its built-in rows the same way. The two
 * Find functions return pointers into the list they are given, valid only while that list lives
 * unchanged.
 */
#include "iso_regions.h"

#include <QCollator>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <algorithm>
#include <optional>

namespace pelmora::demo {
namespace {

// A subdivision's id is its country's id times this plus its 1-based place, so the third
// subdivision of 840 is 840003; ids of different countries stay apart while no country has more
// than 999 subdivisions.
constexpr int kSubdivisionBase = 1000;

// The array under `key` of the JSON object in `path`; nothing when the file cannot be read or has no such array.
std::optional<QJsonArray> ReadEntries(const QString& path, const QString& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // Text that is not a JSON object gives an empty object here, so the lookup below finds no
    // array and the result is nothing.
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    const QJsonValue entries = document.object().value(key);
    if (!entries.isArray()) return std::nullopt;
    return entries.toArray();
}

// The most frequent type, the first seen among equals; "State" when there is none.
QString MostCommonType(const QStringList& types_in_file_order) {
    QHash<QString, int> counts;
    // The first pass only counts; the second walks in file order and takes a type only on a
    // strictly larger count, so the earliest type wins a tie. With types Province, State, State,
    // Province, both counts are 2 and Province is kept.
    for (const QString& type : types_in_file_order) ++counts[type];
    QString best = QStringLiteral("State");
    int best_count = 0;
    for (const QString& type : types_in_file_order) {
        if (counts[type] > best_count) {
            best = type;
            best_count = counts[type];
        }
    }
    return best;
}

void SortByName(QList<Country>& countries) {
    // A locale collator compares by language rules rather than by code point, so accented names
    // such as "Île-de-France" sort near their unaccented letters.
    QCollator collator{QLocale(QLocale::English)};
    const auto by_name = [&collator](const auto& a, const auto& b) { return collator.compare(a.name, b.name) < 0; };
    for (Country& country : countries) {
        // The ids were given in file order before this sort, so they keep their file places;
        // stable sorting keeps equal names in file order.
        std::stable_sort(country.subdivisions.begin(), country.subdivisions.end(), by_name);
    }
    std::stable_sort(countries.begin(), countries.end(), by_name);
}

}  // namespace

QList<Country> ReadIsoCountries(const QString& directory) {
    const auto country_entries = ReadEntries(directory + QStringLiteral("/iso_3166-1.json"), QStringLiteral("3166-1"));
    const auto subdivision_entries =
        ReadEntries(directory + QStringLiteral("/iso_3166-2.json"), QStringLiteral("3166-2"));
    // Both files are needed; an empty result tells the caller to use FallbackCountries.
    if (!country_entries || !subdivision_entries) return {};

    QHash<QString, QList<Subdivision>> subdivisions;  // by country code, in file order
    QHash<QString, QStringList> types;
    for (const QJsonValue value : *subdivision_entries) {
        const QJsonObject entry = value.toObject();
        const QString code = entry.value(QStringLiteral("code")).toString();
        const QString name = entry.value(QStringLiteral("name")).toString();
        const qsizetype dash = code.indexOf(QLatin1Char('-'));
        // "US-CA" has its dash at 2 and belongs to "US". A code with no dash (-1) or a leading
        // dash, or an entry without a name, is skipped and counts toward neither places nor types.
        if (dash <= 0 || name.isEmpty()) continue;
        const QString country_code = code.left(dash);
        // The id stays 0 until the country's numeric code is known below.
        subdivisions[country_code].append({0, name});
        types[country_code].append(entry.value(QStringLiteral("type")).toString());
    }

    QList<Country> countries;
    for (const QJsonValue value : *country_entries) {
        const QJsonObject entry = value.toObject();
        Country country;
        country.code = entry.value(QStringLiteral("alpha_2")).toString();
        country.name = entry.value(QStringLiteral("name")).toString();
        bool numeric = false;
        // The file holds the numeric code as text, e.g. "840"; a value that is not a number clears
        // `numeric`, and the country is left out.
        country.id = entry.value(QStringLiteral("numeric")).toString().toInt(&numeric);
        if (!numeric || country.id <= 0 || country.code.isEmpty() || country.name.isEmpty()) continue;
        country.verbiage = MostCommonType(types.value(country.code));
        country.subdivisions = subdivisions.value(country.code);
        for (qsizetype i = 0; i < country.subdivisions.size(); ++i) {
            // The place is 1-based, so the first subdivision of 840 gets 840001.
            country.subdivisions[i].id = country.id * kSubdivisionBase + static_cast<int>(i) + 1;
        }
        countries.append(country);
    }
    SortByName(countries);
    return countries;
}

QList<Country> FallbackCountries() {
    struct Row {
        int id;
        const char* code;
        const char* name;
        const char* verbiage;
        std::initializer_list<const char*> subdivisions;
    };
    // clang-format off
    static const Row rows[] = {
        {36, "AU", "Australia", "State", {"New South Wales", "Queensland", "Victoria", "Western Australia"}},
        {124, "CA", "Canada", "Province", {"Alberta", "British Columbia", "Ontario", "Quebec"}},
        {250, "FR", "France", "Metropolitan department", {"Auvergne-Rhône-Alpes", "Île-de-France", "Rhône"}},
        {276, "DE", "Germany", "Land", {"Bayern", "Berlin", "Hamburg", "Hessen"}},
        {372, "IE", "Ireland", "County", {"Cork", "Dublin", "Galway"}},
        {392, "JP", "Japan", "Prefecture", {"Aichi", "Osaka", "Tokyo"}},
        {484, "MX", "Mexico", "State", {"Jalisco", "Nuevo León", "Querétaro"}},
        {528, "NL", "Netherlands", "Province", {"Noord-Brabant", "Noord-Holland", "Zuid-Holland"}},
        {554, "NZ", "New Zealand", "Region", {"Auckland", "Canterbury", "Wellington"}},
        {826, "GB", "United Kingdom", "Unitary authority", {"Birmingham", "Leeds", "Manchester"}},
        {840, "US", "United States", "State",
         {"California", "Illinois", "Minnesota", "Nevada", "New Jersey", "Ohio", "Texas", "Washington"}},
    };
    // clang-format on
    QList<Country> countries;
    for (const Row& row : rows) {
        Country country{
            row.id, QString::fromLatin1(row.code), QString::fromUtf8(row.name), QString::fromUtf8(row.verbiage), {}};
        int place = 0;
        for (const char* name : row.subdivisions) {
            // The pre-increment makes places 1-based: Australia's first listed subdivision gets
            // 36001.
            country.subdivisions.append({row.id * kSubdivisionBase + ++place, QString::fromUtf8(name)});
        }
        countries.append(country);
    }
    SortByName(countries);
    return countries;
}

const Country* FindCountry(const QList<Country>& countries, const QString& code) {
    for (const Country& country : countries) {
        // An exact, case-sensitive match; the first of any duplicates is returned.
        if (country.code == code) return &country;
    }
    return nullptr;
}

const Subdivision* FindSubdivision(const Country& country, const QString& name) {
    for (const Subdivision& subdivision : country.subdivisions) {
        if (subdivision.name == name) return &subdivision;
    }
    return nullptr;
}

}  // namespace pelmora::demo

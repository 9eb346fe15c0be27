/*
 * Builds the text tables the benchmarks feed to the control. Lookups reads the country and
 * subdivision lists from the iso-codes JSON files through a small scanner that keeps only string
 * fields. When that fails, it falls back to generated tables, then adds fixed type and status
 * tables and keeps the result in a function-local static. MakeVendorTexts draws names, addresses
 * and numbers from a Picker and writes facility, address and contact rows whose IDs derive from
 * the facility number.
 */
#include "bench_tables.h"

#include <fstream>
#include <iterator>
#include <map>
#include <string_view>
#include <vector>

#include "picker.h"

namespace pelmora::bench {
namespace {

constexpr const char* kIsoCodesDir = "/usr/share/iso-codes/json";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty text, which has no '[' and so yields no objects,
    // making ReadIsoCodes fail.
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The string values of one flat JSON object, by key. Enough for the iso-codes files: flat objects of string
// values; \" and \\ are unescaped, other escapes are kept as written.
using JsonObject = std::map<std::string, std::string, std::less<>>;

// Starts with `at` on the opening quote and leaves it just past the closing one, so `"a\"b"` gives
// a"b.
std::string ReadJsonString(std::string_view json, std::size_t& at) {
    std::string value;
    for (++at; at < json.size() && json[at] != '"'; ++at) {
        if (json[at] == '\\' && at + 1 < json.size() && (json[at + 1] == '"' || json[at + 1] == '\\')) ++at;
        value += json[at];
    }
    ++at;
    return value;
}

// Every object of the file's one array.
std::vector<JsonObject> ReadJsonObjects(std::string_view json) {
    std::vector<JsonObject> objects;
    std::size_t at = json.find('[');
    if (at == std::string_view::npos) return objects;
    JsonObject current;
    std::string key;
    bool in_object = false;
    // Strings inside an object alternate between key and value: an empty `key` means the next
    // string is a key, and the string after it is stored under that key before `key` is cleared.
    // Anything else, such as ':' and ',', is stepped over.
    for (++at; at < json.size();) {
        const char c = json[at];
        if (c == '{') {
            in_object = true;
            current.clear();
            ++at;
        } else if (c == '}') {
            if (in_object) objects.push_back(current);
            in_object = false;
            ++at;
        } else if (c == '"' && in_object) {
            std::string text = ReadJsonString(json, at);
            if (key.empty()) {
                key = std::move(text);
            } else {
                current[key] = std::move(text);
                key.clear();
            }
        } else if (c == ']' && !in_object) {
            break;
        } else {
            ++at;
        }
    }
    return objects;
}

std::string Field(const JsonObject& object, std::string_view key) {
    const auto found = object.find(key);
    return found == object.end() ? std::string() : found->second;
}

// Drops leading zeros, so "004" becomes the plain number "4".
std::string PlainNumber(const std::string& digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

bool ReadIsoCodes(LookupTexts& texts) {
    const std::vector<JsonObject> countries = ReadJsonObjects(ReadFile(std::string(kIsoCodesDir) + "/iso_3166-1.json"));
    const std::vector<JsonObject> subdivisions =
        ReadJsonObjects(ReadFile(std::string(kIsoCodesDir) + "/iso_3166-2.json"));
    // If either file is missing or holds no objects, the result is false and the caller generates
    // the tables instead.
    if (countries.empty() || subdivisions.empty()) return false;

    std::map<std::string, std::string> id_of_alpha2;
    for (const JsonObject& country : countries) {
        const std::string numeric = Field(country, "numeric");
        const std::string name = Field(country, "name");
        // A country without a numeric code or a name gets no row and no entry in id_of_alpha2, so
        // its subdivisions are skipped too.
        if (numeric.empty() || name.empty()) continue;
        const std::string id = PlainNumber(numeric);
        id_of_alpha2[Field(country, "alpha_2")] = id;
        texts.countries += id + '\t' + name + "\tState\n";
        ++texts.country_rows;
        if (texts.some_country.empty() && Field(country, "alpha_2") == "US") texts.some_country = name;
    }
    std::map<std::string, int> count_of_country;
    for (const JsonObject& subdivision : subdivisions) {
        const std::string code = Field(subdivision, "code");
        const std::string name = Field(subdivision, "name");
        // The part of the code before '-' is the country's alpha-2 code, so "US-OH" looks up "US";
        // a code without '-' is looked up whole.
        const auto country = id_of_alpha2.find(code.substr(0, code.find('-')));
        if (country == id_of_alpha2.end() || name.empty()) continue;
        // Subdivisions are numbered from 1 per country in file order, and the ID is the country's
        // plain number times 1000 plus that place, so the third subdivision of country "004" gets
        // 4003.
        const int place = ++count_of_country[country->first];
        const std::string id = std::to_string(std::stoi(country->second) * 1000 + place);
        texts.states += id + '\t' + country->second + '\t' + name + '\n';
        ++texts.state_rows;
        if (texts.some_state.empty() && country->first == "US") texts.some_state = name;
    }
    // Succeeds only when the US and a subdivision of it were both found, because the benchmarks
    // pick those on the screen.
    return !texts.some_country.empty() && !texts.some_state.empty();
}

void GenerateLookups(LookupTexts& texts) {
    // Clears whatever ReadIsoCodes had already appended before it failed, which is why the headers
    // are written again.
    texts = LookupTexts{};
    texts.countries = "CountryID\tName\tStateVerbiage\n";
    texts.states = "StateID\tCountryID\tName\n";
    constexpr int kCountries = 249;
    constexpr int kStates = 5127;
    for (int country = 1; country <= kCountries; ++country)
        texts.countries += std::to_string(country) + "\tCountry " + std::to_string(country) + "\tState\n";
    for (int state = 0; state < kStates; ++state) {
        // States are dealt round the countries in turn: state 0 goes to country 1 as 1001, and
        // state 250 goes to country 2 as 2002, its second one.
        const int country = 1 + state % kCountries;
        texts.states += std::to_string(country * 1000 + state / kCountries + 1) + '\t' + std::to_string(country) +
                        "\tRegion " + std::to_string(state) + '\n';
    }
    texts.country_rows = kCountries;
    texts.state_rows = kStates;
    texts.some_country = "Country 1";
    texts.some_state = "Region 0";
}

LookupTexts MakeLookups() {
    LookupTexts texts;
    texts.countries = "CountryID\tName\tStateVerbiage\n";
    texts.states = "StateID\tCountryID\tName\n";
    texts.from_iso_codes = ReadIsoCodes(texts);
    if (!texts.from_iso_codes) GenerateLookups(texts);
    texts.types = "TypeID\tTypeName\n";
    int id = 1;
    for (const char* type : {"Warehouse", "Office", "Depot", "Plant", "Store", "Yard", "Laboratory", "Call Centre"})
        texts.types += std::to_string(id++) + '\t' + type + '\n';
    texts.statuses = "StatusID\tStatusName\n1\tActive\n2\tClosed\n3\tPending\n4\tSuspended\n";
    return texts;
}

const char* const kPlaces[] = {"Northside", "Harbor", "Central", "Elm Street", "West", "Riverside", "Main", "Lakeview"};
const char* const kKinds[] = {"Depot", "Warehouse", "Plant", "Store", "Annex", "Yard", "Office", "Cold Storage"};
const char* const kStreets[] = {"Industrial Pkwy", "Main St",      "Harbor Rd", "Elm Ave",
                                "Commerce Dr",     "Airport Blvd", "Mill Ln",   "Oak St"};
const char* const kCities[] = {"Springfield", "Columbus", "Dayton",   "Toledo",
                               "Akron",       "Fairview", "Lakewood", "Marion"};
const char* const kPeople[] = {"Ann Lee",  "Bo Chen",  "Cy Ode",   "Dee Fox",
                               "Eli Park", "Fay Moss", "Gus Hale", "Ida Roy"};

// The address columns shared by address and contact rows, from Name to EMail.
std::string AddressValues(Picker& pick, const std::string& key) {
    std::string text;
    text += std::string(pick.From(kPeople)) + '\t';
    text += std::to_string(1 + pick.Next() % 9999) + ' ' + pick.From(kStreets) + '\t';
    text += (pick.Next() % 4 == 0 ? "Suite " + std::to_string(100 + pick.Next() % 400) : std::string()) + '\t';
    text += std::string(pick.From(kCities)) + '\t';
    text += "840\t" + std::to_string(840001 + pick.Next() % 50) + '\t';  // the United States and a state of it
    text += pick.Digits(5) + '\t';
    text += "(614) 555-" + pick.Digits(4) + '\t';
    text += (pick.Next() % 3 == 0 ? "(614) 555-" + pick.Digits(4) : std::string()) + '\t';
    text += "site" + key + "@example.com";
    return text;
}

}  // namespace

const LookupTexts& Lookups() {
    // Built on the first call only; a function-local static is initialized once, even when several
    // threads call at the same time.
    static const LookupTexts texts = MakeLookups();
    return texts;
}

VendorTexts MakeVendorTexts(int facilities, int contacts) {
    Picker pick;
    VendorTexts texts;
    texts.facilities = "VendorFacilityID\tVendorID\tName\tTypeID\tStatusID\tComment\tAdded\n";
    texts.addresses =
        "AddressID\tVendorFacilityID\tType\tName\tStreet1\tStreet2\tCity\tCountryID\tStateID\tPostalCode\tPhone\tFax\t"
        "EMail\tAdded\n";
    texts.contacts =
        "AddressID\tObjectID\tType\tName\tStreet1\tStreet2\tCity\tCountryID\tStateID\tPostalCode\tPhone\tFax\tEMail\n";
    const std::string vendor = std::to_string(kVendorID);
    for (int facility = 1; facility <= facilities; ++facility) {
        // Facility, address and contact IDs are 10000, 100000 and 200000 plus the facility number,
        // so facility 1 has address 100001 and, if it gets one, contact 200001.
        const std::string id = std::to_string(10000 + facility);
        // The month is 1 + facility % 12, with a leading zero up to 9, and the day is 1 followed
        // by the facility's last digit: facility 1 gives 2025-02-11, and facility 10 gives
        // 2025-11-10.
        const std::string added = "2025-" + std::string(facility % 12 < 9 ? "0" : "") +
                                  std::to_string(1 + facility % 12) + "-1" + std::to_string(facility % 10);
        texts.facilities += id + '\t' + vendor + '\t' + pick.From(kPlaces) + ' ' + pick.From(kKinds) + ' ' +
                            std::to_string(facility) + '\t' + std::to_string(1 + pick.Next() % 8) + '\t' +
                            std::to_string(1 + pick.Next() % 4) + '\t' +
                            (pick.Next() % 3 == 0 ? "Dock at rear, ring twice" : "Open weekdays") + '\t' + added + '\n';
        const std::string address_id = std::to_string(100000 + facility);
        // Address rows are type 21 and contact rows type 22; only address rows end with the
        // facility's Added date.
        texts.addresses += address_id + '\t' + id + "\t21\t" + AddressValues(pick, id) + '\t' + added + '\n';
        // Only the first `contacts` facilities get a contact, so a `contacts` larger than
        // `facilities` adds nothing more.
        if (facility <= contacts) {
            const std::string contact_id = std::to_string(200000 + facility);
            texts.contacts += contact_id + '\t' + id + "\t22\t" + AddressValues(pick, contact_id) + '\n';
        }
    }
    return texts;
}

}  // namespace pelmora::bench

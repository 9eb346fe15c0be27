/*
 * Builds the application's built-in data set as tables of text. Countries and their subdivisions
 * come from the given country list, facility types and statuses become numbered lookup lists, and
 * the vendor list comes from a fixed map. Each sample facility is expanded into one facility row,
 * one address row and one row per contact, with its country code and subdivision name resolved
 * against the country list, so the ids written depend on that list. TableNamed maps a name from
 * TableNames to the DemoData member at the same place, so the order of StoredTables() and the
 * order of its pointer array must agree.
 */
#include "demo_data.h"

#include <QMap>

#include "stored_tables.h"

namespace pelmora::demo {
namespace {

// Contact type codes of the five contact tabs, and the type of a facility's own address row.
constexpr int kFacilityAddressType = 21;
constexpr int kPrimary = 22;
constexpr int kReturnAuthorization = 24;
constexpr int kServiceRepair = 25;
constexpr int kAccountsReceivable = 26;
constexpr int kAccountsPayable = 27;

// One contact row's own values; its address parts are taken from the facility that holds it. An
// empty string stands for an absent value and is written as empty text.
struct SampleContact {
    int type;
    const char* name;
    const char* phone;
    const char* fax;
    const char* email;
};

// One facility row plus the values of its own address row. `id` becomes the facility key and
// `vendor` the vendor key, both written as decimal text. `type` and `status` are 1-based places in
// kTypes and kStatuses.
struct SampleFacility {
    int id;
    int vendor;
    const char* name;
    int type;
    int status;
    const char* comment;
    // Written twice: as the facility row's last value and as the address row's last value.
    const char* added;
    // The facility's address.
    const char* contact_name;
    const char* street1;
    const char* street2;
    const char* city;
    const char* country;      // ISO alpha-2
    const char* subdivision;  // its ISO 3166-2 name
    const char* postal_code;
    const char* phone;
    const char* fax;
    const char* email;
    // An empty list gives the facility its address row and no contact rows.
    std::initializer_list<SampleContact> contacts;  // at the facility's address
};

// NamedList keys these 1, 2, 3… in this order, so moving an entry changes what every sample
// facility's `type` number means.
const char* const kTypes[] = {"Warehouse",      "Distribution Center", "Repair Depot",
                              "Sales Office",   "Manufacturing Plant", "Cross-Dock",
                              "Returns Center", "Cold Storage",        "Head Office"};
// Four entries, so a sample's `status` must lie in 1..4 to name one of them.
const char* const kStatuses[] = {"Active", "Inactive", "Pending", "Closed"};

// QMap iterates in key order, so vendor_list gets its rows sorted by the key text, whatever order
// they are written in here.
const QMap<QString, QString> kVendorNames = {
    {QStringLiteral("1001"), QStringLiteral("Halvorsen Industrial Supply")},
    {QStringLiteral("1002"), QStringLiteral("Quillmark Medical Devices")},
    {QStringLiteral("1003"), QStringLiteral("Brightwater Foods")},
};

// Type and status numbers are 1-based places in kTypes and kStatuses.
// clang-format off
const SampleFacility kFacilities[] = {
    {101, 1001, "Columbus Central Warehouse", 1, 1, "Main stock for the Midwest; dock doors 1-14", "2019-03-11",
     "Dana Whitfield", "4400 Groveport Road", "Building C", "Columbus", "US", "Ohio", "43207", "+1 614 555 0140",
     "+1 614 555 0149", "columbus@halvorsen-supply.example",
     {{kPrimary, "Dana Whitfield", "+1 614 555 0141", "", "d.whitfield@halvorsen-supply.example"},
      {kReturnAuthorization, "Marcus Oyelaran", "+1 614 555 0143", "", "rma.columbus@halvorsen-supply.example"},
      {kServiceRepair, "Ines Kowalczyk", "+1 614 555 0144", "", "service.columbus@halvorsen-supply.example"},
      {kAccountsReceivable, "Tom Brennan", "+1 614 555 0145", "+1 614 555 0149", "ar@halvorsen-supply.example"},
      {kAccountsPayable, "Priya Raman", "+1 614 555 0146", "+1 614 555 0149", "ap@halvorsen-supply.example"}}},
    {102, 1001, "Reno Distribution Center", 2, 1, "Ships West Coast orders within 24 hours", "2020-07-01",
     "Luis Echeverría", "1250 Greg Street", "", "Sparks", "US", "Nevada", "89431", "+1 775 555 0120", "",
     "reno@halvorsen-supply.example",
     {{kPrimary, "Luis Echeverría", "+1 775 555 0121", "", "l.echeverria@halvorsen-supply.example"},
      {kReturnAuthorization, "Kayla O'Neill", "+1 775 555 0122", "", "rma.reno@halvorsen-supply.example"},
      {kAccountsPayable, "Priya Raman", "+1 614 555 0146", "", "ap@halvorsen-supply.example"}}},
    {103, 1001, "Newark Repair Depot", 3, 1, "Pump and compressor overhauls", "2018-11-19", "Frank DeLuca",
     "88 Doremus Avenue", "Unit 4", "Newark", "US", "New Jersey", "07105", "+1 973 555 0188", "+1 973 555 0189",
     "newark@halvorsen-supply.example",
     {{kPrimary, "Frank DeLuca", "+1 973 555 0181", "", "f.deluca@halvorsen-supply.example"},
      {kServiceRepair, "Aisha Grant", "+1 973 555 0182", "+1 973 555 0189", "repairs@halvorsen-supply.example"}}},
    {104, 1001, "Chicago Sales Office", 4, 1, "Key accounts, Great Lakes region", "2021-02-08", "Hannah Lindqvist",
     "233 South Wacker Drive", "Suite 4100", "Chicago", "US", "Illinois", "60606", "+1 312 555 0170", "",
     "chicago@halvorsen-supply.example",
     {{kPrimary, "Hannah Lindqvist", "+1 312 555 0171", "", "h.lindqvist@halvorsen-supply.example"},
      {kAccountsReceivable, "Omar Haddad", "+1 312 555 0172", "", "ar.chicago@halvorsen-supply.example"}}},
    {105, 1001, "Toronto Distribution Center", 2, 1, "Serves Ontario and Quebec; bonded area", "2019-09-23",
     "Geneviève Tremblay", "6500 Kennedy Road", "", "Mississauga", "CA", "Ontario", "L5T 2X2", "+1 905 555 0133",
     "+1 905 555 0139", "toronto@halvorsen-supply.example",
     {{kPrimary, "Geneviève Tremblay", "+1 905 555 0131", "", "g.tremblay@halvorsen-supply.example"},
      {kReturnAuthorization, "Sunil Mehta", "+1 905 555 0132", "", "rma.toronto@halvorsen-supply.example"},
      {kAccountsReceivable, "Claire Boucher", "+1 905 555 0134", "", "ar.canada@halvorsen-supply.example"},
      {kAccountsPayable, "Claire Boucher", "+1 905 555 0134", "+1 905 555 0139",
       "ap.canada@halvorsen-supply.example"}}},
    {106, 1001, "Vancouver Sales Office", 4, 3, "Lease signed; opens next quarter", "2024-05-14", "Kenji Watanabe",
     "1055 West Georgia Street", "Floor 12", "Vancouver", "CA", "British Columbia", "V6E 3P3", "+1 604 555 0150",
     "", "vancouver@halvorsen-supply.example",
     {{kPrimary, "Kenji Watanabe", "+1 604 555 0151", "", "k.watanabe@halvorsen-supply.example"}}},
    {107, 1001, "Monterrey Assembly Plant", 5, 1, "Valve assemblies for North America", "2017-06-30",
     "Alejandra Garza", "Avenida Ruiz Cortines 2305", "Parque Industrial Kalos", "Guadalupe", "MX", "Nuevo León",
     "67190", "+52 81 5550 0107", "+52 81 5550 0108", "monterrey@halvorsen-supply.example",
     {{kPrimary, "Alejandra Garza", "+52 81 5550 0101", "", "a.garza@halvorsen-supply.example"},
      {kServiceRepair, "Jorge Villarreal", "+52 81 5550 0102", "", "servicio@halvorsen-supply.example"},
      {kAccountsPayable, "Rosa Elizondo", "+52 81 5550 0103", "+52 81 5550 0108",
       "cxp.mx@halvorsen-supply.example"}}},
    {108, 1001, "Rotterdam Cross-Dock", 6, 1, "European port of entry; customs cleared on site", "2020-01-15",
     "Pieter van Dijk", "Waalhaven Zuidzijde 38", "", "Rotterdam", "NL", "Zuid-Holland", "3089 JH",
     "+31 10 555 0108", "", "rotterdam@halvorsen-supply.example",
     {{kPrimary, "Pieter van Dijk", "+31 10 555 0101", "", "p.vandijk@halvorsen-supply.example"},
      {kReturnAuthorization, "Sanne Bakker", "+31 10 555 0102", "", "rma.eu@halvorsen-supply.example"},
      {kAccountsReceivable, "Thomas Jansen", "+31 10 555 0103", "", "ar.eu@halvorsen-supply.example"}}},
    {109, 1001, "Hamburg Returns Center", 7, 1, "Returns and refurbishment for the EU", "2022-10-03",
     "Katrin Vogel", "Hohe Schaar 21", "Halle 3", "Hamburg", "DE", "Hamburg", "21107", "+49 40 5550 1090", "",
     "hamburg@halvorsen-supply.example",
     {{kPrimary, "Katrin Vogel", "+49 40 5550 1091", "", "k.vogel@halvorsen-supply.example"},
      {kReturnAuthorization, "Jonas Becker", "+49 40 5550 1092", "", "retouren@halvorsen-supply.example"},
      {kServiceRepair, "Elif Yılmaz", "+49 40 5550 1093", "", "werkstatt@halvorsen-supply.example"}}},
    {110, 1001, "Manchester Service Center", 3, 2, "Closed for refit; repairs go to Hamburg", "2016-04-27",
     "Graham Whittaker", "Trafford Park Road", "Unit 7, Wharfside", "Manchester", "GB", "Manchester", "M17 1HH",
     "+44 161 555 0110", "", "manchester@halvorsen-supply.example",
     {{kPrimary, "Graham Whittaker", "+44 161 555 0111", "", "g.whittaker@halvorsen-supply.example"},
      {kServiceRepair, "Siobhan Doyle", "+44 161 555 0112", "", "service.uk@halvorsen-supply.example"}}},
    {111, 1001, "Osaka Parts Warehouse", 1, 1, "Spare parts for Asia-Pacific", "2023-08-21", "Yuki Tanaka",
     "3-1-5 Nanko-kita", "Suminoe-ku", "Osaka", "JP", "Osaka", "559-0034", "+81 6 5550 1110", "+81 6 5550 1119",
     "osaka@halvorsen-supply.example",
     {{kPrimary, "Yuki Tanaka", "+81 6 5550 1111", "", "y.tanaka@halvorsen-supply.example"},
      {kReturnAuthorization, "Daichi Mori", "+81 6 5550 1112", "", "rma.apac@halvorsen-supply.example"},
      {kAccountsReceivable, "Aya Suzuki", "+81 6 5550 1113", "", "ar.apac@halvorsen-supply.example"},
      {kAccountsPayable, "Aya Suzuki", "+81 6 5550 1113", "+81 6 5550 1119", "ap.apac@halvorsen-supply.example"}}},
    {112, 1001, "Melbourne Sales Office", 4, 4, "Closed; customers served from Osaka", "2015-12-01",
     "Chloe Nguyen", "120 Collins Street", "Level 9", "Melbourne", "AU", "Victoria", "3000", "+61 3 5550 1120",
     "", "melbourne@halvorsen-supply.example", {}},

    {201, 1002, "Minneapolis Head Office", 9, 1, "Corporate office and regulatory affairs", "2012-05-02",
     "Rebecca Sorensen", "800 Nicollet Mall", "Suite 2600", "Minneapolis", "US", "Minnesota", "55402",
     "+1 612 555 0201", "", "office@quillmark.example",
     {{kPrimary, "Rebecca Sorensen", "+1 612 555 0202", "", "r.sorensen@quillmark.example"},
      {kAccountsReceivable, "Victor Chan", "+1 612 555 0203", "", "billing@quillmark.example"},
      {kAccountsPayable, "Victor Chan", "+1 612 555 0203", "", "payables@quillmark.example"}}},
    {202, 1002, "Cork Manufacturing Plant", 5, 1, "Sterile packaging line; ISO 13485", "2014-09-09",
     "Ciarán Murphy", "Ringaskiddy Business Park", "Block B", "Ringaskiddy", "IE", "Cork", "P43 C968",
     "+353 21 555 0202", "", "cork@quillmark.example",
     {{kPrimary, "Ciarán Murphy", "+353 21 555 0203", "", "c.murphy@quillmark.example"},
      {kServiceRepair, "Aoife Walsh", "+353 21 555 0204", "", "service.eu@quillmark.example"}}},
    {203, 1002, "Lyon Distribution Center", 2, 3, "Awaiting customs licence", "2025-01-20", "Camille Laurent",
     "12 rue de la Soie", "", "Villeurbanne", "FR", "Rhône", "69100", "+33 4 55 50 02 03", "",
     "lyon@quillmark.example", {{kPrimary, "Camille Laurent", "+33 4 55 50 02 04", "", "c.laurent@quillmark.example"}}},

    {301, 1003, "Fresno Cold Storage", 8, 1, "Frozen fruit; -25 °C chambers", "2018-02-14", "Miguel Ortega",
     "2950 South Cherry Avenue", "", "Fresno", "US", "California", "93706", "+1 559 555 0301", "",
     "fresno@brightwater.example",
     {{kPrimary, "Miguel Ortega", "+1 559 555 0302", "", "m.ortega@brightwater.example"},
      {kReturnAuthorization, "Jenny Park", "+1 559 555 0303", "", "claims@brightwater.example"}}},
    {302, 1003, "Auckland Export Office", 4, 1, "Kiwifruit and dairy export desk", "2021-11-30", "Aroha Ngata",
     "22 Fanshawe Street", "Level 3", "Auckland", "NZ", "Auckland", "1010", "+64 9 555 0302", "",
     "auckland@brightwater.example",
     {{kPrimary, "Aroha Ngata", "+64 9 555 0303", "", "a.ngata@brightwater.example"},
      {kAccountsReceivable, "Liam Cooper", "+64 9 555 0304", "", "receivables@brightwater.example"}}},
};
// clang-format on

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// One row per country: id, name and verbiage, under CountryTable()'s columns. An empty list gives
// a table with its columns and no rows.
HostTable CountryRows(const QList<Country>& countries) {
    HostTable table{CountryTable().columns, {}};
    for (const Country& country : countries) {
        table.rows.append({QString::number(country.id), country.name, country.verbiage});
    }
    return table;
}

// Flattens every country's subdivisions into rows of subdivision id, owning country id and name,
// country by country, in list order.
HostTable StateRows(const QList<Country>& countries) {
    HostTable table{StateTable().columns, {}};
    for (const Country& country : countries) {
        for (const Subdivision& subdivision : country.subdivisions) {
            table.rows.append({QString::number(subdivision.id), QString::number(country.id), subdivision.name});
        }
    }
    return table;
}

// Rows keyed from 1 in array order: kStatuses gives (1, Active), (2, Inactive), (3, Pending), (4,
// Closed). Each row holds two values, key and name, under the stored table's columns.
template <std::size_t N>
HostTable NamedList(const StoredTable& stored, const char* const (&names)[N]) {
    HostTable table{stored.columns, {}};
    int key = 0;
    for (const char* name : names) table.rows.append({QString::number(++key), Text(name)});
    return table;
}

}  // namespace

// The property of each StoredTable, in StoredTables() order; TableNamed finds a table by its place
// in this list.
QStringList TableNames() {
    QStringList names;
    for (const StoredTable* table : StoredTables()) names.append(table->property);
    return names;
}

// Fills the lookup tables and the vendor list first, then builds every vendor's facility, address
// and contact tables in one pass over kFacilities.
DemoData BuiltInData(const QList<Country>& countries) {
    DemoData data;
    data.countries = CountryRows(countries);
    data.states = StateRows(countries);
    data.facility_types = NamedList(FacilityTypeTable(), kTypes);
    data.facility_statuses = NamedList(FacilityStatusTable(), kStatuses);
    data.vendor_list.columns = VendorTable().columns;
    for (auto vendor = kVendorNames.begin(); vendor != kVendorNames.end(); ++vendor) {
        data.vendor_list.rows.append({vendor.key(), vendor.value()});
    }
    // With no "US" entry in the list, home_country stays empty.
    if (const Country* home = FindCountry(countries, QStringLiteral("US"))) {
        data.home_country = QString::number(home->id);
    }

    // All vendors' rows go into one set of tables, which VendorStore takes whole at the end.
    VendorStore::VendorTables all;
    all.facilities.columns = FacilityTable().columns;
    all.addresses.columns = AddressTable().columns;
    all.contacts.columns = ContactTable().columns;
    // One counter keys address rows and contact rows alike, so no two of them share a key.
    // Facility 101 takes 5001 for its address and 5002–5006 for its five contacts; facility 102
    // then starts at 5007.
    int next_address_id = 5001;
    for (const SampleFacility& f : kFacilities) {
        const QString id = QString::number(f.id);
        all.facilities.rows.append({id, QString::number(f.vendor), Text(f.name), QString::number(f.type),
                                    QString::number(f.status), Text(f.comment), Text(f.added)});
        // A facility in a country the data does not hold keeps its address without country and state.
        QString country_id;
        QString state_id;
        // An unknown country code leaves both ids empty; a known country with an unknown
        // subdivision name leaves only the state id empty.
        if (const Country* country = FindCountry(countries, Text(f.country))) {
            country_id = QString::number(country->id);
            if (const Subdivision* state = FindSubdivision(*country, Text(f.subdivision))) {
                state_id = QString::number(state->id);
            }
        }
        // Fourteen values: key, facility, the address type code, contact name, two street lines,
        // city, country and state ids, postal code, phone, fax, email and the added date.
        all.addresses.rows.append({QString::number(next_address_id++), id, QString::number(kFacilityAddressType),
                                   Text(f.contact_name), Text(f.street1), Text(f.street2), Text(f.city), country_id,
                                   state_id, Text(f.postal_code), Text(f.phone), Text(f.fax), Text(f.email),
                                   Text(f.added)});
        // Contact rows repeat the facility's street, city, country, state and postal code and take
        // only name, phone, fax and email from the contact; they hold thirteen values, with no
        // date.
        for (const SampleContact& c : f.contacts) {
            all.contacts.rows.append({QString::number(next_address_id++), id, QString::number(c.type), Text(c.name),
                                      Text(f.street1), Text(f.street2), Text(f.city), country_id, state_id,
                                      Text(f.postal_code), Text(c.phone), Text(c.fax), Text(c.email)});
        }
    }
    data.vendors = VendorStore(std::move(all));
    return data;
}

// Forwards to the non-const overload so that both share one name-to-table mapping.
const HostTable& TableNamed(const DemoData& data, const QString& name) {
    return TableNamed(const_cast<DemoData&>(data), name);
}

// Returns the member whose place in `tables` equals the name's place in TableNames(); the three
// vendor tables hold every vendor's rows.
HostTable& TableNamed(DemoData& data, const QString& name) {
    const QStringList names = TableNames();
    VendorStore::VendorTables& vendor_tables = data.vendors.All();
    HostTable* tables[] = {&data.countries,          &data.states,           &data.facility_types,
                           &data.facility_statuses,  &data.vendor_list,      &vendor_tables.facilities,
                           &vendor_tables.addresses, &vendor_tables.contacts};
    // Checks only the count of entries, not that their order follows TableNames().
    static_assert(std::size(tables) == 8);
    const qsizetype index = names.indexOf(name);
    // indexOf gives -1 for a name not in TableNames, which the assertion catches.
    Q_ASSERT(index >= 0);
    return *tables[index];
}

}  // namespace pelmora::demo

#pragma once
// The tables the control benchmarks hand to the control, as text with tab between values and a line break after
// each record.
//
// Lookup tables are of realistic size: the countries and their subdivisions come from Debian's iso-codes JSON
// (ISO 3166-1 and 3166-2), read simply; when those files are missing, generated tables of the same sizes (249
// countries, 5,127 subdivisions) take their place. Facility, address and contact tables are generated: one
// address row per facility, and one contact per facility (type 22, the first tab), so the contact table reaches
// its limit of 32,767 rows together with the facility table. Every run generates the same text.

#include <string>

#include <pelmora/table/table_text.h>

namespace pelmora::bench {

inline const TableSeparators kSeparators{"\t", "\n", ""};

struct LookupTexts {
    std::string countries;  // CountryID, Name, StateVerbiage
    std::string states;     // StateID, CountryID, Name
    std::string types;      // TypeID, TypeName
    std::string statuses;   // StatusID, StatusName
    int country_rows = 0;
    int state_rows = 0;
    bool from_iso_codes = false;
    // A country and one of its subdivisions the user picks on the screen.
    std::string some_country;
    std::string some_state;
};

// Read once and kept.
const LookupTexts& Lookups();

struct VendorTexts {
    std::string facilities;  // VendorFacilityID, VendorID, Name, TypeID, StatusID, Comment, Added
    std::string addresses;   // the facility's own address rows, 14 columns
    std::string contacts;    // 13 columns
};

// `facilities` facilities of vendor 7, each with its address row and `contacts` contacts in all (the first
// `contacts` facilities get one each, at most one per facility).
VendorTexts MakeVendorTexts(int facilities, int contacts);

// The vendor of the generated facilities.
inline constexpr int kVendorID = 7;

}  // namespace pelmora::bench

#pragma once
// Countries and their subdivisions for the demo's CountryArray and StateArray.
//
// Read at run time from Debian's iso-codes JSON files (ISO 3166-1 and 3166-2). A country's identifier is its ISO
// numeric code; a subdivision's identifier is the country's code times 1000 plus its place in the country's list
// (1-based, in the order of the file), so every identifier is a plain number. A country's `verbiage` is the word
// its subdivisions go by: the subdivision type most of them carry ("State", "Province", "Land" ...), the first
// such type in the file on a tie, and "State" for a country without subdivisions.

#include <QList>
#include <QString>

namespace pelmora::demo {

struct Subdivision {
    int id = 0;
    QString name;
};

struct Country {
    int id = 0;
    QString code;  // ISO alpha-2, e.g. "US"
    QString name;
    QString verbiage;
    QList<Subdivision> subdivisions;
};

inline constexpr const char* kIsoCodesDir = "/usr/share/iso-codes/json";

// Countries sorted by name, each with its subdivisions sorted by name. Empty when either file is missing or is not
// the JSON the iso-codes package ships; a country without a usable numeric code is left out.
QList<Country> ReadIsoCountries(const QString& directory = QString::fromLatin1(kIsoCodesDir));

// A few countries with some of their subdivisions, used when the iso-codes files are not installed. Countries carry
// their ISO numeric codes; subdivisions are numbered as above, counting within this shorter list. It holds every
// country and subdivision the built-in facilities use.
QList<Country> FallbackCountries();

// The country with that alpha-2 code, or null.
const Country* FindCountry(const QList<Country>& countries, const QString& code);
// The subdivision of that name, or null.
const Subdivision* FindSubdivision(const Country& country, const QString& name);

}  // namespace pelmora::demo

#pragma once
// DemoData: everything the application keeps, as tables of text: the four lookup tables, the vendors, and every
// vendor's facilities, addresses and contacts; the form in which it seeds a new database and moves through a
// data folder (data_folder.h).
//
// Built in (BuiltInData): countries and subdivisions from iso-codes (or a small fallback), the facility types and
// statuses, and three vendors with realistic facilities, the first with a dozen in several countries.

#include <QString>
#include <QStringList>

#include "host_table.h"
#include "iso_regions.h"
#include "vendor_store.h"

namespace pelmora::demo {

struct DemoData {
    HostTable countries;
    HostTable states;
    HostTable facility_types;
    HostTable facility_statuses;
    HostTable vendor_list;  // each vendor's VendorID and Name
    VendorStore vendors;    // every vendor's facilities, addresses and contacts
    QString home_country;   // the CountryID the host assigns
};

// The names of the eight tables (the control's table properties, and "Vendors"), in the order of StoredTables():
// each after the tables it names.
QStringList TableNames();

// `countries` is what ReadIsoCountries gave, or FallbackCountries when that is empty.
DemoData BuiltInData(const QList<Country>& countries);

// The data's table of that name (one of TableNames), every vendor's rows for the three vendor tables.
const HostTable& TableNamed(const DemoData& data, const QString& name);
HostTable& TableNamed(DemoData& data, const QString& name);

}  // namespace pelmora::demo

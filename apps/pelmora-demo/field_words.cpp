/*
 * Turns a stored column into the words the screen shows for it. A fixed column-to-label table
 * supplies the caption, and address and contact rows get a prefix naming their kind. A key
 * column's value is swapped for the name it keys in the host's lookup tables.
 */
#include "field_words.h"

#include <QHash>
#include <QObject>

#include "facility_store.h"
#include "stored_tables.h"

namespace pelmora::demo {
namespace {

// The label beside each field on the screen, by column name.
QString ColumnCaption(const QString& column) {
    static const QHash<QString, QString> captions{
        {QStringLiteral("Name"), QObject::tr("Name")},
        {QStringLiteral("FacilityTypeID"), QObject::tr("Type")},
        {QStringLiteral("FacilityStatusID"), QObject::tr("Status")},
        {QStringLiteral("Comment"), QObject::tr("Comment")},
        {QStringLiteral("DateAdded"), QObject::tr("Date added")},
        {QStringLiteral("Street1"), QObject::tr("Street1")},
        {QStringLiteral("Street2"), QObject::tr("Street2")},
        {QStringLiteral("City"), QObject::tr("City")},
        {QStringLiteral("CountryID"), QObject::tr("Country")},
        {QStringLiteral("StateID"), QObject::tr("State")},
        {QStringLiteral("PostalCode"), QObject::tr("Postal Code")},
        {QStringLiteral("Phone"), QObject::tr("Phone")},
        {QStringLiteral("Fax"), QObject::tr("FAX")},
        {QStringLiteral("EMail"), QObject::tr("E-Mail")},
    };
    // The table is built once, on the first call. A column missing from it is shown under its own
    // name, so "Notes" stays "Notes".
    return captions.value(column, column);
}

// The name in `table` (key in column 0) of the row keyed `key`, or the key itself.
QString NameOf(const HostTable& table, const QString& key) {
    // A table without a Name column gives back every key unchanged, because the name index stays
    // negative.
    const int name = table.ColumnIndex(QStringLiteral("Name"));
    for (const QStringList& row : table.rows) {
        // Only column 0 is compared, and the first matching row wins. For example, key "7" in a
        // row {"7", "Spain"} gives "Spain".
        if (row[0] == key && name >= 0) return row[name];
    }
    return key;
}

}  // namespace

QString ContactTab(const QString& type) {
    static const QHash<QString, QString> tabs{{QStringLiteral("22"), QStringLiteral("Primary")},
                                              {QStringLiteral("24"), QStringLiteral("Return Authorization")},
                                              {QStringLiteral("25"), QStringLiteral("Service Repair")},
                                              {QStringLiteral("26"), QStringLiteral("Accounts Receivable")},
                                              {QStringLiteral("27"), QStringLiteral("Accounts Payable")}};
    // A type missing from the table, such as "23", comes back in the translated form "type 23".
    return tabs.value(type, QObject::tr("type %1").arg(type));
}

QString FieldCaption(const StoredTable& table, int column, const QString& row_type) {
    const QString caption = ColumnCaption(table.columns.value(column));
    // The tables are compared by address, so only the objects AddressTable() and ContactTable()
    // return get a prefix. For example, the Phone of a contact of type "22" reads "Primary
    // contact: Phone".
    if (&table == &AddressTable()) return QObject::tr("Address: %1").arg(caption);
    if (&table == &ContactTable()) return QObject::tr("%1 contact: %2").arg(ContactTab(row_type), caption);
    return caption;
}

QString ShownValue(const Lookups& lookups, const StoredTable& table, int column, const QString& value) {
    // An empty value is shown empty rather than looked up, so an unset key never turns into a
    // name.
    if (value.isEmpty()) return value;
    const QString name = table.columns.value(column);
    if (name == QLatin1String("FacilityTypeID")) return NameOf(lookups.facility_types, value);
    if (name == QLatin1String("FacilityStatusID")) return NameOf(lookups.facility_statuses, value);
    if (name == QLatin1String("CountryID")) return NameOf(lookups.countries, value);
    if (name == QLatin1String("StateID")) return NameOf(lookups.states, value);
    return value;
}

}  // namespace pelmora::demo

#include "control_handover.h"

#include <pelmora/qt/pelmora_widget.h>
#include <pelmora/table/data_array.h>

#include "field_words.h"
#include "stored_tables.h"

namespace pelmora::demo {
namespace {

QString FacilityNamed(const HostTable& facilities, const QString& key) {
    for (const QStringList& row : facilities.rows) {
        if (row[0] == key) return QStringLiteral("facility \"%1\" (%2)").arg(row[2], key);
    }
    return QStringLiteral("facility %1").arg(key);
}

// Where a value that cannot be handed over is, in the words of the screen: the field and its facility.
QString PlaceOf(const VendorSnapshot& vendor, const StoredTable& table, const HostTable::Place& place) {
    const HostTable& rows = table.property == FacilityTable().property   ? vendor.tables.facilities
                            : table.property == AddressTable().property ? vendor.tables.addresses
                                                                         : vendor.tables.contacts;
    const QString field = rows.columns.value(place.column);
    if (place.row < 0) return QStringLiteral("the name of column %1 of %2").arg(place.column + 1).arg(table.property);
    const QStringList& row = rows.rows[place.row];
    if (&rows == &vendor.tables.facilities) {
        return QStringLiteral("the %1 of %2").arg(field, FacilityNamed(vendor.tables.facilities, row[0]));
    }
    if (&rows == &vendor.tables.addresses) {
        return QStringLiteral("the address %1 of %2").arg(field, FacilityNamed(vendor.tables.facilities, row[1]));
    }
    return QStringLiteral("the %1 contact's %2 of %3")
        .arg(ContactTab(row[2]), field, FacilityNamed(vendor.tables.facilities, row[1]));
}

// Assigns a table property and reads back its status.
Result<> Assign(qt::PelmoraWidget& control, const QString& property, const QString& text) {
    control.setProperty(property.toLatin1().constData(), text);
    if (control.lastError() == 0) return {};
    return Fail(QStringLiteral("the control refused %1 (error %2: %3)")
                    .arg(property)
                    .arg(control.lastError())
                    .arg(control.lastErrorText()));
}

HostTable HeaderOnly(const HostTable& table) {
    return HostTable{table.columns, {}};
}

QString SeparatorFound(const QString& value_place) {
    return QStringLiteral("%1 holds a control character (U+001D, U+001E or U+001F) that the application uses to "
                          "hand tables to the control, so it cannot be shown. Correct the value with the program that "
                          "wrote it, then open the vendor again")
        .arg(value_place);
}

}  // namespace

int MostRowsTheControlHolds() {
    return DataArray::kMaxRows - 1;
}

Result<> HandOverLookups(qt::PelmoraWidget& control, const Lookups& lookups, const Separators& separators) {
    const HostTable* tables[] = {&lookups.countries, &lookups.states, &lookups.facility_types, &lookups.facility_statuses};
    const QList<const StoredTable*> stored = LookupTables();
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const HostTable& table = *tables[i];
        if (const auto place = table.ValueHoldingSeparator(separators)) {
            const QString where = place->row < 0 ? QStringLiteral("a column name of %1").arg(stored[i]->name)
                                                 : QStringLiteral("the %1 of row %2 of %3")
                                                       .arg(table.columns[place->column], table.rows[place->row][0],
                                                            stored[i]->name);
            return Fail(SeparatorFound(where));
        }
        if (table.rows.size() > MostRowsTheControlHolds()) {
            return Fail(QStringLiteral("%1 has %2 rows, and the control holds %3 at most")
                            .arg(stored[i]->name)
                            .arg(table.rows.size())
                            .arg(MostRowsTheControlHolds()));
        }
        if (auto assigned = Assign(control, stored[i]->property, table.ToText(separators)); !assigned) return assigned;
    }
    return {};
}

Result<VendorHandOver> HandOverVendor(qt::PelmoraWidget& control, const VendorSnapshot& vendor,
                                      const QString& vendor_name, bool editable, const Separators& separators) {
    const HostTable* tables[] = {&vendor.tables.facilities, &vendor.tables.addresses, &vendor.tables.contacts};
    const QList<const StoredTable*> stored = FacilityTables();
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (const auto place = tables[i]->ValueHoldingSeparator(separators)) {
            return Fail(QStringLiteral("%1 cannot be opened: %2")
                            .arg(vendor_name, SeparatorFound(PlaceOf(vendor, *stored[i], *place))));
        }
    }
    VendorHandOver outcome;
    QStringList too_large;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const qsizetype rows = tables[i]->rows.size();
        if (rows <= MostRowsTheControlHolds()) continue;
        too_large.append(QStringLiteral("%1 %2").arg(rows).arg(stored[i]->caption.toLower()));
    }
    if (!too_large.isEmpty()) {
        outcome.read_only = true;
        outcome.notice = QStringLiteral("%1 has %2, more than the %3 a table of the control holds. It is shown "
                                        "read-only, without them, and cannot be stored here; split its facilities "
                                        "over several vendors, or change it with another program.")
                             .arg(vendor_name, too_large.join(QStringLiteral(" and ")))
                             .arg(MostRowsTheControlHolds());
    }
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const bool fits = tables[i]->rows.size() <= MostRowsTheControlHolds();
        const QString text = (fits ? *tables[i] : HeaderOnly(*tables[i])).ToText(separators);
        if (auto assigned = Assign(control, stored[i]->property, text); !assigned) {
            // Whatever the control refused, none of this vendor's tables stays half handed over.
            for (qsizetype k = 0; k < stored.size(); ++k) {
                (void)Assign(control, stored[k]->property, HeaderOnly(*tables[k]).ToText(separators));
            }
            outcome.read_only = true;
            outcome.notice = QStringLiteral("%1 is shown without its facilities and cannot be stored: %2.")
                                 .arg(vendor_name, assigned.error());
            break;
        }
    }
    control.setVendorID(vendor.vendor.toInt());
    if (control.lastError() == 0) control.setMode(editable && !outcome.read_only ? 1 : 0);
    if (control.lastError() != 0 || control.ShowVendorFacilities() != 0) {
        return Fail(QStringLiteral("%1 cannot be shown: the control refused it (error %2: %3)")
                        .arg(vendor_name)
                        .arg(control.lastError())
                        .arg(control.lastErrorText()));
    }
    return outcome;
}

}  // namespace pelmora::demo

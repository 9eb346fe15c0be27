/*
 * Hands the lookup tables and one vendor's three facility tables to the Pelmora control, reading
 * the control's status after every assignment. Lookups go through the widget's named properties as
 * QStrings, and a lookup holding a separator or too many rows fails before it is assigned. A
 * vendor is refused whole when a value holds a separator; tables over the row limit are handed
 * over as their header only and the vendor becomes read-only. If the control refuses any vendor
 * table, all three are reset to headers so none keeps the previous vendor's rows, and only then
 * are the vendor identifier, mode and display set.
 */
#include "control_handover.h"

#include <pelmora/control/pelmora.h>
#include <pelmora/qt/pelmora_widget.h>
#include <pelmora/table/data_array.h>

#include "stored_tables.h"

namespace pelmora::demo {
namespace {

// Assigns a table property and reads back its status.
Result<> Assign(qt::PelmoraWidget& control, const QString& property, const QString& text) {
    // The control reports a property assignment's outcome through lastError, read straight after
    // it.
    control.setProperty(property.toLatin1().constData(), text);
    if (control.lastError() == 0) return {};
    return Fail(QStringLiteral("the control refused %1 (error %2: %3)")
                    .arg(property)
                    .arg(control.lastError())
                    .arg(control.lastErrorText()));
}

// Assigns one of the vendor's tables straight to the control, in UTF-8 as it holds them, and reads its status.
Result<> Assign(qt::PelmoraWidget& control, const StoredTable& table, std::string_view text) {
    // Dereferenced unchecked: table.property must name one of the control's table properties.
    const auto property = TablePropertyNamed(table.property.toStdString());
    const Status status = control.control().SetTable(*property, text);
    if (status.ok()) return {};
    return Fail(QStringLiteral("the control refused %1 (error %2: %3)")
                    .arg(table.property)
                    .arg(status.number)
                    .arg(QString::fromStdString(status.description)));
}

// An empty table: the column names joined by the field byte and ended by the record byte, e.g.
// columns A and B give "A", field byte, "B", record byte.
std::string HeaderOnly(const StoredTable& table) {
    return table.columns.join(QChar::fromLatin1(kFieldByte)).toStdString() + kRecordByte;
}

QString SeparatorFound(const QString& value_place) {
    return QStringLiteral(
               "%1 holds a control character (U+001D, U+001E or U+001F) that the application uses to "
               "hand tables to the control, so it cannot be shown. Correct the value with the program that "
               "wrote it, then open the vendor again")
        .arg(value_place);
}

}  // namespace

// The control's row limit counts the header row, so one fewer record fits.
int MostRowsTheControlHolds() { return DataArray::kMaxRows - 1; }

Result<> HandOverLookups(qt::PelmoraWidget& control, const Lookups& lookups, const Separators& separators) {
    // In the order LookupTables returns, since both are indexed by the same i.
    const HostTable* tables[] = {&lookups.countries, &lookups.states, &lookups.facility_types,
                                 &lookups.facility_statuses};
    const QList<const StoredTable*> stored = LookupTables();
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const HostTable& table = *tables[i];
        if (const auto place = table.ValueHoldingSeparator(separators)) {
            // A negative row means the separator sits in a column name; otherwise the row is named
            // by its first value.
            const QString where =
                place->row < 0 ? QStringLiteral("a column name of %1").arg(stored[i]->name)
                               : QStringLiteral("the %1 of row %2 of %3")
                                     .arg(table.columns[place->column], table.rows[place->row][0], stored[i]->name);
            return Fail(SeparatorFound(where));
        }
        // Tables before this one have already been assigned when a later one fails here.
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

Result<VendorHandOver> HandOverVendor(qt::PelmoraWidget& control, VendorToHand vendor, const QString& vendor_name,
                                      bool editable) {
    // Checked before anything is handed over, so the control keeps the vendor it showed.
    if (!vendor.value_holding_separator.isEmpty()) {
        return Fail(
            QStringLiteral("%1 cannot be opened: %2").arg(vendor_name, SeparatorFound(vendor.value_holding_separator)));
    }
    // Both arrays follow FacilityTables' order: facilities, addresses, contacts.
    std::string* texts[] = {&vendor.texts.facilities, &vendor.texts.addresses, &vendor.texts.contacts};
    const StoredRows* rows[] = {&vendor.snapshot.facilities, &vendor.snapshot.addresses, &vendor.snapshot.contacts};
    const QList<const StoredTable*> stored = FacilityTables();
    VendorHandOver outcome;
    QStringList too_large;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const qsizetype count = rows[i]->Count();
        // An over-limit table is named in the notice, e.g. "1200 facilities and 1500 contacts",
        // and handed over as its header.
        if (count <= MostRowsTheControlHolds()) continue;
        too_large.append(QStringLiteral("%1 %2").arg(count).arg(stored[i]->caption.toLower()));
        *texts[i] = HeaderOnly(*stored[i]);
    }
    if (!too_large.isEmpty()) {
        outcome.read_only = true;
        outcome.notice = QStringLiteral(
                             "%1 has %2, more than the %3 a table of the control holds. It is shown "
                             "read-only, without them, and cannot be stored here; split its facilities "
                             "over several vendors, or change it with another program.")
                             .arg(vendor_name, too_large.join(QStringLiteral(" and ")))
                             .arg(MostRowsTheControlHolds());
    }
    for (qsizetype i = 0; i < stored.size(); ++i) {
        auto assigned = Assign(control, *stored[i], *texts[i]);
        // Swapping with an empty string releases the text's memory, not just its length.
        std::string().swap(*texts[i]);  // the control holds its own copy
        if (!assigned) {
            // Whatever the control refused, none of this vendor's tables stays half handed over.
            for (qsizetype k = 0; k < stored.size(); ++k) (void)Assign(control, *stored[k], HeaderOnly(*stored[k]));
            outcome.read_only = true;
            outcome.notice = QStringLiteral("%1 is shown without its facilities and cannot be stored: %2.")
                                 .arg(vendor_name, assigned.error());
            break;
        }
    }
    // setMode runs only when setVendorID was accepted (1 edits, 0 views), and ShowVendorFacilities
    // only when both were; a nonzero answer from it fails the opening.
    control.setVendorID(vendor.snapshot.vendor.toInt());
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

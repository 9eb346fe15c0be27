/*
 * Reads the facility tables back from the control for a Store, either whole or as only the rows of
 * the touched facilities, and fails unless the control still uses the application's separators.
 * ReadBackForStore chooses: every facility touched reads the tables whole; otherwise each touched
 * facility's rows are read, and a partial read that adds rows is replaced by a whole read.
 */
#include "control_read_back.h"

#include <pelmora/control/pelmora.h>

#include "stored_tables.h"
#include "vendor_text.h"

namespace pelmora::demo {
namespace {

// The tables are read in the application's separators; a host that set others has its tables read as they are.
Result<> CheckSeparators(const Pelmora& control) {
    // Each separator must be exactly the one byte the tables were handed over with.
    const TableSeparators& in_use = control.CurrentSeparators();
    if (in_use.field == std::string(1, kFieldByte) && in_use.record == std::string(1, kRecordByte)) return {};
    return Fail(QStringLiteral("the control uses other separators than the application handed the tables over with"));
}

Failure NotHandedBack(const QString& what, const Status& status) {
    return Fail(QStringLiteral("the control could not hand back %1 (error %2: %3)")
                    .arg(what)
                    .arg(status.number)
                    .arg(QString::fromStdString(status.description)));
}

// Index 0 is facilities, 1 addresses, 2 contacts, matching FacilityTables; any other index is out
// of range.
std::string* TextOf(EditedTables& tables, qsizetype table) {
    std::string* texts[] = {&tables.facilities, &tables.addresses, &tables.contacts};
    return texts[table];
}

}  // namespace

Result<EditedTables> ReadBackTables(const Pelmora& control, const TouchedFacilities& touched) {
    EditedTables tables;
    const QList<const StoredTable*> stored = FacilityTables();
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QString& property = stored[i]->property;
        auto text = control.GetTable(*TablePropertyNamed(property.toStdString()));
        if (!text.ok()) return NotHandedBack(property, text.status);
        *TextOf(tables, i) = std::move(text.value);
    }
    // Checked after reading, so a mismatch discards every text read.
    if (auto same = CheckSeparators(control); !same) return same.failure();
    tables.touched = touched;
    return tables;
}

Result<EditedTables> ReadBackFacilities(const Pelmora& control, const std::vector<std::string>& facilities,
                                        const TouchedFacilities& touched) {
    EditedTables tables;
    tables.whole = false;
    const QList<const StoredTable*> stored = FacilityTables();
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const StoredTable& table = *stored[i];
        const TableProperty property = *TablePropertyNamed(table.property.toStdString());
        // The facility's own key, or the column naming the facility a row belongs to.
        const std::string column = table.columns[i == 0 ? 0 : 1].toStdString();
        std::string& text = *TextOf(tables, i);
        for (const std::string& facility : facilities) {
            auto rows = control.GetTableRows(property, column, facility);
            if (!rows.ok()) {
                return NotHandedBack(QStringLiteral("the rows of facility %1 of %2")
                                         .arg(QString::fromStdString(facility), table.property),
                                     rows.status);
            }
            // The header once, then each facility's rows.
            const std::string_view read = rows.value;
            // The first facility's read is kept whole; later ones drop everything up to and
            // including the first record byte, e.g. header, record byte, row, record byte appends
            // just the row and its record byte. A read with no record byte is appended whole.
            const std::size_t header_end = read.find(kRecordByte);
            text.append(text.empty() || header_end == std::string_view::npos ? read : read.substr(header_end + 1));
        }
    }
    if (auto same = CheckSeparators(control); !same) return same.failure();
    tables.touched = touched;
    return tables;
}

Result<EditedTables> ReadBackForStore(const Pelmora& control, const TouchedFacilities& touched) {
    if (touched.All()) return ReadBackTables(control, touched);
    auto read = ReadBackFacilities(control, touched.Keys(), touched);
    // A failed partial read is returned as it is; only a successful one that adds rows is read
    // again whole.
    if (read && read->AddsRows()) return ReadBackTables(control, touched);
    return read;
}

}  // namespace pelmora::demo

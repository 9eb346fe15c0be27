/*
 * Gathers the history rows of one Store, writes them, and reads one facility's history back.
 * Changed and Added copy each value into one growing string, text_, and keep only offsets (Piece)
 * in each Row. Each table's names are cached in UTF-8 in names_, so they are converted once per
 * StoreHistory. Write then inserts every row with keys reserved in one go. A whole added row is
 * packed into a single NewValue with the record and field separators, and ReadFacilityHistory
 * unpacks it, so the reader gets one FieldChange per field whichever form was stored.
 */
#include "store_history.h"

#include <QSqlQuery>
#include <algorithm>
#include <iterator>

#include "database.h"
#include "stored_tables.h"
#include "table_writer.h"
#include "vendor_text.h"

namespace pelmora::demo {
namespace {

// Write stores kAddedBytes as the Change of a row added, and ReadFacilityHistory compares the
// Change against this, so both spell the same word.
const QString kAdded = QStringLiteral("added");
constexpr std::string_view kAddedBytes = "added";
constexpr std::string_view kChangedBytes = "changed";
// The two separators of the joined form, as bytes. Added falls back to one history row per field
// when any value contains either of them.
constexpr std::string_view kSeparatorBytes("\x1f\x1e", 2);

// The columns before this one are the row's identity: the key and what it belongs to (a facility's vendor; an
// address's or contact's facility and Type).
int FirstField(const StoredTable& table) { return &table == &FacilityTable() ? 2 : 3; }

// Looks only among FacilityTables. Any other name gives null, and that row's changes then get
// column -1.
const StoredTable* TableNamed(const QString& name) {
    for (const StoredTable* table : FacilityTables()) {
        if (table->name == name) return table;
    }
    return nullptr;
}

}  // namespace

QList<std::pair<QString, QString>> AddedRowFields(const QString& new_value) {
    QList<std::pair<QString, QString>> fields;
    // Each record is a column name and its value. split keeps empty parts, so an empty string
    // gives a single pair of empty strings.
    for (const QStringView pair : QStringView(new_value).split(QChar(kRecordByte))) {
        const qsizetype separator = pair.indexOf(QChar(kFieldByte));
        // A record without a field separator becomes a name with an empty value.
        if (separator < 0) {
            fields.append({pair.toString(), QString()});
        } else {
            // Splits at the first field separator only.
            fields.append({pair.left(separator).toString(), pair.mid(separator + 1).toString()});
        }
    }
    return fields;
}

StoreHistory::StoreHistory(StoreStamp stamp) : stamp_(std::move(stamp)) {}

StoreHistory::Piece StoreHistory::Append(std::string_view text) {
    // Pieces are offsets, not pointers, so they stay valid as text_ grows and reallocates.
    const Piece piece{text_.size(), text.size()};
    text_ += text;
    return piece;
}

// names_ holds one entry per table seen. A table's names are converted to UTF-8 only the first
// time it is seen.
std::size_t StoreHistory::NamesOf(const StoredTable& table) {
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i].table == &table) return i;
    }
    Names& names = names_.emplace_back(Names{&table, table.name.toStdString(), {}});
    for (const QString& column : table.columns) names.columns.push_back(column.toStdString());
    return names_.size() - 1;
}

StoreHistory::Row& StoreHistory::AddRow(std::size_t table, std::span<const std::string_view> values, bool added,
                                        std::string_view field) {
    // A facility's identity is its key and vendor, so it has no Type, and values[0] serves as both
    // key and facility. An address or contact gives its facility at [1] and its Type at [2].
    const bool facility = names_[table].table == &FacilityTable();
    // The reference holds only until the next AddRow, because emplace_back may reallocate rows_.
    Row& row = rows_.emplace_back();
    row.table = table;
    row.added = added;
    row.key = Append(values[0]);
    row.type = facility ? Piece{} : Append(values[2]);
    row.facility = Append(values[facility ? 0 : 1]);
    row.field = Append(field);
    return row;
}

void StoreHistory::Changed(const StoredTable& table, std::span<const std::string_view> before,
                           std::span<const std::string_view> after) {
    const std::size_t names = NamesOf(table);
    // A column past the end of before compares against an empty value, so it counts as changed
    // whenever it is non-empty now.
    for (std::size_t column = static_cast<std::size_t>(FirstField(table)); column < after.size(); ++column) {
        const std::string_view was = column < before.size() ? before[column] : std::string_view();
        if (after[column] == was) continue;
        Row& row = AddRow(names, after, false, names_[names].columns[column]);
        row.old_value = Append(was);
        row.new_value = Append(after[column]);
    }
}

void StoreHistory::Added(const StoredTable& table, std::span<const std::string_view> after) {
    const std::size_t names = NamesOf(table);
    const std::vector<std::string>& columns = names_[names].columns;
    const std::size_t first = static_cast<std::size_t>(FirstField(table));
    bool given = false;
    bool holds_separator = false;
    // One pass finds both whether the row was given any field and whether any value holds a
    // separator.
    for (std::size_t column = first; column < after.size(); ++column) {
        given = given || !after[column].empty();
        holds_separator = holds_separator || after[column].find_first_of(kSeparatorBytes) != std::string_view::npos;
    }
    // A row with nothing beyond its identity records no history.
    if (!given) return;
    if (holds_separator) {
        // Not to be joined: one history row per field, the form every reader knows.
        for (std::size_t column = first; column < after.size(); ++column) {
            if (after[column].empty()) continue;
            AddRow(names, after, true, columns[column]).new_value = Append(after[column]);
        }
        return;
    }
    // Example: Street "Main", City "" and Zip "12" give one row whose NewValue is Street,
    // kFieldByte, Main, kRecordByte, Zip, kFieldByte, 12. City is skipped because it is empty.
    Row& row = AddRow(names, after, true, std::string_view(kAddedRowField.data(), kAddedRowField.size()));
    // The start is taken after AddRow has appended the field, so the joined value is built in
    // place at the end of text_.
    row.new_value.start = text_.size();
    for (std::size_t column = first; column < after.size(); ++column) {
        if (after[column].empty()) continue;
        // A record separator goes before every record but the first. Whether anything has been
        // written since start shows which is first.
        if (text_.size() != row.new_value.start) text_ += kRecordByte;
        text_ += columns[column];
        text_ += kFieldByte;
        text_ += after[column];
    }
    row.new_value.size = text_.size() - row.new_value.start;
}

Result<int> StoreHistory::Write(Database& database) const {
    // With no rows, the database is not touched.
    if (rows_.empty()) return 0;
    TableWriter writer(database, HistoryTable());
    const qsizetype count = Count();
    // All keys are reserved before any insert, so key index i belongs to row i.
    const auto keys = writer.TakeKeys(count);
    if (!keys) return keys.failure();
    // The stamp's fields are converted once. Each row's values are views into these strings and
    // into text_.
    const std::string vendor = stamp_.vendor.toStdString();
    const std::string revision = std::to_string(stamp_.revision);
    const std::string stored_at = stamp_.stored_at.toStdString();
    const std::string stored_by = stamp_.stored_by.toStdString();
    // Declared outside the callback so the view of it in in_order outlives each call, until the
    // next row overwrites it.
    std::string key;
    auto written = writer.Insert(count, [&](qsizetype index, std::span<std::string_view> values) {
        const Row& row = rows_[static_cast<std::size_t>(index)];
        key = std::to_string((*keys)[static_cast<std::size_t>(index)]);
        // HistoryID, VendorID, Revision, StoredAt, StoredBy, TableName, RowKey, RowType, VendorFacilityID, Field,
        // Change, OldValue, NewValue
        const std::string_view in_order[] = {key,
                                             vendor,
                                             revision,
                                             stored_at,
                                             stored_by,
                                             names_[row.table].name,
                                             View(row.key),
                                             View(row.type),
                                             View(row.facility),
                                             View(row.field),
                                             row.added ? kAddedBytes : kChangedBytes,
                                             View(row.old_value),
                                             View(row.new_value)};
        // The order of in_order must match HistoryTable's columns, as listed above.
        std::copy(std::begin(in_order), std::end(in_order), values.begin());
    });
    if (!written) return written.failure();
    return static_cast<int>(count);
}

Result<QList<FieldChange>> ReadFacilityHistory(Database& database, const QString& facility) {
    // Reconnect runs first, and its failure is passed on unchanged.
    if (auto connected = database.Reconnect(); !connected) return connected.failure();
    QSqlQuery query(database.connection());
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT VendorID, Revision, StoredBy, StoredAt, TableName, RowKey, RowType, Field, "
                       "Change, OldValue, NewValue FROM history WHERE VendorFacilityID = ? "
                       "ORDER BY HistoryID DESC"));
    // Bound as a number. Text that does not parse becomes 0.
    query.bindValue(0, facility.toLongLong());
    if (!query.exec()) {
        return database.Failed(QStringLiteral("cannot read the history of facility %1").arg(facility),
                               query.lastError());
    }
    QList<FieldChange> changes;
    // Sets the per-field parts and appends a copy, so one change serves every field of a joined
    // row.
    const auto add = [&changes](FieldChange& change, const QString& field, const QString& new_value) {
        change.field = field;
        // column is -1 when the table is unknown or has no column of that name.
        change.column = change.table ? static_cast<int>(change.table->columns.indexOf(field)) : -1;
        change.new_value = new_value;
        changes.append(change);
    };
    while (query.next()) {
        FieldChange change;
        change.stamp = {query.value(0).toString(), query.value(1).toLongLong(), query.value(2).toString(),
                        query.value(3).toString()};
        change.table = TableNamed(query.value(4).toString());
        change.row_key = query.value(5).toString();
        // A facility's row has no Type, and a NULL becomes an empty QString.
        change.row_type = query.value(6).isNull() ? QString() : query.value(6).toString();
        const QString field = query.value(7).toString();
        change.added = query.value(8).toString() == kAdded;
        change.old_value = query.value(9).toString();
        const QString new_value = query.value(10).toString();
        // Only an added row whose Field is the marker gets unpacked. An added row stored one field
        // per row takes the plain branch.
        if (change.added && field == kAddedRowField) {
            // As the row's fields would have been stored one a row: the last column newest.
            const auto fields = AddedRowFields(new_value);
            // Reversed so the fields read like per-field rows in HistoryID DESC order, the last
            // column first.
            for (auto it = fields.crbegin(); it != fields.crend(); ++it) add(change, it->first, it->second);
        } else {
            add(change, field, new_value);
        }
    }
    // next() returns false both at the end and on an error, and lastError tells them apart.
    if (query.lastError().isValid()) {
        return database.Failed(QStringLiteral("cannot read the history of facility %1").arg(facility),
                               query.lastError());
    }
    return changes;
}

}  // namespace pelmora::demo

#include "store_plan.h"

#include <algorithm>
#include <unordered_set>

#include "facility_store.h"
#include "stored_tables.h"

namespace pelmora::demo {
namespace {

Failure Refused(const QString& reason) { return Fail(reason, Failure::Kind::kRefused); }

QString Text(std::string_view bytes) { return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())); }

// The table in the form the control writes it: a field separator before every value.
std::string ReadBackText(const HostTable& table) {
    std::string text;
    const auto append = [&text](const QStringList& values) {
        for (const QString& value : values) {
            text += kFieldByte;
            text += value.toStdString();
        }
        text += kRecordByte;
    };
    append(table.columns);
    for (const QStringList& row : table.rows) append(row);
    return text;
}

// One table walked against what is stored of it.
struct TableWalk {
    const StoredTable& table;
    std::string_view text;
    const StoredRows& stored;
    // The column that names the facility (addresses and contacts); -1 for the facility table itself.
    int facility_column;
};

class Planner {
public:
    // `whole`: the tables hold every row, so each stored row must come back.
    Planner(const VendorSnapshot& base, const TouchedFacilities& touched, bool whole)
        : base_(base), touched_(touched), whole_(whole), vendor_(base.vendor.toStdString()) {}

    Result<StorePlan::TableChanges> Walk(const TableWalk& walk, bool& rows_in_place);

private:
    // Checks the header; then every record.
    Result<> Header(const TableWalk& walk, std::string_view record) const;
    // Whether the row names a facility the vendor keeps or the user added.
    bool FacilityKnown(std::string_view facility) const;
    Failure Missing(const TableWalk& walk, qsizetype row) const;

    const VendorSnapshot& base_;
    const TouchedFacilities& touched_;
    const bool whole_;
    const std::string vendor_;
    std::unordered_set<std::string_view> facilities_added_;
};

Result<> Planner::Header(const TableWalk& walk, std::string_view record) const {
    const QStringList& columns = walk.table.columns;
    std::vector<std::string_view> header(static_cast<std::size_t>(columns.size()));
    bool same = SplitRecord(record, header);
    for (qsizetype i = 0; same && i < columns.size(); ++i) {
        same = Text(header[static_cast<std::size_t>(i)]) == columns[i];
    }
    if (same) return {};
    QString found = Text(record);
    found.replace(QChar::fromLatin1(kFieldByte), QLatin1Char(','));
    return Refused(QStringLiteral("the control's %1 has the columns %2, the database's %3")
                       .arg(walk.table.property, found, columns.join(QLatin1Char(','))));
}

bool Planner::FacilityKnown(std::string_view facility) const {
    if (const auto key = StoredNumber(facility)) return base_.facilities.RowOf(*key, -1) >= 0;
    return facilities_added_.contains(facility);
}

Failure Planner::Missing(const TableWalk& walk, qsizetype row) const {
    const qint32 key = walk.stored.keys[static_cast<std::size_t>(row)];
    const QString missing = walk.facility_column < 0 ? QStringLiteral("facility %1").arg(key)
                                                     : QStringLiteral("row %1 of %2").arg(key).arg(walk.table.property);
    return Refused(QStringLiteral("the tables the control handed back are not vendor %1's: %2 is missing from them, "
                                  "and this application never deletes a stored row")
                       .arg(base_.vendor, missing));
}

Result<StorePlan::TableChanges> Planner::Walk(const TableWalk& walk, bool& rows_in_place) {
    StorePlan::TableChanges changes;
    changes.width = walk.table.columns.size();
    const std::size_t width = static_cast<std::size_t>(changes.width);
    const QString& property = walk.table.property;
    TableRecords records(walk.text, TableRecords::Form::kReadBack);
    std::string_view record;
    if (!records.Next(record)) return Refused(QStringLiteral("%1 read back holds no header").arg(property));
    if (auto header = Header(walk, record); !header) return header.failure();

    std::vector<bool> seen(static_cast<std::size_t>(walk.stored.Count()), false);
    std::unordered_set<std::string_view> keys_added;
    std::vector<std::string_view> values(width);
    const auto take = [&](std::vector<std::string_view>& into, qsizetype index) -> Result<> {
        if (!SplitRecord(record, values)) {
            return Refused(QStringLiteral("record %1 of %2 does not have the %3 values of its header")
                               .arg(index + 1)
                               .arg(property)
                               .arg(width));
        }
        into.insert(into.end(), values.begin(), values.end());
        return {};
    };
    for (qsizetype index = 0; records.Next(record); ++index) {
        // The key and the value after it, found byte by byte: both are short, and every record is looked at.
        const char* const end = record.data() + record.size();
        const char* key_end = record.data();
        while (key_end != end && *key_end != kFieldByte) ++key_end;
        const char* second_begin = key_end == end ? end : key_end + 1;
        const char* second_end = second_begin;
        while (second_end != end && *second_end != kFieldByte) ++second_end;
        const std::string_view key(record.data(), static_cast<std::size_t>(key_end - record.data()));
        const std::string_view second(second_begin, static_cast<std::size_t>(second_end - second_begin));
        std::string_view facility = key;
        if (walk.facility_column < 0) {
            if (second != vendor_) {
                return Refused(QStringLiteral("facility \"%1\" names vendor %2, not %3")
                                   .arg(Text(ValueAt(record, 2)), Text(second), base_.vendor));
            }
        } else {
            facility = second;
        }
        const auto facility_known = [&]() -> Result<> {
            if (walk.facility_column < 0 || FacilityKnown(facility)) return {};
            return Refused(QStringLiteral("a row of %1 names facility %2, which is not one of vendor %3's")
                               .arg(property, Text(facility), base_.vendor));
        };
        const auto stored_key = StoredNumber(key);
        if (!stored_key) {
            // A key of the control's making: the database gives the row its own.
            if (!keys_added.insert(key).second) {
                return Refused(QStringLiteral("%1 holds the key %2 twice").arg(property, Text(key)));
            }
            if (auto known = facility_known(); !known) return known.failure();
            if (walk.facility_column < 0) facilities_added_.insert(key);
            if (auto taken = take(changes.added, index); !taken) return taken.failure();
            continue;
        }
        const qsizetype row = walk.stored.RowOf(*stored_key, index);
        if (row < 0) {
            return Refused(QStringLiteral("the row of key %1 of %2 is not one of vendor %3's loaded rows")
                               .arg(Text(key), property, base_.vendor));
        }
        if (seen[static_cast<std::size_t>(row)]) {
            return Refused(QStringLiteral("%1 holds the key %2 twice").arg(property, Text(key)));
        }
        seen[static_cast<std::size_t>(row)] = true;
        // Rows not read back stay where they are: only a user action moves rows, and none moves a stored one
        // (the control appends the rows it makes, and deletes only facilities never stored).
        rows_in_place = rows_in_place && (row == index || !whole_);
        // Only a row of a facility the user touched can differ from what was loaded; the others hold what was
        // loaded, which named a facility of the vendor.
        if (!touched_.Contains(facility) ||
            Fingerprint(record) == walk.stored.fingerprints[static_cast<std::size_t>(row)]) {
            continue;
        }
        if (auto known = facility_known(); !known) return known.failure();
        if (auto taken = take(changes.updated, index); !taken) return taken.failure();
        changes.updated_rows.push_back(row);
    }
    if (records.malformed()) {
        return Refused(
            QStringLiteral("%1 read back has a record that does not begin with the field separator").arg(property));
    }
    if (whole_) {
        const auto missing = std::find(seen.begin(), seen.end(), false);
        if (missing != seen.end()) return Missing(walk, missing - seen.begin());
    }
    return changes;
}

}  // namespace

void TouchedFacilities::Add(std::string_view key) {
    if (key.empty()) {
        all_ = true;
        return;
    }
    if (std::find(keys_.begin(), keys_.end(), key) == keys_.end()) keys_.emplace_back(key);
}

void TouchedFacilities::Clear() {
    all_ = false;
    keys_.clear();
}

EditedTables EditedTables::Of(const VendorStore::VendorTables& tables) {
    EditedTables edited{
        ReadBackText(tables.facilities), ReadBackText(tables.addresses), ReadBackText(tables.contacts), {}};
    edited.touched.AddAll();
    return edited;
}

bool EditedTables::AddsRows() const {
    for (const std::string* text : {&facilities, &addresses, &contacts}) {
        TableRecords records(*text, TableRecords::Form::kReadBack);
        std::string_view record;
        if (!records.Next(record)) continue;  // the header
        while (records.Next(record)) {
            if (!StoredNumber(ValueAt(record, 0))) return true;
        }
    }
    return false;
}

bool StorePlan::Empty() const { return RowsToWrite() == 0; }

qsizetype StorePlan::RowsToWrite() const {
    qsizetype rows = 0;
    for (const TableChanges* changes : {&facilities, &addresses, &contacts}) {
        rows += changes->UpdatedCount() + changes->AddedCount();
    }
    return rows;
}

namespace {

Result<StorePlan> PlanWith(const VendorSnapshot& base, const EditedTables& edited, const TouchedFacilities& touched) {
    Planner planner(base, touched, edited.whole);
    StorePlan plan;
    // Facilities first: the rows of the other tables name them.
    const TableWalk walks[] = {{FacilityTable(), edited.facilities, base.facilities, -1},
                               {AddressTable(), edited.addresses, base.addresses, 1},
                               {ContactTable(), edited.contacts, base.contacts, 1}};
    StorePlan::TableChanges* into[] = {&plan.facilities, &plan.addresses, &plan.contacts};
    for (std::size_t i = 0; i < std::size(walks); ++i) {
        auto changes = planner.Walk(walks[i], plan.rows_in_place);
        if (!changes) return changes.failure();
        *into[i] = std::move(*changes);
    }
    return plan;
}

}  // namespace

qsizetype StorePlan::RowsAdded() const {
    return facilities.AddedCount() + addresses.AddedCount() + contacts.AddedCount();
}

Result<StorePlan> PlanStore(const VendorSnapshot& base, const EditedTables& edited) {
    auto plan = PlanWith(base, edited, edited.touched);
    if (!plan || edited.touched.All() || plan->RowsAdded() == 0) return plan;
    if (!edited.whole) {
        return Refused(
            QStringLiteral("rows were added, and the control handed back only the touched facilities' "
                           "rows: the tables it gets again under the database's keys need them all"));
    }
    // The control gets its tables again after this Store (under the database's keys): every stored row is
    // compared first, so nothing it holds is replaced before it is stored.
    TouchedFacilities every;
    every.AddAll();
    return PlanWith(base, edited, every);
}

}  // namespace pelmora::demo

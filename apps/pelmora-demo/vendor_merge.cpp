#include "vendor_merge.h"

#include <QHash>
#include <QSet>

#include "stored_tables.h"

namespace pelmora::demo {
namespace {

using VendorTables = VendorStore::VendorTables;

// Addresses and contacts name their facility in column 1 and carry their kind in column 2 ("Type").
constexpr int kKey = 0;
constexpr int kFacility = 1;
constexpr int kType = 2;

QHash<QString, const QStringList*> ByKey(const HostTable& table) {
    QHash<QString, const QStringList*> rows;
    rows.reserve(table.rows.size());
    for (const QStringList& row : table.rows) rows.insert(row[kKey], &row);
    return rows;
}

QString ConflictId(MergeConflict::Kind kind, const StoredTable* table, const QString& key, int column) {
    return QStringLiteral("%1/%2/%3/%4").arg(static_cast<int>(kind)).arg(table->name, key).arg(column);
}

// One pass over the three versions. MergeVendor runs it to find the conflicts; Combined runs it again with the
// choices made, and as the pass is the same, each conflict meets its choice under the same identity.
class Merger {
public:
    Merger(const VendorTables& base, const VendorTables& theirs, const VendorTables& mine,
           const QHash<QString, MergeConflict::Choice>& choices)
        : base_(base), theirs_(theirs), mine_(mine), choices_(choices) {}

    VendorTables Run() {
        VendorTables out;
        out.facilities = Facilities();
        out.addresses = RowsOfFacilities(AddressTable(), base_.addresses, theirs_.addresses, mine_.addresses);
        out.contacts = RowsOfFacilities(ContactTable(), base_.contacts, theirs_.contacts, mine_.contacts);
        return out;
    }

    QList<MergeConflict> conflicts;
    int taken_from_theirs = 0;
    int kept_from_mine = 0;

private:
    // Records a conflict and answers whether the user's side wins it (also while undecided).
    bool MineWins(MergeConflict conflict) {
        const auto choice = choices_.value(ConflictId(conflict.kind, conflict.table, conflict.key, conflict.column),
                                           MergeConflict::Choice::kUndecided);
        conflict.choice = choice;
        conflicts.append(std::move(conflict));
        return choice != MergeConflict::Choice::kTheirs;
    }

    // The three-way merge of one row's fields; `base` is all empty but for the key and identity for a row both
    // added. The key is theirs.
    QStringList Fields(const StoredTable& table, const QString& facility, const QStringList& base,
                       const QStringList& theirs, const QStringList& mine) {
        QStringList merged = theirs;
        for (int column = 0; column < theirs.size(); ++column) {
            if (column == kKey) continue;
            const QString& b = base[column];
            const QString& t = theirs[column];
            const QString& m = mine[column];
            if (m == b || m == t) {
                if (t != b) ++taken_from_theirs;
                continue;
            }
            if (t == b) {
                merged[column] = m;
                ++kept_from_mine;
                continue;
            }
            MergeConflict conflict;
            conflict.table = &table;
            conflict.key = theirs[kKey];
            conflict.facility = facility;
            conflict.column = column;
            conflict.base = b;
            conflict.theirs = t;
            conflict.mine = m;
            conflict.base_row = base;
            conflict.mine_row = mine;
            if (MineWins(std::move(conflict))) merged[column] = m;
        }
        return merged;
    }

    // Whether the user changed a facility they deleted: its row, or any address or contact of it.
    bool MineChangedFacility(const QString& facility) const {
        const auto changed = [&facility](const HostTable& base, const HostTable& mine) {
            const auto loaded = ByKey(base);
            for (const QStringList& row : mine.rows) {
                if (row[kFacility] != facility) continue;
                const QStringList* was = loaded.value(row[kKey]);
                if (was == nullptr || *was != row) return true;
            }
            return false;
        };
        const QStringList* loaded = ByKey(base_.facilities).value(facility);
        const QStringList* now = ByKey(mine_.facilities).value(facility);
        return (now != nullptr && loaded != nullptr && *now != *loaded) || changed(base_.addresses, mine_.addresses) ||
               changed(base_.contacts, mine_.contacts);
    }

    HostTable Facilities() {
        const HostTable& base = base_.facilities;
        const HostTable& theirs = theirs_.facilities;
        const HostTable& mine = mine_.facilities;
        const auto base_rows = ByKey(base);
        const auto their_rows = ByKey(theirs);
        const auto my_rows = ByKey(mine);
        HostTable out{theirs.columns, {}};
        for (const QStringList& row : theirs.rows) {
            const QString& key = row[kKey];
            const QStringList* loaded = base_rows.value(key);
            if (loaded == nullptr) {
                out.rows.append(row);  // a facility they added
                ++taken_from_theirs;
                continue;
            }
            const QStringList* now = my_rows.value(key, loaded);
            out.rows.append(Fields(FacilityTable(), key, *loaded, row, *now));
        }
        // Facilities they deleted: gone, unless the user changed them and keeps them.
        for (const QStringList& loaded : base.rows) {
            const QString& key = loaded[kKey];
            if (their_rows.contains(key)) continue;
            if (!MineChangedFacility(key)) {
                gone_.insert(key);
                ++taken_from_theirs;
                continue;
            }
            const QStringList* now = my_rows.value(key, &loaded);
            MergeConflict conflict;
            conflict.kind = MergeConflict::Kind::kDeletedByThem;
            conflict.table = &FacilityTable();
            conflict.key = key;
            conflict.facility = key;
            conflict.base_row = loaded;
            conflict.mine_row = *now;
            if (!MineWins(std::move(conflict))) {
                gone_.insert(key);
                continue;
            }
            QStringList restored = *now;
            restored[kKey] = RestoredKey(key);
            restored_.insert(key);
            out.rows.append(restored);
        }
        AppendMine(out, mine, base_rows, their_rows, {}, -1);
        return out;
    }

    // Addresses or contacts: rows of the facilities that stay.
    HostTable RowsOfFacilities(const StoredTable& table, const HostTable& base, const HostTable& theirs,
                               const HostTable& mine) {
        const auto base_rows = ByKey(base);
        const auto their_rows = ByKey(theirs);
        const auto my_rows = ByKey(mine);
        // A row both added for one stored facility and kind (the control keeps one of each) is one row.
        QHash<QString, const QStringList*> paired;  // their key -> the user's row
        QSet<QString> paired_mine;
        for (const QStringList& row : theirs.rows) {
            if (base_rows.contains(row[kKey])) continue;
            for (const QStringList& candidate : mine.rows) {
                const QString& key = candidate[kKey];
                if (base_rows.contains(key) || their_rows.contains(key) || paired_mine.contains(key)) continue;
                if (candidate[kFacility] != row[kFacility] || candidate[kType] != row[kType]) continue;
                paired.insert(row[kKey], &candidate);
                paired_mine.insert(key);
                break;
            }
        }
        HostTable out{theirs.columns, {}};
        for (const QStringList& row : theirs.rows) {
            const QString& key = row[kKey];
            if (const QStringList* loaded = base_rows.value(key)) {
                out.rows.append(Fields(table, row[kFacility], *loaded, row, *my_rows.value(key, loaded)));
            } else if (const QStringList* both = paired.value(key)) {
                QStringList empty(row.size());
                for (int column : {kKey, kFacility, kType}) empty[column] = row[column];
                QStringList mine_under_their_key = *both;
                mine_under_their_key[kKey] = key;
                out.rows.append(Fields(table, row[kFacility], empty, row, mine_under_their_key));
            } else {
                out.rows.append(row);  // a row they added
                ++taken_from_theirs;
            }
        }
        // Rows they deleted: those of a facility they deleted follow its decision; others go unless the user
        // changed them and keeps them.
        for (const QStringList& loaded : base.rows) {
            const QString& key = loaded[kKey];
            if (their_rows.contains(key)) continue;
            const QString& facility = loaded[kFacility];
            const QStringList* now = my_rows.value(key, &loaded);
            // Rows of a facility they deleted follow the facility and count with it.
            bool keep = restored_.contains(facility);
            if (gone_.contains(facility) || keep) {
            } else if (*now == loaded) {
                ++taken_from_theirs;
            } else {
                MergeConflict conflict;
                conflict.kind = MergeConflict::Kind::kDeletedByThem;
                conflict.table = &table;
                conflict.key = key;
                conflict.facility = facility;
                conflict.base_row = loaded;
                conflict.mine_row = *now;
                keep = MineWins(std::move(conflict));
            }
            if (!keep) continue;
            QStringList restored = *now;
            restored[kKey] = RestoredKey(key);
            if (restored_.contains(facility)) restored[kFacility] = RestoredKey(facility);
            out.rows.append(restored);
        }
        AppendMine(out, mine, base_rows, their_rows, paired_mine, kFacility);
        return out;
    }

    // The rows the user added, in the user's order, last; `facility_column` >= 0: rows of a facility that went go
    // with it, rows of a facility kept name its new key.
    void AppendMine(HostTable& out, const HostTable& mine, const QHash<QString, const QStringList*>& base_rows,
                    const QHash<QString, const QStringList*>& their_rows, const QSet<QString>& paired,
                    int facility_column) {
        for (const QStringList& row : mine.rows) {
            const QString& key = row[kKey];
            if (base_rows.contains(key) || their_rows.contains(key) || paired.contains(key)) continue;
            QStringList added = row;
            bool counted = true;
            if (facility_column >= 0) {
                const QString& facility = row[facility_column];
                if (gone_.contains(facility)) continue;
                if (restored_.contains(facility)) {
                    added[facility_column] = RestoredKey(facility);
                    counted = false;  // one of the restored facility's rows, which the user decided on
                }
            }
            out.rows.append(added);
            if (counted) ++kept_from_mine;
        }
    }

    const VendorTables& base_;
    const VendorTables& theirs_;
    const VendorTables& mine_;
    const QHash<QString, MergeConflict::Choice>& choices_;
    QSet<QString> gone_;      // facilities they deleted that go
    QSet<QString> restored_;  // facilities they deleted that the user keeps
};

}  // namespace

QString RestoredKey(const QString& key) { return key + QLatin1Char('R'); }

bool VendorMerge::Decided() const {
    for (const MergeConflict& conflict : conflicts) {
        if (conflict.choice == MergeConflict::Choice::kUndecided) return false;
    }
    return true;
}

VendorTables VendorMerge::Combined() const {
    QHash<QString, MergeConflict::Choice> choices;
    for (const MergeConflict& conflict : conflicts) {
        choices.insert(ConflictId(conflict.kind, conflict.table, conflict.key, conflict.column), conflict.choice);
    }
    return Merger(base, theirs, mine, choices).Run();
}

Result<VendorMerge> MergeVendor(const VendorTables& base, const VendorTables& theirs, const VendorTables& mine) {
    const struct {
        const StoredTable& table;
        const HostTable& base;
        const HostTable& theirs;
        const HostTable& mine;
    } parts[] = {{FacilityTable(), base.facilities, theirs.facilities, mine.facilities},
                 {AddressTable(), base.addresses, theirs.addresses, mine.addresses},
                 {ContactTable(), base.contacts, theirs.contacts, mine.contacts}};
    for (const auto& part : parts) {
        if (part.base.columns != part.theirs.columns || part.mine.columns != part.theirs.columns ||
            part.theirs.columns.size() <= kType) {
            return Fail(QStringLiteral("%1 does not have the same columns in the three versions to merge")
                            .arg(part.table.property),
                        Failure::Kind::kRefused);
        }
    }
    VendorMerge merge;
    merge.base = base;
    merge.theirs = theirs;
    merge.mine = mine;
    const QHash<QString, MergeConflict::Choice> no_choices;
    Merger merger(base, theirs, mine, no_choices);
    (void)merger.Run();
    merge.conflicts = std::move(merger.conflicts);
    merge.taken_from_theirs = merger.taken_from_theirs;
    merge.kept_from_mine = merger.kept_from_mine;
    return merge;
}

}  // namespace pelmora::demo

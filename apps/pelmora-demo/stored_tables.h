#pragma once
// The tables the application keeps, each described once: its SQL name, the name the control and the data folder
// know it by, its columns with their engine types, the table each key column names, and the indexes. The schema
// is made from this description, and import, export, loading and the developer view walk it, so a column added
// here reaches all of them.
//
// Columns are in the control's order; the first is the key. A column of the application's own (the vendors'
// revision, the time of their last Store and who made it) goes to neither the control nor a data file.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace pelmora::demo {

struct StoredColumn {
    enum class Type {
        kKey,     // the key, a whole number the data brings
        kNumber,  // a whole number, or none (the empty text is stored as NULL)
        kRequiredNumber,
        kText,  // text, exactly as given
        kRequiredText,
    };
    QString name;
    Type type = Type::kText;
    QString references;    // the table whose key this column names, if any
    bool cascade = false;  // the row goes with the row it names
    QString index;         // the name of an index on this column, if any
    bool own = false;      // the application's bookkeeping: in neither the control's tables nor data files
};

struct StoredTable {
    QString name;      // the SQL table
    QString property;  // the control's table property, and the data file's name ("CountryArray")
    QString caption;   // the developer view's name for the table, when the control hands it back
    QList<StoredColumn> schema;
    bool database_keys = false;  // the database hands out the keys of new rows
    bool of_vendor = false;      // the control holds one vendor's rows at a time, and the user edits them

    // Made from `schema`: the columns exchanged with the control and data files (the key first), and those of
    // them that hold whole numbers.
    QStringList columns;
    QSet<QString> numbers;
};

const StoredTable& CountryTable();
const StoredTable& StateTable();
const StoredTable& FacilityTypeTable();
const StoredTable& FacilityStatusTable();
const StoredTable& VendorTable();
const StoredTable& FacilityTable();
const StoredTable& AddressTable();
const StoredTable& ContactTable();

// Who changed which field of a vendor's rows, when, from what to what: one row per field of each row a Store
// changed, one per row it added (store_history.h). The application's own: neither the control nor a data folder sees
// it, and an import keeps it.
const StoredTable& HistoryTable();

// Every table the control and a data folder see, each after the tables it names, so rows are inserted after the rows
// they name.
const QList<const StoredTable*>& StoredTables();
// The four lookup tables the control picks from, in that order.
QList<const StoredTable*> LookupTables();
// The three tables of a vendor's facilities, addresses and contacts, in that order.
QList<const StoredTable*> FacilityTables();

}  // namespace pelmora::demo

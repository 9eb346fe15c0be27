/*
 * Describes each stored table once, in a function-local static built on first call, and hands out
 * references to it. Column, Naming and Own fill in a StoredColumn; Table copies the schema and
 * derives the exchanged column list and the number columns from it. The list functions return
 * pointers to those same statics, so a table's address is the same on every call and can be
 * compared or looked up by position.
 */
#include "stored_tables.h"

namespace pelmora::demo {
namespace {

using Type = StoredColumn::Type;

// Without a type a column is free text, which may be empty.
StoredColumn Column(const char* name, Type type = Type::kText) {
    StoredColumn column;
    column.name = QString::fromLatin1(name);
    column.type = type;
    return column;
}

// A column naming a row of `table`; `cascade`: the row goes with it; `index`: the name of an index on it.
StoredColumn Naming(const char* name, Type type, const char* table, bool cascade = false, const char* index = nullptr) {
    // references holds the SQL name of the named table; index stays empty unless one is given.
    StoredColumn column = Column(name, type);
    column.references = QString::fromLatin1(table);
    column.cascade = cascade;
    if (index != nullptr) column.index = QString::fromLatin1(index);
    return column;
}

// Own columns stay in the schema, so the SQL table has them, but Table leaves them out of columns
// and numbers.
StoredColumn Own(const char* name, Type type) {
    StoredColumn column = Column(name, type);
    column.own = true;
    return column;
}

// Both flags default to false, so the lookup tables and vendors, which pass no Kind, get neither.
struct Kind {
    bool database_keys = false;
    bool of_vendor = false;
};

StoredTable Table(const char* name, const char* property, const char* caption, QList<StoredColumn> schema,
                  Kind kind = {}) {
    StoredTable table;
    table.name = QString::fromLatin1(name);
    table.property = QString::fromLatin1(property);
    table.caption = QString::fromLatin1(caption);
    table.schema = std::move(schema);
    table.database_keys = kind.database_keys;
    table.of_vendor = kind.of_vendor;
    // For vendors the five schema columns give only VendorID and Name in columns, as the other
    // three are own; numbers is then just VendorID.
    for (const StoredColumn& column : table.schema) {
        if (column.own) continue;
        table.columns.append(column.name);
        // A key counts as a number, as does any type that is not text: for facilities numbers
        // holds VendorFacilityID, VendorID, FacilityTypeID and FacilityStatusID.
        if (column.type != Type::kText && column.type != Type::kRequiredText) table.numbers.insert(column.name);
    }
    return table;
}

// The columns an address and a contact share after their first three.
QList<StoredColumn> AddressFields() {
    // Returns a fresh list each call. Appended after the key, the facility column and Type, these
    // ten fill positions 3 to 12 in both addresses and contacts, so the shared fields sit at the
    // same index in both tables.
    return {Column("Name"),
            Column("Street1"),
            Column("Street2"),
            Column("City"),
            Naming("CountryID", Type::kNumber, "countries"),
            Naming("StateID", Type::kNumber, "states"),
            Column("PostalCode"),
            Column("Phone"),
            Column("Fax"),
            Column("EMail")};
}

}  // namespace

const StoredTable& CountryTable() {
    static const StoredTable table =
        Table("countries", "CountryArray", "",
              {Column("CountryID", Type::kKey), Column("Name", Type::kRequiredText), Column("StateVerbiage")});
    return table;
}

const StoredTable& StateTable() {
    static const StoredTable table =
        Table("states", "StateArray", "",
              {Column("StateID", Type::kKey), Naming("CountryID", Type::kRequiredNumber, "countries"),
               Column("Name", Type::kRequiredText)});
    return table;
}

const StoredTable& FacilityTypeTable() {
    static const StoredTable table = Table("facility_types", "FacilityTypeArray", "",
                                           {Column("FacilityTypeID", Type::kKey), Column("Name", Type::kRequiredText)});
    return table;
}

const StoredTable& FacilityStatusTable() {
    static const StoredTable table =
        Table("facility_statuses", "FacilityStatusArray", "",
              {Column("FacilityStatusID", Type::kKey), Column("Name", Type::kRequiredText)});
    return table;
}

const StoredTable& VendorTable() {
    static const StoredTable table =
        Table("vendors", "Vendors", "",
              {Column("VendorID", Type::kKey), Column("Name"), Own("Revision", Type::kRequiredNumber),
               Own("LastStored", Type::kText), Own("LastStoredBy", Type::kText)});
    return table;
}

const StoredTable& FacilityTable() {
    static const StoredTable table =
        Table("facilities", "VendorFacilityArray", "Facilities",
              {Column("VendorFacilityID", Type::kKey),
               Naming("VendorID", Type::kRequiredNumber, "vendors", false, "facilities_by_vendor"), Column("Name"),
               Naming("FacilityTypeID", Type::kNumber, "facility_types"),
               Naming("FacilityStatusID", Type::kNumber, "facility_statuses"), Column("Comment"), Column("DateAdded")},
              {true, true});
    return table;
}

const StoredTable& AddressTable() {
    // Built in a lambda because the shared fields are appended after the first three columns.
    static const StoredTable table = [] {
        QList<StoredColumn> columns{
            Column("AddressID", Type::kKey),
            Naming("VendorFacilityID", Type::kRequiredNumber, "facilities", true, "facility_addresses_by_facility"),
            Column("Type", Type::kRequiredNumber)};
        columns.append(AddressFields());
        columns.append(Column("DateAdded"));
        return Table("facility_addresses", "VendorFacilityAddressArray", "Addresses", columns, {true, true});
    }();
    return table;
}

const StoredTable& ContactTable() {
    static const StoredTable table = [] {
        QList<StoredColumn> columns{
            Column("AddressID", Type::kKey),
            Naming("ObjectID", Type::kRequiredNumber, "facilities", true, "facility_contacts_by_facility"),
            Column("Type", Type::kRequiredNumber)};
        columns.append(AddressFields());
        return Table("facility_contacts", "VendorFacilityContactArray", "Contacts", columns, {true, true});
    }();
    return table;
}

const StoredTable& HistoryTable() {
    // No key names a row of another table: the history outlives what it tells of.
    static const StoredTable table =
        Table("history", "History", "History",
              {Column("HistoryID", Type::kKey), Column("VendorID", Type::kRequiredNumber),
               Column("Revision", Type::kRequiredNumber), Column("StoredAt", Type::kRequiredText),
               Column("StoredBy", Type::kRequiredText), Column("TableName", Type::kRequiredText),
               Column("RowKey", Type::kRequiredNumber), Column("RowType", Type::kNumber),
               [] {
                   // Required and indexed, so a facility's history can be found, but carries no
                   // reference.
                   StoredColumn facility = Column("VendorFacilityID", Type::kRequiredNumber);
                   facility.index = QStringLiteral("history_by_facility");
                   return facility;
               }(),
               Column("Field", Type::kRequiredText), Column("Change", Type::kRequiredText), Column("OldValue"),
               Column("NewValue")},
              {true, false});
    return table;
}

const QList<const StoredTable*>& StoredTables() {
    // HistoryTable is not in this list. A table's position here is also how FolderTables::Of finds
    // its file table, so reordering changes that mapping.
    static const QList<const StoredTable*> tables{&CountryTable(),        &StateTable(),  &FacilityTypeTable(),
                                                  &FacilityStatusTable(), &VendorTable(), &FacilityTable(),
                                                  &AddressTable(),        &ContactTable()};
    return tables;
}

QList<const StoredTable*> LookupTables() {
    return {&CountryTable(), &StateTable(), &FacilityTypeTable(), &FacilityStatusTable()};
}

// Returned in the same order the planner walks them: facilities first, since the other two name
// them.
QList<const StoredTable*> FacilityTables() { return {&FacilityTable(), &AddressTable(), &ContactTable()}; }

}  // namespace pelmora::demo

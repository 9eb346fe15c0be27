#include "schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <functional>

#include "database.h"

namespace pelmora::demo {
namespace {

const QStringList kAddressFields = {QStringLiteral("Name"),      QStringLiteral("Street1"), QStringLiteral("Street2"),
                                    QStringLiteral("City"),      QStringLiteral("CountryID"), QStringLiteral("StateID"),
                                    QStringLiteral("PostalCode"), QStringLiteral("Phone"),   QStringLiteral("Fax"),
                                    QStringLiteral("EMail")};

QStringList Concat(QStringList first, const QStringList& rest) {
    first.append(rest);
    return first;
}

// Each migration's statements, in order; migration k brings version k - 1 to version k.
QStringList Migration1(const Database& database) {
    const QString key = database.KeyColumnType();
    const QString text = QStringLiteral("TEXT NOT NULL DEFAULT ''");
    const QString address_columns = QStringLiteral(
        "Name %1, Street1 %1, Street2 %1, City %1, CountryID INTEGER REFERENCES countries (CountryID), "
        "StateID INTEGER REFERENCES states (StateID), PostalCode %1, Phone %1, Fax %1, EMail %1").arg(text);
    return {
        QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE countries (CountryID INTEGER PRIMARY KEY, Name TEXT NOT NULL, "
                       "StateVerbiage %1)").arg(text),
        QStringLiteral("CREATE TABLE states (StateID INTEGER PRIMARY KEY, "
                       "CountryID INTEGER NOT NULL REFERENCES countries (CountryID), Name TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE facility_types (FacilityTypeID INTEGER PRIMARY KEY, Name TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE facility_statuses (FacilityStatusID INTEGER PRIMARY KEY, Name TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE vendors (VendorID INTEGER PRIMARY KEY, Name %1, "
                       "Revision INTEGER NOT NULL DEFAULT 0, LastStored %1)").arg(text),
        QStringLiteral("CREATE TABLE facilities (VendorFacilityID %1, "
                       "VendorID INTEGER NOT NULL REFERENCES vendors (VendorID), Name %2, "
                       "FacilityTypeID INTEGER REFERENCES facility_types (FacilityTypeID), "
                       "FacilityStatusID INTEGER REFERENCES facility_statuses (FacilityStatusID), "
                       "Comment %2, DateAdded %2)").arg(key, text),
        QStringLiteral("CREATE INDEX facilities_by_vendor ON facilities (VendorID)"),
        QStringLiteral("CREATE TABLE facility_addresses (AddressID %1, VendorFacilityID INTEGER NOT NULL "
                       "REFERENCES facilities (VendorFacilityID) ON DELETE CASCADE, Type INTEGER NOT NULL, %2, "
                       "DateAdded %3)").arg(key, address_columns, text),
        QStringLiteral("CREATE TABLE facility_contacts (AddressID %1, ObjectID INTEGER NOT NULL "
                       "REFERENCES facilities (VendorFacilityID) ON DELETE CASCADE, Type INTEGER NOT NULL, %2)")
            .arg(key, address_columns),
    };
}

QStringList Migration2(const Database&) {
    // A vendor's addresses and contacts are read, and a facility's deleted, by facility.
    return {QStringLiteral("CREATE INDEX facility_addresses_by_facility ON facility_addresses (VendorFacilityID)"),
            QStringLiteral("CREATE INDEX facility_contacts_by_facility ON facility_contacts (ObjectID)")};
}

const std::function<QStringList(const Database&)> kMigrations[] = {Migration1, Migration2};

bool Fail(QString* error, const QString& reason) {
    if (error) *error = reason;
    return false;
}

bool HasVersionTable(Database& database) {
    // Both engines list their tables in the standard catalogue only under different names.
    QSqlQuery query(database.connection());
    const QString lookup = database.engine() == Engine::kSqlite
                               ? QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                                                "name = 'schema_version'")
                               : QStringLiteral("SELECT 1 FROM information_schema.tables WHERE "
                                                "table_schema = current_schema() AND table_name = 'schema_version'");
    return query.exec(lookup) && query.next();
}

}  // namespace

const StoredTable& CountryTable() {
    static const StoredTable table{QStringLiteral("countries"), QStringLiteral("CountryArray"),
                                   {QStringLiteral("CountryID"), QStringLiteral("Name"), QStringLiteral("StateVerbiage")},
                                   {QStringLiteral("CountryID")}};
    return table;
}

const StoredTable& StateTable() {
    static const StoredTable table{QStringLiteral("states"), QStringLiteral("StateArray"),
                                   {QStringLiteral("StateID"), QStringLiteral("CountryID"), QStringLiteral("Name")},
                                   {QStringLiteral("StateID"), QStringLiteral("CountryID")}};
    return table;
}

const StoredTable& FacilityTypeTable() {
    static const StoredTable table{QStringLiteral("facility_types"), QStringLiteral("FacilityTypeArray"),
                                   {QStringLiteral("FacilityTypeID"), QStringLiteral("Name")},
                                   {QStringLiteral("FacilityTypeID")}};
    return table;
}

const StoredTable& FacilityStatusTable() {
    static const StoredTable table{QStringLiteral("facility_statuses"), QStringLiteral("FacilityStatusArray"),
                                   {QStringLiteral("FacilityStatusID"), QStringLiteral("Name")},
                                   {QStringLiteral("FacilityStatusID")}};
    return table;
}

const StoredTable& FacilityTable() {
    static const StoredTable table{
        QStringLiteral("facilities"),
        QStringLiteral("VendorFacilityArray"),
        {QStringLiteral("VendorFacilityID"), QStringLiteral("VendorID"), QStringLiteral("Name"),
         QStringLiteral("FacilityTypeID"), QStringLiteral("FacilityStatusID"), QStringLiteral("Comment"),
         QStringLiteral("DateAdded")},
        {QStringLiteral("VendorFacilityID"), QStringLiteral("VendorID"), QStringLiteral("FacilityTypeID"),
         QStringLiteral("FacilityStatusID")},
        true};
    return table;
}

const StoredTable& AddressTable() {
    static const StoredTable table{
        QStringLiteral("facility_addresses"), QStringLiteral("VendorFacilityAddressArray"),
        Concat(Concat({QStringLiteral("AddressID"), QStringLiteral("VendorFacilityID"), QStringLiteral("Type")},
                      kAddressFields),
               {QStringLiteral("DateAdded")}),
        {QStringLiteral("AddressID"), QStringLiteral("VendorFacilityID"), QStringLiteral("Type"),
         QStringLiteral("CountryID"), QStringLiteral("StateID")},
        true};
    return table;
}

const StoredTable& ContactTable() {
    static const StoredTable table{
        QStringLiteral("facility_contacts"), QStringLiteral("VendorFacilityContactArray"),
        Concat({QStringLiteral("AddressID"), QStringLiteral("ObjectID"), QStringLiteral("Type")}, kAddressFields),
        {QStringLiteral("AddressID"), QStringLiteral("ObjectID"), QStringLiteral("Type"), QStringLiteral("CountryID"),
         QStringLiteral("StateID")},
        true};
    return table;
}

QList<const StoredTable*> StoredTables() {
    return {&CountryTable(),  &StateTable(),   &FacilityTypeTable(), &FacilityStatusTable(),
            &FacilityTable(), &AddressTable(), &ContactTable()};
}

int CurrentSchemaVersion() {
    return static_cast<int>(std::size(kMigrations));
}

bool MigrateSchema(Database& database, int* found, QString* error) {
    int version = 0;
    QSqlQuery query(database.connection());
    if (HasVersionTable(database)) {
        if (!query.exec(QStringLiteral("SELECT MAX(version) FROM schema_version")) || !query.next()) {
            return Fail(error, DescribeSqlError(QStringLiteral("cannot read the schema version"), query.lastError()));
        }
        version = query.value(0).toInt();
    }
    if (found) *found = version;
    if (version > CurrentSchemaVersion()) {
        return Fail(error, QStringLiteral("the database has schema version %1, made by a newer program; this one "
                                          "knows versions up to %2")
                               .arg(version)
                               .arg(CurrentSchemaVersion()));
    }
    if (version == CurrentSchemaVersion()) return true;
    for (int next = version + 1; next <= CurrentSchemaVersion(); ++next) {
        for (const QString& statement : kMigrations[next - 1](database)) {
            if (!query.exec(statement)) {
                return Fail(error, DescribeSqlError(QStringLiteral("schema version %1").arg(next), query.lastError()));
            }
        }
    }
    const QString record = version == 0 ? QStringLiteral("INSERT INTO schema_version (version) VALUES (%1)")
                                        : QStringLiteral("UPDATE schema_version SET version = %1");
    if (!query.exec(record.arg(CurrentSchemaVersion()))) {
        return Fail(error, DescribeSqlError(QStringLiteral("cannot record the schema version"), query.lastError()));
    }
    return true;
}

}  // namespace pelmora::demo

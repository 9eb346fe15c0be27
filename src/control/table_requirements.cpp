// What the commands need of the host's tables, checked before a command changes anything. A table that falls short
// is refused with a Refusal that says, in plain words, which table and why.
//
// The one rule for the columns the control relies on: a column reached by position must be the column its name
// reaches (the first of that name, ignoring case, as cells are read and written); a key or code column must carry
// exactly the name the control looks it up by. The control's own read-back text handed in (an empty column in
// front) moves every position and so falls short.
#include <initializer_list>

#include <pelmora/control/column_lists.h>
#include <pelmora/control/pelmora_impl.h>
#include <pelmora/control/refusal.h>
#include <pelmora/table/named_columns.h>

namespace pelmora {
namespace {

[[noreturn]] void RefuseMissing(std::string_view table) {
    throw Refusal(ControlError::kOutOfRange, "the host has not handed in " + std::string(table));
}

[[noreturn]] void RefuseShape(std::string_view table, std::string_view need) {
    throw Refusal(ControlError::kOutOfRange,
                  "the host's " + std::string(table) + " is not usable (" + std::string(need) + ")");
}

// Whether the column at `position` is the one its name reaches, ignoring case.
bool ReachesItself(const DataArray& table, std::size_t position) {
    const std::string name = table.At(0, static_cast<int>(position)).Text();
    return FindColumn(table, name, NameMatch::kIgnoreCase) == static_cast<int>(position);
}

// Whether `name` is the exact name of the column at `position`, and that column the one its name reaches.
bool NamedExactly(const DataArray& table, std::size_t position, std::string_view name) {
    return static_cast<int>(position) < table.ColumnCount() &&
           table.At(0, static_cast<int>(position)).TextEquals(name) && ReachesItself(table, position);
}

// Whether every position from `first` to `last` reaches itself.
bool PositionsReachThemselves(const DataArray& table, std::size_t first, std::size_t last) {
    for (std::size_t position = first; position <= last; ++position)
        if (!ReachesItself(table, position)) return false;
    return true;
}

}  // namespace

void RequireRoomForRow(const DataArray& table, std::string_view name) {
    if (table.RowCount() >= DataArray::kMaxRows)
        throw Refusal(ControlError::kOverflow, "the " + std::string(name) + " is full");
}

void Pelmora::Impl::RequireFacilityTable(FacilityColumn last) const {
    const DataArray& facilities = tables_.VendorFacilityArray;
    if (!facilities.IsMade()) RefuseMissing("a facility table");
    if (!NamedExactly(facilities, PositionOf(FacilityColumn::kVendorFacilityID), "VendorFacilityID"))
        RefuseShape("facility table", "its first column must be VendorFacilityID");
    const std::size_t width = PositionOf(last) + 1;
    if (facilities.ColumnCount() < static_cast<int>(width) ||
        !PositionsReachThemselves(facilities, 1, PositionOf(last)))
        RefuseShape("facility table", "it needs " + std::to_string(width) + " columns of different names");
}

void Pelmora::Impl::RequireCodeTables(CodeTables which) const {
    const auto require = [which](const DataArray& table, std::string_view name) {
        if (!table.IsMade()) {
            if (which == CodeTables::kIfMade) return;
            RefuseMissing("a " + std::string(name));
        }
        if (table.ColumnCount() < 2 || table.At(0, 0).Text().empty() || table.At(0, 1).Text().empty() ||
            !NamedExactly(table, PositionOf(CodeColumn::kID), table.At(0, 0).Text()) ||
            !NamedExactly(table, PositionOf(CodeColumn::kName), table.At(0, 1).Text()))
            RefuseShape(name, "its first two columns, an identifier and a name, need names of their own");
    };
    require(tables_.FacilityTypeArray, "facility type table");
    require(tables_.FacilityStatusArray, "facility status table");
}

void Pelmora::Impl::RequireAddressTable() const {
    const DataArray& addresses = tables_.VendorFacilityAddressArray;
    if (!addresses.IsMade()) RefuseMissing("an address table");
    const std::size_t first = PositionOf(AddressField::kName);
    const std::size_t last = PositionOf(AddressColumn::kDateAdded);
    bool usable = addresses.ColumnCount() > static_cast<int>(last) &&
                  NamedExactly(addresses, PositionOf(AddressField::kCountryID), "CountryID") &&
                  NamedExactly(addresses, PositionOf(AddressField::kStateID), "StateID") &&
                  PositionsReachThemselves(addresses, first, last);
    // The keys are reached by name only, and must lie outside the positions the address is written to.
    for (const std::string_view key : {"AddressID", "VendorFacilityID", "Type"}) {
        if (!usable) break;
        const int column = FindColumn(addresses, key, NameMatch::kExact);
        usable = column >= 0 && (column < static_cast<int>(first) || column > static_cast<int>(last)) &&
                 ReachesItself(addresses, static_cast<std::size_t>(column));
    }
    if (!usable)
        RefuseShape("address table",
                    "its columns must be AddressID, VendorFacilityID, Type, then 11 address columns "
                    "of different names, with CountryID and StateID as the 8th and 9th");
}

void Pelmora::Impl::RequireContactTable() const {
    const DataArray& contacts = tables_.VendorFacilityContactArray;
    if (!contacts.IsMade()) RefuseMissing("a contact table");
    if (!NamedExactly(contacts, PositionOf(ContactColumn::kAddressID), "AddressID") ||
        !NamedExactly(contacts, PositionOf(ContactColumn::kObjectID), "ObjectID") ||
        !NamedExactly(contacts, PositionOf(ContactColumn::kType), "Type"))
        RefuseShape("contact table", "its first columns must be AddressID, ObjectID, Type");
    if (contacts.ColumnCount() < static_cast<int>(kContactColumnCount) ||
        !NamedExactly(contacts, PositionOf(AddressField::kCountryID), "CountryID") ||
        !NamedExactly(contacts, PositionOf(AddressField::kStateID), "StateID") ||
        !PositionsReachThemselves(contacts, PositionOf(AddressField::kName), PositionOf(AddressField::kEMail)))
        RefuseShape("contact table",
                    "it needs 13 columns of different names, with CountryID and StateID as the "
                    "8th and 9th");
}

void Pelmora::Impl::RequireCountryAndStateColumns() const {
    // The names picked on the screen are stored as codes, looked up by these exact names; a table never handed in
    // lists no name to pick.
    const auto require = [](const DataArray& table, std::string_view name,
                            std::initializer_list<std::string_view> columns, std::string_view need) {
        if (!table.IsMade()) return;
        for (const std::string_view column : columns)
            if (FindColumn(table, column, NameMatch::kExact) < 0) RefuseShape(name, need);
    };
    require(tables_.CountryArray, "country table", {"CountryID", "Name"}, "it needs the columns CountryID and Name");
    require(tables_.StateArray, "state table", {"StateID", "CountryID", "Name"},
            "it needs the columns StateID, CountryID and Name");
}

}  // namespace pelmora

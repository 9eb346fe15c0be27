#pragma once
// Reaching a table's column by position: the name at that position of the table's column-name list.
//
// The facility, address, contact, type and status tables are reached this way (their column names are the host's
// own); the positions are named here, once. The country and state tables are reached by fixed names instead.

#include <array>
#include <string>
#include <type_traits>
#include <vector>

#include <pelmora/table/control_error.h>

namespace pelmora {

// VendorFacilityArray.
enum class FacilityColumn : std::size_t {
    kVendorFacilityID,
    kVendorID,
    kName,
    kTypeID,
    kStatusID,
    kComment,
    kDateAdded
};

// FacilityTypeArray and FacilityStatusArray: an identifier and its name.
enum class CodeColumn : std::size_t { kID, kName };

// The ten address-shaped columns. A facility's address in VendorFacilityAddressArray and a contact in
// VendorFacilityContactArray hold them at the same positions.
enum class AddressField : std::size_t {
    kName = 3,
    kStreet1,
    kStreet2,
    kCity,
    kCountryID,
    kStateID,
    kPostalCode,
    kPhone,
    kFax,
    kEMail
};
// clang-format off
inline constexpr std::array<AddressField, 10> kAddressFields = {
    AddressField::kName,      AddressField::kStreet1,    AddressField::kStreet2, AddressField::kCity,
    AddressField::kCountryID, AddressField::kStateID,    AddressField::kPostalCode, AddressField::kPhone,
    AddressField::kFax,       AddressField::kEMail,
};
// clang-format on

// VendorFacilityAddressArray after its address fields. (Its keys AddressID, VendorFacilityID and Type are
// reached by name.)
enum class AddressColumn : std::size_t { kDateAdded = 13 };

// VendorFacilityContactArray before its address fields; the contact routines reach positions 0 to 12.
enum class ContactColumn : std::size_t { kAddressID, kObjectID, kType };
inline constexpr std::size_t kContactColumnCount = 13;

// The position an enumerator names.
template <typename Position>
requires std::is_enum_v<Position>
constexpr std::size_t PositionOf(Position position) { return static_cast<std::size_t>(position); }

// The name at `position` of `columns`; throws ControlError 9 when the table has no such column (or was never
// assigned, so that its list is empty).
template <typename Position>
requires std::is_enum_v<Position>
const std::string& ColumnAt(const std::vector<std::string>& columns, Position position) {
    const std::size_t at = PositionOf(position);
    if (at >= columns.size()) throw ControlError(ControlError::kOutOfRange);
    return columns[at];
}

}  // namespace pelmora

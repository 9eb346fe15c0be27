// Carrying a saved or deleted facility into the facility and address tables the host reads back, and keeping the
// list in step. The tables change silently; the host sees the changes at its next read.
//
// Rows the control creates are known to the host only by their keys, which are never plain numbers: a new
// facility's identifier is the last row's identifier + 1 followed by "N"; a new address row's key comes from the
// counter shared with new contacts.
#include <algorithm>
#include <vector>

#include <pelmora/control/address_like_group.h>
#include <pelmora/control/column_lists.h>
#include <pelmora/control/pelmora_impl.h>
#include <pelmora/control/refusal.h>
#include <pelmora/table/named_columns.h>
#include <pelmora/table/numeric_text.h>

namespace pelmora {
// The facility's values as the screen shows them, with names turned back into identifiers.
struct Pelmora::Impl::FacilityValues {
    std::string name, type_id, status_id, comment;
    AddressLikeValues address;
};

Pelmora::Impl::FacilityValues Pelmora::Impl::ReadFacilityFields() {
    const ui::Screen& s = screen_;
    const auto& type_columns = tables_.FacilityTypeColumns;
    const auto& status_columns = tables_.FacilityStatusColumns;
    const auto& address_columns = tables_.AddressColumns;
    FacilityValues v;
    v.name = s.txtFacilityName.Text();
    v.type_id = LookupTableValue(tables_.FacilityTypeArray, ColumnAt(type_columns, CodeColumn::kName),
                                 s.cboFacilityType.Text(), ColumnAt(type_columns, CodeColumn::kID))
                    .Text();
    v.status_id = LookupTableValue(tables_.FacilityStatusArray, ColumnAt(status_columns, CodeColumn::kName),
                                   s.cboFacilityStatus.Text(), ColumnAt(status_columns, CodeColumn::kID))
                      .Text();
    v.comment = s.txtFacilityComment.Text();
    // The save checked that the state is one of the chosen country.
    v.address = ReadAddressLikeFields(AddressGroup(screen_), ColumnAt(address_columns, AddressField::kCountryID),
                                      ColumnAt(address_columns, AddressField::kStateID), StateMatch::kOfCountry);
    return v;
}

void Pelmora::Impl::WriteFacilityRow(DataArray& facilities, int row, const FacilityValues& v) const {
    const auto& columns = tables_.FacilityColumns;
    SetTableValue(facilities, row, ColumnAt(columns, FacilityColumn::kName), v.name);
    SetTableValue(facilities, row, ColumnAt(columns, FacilityColumn::kTypeID), v.type_id);
    SetTableValue(facilities, row, ColumnAt(columns, FacilityColumn::kStatusID), v.status_id);
    SetTableValue(facilities, row, ColumnAt(columns, FacilityColumn::kComment), v.comment);
}

void Pelmora::Impl::WriteNewFacilityRow(DataArray& facilities, int row, const std::string& id,
                                        const FacilityValues& v) const {
    const auto& columns = tables_.FacilityColumns;
    SetTableValue(facilities, row, ColumnAt(columns, FacilityColumn::kVendorFacilityID), id);
    SetTableValue(facilities, row, ColumnAt(columns, FacilityColumn::kVendorID), Cell(properties_.VendorID));
    WriteFacilityRow(facilities, row, v);
    SetTableValue(facilities, row, ColumnAt(columns, FacilityColumn::kDateAdded), Today());
}

void Pelmora::Impl::WriteAddressRow(DataArray& addresses, int row, const FacilityValues& v) const {
    WriteAddressLikeValues(addresses, row, tables_.AddressColumns, v.address);
}

void Pelmora::Impl::WriteNewAddressRow(DataArray& addresses, int row, const std::string& facility_id,
                                       const std::string& address_id, const FacilityValues& v) const {
    SetTableValue(addresses, row, "VendorFacilityID", facility_id);
    SetTableValue(addresses, row, "AddressID", address_id);
    SetTableValue(addresses, row, "Type", Cell(std::int32_t{FacilityAddressType}));
    WriteAddressRow(addresses, row, v);
    SetTableValue(addresses, row, ColumnAt(tables_.AddressColumns, AddressColumn::kDateAdded), Today());
}

bool Pelmora::Impl::FacilityRowsReadBack(const DataArray& facility_row, const DataArray& address_row) {
    const auto fields = FacilityFields();
    // The facility's fields give its name, type, status and comment; the address group the ten address columns.
    const auto facility_field = [&](std::size_t column) -> const CheckedField* {
        const std::size_t first = PositionOf(FacilityColumn::kName);
        if (column < first || column > PositionOf(FacilityColumn::kComment)) return nullptr;
        return &fields[column - first];
    };
    const auto address_field = [&](std::size_t column) -> const CheckedField* {
        const std::size_t first = PositionOf(AddressField::kName);
        if (column < first || column > PositionOf(AddressField::kEMail)) return nullptr;
        return &fields[4 + column - first];
    };
    return RowReadsBack(facility_row, facility_field) && RowReadsBack(address_row, address_field);
}

void Pelmora::Impl::ShowItemValues(ui::ListItem& item, const FacilityValues& v) const {
    item.SetText(v.name);
    item.SetSubItem(1, screen_.cboFacilityType.Text());
    item.SetSubItem(2, screen_.cboFacilityStatus.Text());
    item.SetSubItem(3, v.comment);
}

bool Pelmora::Impl::InsertFacility() {
    DataArray& facilities = tables_.VendorFacilityArray;
    DataArray& addresses = tables_.VendorFacilityAddressArray;
    // Everything that can fail is settled before the first write, the display that follows included: an insert
    // either happens whole or not at all, and a table at its limit leaves even the key counter alone.
    RequireFacilityTable(FacilityColumn::kDateAdded);
    RequireRoomForRow(facilities, "facility table");
    RequireAddressTable();
    RequireRoomForRow(addresses, "address table");
    RequireCodeTables();
    RequireContactTable();  // the new facility's contacts are shown next
    RequireCountryAndStateColumns();
    const int last = facilities.LastRow();
    const std::string id =
        last >= 1 ? DecimalTextPlusOne(GetTableValue(facilities, last, "VendorFacilityID").Text()) + "N" : "1N";
    const FacilityValues values = ReadFacilityFields();
    // The two rows as they will be written, keys and dates included.
    DataArray facility_row = RowToWrite(facilities, 0);
    WriteNewFacilityRow(facility_row, 1, id, values);
    DataArray address_row = RowToWrite(addresses, 0);
    NewIdCounter keys = new_ids_;
    WriteNewAddressRow(address_row, 1, id, keys.NextNewID(), values);
    if (!FacilityRowsReadBack(facility_row, address_row)) return false;
    // The new facility's contacts are shown next, in place of those being typed.
    if (AnyContactEditOpen()) {
        if (!UserAgreesToDiscard()) return false;
        EndContactEdits();
    }

    selection_.SelectedFacilityID = id;
    facilities.AppendRow();
    WriteNewFacilityRow(facilities, facilities.LastRow(), id, values);

    auto item = screen_.lstVendorFacility.Add(values.name);
    item->SetTag(id);
    ShowItemValues(*item, values);
    selection_.SelectedFacilityItem = item;
    // The list highlights the facility the fields show, so Edit and Delete act on the highlighted one.
    screen_.lstVendorFacility.SetSelectedItem(item);

    addresses.AppendRow();
    WriteNewAddressRow(addresses, addresses.LastRow(), id, new_ids_.NextNewID(), values);
    const auto contact_rows = LoadFacilityContacts();
    ShowFacilityContact(&contact_rows);
    new_ids_.NextNewID();  // each insert takes two counter values; the second is not used
    return true;
}

bool Pelmora::Impl::UpdateFacility() {
    DataArray& facilities = tables_.VendorFacilityArray;
    DataArray& addresses = tables_.VendorFacilityAddressArray;
    const std::string& id = selection_.SelectedFacilityID;
    RequireToShowFacility(true);
    const int row = FacilityRow(id);
    if (row < 1) throw Refusal(ControlError::kOutOfRange, "the facility is no longer in the facility table");
    const int address_row = FacilityAddressRow(id);
    if (address_row < 1) RequireRoomForRow(addresses, "address table");
    RequireCountryAndStateColumns();
    const FacilityValues values = ReadFacilityFields();
    // The two rows as they will be written.
    DataArray written_facility = RowToWrite(facilities, row);
    WriteFacilityRow(written_facility, 1, values);
    DataArray written_address = RowToWrite(addresses, std::max(address_row, 0));
    if (address_row >= 1) {
        WriteAddressRow(written_address, 1, values);
    } else {
        NewIdCounter keys = new_ids_;
        WriteNewAddressRow(written_address, 1, id, keys.NextNewID(), values);
    }
    if (!FacilityRowsReadBack(written_facility, written_address)) return false;

    WriteFacilityRow(facilities, row, values);
    // The item that shows the facility: the selected one, or, when a click on the list where no item is cleared the
    // selection during the edit, the item that stands for the facility, so the list never keeps the old values.
    // An item that has left the list (the host assigned VendorID) is not looked for there.
    std::shared_ptr<ui::ListItem> item = selection_.SelectedFacilityItem;
    for (int index = 1; !item && index <= screen_.lstVendorFacility.Count(); ++index) {
        auto candidate = screen_.lstVendorFacility.Item(index);
        if (candidate->Tag() == id) item = std::move(candidate);
    }
    if (item && item->Owner()) ShowItemValues(*item, values);

    if (address_row >= 1) {
        WriteAddressRow(addresses, address_row, values);
    } else {
        // A facility without an address row gets one, as an insert would give it, so the address typed is kept.
        addresses.AppendRow();
        WriteNewAddressRow(addresses, addresses.LastRow(), id, new_ids_.NextNewID(), values);
    }
    return true;
}

void Pelmora::Impl::RequireToDeleteFacility() const {
    // The facility's rows are found by its key, in every table that holds them.
    RequireFacilityTable(FacilityColumn::kVendorFacilityID);
    if (tables_.VendorFacilityAddressArray.IsMade()) RequireAddressTable();
    if (tables_.VendorFacilityContactArray.IsMade()) RequireContactTable();
}

void Pelmora::Impl::DeleteFacility() {
    if (auto& item = selection_.SelectedFacilityItem; item && item->Owner())
        screen_.lstVendorFacility.Remove(item->Index());
    selection_.SelectedFacilityItem.reset();

    // The working copy no longer belongs to a facility: contact commands and tabs do nothing until the next one.
    contacts_.ForSelectedFacility = false;
    const std::string& id = selection_.SelectedFacilityID;
    const int row = FacilityRow(id);
    if (row >= 1) tables_.VendorFacilityArray.RemoveRow(row);
    // The facility's own address and contact rows go with it, so no orphan reaches the host and a later facility
    // given the same key does not inherit them.
    RemoveRowsWhere(tables_.VendorFacilityAddressArray, "VendorFacilityID", id);
    RemoveRowsWhere(tables_.VendorFacilityContactArray, "ObjectID", id);
}

void Pelmora::Impl::RemoveRowsWhere(DataArray& table, std::string_view column, std::string_view value) {
    if (!table.IsMade()) return;
    const int found = FindColumn(table, column, NameMatch::kIgnoreCase);
    if (found < 0) return;
    std::vector<int> rows;
    for (int row = FindRowWithValue(table, found, value, 1); row >= 1;
         row = FindRowWithValue(table, found, value, row + 1))
        rows.push_back(row);
    // From the last, so the rows still to go keep their numbers.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) table.RemoveRow(*row);
}

}  // namespace pelmora

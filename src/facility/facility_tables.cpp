// Carrying a saved or deleted facility into the facility and address tables the host reads back, and keeping the
// list in step. The tables change silently; the host sees the changes at its next read.
//
// Rows the control creates are known to the host only by their keys, which are never plain numbers: a new
// facility's identifier is the last row's identifier + 1 followed by "N"; a new address row's key comes from the
// counter shared with new contacts.
#include <pelmora/control/column_lists.h>
#include <pelmora/control/pelmora.h>
#include <pelmora/table/named_columns.h>
#include <pelmora/table/numeric_text.h>

namespace pelmora {
namespace {

// Throws overflow when `table` has no room for one more row, before anything is written.
void RequireRoomForRow(const DataArray& table) {
    if (!table.IsMade()) throw ControlError(ControlError::kOutOfRange);
    if (table.RowCount() >= DataArray::kMaxRows) throw ControlError(ControlError::kOverflow);
}

}  // namespace

// The facility's values as the screen shows them, with names turned back into identifiers.
struct Pelmora::FacilityValues {
    std::string name, type_id, status_id, comment;
    std::string address_name, street1, street2, city, country_id, state_id, postal_code, phone, fax, email;
};

Pelmora::FacilityValues Pelmora::ReadFacilityFields() const {
    const ui::Screen& s = screen_;
    const auto& address_columns = tables_.AddressColumns;
    FacilityValues v;
    v.name = s.txtFacilityName.Text();
    v.type_id = LookupTableValue(tables_.FacilityTypeArray, ColumnAt(tables_.FacilityTypeColumns, 1),
                                 s.cboFacilityType.Text(), ColumnAt(tables_.FacilityTypeColumns, 0)).Text();
    v.status_id = LookupTableValue(tables_.FacilityStatusArray, ColumnAt(tables_.FacilityStatusColumns, 1),
                                   s.cboFacilityStatus.Text(), ColumnAt(tables_.FacilityStatusColumns, 0)).Text();
    v.comment = s.txtFacilityComment.Text();
    v.address_name = s.txtAddrName.Text();
    v.street1 = s.txtAddrStreet1.Text();
    v.street2 = s.txtAddrStreet2.Text();
    v.city = s.txtAddrCity.Text();
    v.country_id = CountryIdOfName(s.cboAddrCountry.Text(), ColumnAt(address_columns, 7));
    v.state_id = StateIdOfName(s.cboAddrState.Text(), v.country_id, ColumnAt(address_columns, 8));
    v.postal_code = s.txtAddrPostalCode.Text();
    v.phone = s.txtAddrPhone1.Text();
    v.fax = s.txtAddrFax.Text();
    v.email = s.txtAddrEMail.Text();
    return v;
}

void Pelmora::WriteFacilityRow(int row, const FacilityValues& v) {
    DataArray& facilities = tables_.VendorFacilityArray;
    const auto& columns = tables_.FacilityColumns;
    SetTableValue(facilities, row, ColumnAt(columns, 2), v.name);
    SetTableValue(facilities, row, ColumnAt(columns, 3), v.type_id);
    SetTableValue(facilities, row, ColumnAt(columns, 4), v.status_id);
    SetTableValue(facilities, row, ColumnAt(columns, 5), v.comment);
}

void Pelmora::WriteAddressRow(int row, const FacilityValues& v) {
    DataArray& addresses = tables_.VendorFacilityAddressArray;
    const auto& columns = tables_.AddressColumns;
    const std::string* values[] = {&v.address_name, &v.street1, &v.street2,     &v.city,  &v.country_id,
                                   &v.state_id,     &v.postal_code, &v.phone, &v.fax, &v.email};
    std::size_t position = 3;
    for (const std::string* value : values) SetTableValue(addresses, row, ColumnAt(columns, position++), *value);
}

void Pelmora::ShowItemValues(ui::ListItem& item, const FacilityValues& v) const {
    item.SetText(v.name);
    item.SetSubItem(1, screen_.cboFacilityType.Text());
    item.SetSubItem(2, screen_.cboFacilityStatus.Text());
    item.SetSubItem(3, v.comment);
}

void Pelmora::AppendAddressRow(const std::string& facility_id, const FacilityValues& v) {
    DataArray& addresses = tables_.VendorFacilityAddressArray;
    RequireRoomForRow(addresses);
    addresses.AppendRow();
    const int row = addresses.LastRow();
    SetTableValue(addresses, row, "VendorFacilityID", facility_id);
    SetTableValue(addresses, row, "AddressID", new_ids_.NextNewID());
    SetTableValue(addresses, row, "Type", Cell(std::int32_t{FacilityAddressType}));
    WriteAddressRow(row, v);
    SetTableValue(addresses, row, ColumnAt(tables_.AddressColumns, 13), Today());
}

void Pelmora::InsertFacility() {
    DataArray& facilities = tables_.VendorFacilityArray;
    const auto& columns = tables_.FacilityColumns;
    // Everything that can fail is settled before the first write: an insert either happens whole or not at all,
    // and a table at its limit leaves even the key counter alone.
    RequireRoomForRow(facilities);
    RequireRoomForRow(tables_.VendorFacilityAddressArray);
    for (std::size_t position = 0; position <= 6; ++position) ColumnAt(columns, position);
    for (std::size_t position = 3; position <= 13; ++position) ColumnAt(tables_.AddressColumns, position);
    for (const char* name : {"VendorFacilityID", "AddressID", "Type"}) {
        if (FindColumn(tables_.VendorFacilityAddressArray, name, NameMatch::kIgnoreCase) < 0)
            throw ControlError(ControlError::kOutOfRange);
    }
    const FacilityValues values = ReadFacilityFields();

    const int last = facilities.LastRow();
    const std::string id =
        last >= 1 ? DecimalText(NumericValue(GetTableValue(facilities, last, "VendorFacilityID").Text()) + 1) + "N"
                  : "1N";
    selection_.SelectedFacilityID = id;

    facilities.AppendRow();
    const int row = facilities.LastRow();
    SetTableValue(facilities, row, ColumnAt(columns, 0), id);
    SetTableValue(facilities, row, ColumnAt(columns, 1), Cell(properties_.VendorID));
    WriteFacilityRow(row, values);
    SetTableValue(facilities, row, ColumnAt(columns, 6), Today());

    auto item = screen_.lstVendorFacility.Add(values.name);
    item->SetTag(id);
    ShowItemValues(*item, values);
    selection_.SelectedFacilityItem = item;
    // The list highlights the facility the fields show, so Edit and Delete act on the highlighted one.
    screen_.lstVendorFacility.SetSelectedItem(item);

    AppendAddressRow(id, values);
    const auto contact_rows = LoadFacilityContacts();
    ShowFacilityContact(&contact_rows);
    new_ids_.NextNewID();  // each insert takes two counter values; the second is not used
}

void Pelmora::UpdateFacility() {
    DataArray& facilities = tables_.VendorFacilityArray;
    const auto& columns = tables_.FacilityColumns;
    const FacilityValues values = ReadFacilityFields();
    const int row = LookupTableValue(facilities, ColumnAt(columns, 0), selection_.SelectedFacilityID);
    const int address_row =
        LookupTableValue(tables_.VendorFacilityAddressArray, ColumnAt(columns, 0), selection_.SelectedFacilityID);
    if (address_row < 0) RequireRoomForRow(tables_.VendorFacilityAddressArray);

    WriteFacilityRow(row, values);
    // The item that shows the facility: the selected one, or, when a click on the list where no item is cleared the
    // selection during the edit, the item that stands for the facility, so the list never keeps the old values.
    // An item that has left the list (the host assigned VendorID) is not looked for there.
    std::shared_ptr<ui::ListItem> item = selection_.SelectedFacilityItem;
    for (int index = 1; !item && index <= screen_.lstVendorFacility.Count(); ++index) {
        auto candidate = screen_.lstVendorFacility.Item(index);
        if (candidate->Tag() == selection_.SelectedFacilityID) item = std::move(candidate);
    }
    if (item && item->Owner()) ShowItemValues(*item, values);

    if (address_row >= 0) {
        WriteAddressRow(address_row, values);
    } else {
        // A facility without an address row gets one, as an insert would give it, so the address typed is kept.
        AppendAddressRow(selection_.SelectedFacilityID, values);
    }
}

void Pelmora::DeleteFacility() {
    if (auto& item = selection_.SelectedFacilityItem; item && item->Owner())
        screen_.lstVendorFacility.Remove(item->Index());
    selection_.SelectedFacilityItem.reset();

    const std::string& id = selection_.SelectedFacilityID;
    const int row = LookupTableValue(tables_.VendorFacilityArray, "VendorFacilityID", id);
    if (row >= 1) tables_.VendorFacilityArray.RemoveRow(row);
    // The facility's own address and contact rows go with it, so no orphan reaches the host and a later facility
    // given the same key does not inherit them.
    RemoveRowsWhere(tables_.VendorFacilityAddressArray, "VendorFacilityID", id);
    RemoveRowsWhere(tables_.VendorFacilityContactArray, "ObjectID", id);
}

void Pelmora::RemoveRowsWhere(DataArray& table, std::string_view column, std::string_view value) {
    if (!table.IsMade()) return;
    const int found = FindColumn(table, column, NameMatch::kIgnoreCase);
    if (found < 0) return;
    for (int row = table.LastRow(); row >= 1; --row) {
        if (table.At(row, found).TextEquals(value)) table.RemoveRow(row);
    }
}

}  // namespace pelmora

// Editing a tab's contact: the two-state Edit/Save button, Cancel, the required-field check and the save that
// updates the contact's row of the contact table or appends one.
#include <array>

#include <pelmora/control/address_like_group.h>
#include <pelmora/control/column_lists.h>
#include <pelmora/control/pelmora_impl.h>
#include <pelmora/control/refusal.h>
#include <pelmora/table/named_columns.h>
#include <pelmora/table/numeric_text.h>

namespace pelmora {

void Pelmora::Impl::cmdContactEdit_Click() {
    const auto tab = static_cast<std::size_t>(contacts_.CurrentContactTab - 1);
    if (screen_.cmdContactEdit.Caption() == "Edit") {
        if (!selection_.SelectedFacilityItem) return;
        screen_.cmdContactEdit.SetCaption("Save");
        screen_.cmdContactCancel.SetEnabled(true);
        SetContactFieldsEditable(true);
        FillCountryList(screen_.cboContactCountry);
        contacts_.ContactEditing[tab] = true;
        screen_.txtContactName.SetFocus();
        return;
    }
    // Save: a pending edit is saved for the facility it was started on, also after a click where no item is.
    if (!contacts_.ForSelectedFacility || !ValidateContact()) return;
    Attempting("The contact cannot be saved");
    SaveContact();
}

void Pelmora::Impl::EndContactEdit() {
    SetContactFieldsEditable(false);
    contacts_.ContactEditing[static_cast<std::size_t>(contacts_.CurrentContactTab - 1)] = false;
    screen_.cmdContactCancel.SetEnabled(false);
    screen_.cmdContactEdit.SetCaption("Edit");
    screen_.cmdContactEdit.SetEnabled(true);
}

void Pelmora::Impl::EndContactEdits() {
    contacts_.ContactEditing.fill(false);
    screen_.cmdContactEdit.SetCaption("Edit");
    screen_.cmdContactCancel.SetEnabled(false);
}

void Pelmora::Impl::cmdContactCancel_Click() {
    Attempting("The contact edit cannot be cancelled");
    RequireContactTable();
    DataArray& buffer = contacts_.ContactBuffer;
    const int tab = contacts_.CurrentContactTab;
    const int row = FindContactRow(tab);
    const Cell type(std::int32_t{ContactTypeCode(tab)});
    const std::vector<std::string> buffer_columns = BufferColumns();
    if (row != 0) {
        // Back to the saved contact; the working copy keeps its address key.
        SetTableValue(buffer, tab, ColumnAt(buffer_columns, ContactColumn::kObjectID), selection_.SelectedFacilityID);
        SetTableValue(buffer, tab, ColumnAt(buffer_columns, ContactColumn::kType), type);
        CopyAddressLikeCells(tables_.VendorFacilityContactArray, row, tables_.ContactColumns, buffer, tab,
                             buffer_columns);
    } else {
        SetTableValue(buffer, tab, "ObjectID", selection_.SelectedFacilityID);
        SetTableValue(buffer, tab, "Type", type);
        // No saved contact to go back to: what was typed on this tab is dropped, so Cancel does cancel.
        for (const AddressField field : kAddressFields)
            SetTableValue(buffer, tab, ColumnAt(buffer_columns, field), Cell());
    }
    ShowContactForTab();
    EndContactEdit();
}

bool Pelmora::Impl::ValidateContact() {
    const auto fields = ContactFields();
    return CheckFields(fields, screen_.cboContactCountry, fields[5]);
}

void Pelmora::Impl::SaveContact() {
    RequireContactTable();
    DataArray& contacts = tables_.VendorFacilityContactArray;
    const auto& columns = tables_.ContactColumns;
    const int tab = contacts_.CurrentContactTab;
    // A contact not yet in the table is appended; a full table refuses before anything changes, the key counter
    // included.
    const int row = FindContactRow(tab);
    if (row == 0) RequireRoomForRow(contacts, "contact table");
    RequireCountryAndStateColumns();
    const std::vector<std::string> buffer_columns = BufferColumns();

    DataArray& buffer = contacts_.ContactBuffer;
    // A contact without a key gets a temporary one; "1N" reads as 1 and keeps its key.
    const Cell& key = GetTableValue(buffer, tab, "AddressID");
    const bool needs_key = key.IsEmpty() || NumericValue(key.Text()) == 0;
    // The row as it will be written: the keys of a new one, and the typed values (the state one of the chosen
    // country, as the save checked).
    DataArray written = RowToWrite(contacts, row);
    if (row == 0) {
        NewIdCounter keys = new_ids_;
        for (const ContactColumn column : {ContactColumn::kAddressID, ContactColumn::kObjectID, ContactColumn::kType}) {
            SetTableValue(written, 1, ColumnAt(columns, column),
                          column == ContactColumn::kAddressID && needs_key
                              ? Cell(keys.NextNewID())
                              : GetTableValue(buffer, tab, ColumnAt(buffer_columns, column)));
        }
    }
    WriteAddressLikeValues(
        written, 1, columns,
        ReadAddressLikeFields(ContactGroup(screen_), "CountryID", "StateID", StateMatch::kOfCountry));
    const auto fields = ContactFields();
    const auto contact_field = [&](std::size_t column) -> const CheckedField* {
        const std::size_t first = PositionOf(AddressField::kName);
        if (column < first || column > PositionOf(AddressField::kEMail)) return nullptr;
        return &fields[column - first];
    };
    if (!RowReadsBack(written, contact_field)) return;

    ParkContactFields();
    if (needs_key) SetTableValue(buffer, tab, "AddressID", new_ids_.NextNewID());

    if (row != 0) {
        CopyAddressLikeCells(buffer, tab, buffer_columns, contacts, row, columns);
    } else {
        contacts.AppendRow();
        const int last = contacts.LastRow();
        for (const ContactColumn column : {ContactColumn::kAddressID, ContactColumn::kObjectID, ContactColumn::kType})
            SetTableValue(contacts, last, ColumnAt(columns, column),
                          GetTableValue(buffer, tab, ColumnAt(buffer_columns, column)));
        CopyAddressLikeCells(buffer, tab, buffer_columns, contacts, last, columns);
    }
    EndContactEdit();
}

}  // namespace pelmora

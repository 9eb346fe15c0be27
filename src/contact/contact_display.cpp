// The selected facility's contacts, one per tab, in the working copy ContactBuffer; showing the current tab's
// contact; parking the fields when the user switches tabs, so edits on several tabs can be pending at once.
#include <algorithm>
#include <optional>

#include <pelmora/control/address_like_group.h>
#include <pelmora/control/column_lists.h>
#include <pelmora/control/pelmora_impl.h>
#include <pelmora/table/named_columns.h>
#include <pelmora/table/numeric_text.h>

namespace pelmora {
namespace {

// The contact type a Type cell names: its text, without surrounding blanks, read as a number (22, 022 and " 22 "
// name 22; 22x and the empty text name nothing).
std::optional<double> ContactTypeOf(const Cell& cell) {
    if (const auto text = cell.TextIfText()) return NumberInText(*text);
    return NumberInText(cell.Text());
}

// The first data row whose `object_column` holds `object_id` and whose `type_column` names the type; 0 if none.
int FindRow(const DataArray& table, int first_row, int last_row, std::string_view object_column,
            std::string_view type_column, std::string_view object_id, int code) {
    const int object = FindColumn(table, object_column, NameMatch::kIgnoreCase);
    const int type = FindColumn(table, type_column, NameMatch::kIgnoreCase);
    if (object < 0 || type < 0) return 0;
    // The rows of the object, in turn (through the table's index of the object column where it keeps one): it rules
    // out nearly every row, and reading the type is dearer.
    for (int row = FindRowWithValue(table, object, object_id, first_row); row >= 1 && row <= last_row;
         row = FindRowWithValue(table, object, object_id, row + 1)) {
        if (ContactTypeOf(table.At(row, type)) == code) return row;
    }
    return 0;
}

}  // namespace

std::int16_t Pelmora::ContactTypeCode(int tab) {
    // 22 for the first tab, then 24 to 27: 23 belongs to no tab.
    return static_cast<std::int16_t>(tab == 1 ? FacilityAddressType + 1 : FacilityAddressType + tab + 1);
}

std::vector<std::string> Pelmora::Impl::BufferColumns() const {
    const DataArray& buffer = contacts_.ContactBuffer;
    if (!buffer.IsMade() || buffer.ColumnCount() < static_cast<int>(kContactColumnCount))
        throw ControlError(ControlError::kOutOfRange);
    std::vector<std::string> names;
    for (int column = 0; column < static_cast<int>(kContactColumnCount); ++column) {
        const auto name = buffer.At(0, column).TextIfText();
        if (!name) throw ControlError(ControlError::kOutOfRange);
        names.emplace_back(*name);
    }
    return names;
}

int Pelmora::Impl::FindContactRow(int tab) const {
    RequireContactTable();
    const DataArray& contacts = tables_.VendorFacilityContactArray;
    return FindRow(contacts, 1, contacts.LastRow(), "ObjectID", "Type", selection_.SelectedFacilityID,
                   ContactTypeCode(tab));
}

std::array<int, Pelmora::kContactTabCount> Pelmora::Impl::FindContactRows() const {
    // FindContactRow for every tab, in one pass over the contact table instead of one pass per tab.
    RequireContactTable();
    const DataArray& contacts = tables_.VendorFacilityContactArray;
    std::array<int, kContactTabCount> rows{};
    const int object = FindColumn(contacts, "ObjectID", NameMatch::kIgnoreCase);
    const int type = FindColumn(contacts, "Type", NameMatch::kIgnoreCase);
    if (object < 0 || type < 0) return rows;
    int missing = kContactTabCount;
    const std::string& id = selection_.SelectedFacilityID;
    for (int row = FindRowWithValue(contacts, object, id, 1); row >= 1 && missing > 0;
         row = FindRowWithValue(contacts, object, id, row + 1)) {
        const auto code = ContactTypeOf(contacts.At(row, type));
        if (!code) continue;
        for (int tab = 1; tab <= kContactTabCount; ++tab) {
            int& found = rows[static_cast<std::size_t>(tab - 1)];
            if (found == 0 && *code == ContactTypeCode(tab)) {
                found = row;
                --missing;
            }
        }
    }
    return rows;
}

std::array<int, Pelmora::kContactTabCount> Pelmora::Impl::LoadFacilityContacts() {
    RequireContactTable();
    const DataArray& contacts = tables_.VendorFacilityContactArray;
    const auto& columns = tables_.ContactColumns;
    // Built aside and put in place whole, so an error leaves the previous working copy as it was.
    DataArray buffer(6, contacts.ColumnCount());
    for (int column = 0; column < contacts.ColumnCount(); ++column) buffer.At(0, column) = contacts.At(0, column);

    const std::string& id = selection_.SelectedFacilityID;
    const std::array<int, kContactTabCount> rows = FindContactRows();
    for (int tab = 1; tab <= kContactTabCount; ++tab) {
        const int row = rows[static_cast<std::size_t>(tab - 1)];
        if (row == 0) {
            SetTableValue(buffer, tab, "ObjectID", id);
            SetTableValue(buffer, tab, "Type", Cell(std::int32_t{ContactTypeCode(tab)}));
            continue;
        }
        const std::string& key = ColumnAt(columns, ContactColumn::kAddressID);
        SetTableValue(buffer, tab, key, GetTableValue(contacts, row, key));
        SetTableValue(buffer, tab, ColumnAt(columns, ContactColumn::kObjectID), id);
        SetTableValue(buffer, tab, ColumnAt(columns, ContactColumn::kType), Cell(std::int32_t{ContactTypeCode(tab)}));
        CopyAddressLikeCells(contacts, row, columns, buffer, tab, columns);
    }
    contacts_.ContactBuffer = std::move(buffer);
    contacts_.ForSelectedFacility = true;
    return rows;
}

void Pelmora::Impl::ShowFacilityContact(const std::array<int, kContactTabCount>* found_rows) {
    RequireContactTable();
    ClearContactFields();
    SetContactFieldsEditable(false);
    const DataArray& contacts = tables_.VendorFacilityContactArray;
    const auto& columns = tables_.ContactColumns;
    // The contact is looked for by the names at positions 1 and 2 of the header, which are ObjectID and Type (the
    // table is refused otherwise): the columns FindContactRows searched, so the row it found is the answer.
    const int row = found_rows != nullptr
                        ? (*found_rows)[static_cast<std::size_t>(contacts_.CurrentContactTab - 1)]
                        : FindRow(contacts, 1, contacts.LastRow(), ColumnAt(columns, ContactColumn::kObjectID),
                                  ColumnAt(columns, ContactColumn::kType), selection_.SelectedFacilityID,
                                  ContactTypeCode(contacts_.CurrentContactTab));
    if (row != 0) ShowAddressLikeRow(ContactGroup(screen_), contacts, row, columns);
}

void Pelmora::Impl::ShowContactForTab() {
    ClearContactFields();
    SetContactFieldsEditable(false);
    const DataArray& buffer = contacts_.ContactBuffer;
    const int row = FindRow(buffer, 1, buffer.LastRow(), "ObjectID", "Type", selection_.SelectedFacilityID,
                            ContactTypeCode(contacts_.CurrentContactTab));
    if (row != 0) ShowAddressLikeRow(ContactGroup(screen_), buffer, row, BufferColumns());
}

void Pelmora::Impl::ParkContactFields() {
    // The working copy keeps its own column names (the contact table's when the facility was selected), so a
    // contact table the host replaces meanwhile takes effect at the next selection.
    // A state the user left under another country is parked as it is, so the tab shows it again; a save refuses it.
    WriteAddressLikeValues(
        contacts_.ContactBuffer, contacts_.CurrentContactTab, BufferColumns(),
        ReadAddressLikeFields(ContactGroup(screen_), "CountryID", "StateID", StateMatch::kOrAnyCountry));
}

bool Pelmora::Impl::ContactEditPending() const {
    return contacts_.ForSelectedFacility && std::find(contacts_.ContactEditing.begin(), contacts_.ContactEditing.end(),
                                                      true) != contacts_.ContactEditing.end();
}

void Pelmora::Impl::TabStrip1_Click() {
    // With no facility selected a tab click does nothing, unless contact edits are still pending: after a click
    // where no item is, the user can still go to each to save or cancel it.
    if (!selection_.SelectedFacilityItem && !ContactEditPending()) return;
    Attempting("The contact cannot be shown");
    try {
        BufferColumns();
    } catch (...) {
        screen_.TabStrip1.SetSelectedIndex(screen_.TabStrip1.SelectedBeforeClick());
        throw;
    }
    ParkContactFields();
    contacts_.CurrentContactTab = static_cast<std::int16_t>(screen_.TabStrip1.SelectedIndex());
    ShowContactForTab();
    const bool editing = contacts_.ContactEditing[static_cast<std::size_t>(contacts_.CurrentContactTab - 1)];
    screen_.cmdContactEdit.SetCaption(editing ? "Save" : "Edit");
    screen_.cmdContactCancel.SetEnabled(editing);
    SetContactFieldsEditable(editing);
}

}  // namespace pelmora

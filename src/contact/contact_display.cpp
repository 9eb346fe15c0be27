// The selected facility's contacts, one per tab, in the working copy ContactBuffer; showing the current tab's
// contact; parking the fields when the user switches tabs, so edits on several tabs can be pending at once.
#include <optional>

#include <pelmora/control/column_lists.h>
#include <pelmora/control/pelmora.h>
#include <pelmora/table/named_columns.h>
#include <pelmora/table/numeric_text.h>

namespace pelmora {
namespace {

// The contact routines reach positions 0 to 12 of the contact table.
constexpr int kContactColumnCount = 13;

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
    for (int row = first_row; row <= last_row; ++row) {
        // The object is compared first: it rules out nearly every row, and reading the type is dearer.
        if (!table.At(row, object).TextEquals(object_id)) continue;
        if (ContactTypeOf(table.At(row, type)) == code) return row;
    }
    return 0;
}

}  // namespace

std::int16_t Pelmora::ContactTypeCode(int tab) {
    // 22 for the first tab, then 24 to 27: 23 belongs to no tab.
    return static_cast<std::int16_t>(tab == 1 ? FacilityAddressType + 1 : FacilityAddressType + tab + 1);
}

// The contact routines reach the key, the facility and the type by the positions 0 to 2 in one place and by these
// names in another; a table where the two disagree (a read-back text handed in again, with its empty column in
// front) would have a save write a contact's values into the wrong columns, so it is refused like a narrow one.
void Pelmora::RequireContactTable() const {
    const DataArray& contacts = tables_.VendorFacilityContactArray;
    if (!contacts.IsMade() || contacts.ColumnCount() < kContactColumnCount) throw ControlError(ControlError::kOutOfRange);
    int position = 0;
    for (const std::string_view name : {"AddressID", "ObjectID", "Type"}) {
        if (!EqualIgnoringCase(contacts.At(0, position++).Text(), name)) throw ControlError(ControlError::kOutOfRange);
    }
}

std::string Pelmora::BufferColumn(std::size_t position) const {
    const DataArray& buffer = contacts_.ContactBuffer;
    if (!buffer.IsMade() || position >= static_cast<std::size_t>(buffer.ColumnCount()))
        throw ControlError(ControlError::kOutOfRange);
    const auto name = buffer.At(0, static_cast<int>(position)).TextIfText();
    if (!name) throw ControlError(ControlError::kOutOfRange);
    return std::string(*name);
}

int Pelmora::FindContactRow(int tab) const {
    RequireContactTable();
    const DataArray& contacts = tables_.VendorFacilityContactArray;
    return FindRow(contacts, 1, contacts.LastRow(), "ObjectID", "Type", selection_.SelectedFacilityID,
                   ContactTypeCode(tab));
}

std::array<int, Pelmora::kContactTabCount> Pelmora::FindContactRows() const {
    // FindContactRow for every tab, in one pass over the contact table instead of one pass per tab.
    RequireContactTable();
    const DataArray& contacts = tables_.VendorFacilityContactArray;
    std::array<int, kContactTabCount> rows{};
    const int object = FindColumn(contacts, "ObjectID", NameMatch::kIgnoreCase);
    const int type = FindColumn(contacts, "Type", NameMatch::kIgnoreCase);
    if (object < 0 || type < 0) return rows;
    int missing = kContactTabCount;
    for (int row = 1; row <= contacts.LastRow() && missing > 0; ++row) {
        if (!contacts.At(row, object).TextEquals(selection_.SelectedFacilityID)) continue;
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

std::array<int, Pelmora::kContactTabCount> Pelmora::LoadFacilityContacts() {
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
        SetTableValue(buffer, tab, columns[0], GetTableValue(contacts, row, columns[0]));
        SetTableValue(buffer, tab, columns[1], id);
        SetTableValue(buffer, tab, columns[2], Cell(std::int32_t{ContactTypeCode(tab)}));
        for (std::size_t position = 3; position < kContactColumnCount; ++position)
            SetTableValue(buffer, tab, columns[position], GetTableValue(contacts, row, columns[position]));
    }
    contacts_.ContactBuffer = std::move(buffer);
    return rows;
}

void Pelmora::ShowContactRow(const DataArray& source, int row, const std::vector<std::string>& columns) {
    const auto text_at = [&](std::size_t position) { return GetTableValue(source, row, ColumnAt(columns, position)).Text(); };
    ui::Screen& s = screen_;
    s.txtContactName.SetText(text_at(3));
    s.txtContactStreet1.SetText(text_at(4));
    s.txtContactStreet2.SetText(text_at(5));
    s.txtContactCity.SetText(text_at(6));
    s.cboContactCountry.SetText(LookupTableValue(tables_.CountryArray, ColumnAt(columns, 7), text_at(7), "Name").Text());
    s.cboContactState.SetText(LookupTableValue(tables_.StateArray, ColumnAt(columns, 8), text_at(8), "Name").Text());
    s.txtContactPostalCode.SetText(text_at(9));
    s.txtContactPhone1.SetText(text_at(10));
    s.txtContactFax.SetText(text_at(11));
    s.txtContactEMail.SetText(text_at(12));
}

void Pelmora::ShowFacilityContact(const std::array<int, kContactTabCount>* found_rows) {
    RequireContactTable();
    ClearContactFields();
    SetContactFieldsEditable(false);
    const DataArray& contacts = tables_.VendorFacilityContactArray;
    const auto& columns = tables_.ContactColumns;
    // The contact is looked for by the names at positions 1 and 2 of the header, which are ObjectID and Type (the
    // table is refused otherwise): the columns FindContactRows searched, so the row it found is the answer.
    const int row = found_rows != nullptr
                        ? (*found_rows)[static_cast<std::size_t>(contacts_.CurrentContactTab - 1)]
                        : FindRow(contacts, 1, contacts.LastRow(), columns[1], columns[2],
                                  selection_.SelectedFacilityID, ContactTypeCode(contacts_.CurrentContactTab));
    if (row != 0) ShowContactRow(contacts, row, columns);
}

std::vector<std::string> Pelmora::BufferColumns() const {
    std::vector<std::string> names;
    for (std::size_t position = 0; position < kContactColumnCount; ++position) names.push_back(BufferColumn(position));
    return names;
}

void Pelmora::ShowContactForTab() {
    ClearContactFields();
    SetContactFieldsEditable(false);
    const DataArray& buffer = contacts_.ContactBuffer;
    const int row = FindRow(buffer, 1, buffer.LastRow(), "ObjectID", "Type", selection_.SelectedFacilityID,
                            ContactTypeCode(contacts_.CurrentContactTab));
    if (row != 0) ShowContactRow(buffer, row, BufferColumns());
}

void Pelmora::ParkContactFields() {
    // The working copy keeps its own column names (the contact table's when the facility was selected), so a
    // contact table the host replaces meanwhile takes effect at the next selection.
    DataArray& buffer = contacts_.ContactBuffer;
    const int tab = contacts_.CurrentContactTab;
    const ui::Screen& s = screen_;
    const std::string country_id = CountryIdOfName(s.cboContactCountry.Text(), "CountryID");
    const std::string values[] = {
        s.txtContactName.Text(), s.txtContactStreet1.Text(), s.txtContactStreet2.Text(), s.txtContactCity.Text(),
        country_id,              StateIdOfName(s.cboContactState.Text(), country_id, "StateID"),
        s.txtContactPostalCode.Text(), s.txtContactPhone1.Text(), s.txtContactFax.Text(), s.txtContactEMail.Text()};
    std::size_t position = 3;
    for (const std::string& value : values) SetTableValue(buffer, tab, BufferColumn(position++), value);
}

void Pelmora::TabStrip1_Click() {
    if (!selection_.SelectedFacilityItem) return;
    ParkContactFields();
    contacts_.CurrentContactTab = static_cast<std::int16_t>(screen_.TabStrip1.SelectedIndex());
    ShowContactForTab();
    const bool editing = contacts_.ContactEditing[static_cast<std::size_t>(contacts_.CurrentContactTab - 1)];
    screen_.cmdContactEdit.SetCaption(editing ? "Save" : "Edit");
    screen_.cmdContactCancel.SetEnabled(editing);
    SetContactFieldsEditable(editing);
}

}  // namespace pelmora

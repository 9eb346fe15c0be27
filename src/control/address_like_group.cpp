// The address and contact groups, and the one mapping between their ten widgets and the ten address-shaped
// columns of a row (an address row, a contact row, or a row of the contacts' working copy).
#include <pelmora/control/address_like_group.h>

#include <pelmora/control/pelmora_impl.h>
#include <pelmora/table/named_columns.h>

namespace pelmora {
namespace {

using ui::SystemColor;

// Turns a field's column position into its index in Widgets() and AddressLikeValues. For example,
// kName at 3 gives 0, kCountryID at 7 gives 4, and kEMail at 12 gives 9.
constexpr std::size_t IndexOf(AddressField field) { return PositionOf(field) - PositionOf(AddressField::kName); }

}  // namespace

// The two combo boxes lose both their shown text and their items, so a country list must be filled
// again before a pick can be made.
void AddressLikeGroup::Clear() {
    for (ui::TextBox* box : {&name, &street1, &street2, &city}) box->SetText("");
    country.SetText("");
    state.SetText("");
    country.Clear();
    state.Clear();
    for (ui::TextBox* box : {&postal_code, &phone, &fax, &email}) box->SetText("");
}

void AddressLikeGroup::SetEditable(bool editable) {
    const auto widgets = Widgets();
    for (ui::TextInput* widget : widgets) widget->SetLocked(!editable);
    const SystemColor color = editable ? SystemColor::kWindowBackground : SystemColor::kButtonFace;
    for (ui::TextInput* widget : widgets) widget->SetBackColor(color);
}

// The braces bind the struct's reference members in declaration order, so each widget must stand
// at its field's position. Swapping two would show and save one field under the other's column.
AddressLikeGroup AddressGroup(ui::Screen& s) {
    return {s.txtAddrName,  s.txtAddrStreet1,    s.txtAddrStreet2, s.txtAddrCity, s.cboAddrCountry,
            s.cboAddrState, s.txtAddrPostalCode, s.txtAddrPhone1,  s.txtAddrFax,  s.txtAddrEMail};
}

AddressLikeGroup ContactGroup(ui::Screen& s) {
    return {s.txtContactName,  s.txtContactStreet1,    s.txtContactStreet2, s.txtContactCity, s.cboContactCountry,
            s.cboContactState, s.txtContactPostalCode, s.txtContactPhone1,  s.txtContactFax,  s.txtContactEMail};
}

// Each side reaches its cells through its own name list, so tables with different headers still
// copy field to field. A list too short for a position makes ColumnAt throw.
void CopyAddressLikeCells(const DataArray& from, int from_row, const std::vector<std::string>& from_columns,
                          DataArray& to, int to_row, const std::vector<std::string>& to_columns) {
    for (const AddressField field : kAddressFields)
        SetTableValue(to, to_row, ColumnAt(to_columns, field),
                      GetTableValue(from, from_row, ColumnAt(from_columns, field)));
}

void Pelmora::Impl::ShowAddressLikeRow(const AddressLikeGroup& group, const DataArray& source, int row,
                                       const std::vector<std::string>& columns) {
    // A code shows as the name of the first country (state) whose code column, named like the row's, holds it. A
    // table the host never handed in names no code, as CountryIdOfName finds none in it.
    const auto name_of = [&](const DataArray& table, AddressField field, const std::string& code) {
        return table.IsMade() ? LookupTableValue(table, ColumnAt(columns, field), code, "Name").Text() : std::string();
    };
    const auto widgets = group.Widgets();
    for (const AddressField field : kAddressFields) {
        // Cells are reached by the name at the field's position in `columns`, so address rows,
        // contact rows and the working copy are each read with their own header.
        const std::string text = GetTableValue(source, row, ColumnAt(columns, field)).Text();
        if (field == AddressField::kCountryID)
            group.country.SetText(name_of(tables_.CountryArray, field, text));
        else if (field == AddressField::kStateID)
            group.state.SetText(name_of(tables_.StateArray, field, text));
        else
            widgets[IndexOf(field)]->SetText(text);
    }
}

AddressLikeValues Pelmora::Impl::ReadAddressLikeFields(const AddressLikeGroup& group, std::string_view country_column,
                                                       std::string_view state_column, StateMatch match) const {
    AddressLikeValues values;
    const auto widgets = group.Widgets();
    for (std::size_t index = 0; index < values.size(); ++index) values[index] = widgets[index]->Text();
    std::string& country_id = values[IndexOf(AddressField::kCountryID)];
    // The country id is found before the state because the state lookup takes it.
    // StateMatch::kOfCountry requires the state to belong to that country; kOrAnyCountry also
    // keeps another country's state.
    country_id = CountryIdOfName(group.country.Text(), country_column);
    values[IndexOf(AddressField::kStateID)] = StateIdOfName(group.state.Text(), country_id, state_column, match);
    return values;
}

void WriteAddressLikeValues(DataArray& table, int row, const std::vector<std::string>& columns,
                            const AddressLikeValues& values) {
    // `values` must be in kAddressFields order, as ReadAddressLikeFields builds it, since each
    // field is read back by IndexOf.
    for (const AddressField field : kAddressFields)
        SetTableValue(table, row, ColumnAt(columns, field), values[IndexOf(field)]);
}

}  // namespace pelmora

// The pick lists of the six combo boxes, filled from the host's lookup tables. A list holds display names only;
// whoever stores a choice finds the code again by looking the name up in the same table. A table the host never
// assigned fills nothing.
#include <pelmora/control/column_lists.h>
#include <pelmora/control/pelmora_impl.h>
#include <pelmora/table/named_columns.h>

namespace pelmora {
namespace {

void AppendColumn(ui::ComboBox& box, const DataArray& table, std::string_view column) {
    for (int row = 1; row <= table.LastRow(); ++row) box.AddItem(GetTableValue(table, row, column).Text());
}

// The first data row of the state of that name under that country; -1 when none, or without a Name or CountryID
// column.
int StateRowOfCountry(const DataArray& states, std::string_view state_name, std::string_view country_id) {
    const int name = FindColumn(states, "Name", NameMatch::kExact);
    const int country = FindColumn(states, "CountryID", NameMatch::kExact);
    if (name < 0 || country < 0) return -1;
    for (int row = FindRowWithValue(states, name, state_name, 1); row >= 1;
         row = FindRowWithValue(states, name, state_name, row + 1)) {
        if (states.At(row, country).TextEquals(country_id)) return row;
    }
    return -1;
}

// The combo boxes take no typed keys: their text changes only by a pick from the list or by the control.
void DiscardKey(int& key_ascii) { key_ascii = 0; }

}  // namespace

void Pelmora::Impl::FillFacilityTypeAndStatusLists() {
    if (tables_.FacilityTypeArray.IsMade())
        AppendColumn(screen_.cboFacilityType, tables_.FacilityTypeArray,
                     ColumnAt(tables_.FacilityTypeColumns, CodeColumn::kName));
    if (tables_.FacilityStatusArray.IsMade())
        AppendColumn(screen_.cboFacilityStatus, tables_.FacilityStatusArray,
                     ColumnAt(tables_.FacilityStatusColumns, CodeColumn::kName));
}

void Pelmora::Impl::FillCountryList(ui::ComboBox& box) {
    const std::string text = box.Text();
    box.Clear();
    if (tables_.CountryArray.IsMade()) AppendColumn(box, tables_.CountryArray, "Name");
    box.SetText(text);
}

void Pelmora::Impl::FillStateList(ui::ComboBox& box, std::string_view country_id) {
    const std::string text = box.Text();
    box.Clear();
    const DataArray& states = tables_.StateArray;
    if (states.IsMade()) {
        for (int row = 1; row <= states.LastRow(); ++row) {
            // Compared as they stand: "7" matches neither "07" nor "7 ".
            if (GetTableValue(states, row, "CountryID").TextEquals(country_id))
                box.AddItem(GetTableValue(states, row, "Name").Text());
        }
    }
    box.SetText(text);
}

void Pelmora::Impl::cboAddrCountry_LostFocus() {
    if (properties_.Mode != kModeEdit || screen_.cboAddrCountry.BackColor() != ui::SystemColor::kWindowBackground)
        return;
    FillStateList(screen_.cboAddrState, CountryIdOfName(screen_.cboAddrCountry.Text(), "CountryID"));
}

void Pelmora::Impl::cboContactCountry_LostFocus() {
    if (properties_.Mode != kModeEdit || screen_.cboContactCountry.BackColor() != ui::SystemColor::kWindowBackground)
        return;
    FillStateList(screen_.cboContactState, CountryIdOfName(screen_.cboContactCountry.Text(), "CountryID"));
}

void Pelmora::Impl::cboFacilityType_KeyPress(int& KeyAscii) { DiscardKey(KeyAscii); }
void Pelmora::Impl::cboFacilityStatus_KeyPress(int& KeyAscii) { DiscardKey(KeyAscii); }
void Pelmora::Impl::cboAddrCountry_KeyPress(int& KeyAscii) { DiscardKey(KeyAscii); }
void Pelmora::Impl::cboAddrState_KeyPress(int& KeyAscii) { DiscardKey(KeyAscii); }
void Pelmora::Impl::cboContactCountry_KeyPress(int& KeyAscii) { DiscardKey(KeyAscii); }
void Pelmora::Impl::cboContactState_KeyPress(int& KeyAscii) { DiscardKey(KeyAscii); }

std::string Pelmora::Impl::CountryIdOfName(std::string_view country_name, std::string_view result_column) const {
    if (!tables_.CountryArray.IsMade()) return {};
    return LookupTableValue(tables_.CountryArray, "Name", country_name, result_column).Text();
}

std::string Pelmora::Impl::StateIdOfName(std::string_view state_name, std::string_view country_id,
                                         std::string_view result_column, StateMatch match) const {
    const DataArray& states = tables_.StateArray;
    if (!states.IsMade()) return {};
    // A state name may exist under several countries; the one of the chosen country is meant.
    const int row = StateRowOfCountry(states, state_name, country_id);
    const int result = FindColumn(states, result_column, NameMatch::kExact);
    if (row >= 1 && result >= 0) return states.At(row, result).Text();
    if (match == StateMatch::kOfCountry) return {};
    return LookupTableValue(states, "Name", state_name, result_column).Text();
}

bool Pelmora::Impl::StateOfChosenCountry(const ui::ComboBox& country, const ui::ComboBox& state) const {
    const DataArray& states = tables_.StateArray;
    if (!states.IsMade() || FindColumn(states, "Name", NameMatch::kExact) < 0 ||
        FindColumn(states, "CountryID", NameMatch::kExact) < 0) {
        return true;
    }
    return StateRowOfCountry(states, state.Text(), CountryIdOfName(country.Text(), "CountryID")) >= 1;
}

}  // namespace pelmora

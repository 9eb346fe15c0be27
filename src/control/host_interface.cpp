// The members of the host interface: separators, table and scalar properties.
#include <pelmora/control/pelmora_impl.h>
#include <pelmora/table/named_columns.h>
#include <pelmora/table/numeric_text.h>

namespace pelmora {
namespace {

std::vector<std::string> HeaderNames(const DataArray& table) {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(table.ColumnCount()));
    for (const Cell& cell : table.Row(0)) names.push_back(cell.Text());
    return names;
}

}  // namespace

Status Pelmora::Impl::Separators(std::string_view field, std::string_view record, std::string_view table) {
    separators_.field = field;
    separators_.record = record;
    separators_.table = table;
    return Status::Done();
}

Status Pelmora::Impl::SetTable(TableProperty property, std::string_view text) {
    return Attempt([&] {
        DataArray table = ParseTable(text, separators_);
        const TableSlot& slot = SlotOf(property);
        // The columns a save looks rows up in are indexed now, so that no save scans a table (the key columns the
        // routines find by position carry exactly these names, or the routines refuse the table).
        for (const std::string_view key : slot.key_columns) {
            const int column = key.empty() ? -1 : FindColumn(table, key, NameMatch::kExact);
            if (column >= 0) table.IndexColumn(column);
        }
        std::vector<std::string> names = slot.columns ? HeaderNames(table) : std::vector<std::string>{};
        tables_.*slot.table = std::move(table);
        if (slot.columns) tables_.*slot.columns = std::move(names);
        NotifyPropertyChanged(TablePropertyName(property));
    });
}

Result<std::string> Pelmora::Impl::GetTable(TableProperty property) const {
    Result<std::string> result;
    result.status = Attempt([&] { result.value = FormatTable(tables_.*SlotOf(property).table, separators_); });
    return result;
}

Result<std::string> Pelmora::Impl::GetTableRows(TableProperty property, std::string_view column,
                                                std::string_view value) const {
    Result<std::string> result;
    result.status = Attempt([&] {
        const DataArray& table = tables_.*SlotOf(property).table;
        const int found = table.IsMade() ? FindColumn(table, column, NameMatch::kIgnoreCase) : -1;
        if (found < 0) throw ControlError(ControlError::kOutOfRange);
        std::vector<int> rows{0};  // the header first
        for (int row = FindRowWithValue(table, found, value, 1); row >= 1;
             row = FindRowWithValue(table, found, value, row + 1))
            rows.push_back(row);
        // The rows are copied into a table of their own: a few rows, written and checked as GetTable writes them.
        DataArray selected(static_cast<int>(rows.size()), table.ColumnCount());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::span<const Cell> cells = table.Row(rows[i]);
            std::copy(cells.begin(), cells.end(), selected.Row(static_cast<int>(i)).begin());
        }
        result.value = FormatTable(selected, separators_);
    });
    return result;
}

Status Pelmora::Impl::SetMode(std::int16_t mode) {
    return Attempt([&] {
        properties_.Mode = mode;
        NotifyPropertyChanged("Mode");
        ApplyMode();
    });
}

Status Pelmora::Impl::SetVendorID(std::int32_t vendor_id) {
    return Attempt([&] {
        properties_.VendorID = vendor_id;
        NotifyPropertyChanged("VendorID");
        // The list is emptied, not refilled; the selected facility stays selected until the list is rebuilt.
        screen_.lstVendorFacility.Clear();
        ClearFacilityFields();
        ClearAddressFields();
        ClearContactFields();
    });
}

Status Pelmora::Impl::SetCenterID(std::int32_t center_id) {
    return Attempt([&] {
        properties_.CenterID = center_id;
        NotifyPropertyChanged("CenterID");
    });
}

Status Pelmora::Impl::SetVendorCenterFlag(bool flag) {
    return Attempt([&] {
        properties_.VendorCenterFlag = flag;
        NotifyPropertyChanged("VendorCenterFlag");
        // Frame1 holds every other widget: the whole screen follows the flag.
        screen_.Frame1.SetEnabled(flag);
    });
}

Status Pelmora::Impl::SetCountryID(std::int16_t country_id) {
    return Attempt([&] {
        properties_.CountryID = country_id;
        NotifyPropertyChanged("CountryID");
        // The state labels take the country's word for a state ("Province"); a country not in the table gives
        // the empty text.
        const std::string code = DecimalText(country_id);
        screen_.lblContactState.SetCaption(
            LookupTableValue(tables_.CountryArray, "CountryID", code, "StateVerbiage").Text());
        screen_.lblAddrState.SetCaption(
            LookupTableValue(tables_.CountryArray, "CountryID", code, "StateVerbiage").Text());
    });
}

}  // namespace pelmora

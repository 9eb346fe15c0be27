// The checks a save makes before anything is written: required entries present, a state of the chosen country,
// every value one that reads back as itself between the separators in use, and every row as written one that reads
// back as its values.
#include <pelmora/control/pelmora_impl.h>
#include <pelmora/control/refusal.h>

namespace pelmora {
namespace {

bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

bool Holds(std::string_view text, std::string_view separator) {
    return !separator.empty() && text.find(separator) != std::string_view::npos;
}

// Why a value would not read back as itself, in the words of a message about the field; empty when it would.
std::string_view SeparatorComplaint(std::string_view text, const TableSeparators& separators) {
    if (Holds(text, separators.field) || Holds(text, separators.record)) return " contains a separator character.";
    if (ValueReadsBack(text, separators)) return {};
    if (text.empty()) return " cannot be left empty with the separators in use.";
    return " begins or ends in part of a separator.";
}

}  // namespace

std::array<Pelmora::Impl::CheckedField, 14> Pelmora::Impl::FacilityFields() {
    ui::Screen& s = screen_;
    return {{
        {s.txtFacilityName, "Facility Name", true},
        {s.cboFacilityType, "Facility Type", true},
        {s.cboFacilityStatus, "Facility Status", true},
        {s.txtFacilityComment, "Facility Comment", true},
        {s.txtAddrName, "Facility Contact Name", true},
        {s.txtAddrStreet1, "Facility Street 1", true},
        {s.txtAddrStreet2, "Facility Street 2", false},
        {s.txtAddrCity, "Facility City", true},
        {s.cboAddrCountry, "Facility Country", true},
        {s.cboAddrState, "Facility State", true},
        {s.txtAddrPostalCode, "Facility Postal Code", false},
        {s.txtAddrPhone1, "Facility Phone", false},
        {s.txtAddrFax, "Facility Fax", false},
        {s.txtAddrEMail, "Facility E-Mail", false},
    }};
}

std::array<Pelmora::Impl::CheckedField, 10> Pelmora::Impl::ContactFields() {
    ui::Screen& s = screen_;
    return {{
        {s.txtContactName, "Contact Name", true},
        {s.txtContactStreet1, "Contact Street 1", true},
        {s.txtContactStreet2, "Contact Street 2", false},
        {s.txtContactCity, "Contact City", true},
        {s.cboContactCountry, "Contact Country", true},
        {s.cboContactState, "Contact State", true},
        {s.txtContactPostalCode, "Contact Postal Code", false},
        {s.txtContactPhone1, "Contact Phone", false},
        {s.txtContactFax, "Contact Fax", false},
        {s.txtContactEMail, "Contact E-Mail", false},
    }};
}

bool Pelmora::Impl::Report(const CheckedField& field, std::string_view complaint) {
    message_boxes_.Show(std::string(field.label) + std::string(complaint), ui::MessageBoxes::kInformation,
                        "Information Required");
    field.widget.SetFocus();
    return false;
}

bool Pelmora::Impl::CheckFields(std::span<const CheckedField> fields, const ui::ComboBox& country,
                                const CheckedField& state) {
    for (const CheckedField& field : fields) {
        if (field.required && IsBlank(field.widget.Text())) return Report(field, " has not been provided.");
    }
    // The state box keeps its text when the user picks another country: a state of that other country is no entry
    // for this one.
    if (!StateOfChosenCountry(country, static_cast<const ui::ComboBox&>(state.widget)))
        return Report(state, " is not a state of the chosen country.");
    // A value is stored only if it reads back as itself when the host reads the table and parses it again: the
    // rule the read-back itself applies.
    for (const CheckedField& field : fields) {
        const std::string_view complaint = SeparatorComplaint(field.widget.Text(), separators_);
        if (!complaint.empty()) return Report(field, complaint);
    }
    return true;
}

DataArray Pelmora::Impl::RowToWrite(const DataArray& table, int row) {
    DataArray written(2, table.ColumnCount());
    for (int column = 0; column < table.ColumnCount(); ++column) {
        written.At(0, column) = table.At(0, column);
        if (row >= 1) written.At(1, column) = table.At(row, column);
    }
    return written;
}

bool Pelmora::Impl::RowReadsBack(const DataArray& written,
                                 const std::function<const CheckedField*(std::size_t)>& field_of) {
    // Each value reads back alone (CheckFields); where values meet, their ends and the separator between them
    // may still spell another separator.
    const auto misread = FindRowMisread(written.Row(1), separators_);
    if (!misread) return true;
    const CheckedField* first = nullptr;
    const CheckedField* second = nullptr;
    for (std::size_t column = misread->first; column <= misread->last; ++column) {
        const CheckedField* field = field_of(column);
        if (field == nullptr || field == first) continue;
        if (first == nullptr) {
            first = field;
        } else if (second == nullptr) {
            second = field;
        }
    }
    if (first == nullptr) {
        throw Refusal(ControlError::kInvalidArgument, "its row would not read back with the separators in use");
    }
    if (second == nullptr) {
        return Report(*first, " cannot be stored next to the value beside it with the separators in use.");
    }
    return Report(*first, " cannot be stored next to " + std::string(second->label) + " with the separators in use.");
}

}  // namespace pelmora

// The checks a save makes before anything is written: required entries present, and every value one that reads
// back as itself between the separators in use.
#include <pelmora/control/pelmora.h>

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

bool Pelmora::CheckFields(std::span<const CheckedField> fields) {
    const auto report = [&](const CheckedField& field, std::string_view complaint) {
        message_boxes_.Show(std::string(field.label) + std::string(complaint), ui::MessageBoxes::kInformation,
                            "Information Required");
        field.widget.SetFocus();
        return false;
    };
    for (const CheckedField& field : fields) {
        if (field.required && IsBlank(field.widget.Text())) return report(field, " has not been provided.");
    }
    // A value is stored only if it reads back as itself when the host reads the table and parses it again: the
    // rule the read-back itself applies.
    for (const CheckedField& field : fields) {
        const std::string_view complaint = SeparatorComplaint(field.widget.Text(), separators_);
        if (!complaint.empty()) return report(field, complaint);
    }
    return true;
}

}  // namespace pelmora

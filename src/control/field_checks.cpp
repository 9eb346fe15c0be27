// The checks a save makes before anything is written: required entries present, no separator in a value.
#include <pelmora/control/pelmora.h>

namespace pelmora {
namespace {

bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

bool Holds(std::string_view text, std::string_view separator) {
    return !separator.empty() && text.find(separator) != std::string_view::npos;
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
    // A value holding a separator would come back split when the host reads the table and parses it again.
    for (const CheckedField& field : fields) {
        if (Holds(field.widget.Text(), separators_.field) || Holds(field.widget.Text(), separators_.record))
            return report(field, " contains a separator character.");
    }
    return true;
}

}  // namespace pelmora

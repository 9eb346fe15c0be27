// A host built against the installed package: it creates a control, hands it tables, shows the facilities and
// reads a table back, and fails when anything differs from what the control must give.
#include <cstdio>
#include <string>
#include <vector>

#include <pelmora/control/pelmora.h>
#include <pelmora/control/version.h>

namespace {

// Show returns kOk at once without asking anyone, so the control can be run with no user present.
class AnswerOk : public pelmora::ui::MessageBoxes {
public:
    int Show(std::string_view, int, std::string_view) override { return kOk; }
};

// Counts failed expectations; main's exit status is read from this count.
int failures = 0;

// A failed check prints its message and the run goes on, so one run reports every difference it
// finds.
void Expect(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "core_consumer: %s\n", what);
    ++failures;
}

}  // namespace

int main() {
    using pelmora::TableProperty;
    AnswerOk message_boxes;
    pelmora::Pelmora control(message_boxes);
    std::vector<std::string> notified;
    // Records, in order, each property name the control reports as changed, for the check after
    // the three table puts.
    control.on_property_changed = [&](std::string_view name) { notified.emplace_back(name); };

    Expect(control.Separators(";", "/", "|").ok(), "Separators failed");
    // Tables use the separators just set: ';' between fields, '/' ending each row, and the first
    // row holds the headers.
    Expect(control.SetTable(TableProperty::kFacilityTypeArray, "TypeID;TypeName/1;Warehouse/2;Office/").ok(),
           "FacilityTypeArray put failed");
    Expect(control.SetTable(TableProperty::kFacilityStatusArray, "StatusID;StatusName/1;Active/").ok(),
           "FacilityStatusArray put failed");
    Expect(control
               .SetTable(TableProperty::kVendorFacilityArray,
                         "VendorFacilityID;VendorID;Name;TypeID;StatusID;Comment/"
                         "41;7;North;1;1;Main dock/42;7;South;2;1;/")
               .ok(),
           "VendorFacilityArray put failed");
    // Only the three table puts should have been reported; the Separators call adds no name.
    Expect(notified == std::vector<std::string>{"FacilityTypeArray", "FacilityStatusArray", "VendorFacilityArray"},
           "the container was not told each assigned property");

    const auto types = control.GetTable(TableProperty::kFacilityTypeArray);
    // The table comes back with a ';' before each row, so "1;Warehouse/" reads as ";1;Warehouse/".
    Expect(types.ok() && types.value == ";TypeID;TypeName/;1;Warehouse/;2;Office/", "FacilityTypeArray read back");

    // Both facilities carry VendorID 7. Showing vendor 7 should list North and South, with type 1
    // shown as Warehouse and type 2 as Office.
    Expect(control.SetVendorID(7).ok() && control.ShowVendorFacilities().ok(), "ShowVendorFacilities failed");
    const auto& list = control.screen().lstVendorFacility;
    Expect(list.Count() == 2, "the list does not hold the two facilities");
    // Items are read only when the count is right; Item indexes them from 1.
    if (list.Count() == 2) {
        Expect(list.Item(1)->Text() == "North" && list.Item(1)->SubItem(1) == "Warehouse" &&
                   list.Item(2)->SubItem(1) == "Office",
               "the list items do not show the facilities' names and types");
    }
    Expect(pelmora::kVersionMajor == 1, "version.h does not carry the package version");

    if (failures == 0) std::printf("core_consumer: ok\n");
    // The exit status is 0 only when no check failed, so a build script can tell whether the
    // package works.
    return failures == 0 ? 0 : 1;
}

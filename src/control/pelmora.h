#pragma once
// Pelmora: the control. A host creates it, sets the separators, hands it every table as delimited text, sets the
// vendor, centre, country and mode, asks it to show the facilities, and reads the edited tables back as text.
//
// The members of the host interface never throw: each returns its Status (done, or the error that ended it). The
// routines and event handlers below them are the control's own, under the names the screen's logic is known by;
// their definitions live in the folder of their subsystem (src/control, src/facility, src/contact). Every
// user action completes or changes nothing: a handler settles all it needs before its first change, and an error
// that ends it is shown to the user (what could not be done, and why), then reaches the host through
// `on_event_error`, never the toolkit.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <pelmora/control/status.h>
#include <pelmora/table/data_array.h>
#include <pelmora/table/new_id_counter.h>
#include <pelmora/table/table_text.h>
#include <pelmora/ui/screen.h>
#include <pelmora/ui/widgets/message_boxes.h>

namespace pelmora {

// The seven table properties, in the order of the host interface.
enum class TableProperty {
    kCountryArray,
    kStateArray,
    kVendorFacilityArray,
    kVendorFacilityContactArray,
    kFacilityTypeArray,
    kFacilityStatusArray,
    kVendorFacilityAddressArray,
};
inline constexpr int kTablePropertyCount = 7;
// The property's exact name, as the container is told it ("CountryArray").
PELMORA_CORE_EXPORT std::string_view TablePropertyName(TableProperty property);
// The property of that exact name; nullopt for any other name.
PELMORA_CORE_EXPORT std::optional<TableProperty> TablePropertyNamed(std::string_view name);

class PELMORA_CORE_EXPORT Pelmora {
public:
    static constexpr int kContactTabCount = 5;
    // The Type of a facility's own address row, and the base of the contact type codes.
    static constexpr std::int16_t FacilityAddressType = 21;
    // The contact type of tab 1 to 5: 22, 24, 25, 26, 27 (23 belongs to no tab).
    static std::int16_t ContactTypeCode(int tab);
    // The values of Mode the control tells apart. 0 leaves the commands unusable. Any other value makes Add, Edit
    // and the contact Edit usable; only 1 also enables Delete for the facilities the control added and fills a
    // state list when its country box is left, so a host's other values (2, say) edit without those.
    static constexpr std::int16_t kModeViewOnly = 0;
    static constexpr std::int16_t kModeEdit = 1;
    static constexpr std::int16_t kModeEditWithoutDelete = 2;

    // `message_boxes` must outlive the control.
    explicit Pelmora(ui::MessageBoxes& message_boxes);
    Pelmora(const Pelmora&) = delete;
    Pelmora& operator=(const Pelmora&) = delete;
    ~Pelmora();

    // ---- The host interface ----

    // Sets the field, record and table separators, in this order. Tables already held keep their cells; only
    // later assignments and reads use the new separators.
    Status Separators(std::string_view field, std::string_view record, std::string_view table);

    // Parses `text` and replaces the property's table (and its column-name list), then notifies the container.
    // A text that does not parse fails (9 or 6): the previous table stays and nothing is notified. No assignment
    // changes the screen.
    Status SetTable(TableProperty property, std::string_view text);
    // The property's table as text, with the separators in force now; fails with 9 for a table never made, and 5
    // for a table whose text would not parse back to the same cells.
    Result<std::string> GetTable(TableProperty property) const;

    Status SetMode(std::int16_t mode);
    std::int16_t Mode() const;
    Status SetVendorID(std::int32_t vendor_id);
    std::int32_t VendorID() const;
    Status SetCenterID(std::int32_t center_id);
    std::int32_t CenterID() const;
    Status SetVendorCenterFlag(bool flag);
    bool VendorCenterFlag() const;
    Status SetCountryID(std::int16_t country_id);
    std::int16_t CountryID() const;

    // Rebuilds the facility list from the facility table and puts the screen into its resting state.
    Status ShowVendorFacilities();

    // True while the user has work on the screen that is not in the tables yet: a facility add or edit in
    // progress (cmdAdd reads "Save" or "Update"), or a contact edit open on any tab (its values typed, or parked
    // in ContactBuffer while another tab is shown). Replacing the tables or the list now would lose that work.
    bool HasPendingEdits() const;
    // Finishes what the user left open, exactly as the user would: each tab with an open contact edit, in order 1
    // to 5, is clicked and its contact saved as a click on the contact Save does; then a facility add or edit is
    // saved as a click on Save or Update does; then the tab the user was on is clicked again. Each step moves the
    // focus to its widget first and raises its events as the user's click does: a validation that fails shows its
    // box and puts the focus on its field, a refusal shows its box and reaches `on_event_error`. The first step that
    // fails, or whose widget the user could not use, ends the call there. True when nothing is pending afterwards
    // (also when nothing was).
    bool SavePendingEdits();

    // The container notification: told the exact name of every property the host assigns.
    std::function<void(std::string_view property)> on_property_changed;
    // Told of every error that ended an event handler.
    std::function<void(const ControlError& error)> on_event_error;
    // Told the new value whenever HasPendingEdits changes, after the user event or host call that changed it.
    std::function<void(bool pending)> on_pending_edits_changed;
    // Told after a user action changed the facility, address or contact table (a facility saved, updated or
    // deleted, a contact saved), so the host knows its stored copy is out of date. Host assignments are not told.
    std::function<void()> on_tables_edited;

    // ---- For front ends and tests ----

    ui::Screen& screen();
    const ui::Screen& screen() const;
    // The clock the control takes today's date from; the system's local date unless set.
    void SetToday(std::function<Date()> today);

    const std::shared_ptr<ui::ListItem>& SelectedFacilityItem() const;
    const std::string& SelectedFacilityID() const;
    std::int16_t CurrentContactTab() const;
    const std::array<bool, kContactTabCount>& ContactEditing() const;
    const DataArray& ContactBuffer() const;
    const DataArray& Table(TableProperty property) const;
    const std::string& LastNewID() const;
    const TableSeparators& CurrentSeparators() const;

private:
    friend std::string_view TablePropertyName(TableProperty property);
    friend std::optional<TableProperty> TablePropertyNamed(std::string_view name);

    // The control's state and routines (pelmora_impl.h), behind one pointer: members can be added without changing
    // this class's size or its exported symbols. Never null; it keeps its address for the control's lifetime, which
    // is why the control is neither copied nor moved (its screen's handlers and the host's callbacks refer to it).
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pelmora

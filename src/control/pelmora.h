#pragma once
/// \file
/// Pelmora: the control. A host creates it, sets the separators, hands it every table as delimited text, sets the
/// vendor, centre, country and mode, asks it to show the facilities, and reads the edited tables back as text.
///
/// The members of the host interface never throw: each returns its Status (done, or the error that ended it). The
/// routines and event handlers below them are the control's own, under the names the screen's logic is known by;
/// their definitions live in the folder of their subsystem (src/control, src/facility, src/contact). Every
/// user action completes or changes nothing: a handler settles all it needs before its first change, and an error
/// that ends it is shown to the user (what could not be done, and why), then reaches the host through
/// `on_event_error`, never the toolkit.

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

/// The seven table properties, in the order of the host interface.
enum class TableProperty {
    kCountryArray,                ///< The country table, "CountryArray".
    kStateArray,                  ///< The state table, "StateArray".
    kVendorFacilityArray,         ///< The facility table, "VendorFacilityArray".
    kVendorFacilityContactArray,  ///< The contact table, "VendorFacilityContactArray".
    kFacilityTypeArray,           ///< The facility type table, "FacilityTypeArray".
    kFacilityStatusArray,         ///< The facility status table, "FacilityStatusArray".
    kVendorFacilityAddressArray,  ///< The address table, "VendorFacilityAddressArray".
};
/// The number of table properties (TableProperty).
inline constexpr int kTablePropertyCount = 7;
/// The property's exact name, as the container is told it ("CountryArray").
PELMORA_CORE_EXPORT std::string_view TablePropertyName(TableProperty property);
/// The property of that exact name; nullopt for any other name.
PELMORA_CORE_EXPORT std::optional<TableProperty> TablePropertyNamed(std::string_view name);

/// The control, headless: the host interface, the routines behind the screen and the screen's widget model.
///
/// A host makes one, sets the separators, assigns the tables and properties, calls ShowVendorFacilities and reads
/// the edited tables back with GetTable (see the page on hosting the control). A front end renders screen() and
/// drives it through the widgets' user operations. Not thread-safe: every call, user operation and callback runs
/// on one thread; the callbacks are called from inside the call or user operation that caused them.
class PELMORA_CORE_EXPORT Pelmora {
public:
    /// The number of contact tabs.
    static constexpr int kContactTabCount = 5;
    /// The Type of a facility's own address row, and the base of the contact type codes.
    static constexpr std::int16_t FacilityAddressType = 21;
    /// The contact type of tab 1 to 5: 22, 24, 25, 26, 27 (23 belongs to no tab).
    static std::int16_t ContactTypeCode(int tab);
    /// The values of Mode the control tells apart. 0 leaves the commands unusable. Any other value makes Add, Edit
    /// and the contact Edit usable; only 1 also enables Delete for the facilities the control added and fills a
    /// state list when its country box is left, so a host's other values (2, say) edit without those.
    static constexpr std::int16_t kModeViewOnly = 0;
    /// Mode 1: editing, with Delete for the facilities the control added.
    static constexpr std::int16_t kModeEdit = 1;
    /// Mode 2, one of the host's other values: editing without Delete.
    static constexpr std::int16_t kModeEditWithoutDelete = 2;

    /// `message_boxes` must outlive the control.
    explicit Pelmora(ui::MessageBoxes& message_boxes);
    Pelmora(const Pelmora&) = delete;
    Pelmora& operator=(const Pelmora&) = delete;
    ~Pelmora();

    // ---- The host interface ----

    /// Sets the field, record and table separators, in this order. Tables already held keep their cells; only
    /// later assignments and reads use the new separators.
    Status Separators(std::string_view field, std::string_view record, std::string_view table);

    /// Parses `text` and replaces the property's table (and its column-name list), then notifies the container.
    /// A text that does not parse fails (9 or 6): the previous table stays and nothing is notified. No assignment
    /// changes the screen.
    Status SetTable(TableProperty property, std::string_view text);
    /// The property's table as text, with the separators in force now; fails with 9 for a table never made, and 5
    /// for a table whose text would not parse back to the same cells.
    Result<std::string> GetTable(TableProperty property) const;
    /// The property's header row and the rows whose `column` (named as in the header, case ignored) holds exactly
    /// `value`, in the form GetTable writes, in the table's order. A host that keeps a copy of the tables reads back
    /// one facility's rows this way after the user changed that facility alone. Fails as GetTable does, and with 9
    /// for a column the table lacks.
    Result<std::string> GetTableRows(TableProperty property, std::string_view column, std::string_view value) const;

    // The scalar properties. Each setter stores the value, notifies the container and applies it at once; it
    // fails only when a callback of the host throws, or with 7 when memory runs out.

    /// Sets Mode (kModeViewOnly, kModeEdit, or another value that edits without Delete) and makes Add, Edit and
    /// the contact Edit usable or not accordingly.
    Status SetMode(std::int16_t mode);
    /// The mode; kModeViewOnly until set.
    std::int16_t Mode() const;
    /// Sets the vendor whose facilities the tables hold. Empties the facility list and the fields; the list is
    /// filled again by ShowVendorFacilities.
    Status SetVendorID(std::int32_t vendor_id);
    /// The vendor; 0 until set.
    std::int32_t VendorID() const;
    /// Sets the centre; stored and reported, used by no routine.
    Status SetCenterID(std::int32_t center_id);
    /// The centre; 0 until set.
    std::int32_t CenterID() const;
    /// Enables the whole screen (true) or disables it (false: the user can operate nothing).
    Status SetVendorCenterFlag(bool flag);
    /// The flag; false until set (the screen stays enabled until the host sets it).
    bool VendorCenterFlag() const;
    /// Sets the country whose word for a state ("Province") the state labels show, from the country table's
    /// StateVerbiage column (empty for a country not in the table).
    Status SetCountryID(std::int16_t country_id);
    /// The country; 0 until set.
    std::int16_t CountryID() const;

    /// Rebuilds the facility list from the facility table and puts the screen into its resting state. Fails with 9
    /// when the facility table was never assigned, or, when it holds facilities, it or the facility type and
    /// status tables lack the columns the list needs; the list and the screen are then as they were.
    Status ShowVendorFacilities();

    /// True while the user has work on the screen that is not in the tables yet: a facility add or edit in
    /// progress (cmdAdd reads "Save" or "Update"), or a contact edit open on any tab (its values typed, or parked
    /// in ContactBuffer while another tab is shown). Replacing the tables or the list now would lose that work.
    bool HasPendingEdits() const;
    /// Finishes what the user left open, exactly as the user would: each tab with an open contact edit, in order 1
    /// to 5, is clicked and its contact saved as a click on the contact Save does; then a facility add or edit is
    /// saved as a click on Save or Update does; then the tab the user was on is clicked again. Each step moves the
    /// focus to its widget first and raises its events as the user's click does: a validation that fails shows its
    /// box and puts the focus on its field, a refusal shows its box and reaches `on_event_error`. The first step that
    /// fails, or whose widget the user could not use, ends the call there. True when nothing is pending afterwards
    /// (also when nothing was).
    bool SavePendingEdits();

    /// The container notification: told the exact name of every property the host assigns.
    std::function<void(std::string_view property)> on_property_changed;
    /// Told of every error that ended an event handler.
    std::function<void(const ControlError& error)> on_event_error;
    /// Told the new value whenever HasPendingEdits changes, after the user event or host call that changed it.
    std::function<void(bool pending)> on_pending_edits_changed;
    /// Told after a user action changed the facility, address or contact table (a facility saved, updated or
    /// deleted, a contact saved), so the host knows its stored copy is out of date. Host assignments are not told.
    std::function<void()> on_tables_edited;

    // ---- For front ends and tests ----

    /// The screen's widget model, which a front end renders and drives through the widgets' user operations.
    ui::Screen& screen();
    /// The screen's widget model, read only.
    const ui::Screen& screen() const;
    /// The clock the control takes today's date from; the system's local date unless set.
    void SetToday(std::function<Date()> today);

    /// The list item of the selected facility; null when none is selected.
    const std::shared_ptr<ui::ListItem>& SelectedFacilityItem() const;
    /// The key (VendorFacilityID) of the facility last selected or added.
    const std::string& SelectedFacilityID() const;
    /// The contact tab shown, 1 to 5.
    std::int16_t CurrentContactTab() const;
    /// For each tab (index 0 for tab 1), whether a contact edit is open on it.
    const std::array<bool, kContactTabCount>& ContactEditing() const;
    /// The working copy of the selected facility's contacts: a header and one row per tab; never made until a
    /// facility is first selected.
    const DataArray& ContactBuffer() const;
    /// The table the property holds now, as the control edits it.
    const DataArray& Table(TableProperty property) const;
    /// The last temporary key the control's counter handed out, for the AddressID of a new row ("3N"); empty before the
    /// first.
    const std::string& LastNewID() const;
    /// The separators set by Separators.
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

#pragma once
// Pelmora: the control. A host creates it, sets the separators, hands it every table as delimited text, sets the
// vendor, centre, country and mode, asks it to show the facilities, and reads the edited tables back as text.
//
// The members of the host interface never throw: each returns its Status (done, or the error that ended it), and
// the state changed before an error stays changed. The routines and event handlers below them are the control's
// own, under the names the screen's logic is known by; their definitions live in the folder of their subsystem
// (src/control, src/ui, src/facility, src/contact). Errors inside an event handler end it and reach the host
// through `on_event_error`, never the toolkit.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "control/status.h"
#include "table/data_array.h"
#include "table/new_id_counter.h"
#include "table/table_text.h"
#include "ui/screen.h"
#include "ui/widgets/message_boxes.h"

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
std::string_view TablePropertyName(TableProperty property);

class Pelmora {
public:
    static constexpr int kContactTabCount = 5;
    // The Type of a facility's own address row, and the base of the contact type codes.
    static constexpr std::int16_t FacilityAddressType = 21;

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
    std::int16_t Mode() const { return properties_.Mode; }
    Status SetVendorID(std::int32_t vendor_id);
    std::int32_t VendorID() const { return properties_.VendorID; }
    Status SetCenterID(std::int32_t center_id);
    std::int32_t CenterID() const { return properties_.CenterID; }
    Status SetVendorCenterFlag(bool flag);
    bool VendorCenterFlag() const { return properties_.VendorCenterFlag; }
    Status SetCountryID(std::int16_t country_id);
    std::int16_t CountryID() const { return properties_.CountryID; }

    // Rebuilds the facility list from the facility table and puts the screen into its resting state.
    Status ShowVendorFacilities();

    // The container notification: told the exact name of every property the host assigns.
    std::function<void(std::string_view property)> on_property_changed;
    // Told of every error that ended an event handler.
    std::function<void(const ControlError& error)> on_event_error;

    // ---- For front ends and tests ----

    ui::Screen& screen() { return screen_; }
    const ui::Screen& screen() const { return screen_; }
    // The clock the control takes today's date from; the system's local date unless set.
    void SetToday(std::function<Date()> today) { today_ = std::move(today); }

    const std::shared_ptr<ui::ListItem>& SelectedFacilityItem() const { return selection_.SelectedFacilityItem; }
    const std::string& SelectedFacilityID() const { return selection_.SelectedFacilityID; }
    std::int16_t CurrentContactTab() const { return contacts_.CurrentContactTab; }
    const std::array<bool, kContactTabCount>& ContactEditing() const { return contacts_.ContactEditing; }
    const DataArray& ContactBuffer() const { return contacts_.ContactBuffer; }
    const std::string& LastNewID() const { return new_ids_.LastNewID(); }
    const TableSeparators& CurrentSeparators() const { return separators_; }

private:
    struct Tables {
        DataArray CountryArray;
        DataArray StateArray;
        DataArray FacilityTypeArray;
        DataArray FacilityStatusArray;
        DataArray VendorFacilityArray;
        DataArray VendorFacilityAddressArray;
        DataArray VendorFacilityContactArray;
        // Copies of the header rows, by position: column k of a table is the column named at position k.
        std::vector<std::string> FacilityColumns;
        std::vector<std::string> AddressColumns;
        std::vector<std::string> ContactColumns;
        std::vector<std::string> FacilityTypeColumns;
        std::vector<std::string> FacilityStatusColumns;
    };
    struct Properties {
        std::int32_t VendorID = 0;
        std::int32_t CenterID = 0;
        bool VendorCenterFlag = false;
        std::int16_t CountryID = 0;
        std::int16_t Mode = 0;
    };
    struct Selection {
        std::shared_ptr<ui::ListItem> SelectedFacilityItem;  // null: none
        std::string SelectedFacilityID;
    };
    struct Contacts {
        std::int16_t CurrentContactTab = 1;
        std::array<bool, kContactTabCount> ContactEditing{};
        DataArray ContactBuffer;  // rows 0 to 5; never made until a facility is first selected
    };

    // Creation and event wiring (pelmora.cpp).
    void WireEventHandlers();
    // Runs an event handler; an error ends it and goes to `on_event_error`.
    void RunEventHandler(const std::function<void()>& handler);
    void NotifyPropertyChanged(std::string_view property);
    DataArray& TableOf(TableProperty property);
    const DataArray& TableOf(TableProperty property) const;
    std::vector<std::string>* ColumnListOf(TableProperty property);
    Date Today() const;

    // Field groups (src/ui/field_groups.cpp).
    void ClearFacilityFields();
    void ClearAddressFields();
    void ClearContactFields();
    void SetFacilityFieldsEditable(bool editable);
    void SetAddressFieldsEditable(bool editable);
    void SetContactFieldsEditable(bool editable);
    void ApplyMode();
    void ResetEditState();

    // Facility list and display (src/facility).
    // The name of a type or status identifier, looked up by position 0 (key) and 1 (name); "" when not found.
    std::string FacilityTypeName(const std::string& type_id) const;
    std::string FacilityStatusName(const std::string& status_id) const;

    ui::Screen screen_;
    ui::MessageBoxes& message_boxes_;
    std::function<Date()> today_;

    Tables tables_;
    Properties properties_;
    TableSeparators separators_;
    Selection selection_;
    Contacts contacts_;
    NewIdCounter new_ids_;
};

}  // namespace pelmora

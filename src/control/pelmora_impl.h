#pragma once
// Pelmora::Impl: the control itself, behind the pointer the public class holds. Its state and routines live here
// so that members can be added or changed without changing the public class's size or its exported symbols.
// Pelmora forwards every host call and read to it; the routines and event handlers keep the names the screen's
// logic is known by, and their definitions stay in the folder of their subsystem (src/control, src/facility,
// src/contact). Internal: never installed.

#include <pelmora/control/pelmora.h>

namespace pelmora {

struct AddressLikeGroup;
enum class FacilityColumn : std::size_t;

class PELMORA_CORE_NO_EXPORT Pelmora::Impl {
public:
    // `owner` is the public object whose callbacks the control tells; `message_boxes` must outlive both.
    Impl(Pelmora& owner, ui::MessageBoxes& message_boxes);
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // The host interface, as Pelmora's members of the same names describe it.
    Status Separators(std::string_view field, std::string_view record, std::string_view table);
    Status SetTable(TableProperty property, std::string_view text);
    Result<std::string> GetTable(TableProperty property) const;
    Result<std::string> GetTableRows(TableProperty property, std::string_view column, std::string_view value) const;
    Status SetMode(std::int16_t mode);
    Status SetVendorID(std::int32_t vendor_id);
    Status SetCenterID(std::int32_t center_id);
    Status SetVendorCenterFlag(bool flag);
    Status SetCountryID(std::int16_t country_id);
    Status ShowVendorFacilities();
    bool HasPendingEdits() const;
    bool SavePendingEdits();

private:
    // Pelmora's reads take the state directly; the table names are looked up in kTableSlots.
    friend class Pelmora;
    friend std::string_view TablePropertyName(TableProperty property);
    friend std::optional<TableProperty> TablePropertyNamed(std::string_view name);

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
    // One table property: its name, its table and, for the tables reached by position, its column-name list; and
    // the columns whose rows the routines look up by value, indexed whenever the table is assigned.
    struct TableSlot {
        TableProperty property;
        std::string_view name;
        DataArray Tables::*table;
        std::vector<std::string> Tables::*columns;    // null: reached by fixed names
        std::array<std::string_view, 2> key_columns;  // "" for none
    };
    // Every table property, in the order of TableProperty (pelmora.cpp).
    static const std::array<TableSlot, kTablePropertyCount> kTableSlots;
    static const TableSlot& SlotOf(TableProperty property) { return kTableSlots[static_cast<std::size_t>(property)]; }

    struct Properties {
        std::int32_t VendorID = 0;
        std::int32_t CenterID = 0;
        bool VendorCenterFlag = false;
        std::int16_t CountryID = 0;
        std::int16_t Mode = kModeViewOnly;
    };
    struct Selection {
        std::shared_ptr<ui::ListItem> SelectedFacilityItem;  // null: none
        std::string SelectedFacilityID;
    };
    struct Contacts {
        std::int16_t CurrentContactTab = 1;
        std::array<bool, kContactTabCount> ContactEditing{};
        DataArray ContactBuffer;  // rows 0 to 5; never made until a facility is first selected
        // Whether the working copy holds the contacts of SelectedFacilityID: from a selection or an insert until the
        // list is rebuilt or the facility deleted. A click where no item is leaves it, so edits still pending can be
        // saved or cancelled.
        bool ForSelectedFacility = false;
    };

    // Creation and event wiring (pelmora.cpp).
    void WireEventHandlers();
    // Runs an event handler. An error ends it: the user is told in an information box (style 48, title "Pelmora")
    // what could not be done and why, then the host through `on_event_error`. Then reports pending edits.
    void RunEventHandler(const std::function<void()>& handler);
    // Names what the running handler is about to do, as a refusal of it begins: "The facility cannot be saved".
    void Attempting(std::string_view refused) { attempted_ = refused; }

    // Pending edits and table writes (src/control/pending_edits.cpp).
    struct EditMarks {
        int facility_rows;
        int address_rows;
        int contact_rows;
        bool facility_pending;
        std::array<bool, kContactTabCount> contact_editing;
    };
    EditMarks CurrentEditMarks() const;
    // A facility add or edit is open: cmdAdd reads "Save" or "Update".
    bool FacilityEditOpen() const;
    // Tells `on_pending_edits_changed` when HasPendingEdits differs from what it was last told.
    void ReportPendingEdits();
    // RunEventHandler for a handler that may write the editable tables; tells `on_tables_edited` when it did.
    void RunTableWriter(const std::function<void()>& handler);

    // Asks "Discard the changes you have not saved?" (Yes and No, No the default); true for Yes.
    bool UserAgreesToDiscard();
    // The user's own action within SavePendingEdits: moves the focus to `widget` and does `action` there; false,
    // with nothing done, when the user could not use the widget.
    bool ActAsUser(ui::Widget& widget, const std::function<void()>& action);

    void NotifyPropertyChanged(std::string_view property);
    Date Today() const;

    // What the commands need of the host's tables (table_requirements.cpp). Each throws a Refusal that names the
    // table and what it lacks: never made (9), not in the shape the command reaches it by (9).
    // The facility table: made, positions 0 to `last`, VendorFacilityID at 0.
    void RequireFacilityTable(FacilityColumn last) const;
    // The facility type and status tables: an identifier and a name column, each of a name of its own. The pick
    // lists are filled from the tables that were made; the lookups need both.
    enum class CodeTables { kMade, kIfMade };
    void RequireCodeTables(CodeTables which = CodeTables::kMade) const;
    void RequireAddressTable() const;
    void RequireContactTable() const;
    // The country and state tables, where handed in, with the exact code and name columns a save looks up.
    void RequireCountryAndStateColumns() const;

    // Field groups (field_groups.cpp).
    void ClearFacilityFields();
    void ClearAddressFields();
    void ClearContactFields();
    void SetFacilityFieldsEditable(bool editable);
    void SetAddressFieldsEditable(bool editable);
    void SetContactFieldsEditable(bool editable);
    void ApplyMode();
    void ResetEditState();

    // The ten address-shaped columns of a row and the address or contact group (address_like_group.cpp).
    // Shows the cells of `row`, reached by their names in `columns`: texts as stored, the country and state codes
    // as their names.
    void ShowAddressLikeRow(const AddressLikeGroup& group, const DataArray& source, int row,
                            const std::vector<std::string>& columns);
    // The group's values as a row stores them: texts as typed, the country and state names chosen as their codes,
    // read from the country and state tables' columns of those names.
    // How a state name is resolved: among the chosen country's states (a save, which checked that it is one), or
    // those first and then among all (parking a contact's typed values).
    enum class StateMatch { kOfCountry, kOrAnyCountry };
    std::array<std::string, 10> ReadAddressLikeFields(const AddressLikeGroup& group, std::string_view country_column,
                                                      std::string_view state_column, StateMatch match) const;

    // Pick lists (lookup_lists.cpp).
    void FillFacilityTypeAndStatusLists();
    void FillCountryList(ui::ComboBox& box);
    void FillStateList(ui::ComboBox& box, std::string_view country_id);
    void cboAddrCountry_LostFocus();
    void cboContactCountry_LostFocus();
    void cboFacilityType_KeyPress(int& KeyAscii);
    void cboFacilityStatus_KeyPress(int& KeyAscii);
    void cboAddrCountry_KeyPress(int& KeyAscii);
    void cboAddrState_KeyPress(int& KeyAscii);
    void cboContactCountry_KeyPress(int& KeyAscii);
    void cboContactState_KeyPress(int& KeyAscii);
    // The CountryID of the country of that name, in `result_column`; "" when none (or no country table).
    std::string CountryIdOfName(std::string_view country_name, std::string_view result_column) const;
    // The identifier (in `result_column`) of the state of that name among the states of the given country; with
    // `StateMatch::kOrAnyCountry`, when that country has none of that name, the first state of that name. "" when
    // none (or no state table).
    std::string StateIdOfName(std::string_view state_name, std::string_view country_id, std::string_view result_column,
                              StateMatch match) const;
    // Whether the state box names a state of the country its country box names. True without a state table (or one
    // without the columns a save needs, which the save refuses on its own).
    bool StateOfChosenCountry(const ui::ComboBox& country, const ui::ComboBox& state) const;

    // Facility list, selection and display (src/facility).
    // The name of a type or status identifier, looked up by position 0 (key) and 1 (name); "" when not found.
    std::string FacilityTypeName(const std::string& type_id) const;
    std::string FacilityStatusName(const std::string& status_id) const;
    void lstVendorFacility_Click();
    // The row of the facility, and of its address: the first data row of that key; -1 when there is none.
    int FacilityRow(const std::string& id) const;
    int FacilityAddressRow(const std::string& id) const;
    // All that ShowFacility needs, and ShowFacilityAddress too when `with_address`.
    void RequireToShowFacility(bool with_address) const;
    void ShowFacility();
    void ShowFacilityAddress();

    // Facility commands and table writes (src/facility).
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void txtFacilityComment_KeyPress(int& KeyAscii);
    bool ValidateFacility();
    void RequireToDeleteFacility() const;
    // Each settles all it needs, checks that the rows it writes read back and, for an insert while contact edits
    // are open, asks the user, before its first change. False when the user was told why nothing was saved.
    bool InsertFacility();
    bool UpdateFacility();
    void DeleteFacility();
    struct FacilityValues;
    FacilityValues ReadFacilityFields();
    // Writes the values into data row `row` of a facility or address table (or of RowToWrite's copy of one); the
    // New forms write a row being added, keys and date included.
    void WriteFacilityRow(DataArray& facilities, int row, const FacilityValues& values) const;
    void WriteNewFacilityRow(DataArray& facilities, int row, const std::string& id, const FacilityValues& values) const;
    void WriteAddressRow(DataArray& addresses, int row, const FacilityValues& values) const;
    void WriteNewAddressRow(DataArray& addresses, int row, const std::string& facility_id,
                            const std::string& address_id, const FacilityValues& values) const;
    // Whether the facility and address rows a save is about to write (RowToWrite copies) read back as written.
    bool FacilityRowsReadBack(const DataArray& facility_row, const DataArray& address_row);
    void ShowItemValues(ui::ListItem& item, const FacilityValues& values) const;
    static void RemoveRowsWhere(DataArray& table, std::string_view column, std::string_view value);

    // Contacts (src/contact).
    // The first data row of the contact table of the selected facility and the tab's contact type, or 0.
    int FindContactRow(int tab) const;
    // FindContactRow of every tab (index 0 for tab 1), found in one pass.
    std::array<int, kContactTabCount> FindContactRows() const;
    // Fills the working copy from the contact table; returns FindContactRows, found on the way.
    std::array<int, kContactTabCount> LoadFacilityContacts();
    // Shows the current tab's contact from the contact table. `found_rows`, when given, are LoadFacilityContacts'
    // rows for the same facility and table, and spare a second pass over the table.
    void ShowFacilityContact(const std::array<int, kContactTabCount>* found_rows = nullptr);
    void ShowContactForTab();
    // Whether edits on some tab wait to be saved or cancelled for the facility whose contacts are loaded.
    bool ContactEditPending() const;
    void TabStrip1_Click();
    void cmdContactEdit_Click();
    void cmdContactCancel_Click();
    bool ValidateContact();
    void SaveContact();
    // The working copy's column names at the positions the contact routines reach (its own header row).
    std::vector<std::string> BufferColumns() const;
    // Stores the contact fields into the current tab's row of the working copy.
    void ParkContactFields();
    // Returns the current tab to viewing: fields locked, "Edit", Cancel disabled.
    void EndContactEdit();
    // Whether a contact edit is open on any tab.
    bool AnyContactEditOpen() const;
    // Ends the contact edits of every tab, as a selection does: no tab editing, the contact Edit reads "Edit" and
    // Cancel is disabled. The fields are left to whoever shows the next contact.
    void EndContactEdits();

    // A field a save checks: required ones must not be blank; no value may hold a separator in use.
    struct CheckedField {
        ui::TextInput& widget;
        std::string_view label;  // "Facility Name": the start of its messages
        bool required;
    };
    // The fields each save checks, in screen order: the facility's 4 then its address's 10; the contact's 10.
    std::array<CheckedField, 14> FacilityFields();
    std::array<CheckedField, 10> ContactFields();
    // Tests the required fields in order, then that the state box names a state of the chosen country, then every
    // field for a separator, and reports the first failure in an information box titled "Information Required",
    // with the focus moved to that field. True when none fails.
    bool CheckFields(std::span<const CheckedField> fields, const ui::ComboBox& country, const CheckedField& state);
    // Tells the user why the field's value cannot be saved, in an information box titled "Information Required"
    // ("Facility Name" + `complaint`), and moves the focus to the field. Returns false.
    bool Report(const CheckedField& field, std::string_view complaint);
    // A table of `table`'s header and one row, to write a row on before the table itself: a copy of data row `row`,
    // or empty cells for a row to be appended (`row` 0).
    static DataArray RowToWrite(const DataArray& table, int row);
    // Whether row 1 of `written` (a RowToWrite copy) reads back as written, values side by side included. If not,
    // the user is told as CheckFields tells, naming the fields (`field_of` a column; null for a cell no field
    // gives) where the row would split; a row that splits where no field is refuses the action (5).
    bool RowReadsBack(const DataArray& written, const std::function<const CheckedField*(std::size_t)>& field_of);

    Pelmora& owner_;  // its callbacks tell the host
    ui::Screen screen_;
    ui::MessageBoxes& message_boxes_;
    std::function<Date()> today_;

    Tables tables_;
    Properties properties_;
    TableSeparators separators_;
    Selection selection_;
    Contacts contacts_;
    NewIdCounter new_ids_;
    bool pending_edits_reported_ = false;
    std::string_view attempted_;  // set by the running event handler, see Attempting
};

}  // namespace pelmora

/*
 * Holds the table-slot registry that maps each table property to its name, storage and key
 * columns, the control's constructor and event wiring, and the boundary that runs every widget
 * handler. A handler runs inside Attempt; a failure becomes one message box for the user and then
 * a call of the host's on_event_error, and pending edits are reported after every handler, failed
 * or not. The public Pelmora members below pass their calls to Impl or read its fields directly,
 * so the host sees one object while all state lives in Impl.
 */
#include <pelmora/control/pelmora_impl.h>

#include <chrono>
#include <ctime>

#include <pelmora/control/refusal.h>
#include <pelmora/control/version.h>

namespace pelmora {

// Each slot gives the property, its host-visible name, the member holding the parsed table, the
// member holding its header names (null for the country and state tables, which keep none) and two
// key columns that SetTable indexes; an empty key string indexes nothing.
constexpr std::array<Pelmora::Impl::TableSlot, kTablePropertyCount> Pelmora::Impl::kTableSlots{{
    {TableProperty::kCountryArray, "CountryArray", &Tables::CountryArray, nullptr, {"CountryID", "Name"}},
    {TableProperty::kStateArray, "StateArray", &Tables::StateArray, nullptr, {"StateID", "Name"}},
    {TableProperty::kVendorFacilityArray,
     "VendorFacilityArray",
     &Tables::VendorFacilityArray,
     &Tables::FacilityColumns,
     {"VendorFacilityID", ""}},
    {TableProperty::kVendorFacilityContactArray,
     "VendorFacilityContactArray",
     &Tables::VendorFacilityContactArray,
     &Tables::ContactColumns,
     {"ObjectID", ""}},
    // A few codes, found faster by a scan than through an index.
    {TableProperty::kFacilityTypeArray,
     "FacilityTypeArray",
     &Tables::FacilityTypeArray,
     &Tables::FacilityTypeColumns,
     {"", ""}},
    {TableProperty::kFacilityStatusArray,
     "FacilityStatusArray",
     &Tables::FacilityStatusArray,
     &Tables::FacilityStatusColumns,
     {"", ""}},
    {TableProperty::kVendorFacilityAddressArray,
     "VendorFacilityAddressArray",
     &Tables::VendorFacilityAddressArray,
     &Tables::AddressColumns,
     {"VendorFacilityID", ""}},
}};

std::string_view TablePropertyName(TableProperty property) { return Pelmora::Impl::SlotOf(property).name; }

// A linear scan with an exact, case-sensitive comparison: "countryarray" finds no slot and gives
// nullopt.
std::optional<TableProperty> TablePropertyNamed(std::string_view name) {
    for (const Pelmora::Impl::TableSlot& slot : Pelmora::Impl::kTableSlots)
        if (slot.name == name) return slot.property;
    return std::nullopt;
}

// The constructor leaves the mode unapplied, so Add, Edit, Delete and the contact Edit stay
// disabled until the host calls SetMode.
Pelmora::Impl::Impl(Pelmora& owner, ui::MessageBoxes& message_boxes) : owner_(owner), message_boxes_(message_boxes) {
    screen_.lblVersionNumber.SetCaption("Version number: " + std::to_string(kVersionMajor) + "." +
                                        std::to_string(kVersionMinor) + "." + std::to_string(kVersionRevision));
    // Compiles only if slot i holds the property whose enum value is i, so reordering the slots or
    // the enum without the other fails the build rather than mixing tables up.
    static_assert(
        [] {
            for (std::size_t index = 0; index < kTableSlots.size(); ++index)
                if (static_cast<std::size_t>(kTableSlots[index].property) != index) return false;
            return true;
        }(),
        "each table slot stands at its property's place, where SlotOf looks");
    // The remaining start values (FacilityAddressType 21, CurrentContactTab 1, VendorID 0, Mode 0) are the
    // members' initial values. The mode is not applied: the commands keep their initial disabled state.
    WireEventHandlers();
}

// Must run once per Impl: assigning the callbacks again would simply replace them, but no other
// code connects these widgets.
void Pelmora::Impl::WireEventHandlers() {
    // Each widget event is connected once, here, to the handler of the same name.
    ui::Screen& s = screen_;
    // Wraps a plain handler so that it runs inside RunEventHandler and any failure is reported,
    // never passed out to the widget.
    const auto on = [this](void (Pelmora::Impl::*handler)()) {
        return [this, handler] { RunEventHandler([this, handler] { (this->*handler)(); }); };
    };
    const auto on_key = [this](void (Pelmora::Impl::*handler)(int&)) {
        // The key is captured by reference, so a handler that sets it to 0 discards the key for
        // the widget; RunEventHandler calls the handler before returning, while the reference is
        // still live.
        return [this, handler](int& key_ascii) {
            RunEventHandler([this, handler, &key_ascii] { (this->*handler)(key_ascii); });
        };
    };
    // Add, Delete and the contact Edit go through RunTableWriter instead, as the handlers that
    // write the host's tables.
    const auto on_write = [this](void (Pelmora::Impl::*handler)()) {
        return [this, handler] { RunTableWriter([this, handler] { (this->*handler)(); }); };
    };

    s.lstVendorFacility.on_click = on(&Pelmora::Impl::lstVendorFacility_Click);
    s.TabStrip1.on_click = on(&Pelmora::Impl::TabStrip1_Click);
    s.cmdAdd.on_click = on_write(&Pelmora::Impl::cmdAdd_Click);
    s.cmdEdit.on_click = on(&Pelmora::Impl::cmdEdit_Click);
    s.cmdDelete.on_click = on_write(&Pelmora::Impl::cmdDelete_Click);
    s.cmdContactEdit.on_click = on_write(&Pelmora::Impl::cmdContactEdit_Click);
    s.cmdContactCancel.on_click = on(&Pelmora::Impl::cmdContactCancel_Click);
    s.txtFacilityComment.on_key_press = on_key(&Pelmora::Impl::txtFacilityComment_KeyPress);
    s.cboFacilityType.on_key_press = on_key(&Pelmora::Impl::cboFacilityType_KeyPress);
    s.cboFacilityStatus.on_key_press = on_key(&Pelmora::Impl::cboFacilityStatus_KeyPress);
    s.cboAddrCountry.on_key_press = on_key(&Pelmora::Impl::cboAddrCountry_KeyPress);
    s.cboAddrState.on_key_press = on_key(&Pelmora::Impl::cboAddrState_KeyPress);
    s.cboContactCountry.on_key_press = on_key(&Pelmora::Impl::cboContactCountry_KeyPress);
    s.cboContactState.on_key_press = on_key(&Pelmora::Impl::cboContactState_KeyPress);
    s.cboAddrCountry.on_lost_focus = on(&Pelmora::Impl::cboAddrCountry_LostFocus);
    s.cboContactCountry.on_lost_focus = on(&Pelmora::Impl::cboContactCountry_LostFocus);
}

namespace {

// Why an error that no refusal explained ended an action, in the user's words.
std::string ReasonOf(const ControlError& error) {
    // Only three error numbers get their own wording; any other shows the error's own text in
    // brackets.
    switch (error.number()) {
    case ControlError::kOverflow: return "a table it writes is full";
    case ControlError::kOutOfRange: return "a table it needs is missing or not in the shape it needs";
    case ControlError::kOutOfMemory: return "there is not enough memory";
    default: return "a value could not be used (" + std::string(error.what()) + ")";
    }
}

}  // namespace

void Pelmora::Impl::RunEventHandler(const std::function<void()>& handler) {
    // Cleared first so that the message names only an action the current handler recorded, never
    // one left from an earlier handler.
    attempted_ = {};
    std::string reason;
    const Status status = Attempt([&] {
        try {
            handler();
        } catch (const Refusal& refusal) {
            // The refusal's reason is kept for the message, then rethrown so that Attempt still
            // turns it into a failed status.
            reason = refusal.reason();
            throw;
        }
    });
    if (!status.ok()) {
        const ControlError error = status.Error();
        // The user is told first, once, whichever handler ended; then the host, through its on_event_error.
        const std::string_view action = attempted_.empty() ? std::string_view("The action cannot be done") : attempted_;
        message_boxes_.Show(std::string(action) + ": " + (reason.empty() ? ReasonOf(error) : reason) + ".",
                            ui::MessageBoxes::kExclamation, "Pelmora");
        if (owner_.on_event_error) owner_.on_event_error(error);
    }
    // Runs after success and failure alike, so the host hears of pending edits even when a handler
    // stopped part way.
    ReportPendingEdits();
}

void Pelmora::Impl::NotifyPropertyChanged(std::string_view property) {
    // With no callback set by the host, a property change notifies no one.
    if (owner_.on_property_changed) owner_.on_property_changed(property);
}

bool Pelmora::Impl::UserAgreesToDiscard() {
    // Only an explicit Yes discards; any other answer keeps the edits.
    return message_boxes_.Show("Discard the changes you have not saved?", ui::MessageBoxes::kYesNoQuestionNoDefault,
                               "Pelmora") == ui::MessageBoxes::kYes;
}

Date Pelmora::Impl::Today() const {
    // A clock set through SetToday wins over the system clock.
    if (today_) return today_();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills a caller-owned struct; its year counts from 1900 and its month from 0,
    // hence the two offsets below.
    localtime_r(&now, &local);
    return Date(std::chrono::year(local.tm_year + 1900), std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                std::chrono::day(static_cast<unsigned>(local.tm_mday)));
}

// ---- The public class: each member forwards to the control behind its pointer ----

Pelmora::Pelmora(ui::MessageBoxes& message_boxes) : impl_(std::make_unique<Impl>(*this, message_boxes)) {}

// Defaulted here, where Impl is a complete type, as the unique_ptr holding it requires for its
// destruction.
Pelmora::~Pelmora() = default;

Status Pelmora::Separators(std::string_view field, std::string_view record, std::string_view table) {
    return impl_->Separators(field, record, table);
}
Status Pelmora::SetTable(TableProperty property, std::string_view text) { return impl_->SetTable(property, text); }
Result<std::string> Pelmora::GetTable(TableProperty property) const { return impl_->GetTable(property); }
Result<std::string> Pelmora::GetTableRows(TableProperty property, std::string_view column,
                                          std::string_view value) const {
    return impl_->GetTableRows(property, column, value);
}

Status Pelmora::SetMode(std::int16_t mode) { return impl_->SetMode(mode); }
// The property getters read Impl's fields directly and return no status: reading cannot fail.
std::int16_t Pelmora::Mode() const { return impl_->properties_.Mode; }
Status Pelmora::SetVendorID(std::int32_t vendor_id) { return impl_->SetVendorID(vendor_id); }
std::int32_t Pelmora::VendorID() const { return impl_->properties_.VendorID; }
Status Pelmora::SetCenterID(std::int32_t center_id) { return impl_->SetCenterID(center_id); }
std::int32_t Pelmora::CenterID() const { return impl_->properties_.CenterID; }
Status Pelmora::SetVendorCenterFlag(bool flag) { return impl_->SetVendorCenterFlag(flag); }
bool Pelmora::VendorCenterFlag() const { return impl_->properties_.VendorCenterFlag; }
Status Pelmora::SetCountryID(std::int16_t country_id) { return impl_->SetCountryID(country_id); }
std::int16_t Pelmora::CountryID() const { return impl_->properties_.CountryID; }

Status Pelmora::ShowVendorFacilities() { return impl_->ShowVendorFacilities(); }
bool Pelmora::HasPendingEdits() const { return impl_->HasPendingEdits(); }
bool Pelmora::SavePendingEdits() { return impl_->SavePendingEdits(); }

ui::Screen& Pelmora::screen() { return impl_->screen_; }
const ui::Screen& Pelmora::screen() const { return impl_->screen_; }
void Pelmora::SetToday(std::function<Date()> today) { impl_->today_ = std::move(today); }

const std::shared_ptr<ui::ListItem>& Pelmora::SelectedFacilityItem() const {
    return impl_->selection_.SelectedFacilityItem;
}
const std::string& Pelmora::SelectedFacilityID() const { return impl_->selection_.SelectedFacilityID; }
std::int16_t Pelmora::CurrentContactTab() const { return impl_->contacts_.CurrentContactTab; }
const std::array<bool, Pelmora::kContactTabCount>& Pelmora::ContactEditing() const {
    return impl_->contacts_.ContactEditing;
}
const DataArray& Pelmora::ContactBuffer() const { return impl_->contacts_.ContactBuffer; }
// The reference is to the stored member itself, so a later SetTable of that property changes what
// it shows.
const DataArray& Pelmora::Table(TableProperty property) const { return impl_->tables_.*Impl::SlotOf(property).table; }
const std::string& Pelmora::LastNewID() const { return impl_->new_ids_.LastNewID(); }
const TableSeparators& Pelmora::CurrentSeparators() const { return impl_->separators_; }

}  // namespace pelmora

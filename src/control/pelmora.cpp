#include <pelmora/control/pelmora.h>

#include <chrono>
#include <ctime>

#include <pelmora/control/refusal.h>
#include <pelmora/control/version.h>

namespace pelmora {

constexpr std::array<Pelmora::TableSlot, kTablePropertyCount> Pelmora::kTableSlots{{
    {TableProperty::kCountryArray, "CountryArray", &Tables::CountryArray, nullptr, {"CountryID", "Name"}},
    {TableProperty::kStateArray, "StateArray", &Tables::StateArray, nullptr, {"StateID", "Name"}},
    {TableProperty::kVendorFacilityArray, "VendorFacilityArray", &Tables::VendorFacilityArray, &Tables::FacilityColumns,
     {"VendorFacilityID", ""}},
    {TableProperty::kVendorFacilityContactArray, "VendorFacilityContactArray", &Tables::VendorFacilityContactArray,
     &Tables::ContactColumns, {"ObjectID", ""}},
    // A few codes, found faster by a scan than through an index.
    {TableProperty::kFacilityTypeArray, "FacilityTypeArray", &Tables::FacilityTypeArray, &Tables::FacilityTypeColumns,
     {"", ""}},
    {TableProperty::kFacilityStatusArray, "FacilityStatusArray", &Tables::FacilityStatusArray,
     &Tables::FacilityStatusColumns, {"", ""}},
    {TableProperty::kVendorFacilityAddressArray, "VendorFacilityAddressArray", &Tables::VendorFacilityAddressArray,
     &Tables::AddressColumns, {"VendorFacilityID", ""}},
}};

std::string_view TablePropertyName(TableProperty property) { return Pelmora::SlotOf(property).name; }

std::optional<TableProperty> TablePropertyNamed(std::string_view name) {
    for (const Pelmora::TableSlot& slot : Pelmora::kTableSlots)
        if (slot.name == name) return slot.property;
    return std::nullopt;
}

Pelmora::Pelmora(ui::MessageBoxes& message_boxes) : message_boxes_(message_boxes) {
    screen_.lblVersionNumber.SetCaption("Version number: " + std::to_string(kVersionMajor) + "." +
                                        std::to_string(kVersionMinor) + "." + std::to_string(kVersionRevision));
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

Pelmora::~Pelmora() = default;

void Pelmora::WireEventHandlers() {
    // Each widget event is connected once, here, to the handler of the same name.
    ui::Screen& s = screen_;
    const auto on = [this](void (Pelmora::*handler)()) {
        return [this, handler] { RunEventHandler([this, handler] { (this->*handler)(); }); };
    };
    const auto on_key = [this](void (Pelmora::*handler)(int&)) {
        return [this, handler](int& key_ascii) { RunEventHandler([this, handler, &key_ascii] { (this->*handler)(key_ascii); }); };
    };
    const auto on_write = [this](void (Pelmora::*handler)()) {
        return [this, handler] { RunTableWriter([this, handler] { (this->*handler)(); }); };
    };

    s.lstVendorFacility.on_click = on(&Pelmora::lstVendorFacility_Click);
    s.TabStrip1.on_click = on(&Pelmora::TabStrip1_Click);
    s.cmdAdd.on_click = on_write(&Pelmora::cmdAdd_Click);
    s.cmdEdit.on_click = on(&Pelmora::cmdEdit_Click);
    s.cmdDelete.on_click = on_write(&Pelmora::cmdDelete_Click);
    s.cmdContactEdit.on_click = on_write(&Pelmora::cmdContactEdit_Click);
    s.cmdContactCancel.on_click = on(&Pelmora::cmdContactCancel_Click);
    s.txtFacilityComment.on_key_press = on_key(&Pelmora::txtFacilityComment_KeyPress);
    s.cboFacilityType.on_key_press = on_key(&Pelmora::cboFacilityType_KeyPress);
    s.cboFacilityStatus.on_key_press = on_key(&Pelmora::cboFacilityStatus_KeyPress);
    s.cboAddrCountry.on_key_press = on_key(&Pelmora::cboAddrCountry_KeyPress);
    s.cboAddrState.on_key_press = on_key(&Pelmora::cboAddrState_KeyPress);
    s.cboContactCountry.on_key_press = on_key(&Pelmora::cboContactCountry_KeyPress);
    s.cboContactState.on_key_press = on_key(&Pelmora::cboContactState_KeyPress);
    s.cboAddrCountry.on_lost_focus = on(&Pelmora::cboAddrCountry_LostFocus);
    s.cboContactCountry.on_lost_focus = on(&Pelmora::cboContactCountry_LostFocus);
}

namespace {

// Why an error that no refusal explained ended an action, in the user's words.
std::string ReasonOf(const ControlError& error) {
    switch (error.number()) {
    case ControlError::kOverflow: return "a table it writes is full";
    case ControlError::kOutOfRange: return "a table it needs is missing or not in the shape it needs";
    case ControlError::kOutOfMemory: return "there is not enough memory";
    default: return "a value could not be used (" + std::string(error.what()) + ")";
    }
}

}  // namespace

void Pelmora::RunEventHandler(const std::function<void()>& handler) {
    attempted_ = {};
    std::string reason;
    const Status status = Attempt([&] {
        try {
            handler();
        } catch (const Refusal& refusal) {
            reason = refusal.reason();
            throw;
        }
    });
    if (!status.ok()) {
        const ControlError error = status.Error();
        // The user is told first, once, whichever handler ended; then the host, through on_event_error.
        const std::string_view action =
            attempted_.empty() ? std::string_view("The action cannot be done") : attempted_;
        message_boxes_.Show(std::string(action) + ": " + (reason.empty() ? ReasonOf(error) : reason) + ".",
                            ui::MessageBoxes::kExclamation, "Pelmora");
        if (on_event_error) on_event_error(error);
    }
    ReportPendingEdits();
}

void Pelmora::NotifyPropertyChanged(std::string_view property) {
    if (on_property_changed) on_property_changed(property);
}

bool Pelmora::UserAgreesToDiscard() {
    return message_boxes_.Show("Discard the changes you have not saved?", ui::MessageBoxes::kYesNoQuestionNoDefault,
                               "Pelmora") == ui::MessageBoxes::kYes;
}

Date Pelmora::Today() const {
    if (today_) return today_();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return Date(std::chrono::year(local.tm_year + 1900), std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                std::chrono::day(static_cast<unsigned>(local.tm_mday)));
}

}  // namespace pelmora

#include <pelmora/control/pelmora.h>

#include <chrono>
#include <ctime>
#include <utility>

#include <pelmora/control/refusal.h>
#include <pelmora/control/version.h>

namespace pelmora {

std::string_view TablePropertyName(TableProperty property) {
    switch (property) {
    case TableProperty::kCountryArray: return "CountryArray";
    case TableProperty::kStateArray: return "StateArray";
    case TableProperty::kVendorFacilityArray: return "VendorFacilityArray";
    case TableProperty::kVendorFacilityContactArray: return "VendorFacilityContactArray";
    case TableProperty::kFacilityTypeArray: return "FacilityTypeArray";
    case TableProperty::kFacilityStatusArray: return "FacilityStatusArray";
    case TableProperty::kVendorFacilityAddressArray: return "VendorFacilityAddressArray";
    }
    return {};
}

Pelmora::Pelmora(ui::MessageBoxes& message_boxes) : message_boxes_(message_boxes) {
    screen_.lblVersionNumber.SetCaption("Version number: " + std::to_string(kVersionMajor) + "." +
                                        std::to_string(kVersionMinor) + "." + std::to_string(kVersionRevision));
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
        // The user is told first, once, whichever handler ended; then the host hears of it as before.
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

DataArray& Pelmora::TableOf(TableProperty property) {
    return const_cast<DataArray&>(std::as_const(*this).TableOf(property));
}

const DataArray& Pelmora::TableOf(TableProperty property) const {
    switch (property) {
    case TableProperty::kCountryArray: return tables_.CountryArray;
    case TableProperty::kStateArray: return tables_.StateArray;
    case TableProperty::kVendorFacilityArray: return tables_.VendorFacilityArray;
    case TableProperty::kVendorFacilityContactArray: return tables_.VendorFacilityContactArray;
    case TableProperty::kFacilityTypeArray: return tables_.FacilityTypeArray;
    case TableProperty::kFacilityStatusArray: return tables_.FacilityStatusArray;
    case TableProperty::kVendorFacilityAddressArray: return tables_.VendorFacilityAddressArray;
    }
    return tables_.CountryArray;
}

std::vector<std::string>* Pelmora::ColumnListOf(TableProperty property) {
    switch (property) {
    case TableProperty::kVendorFacilityArray: return &tables_.FacilityColumns;
    case TableProperty::kVendorFacilityAddressArray: return &tables_.AddressColumns;
    case TableProperty::kVendorFacilityContactArray: return &tables_.ContactColumns;
    case TableProperty::kFacilityTypeArray: return &tables_.FacilityTypeColumns;
    case TableProperty::kFacilityStatusArray: return &tables_.FacilityStatusColumns;
    case TableProperty::kCountryArray:
    case TableProperty::kStateArray: return nullptr;
    }
    return nullptr;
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

#include <pelmora/qt/pelmora_widget.h>

#include <QScrollArea>
#include <QVBoxLayout>
#include <limits>

#include <pelmora/control/pelmora.h>
#include <pelmora/qt/list_view_binder.h>
#include <pelmora/qt/qt_message_boxes.h>
#include <pelmora/qt/screen_view.h>

namespace pelmora::qt {
namespace {

std::string Utf8(const QString& text) { return text.toStdString(); }
QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Qt's properties are int; the control's Mode and CountryID are 16-bit, so a value past that overflows.
bool FitsInt16(int value) {
    return value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max();
}

// A host call made while one of the control's message boxes is open.
constexpr int kBusyWithMessageBox = 10;
constexpr char kBusyText[] = "The control is showing a message box; the call was not made";

}  // namespace

PelmoraWidget::PelmoraWidget(QWidget* parent) : QWidget(parent) {
    auto message_boxes = std::make_unique<QtMessageBoxes>(this);
    ui::MessageBoxes& boxes = *message_boxes;
    own_message_boxes_ = std::move(message_boxes);
    Build(boxes);
}

PelmoraWidget::PelmoraWidget(ui::MessageBoxes& message_boxes, QWidget* parent) : QWidget(parent) {
    Build(message_boxes);
}

PelmoraWidget::~PelmoraWidget() {
    // The view stops observing the screen before the control (and the screen with it) goes.
    view_.reset();
    control_.reset();
}

void PelmoraWidget::Build(ui::MessageBoxes& message_boxes) {
    box_watch_ = std::make_unique<OpenBoxWatch>(message_boxes);
    control_ = std::make_unique<Pelmora>(*box_watch_);
    control_->on_property_changed = [this](std::string_view property) { emit propertyChanged(FromUtf8(property)); };
    control_->on_event_error = [this](const ControlError& error) {
        emit eventError(error.number(), QString::fromUtf8(error.what()));
    };
    control_->on_pending_edits_changed = [this](bool pending) { emit pendingEditsChanged(pending); };
    control_->on_tables_edited = [this] { emit tablesEdited(); };
    // The screen takes the host's font and scrolls when the host gives it less than its minimum size. The canvas
    // stays transparent, as the control is, over the host's background.
    auto* scroll_area = new QScrollArea(this);
    scroll_area->setFrameShape(QFrame::NoFrame);
    scroll_area->setFocusPolicy(Qt::NoFocus);
    scroll_area->setWidgetResizable(true);
    auto* canvas = new QWidget;
    scroll_area->setWidget(canvas);
    canvas->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_area);
    view_ = std::make_unique<View>(*this, *canvas, control_->screen());
    view_->FacilityList().on_counts_changed = [this](int shown, int count) { emit facilityCountsChanged(shown, count); };
    setFocusPolicy(Qt::NoFocus);
}

Pelmora& PelmoraWidget::control() { return *control_; }
const Pelmora& PelmoraWidget::control() const { return *control_; }

QWidget* PelmoraWidget::widgetNamed(const QString& name) const { return view_->WidgetNamed(name); }

int PelmoraWidget::Record(const Status& status) {
    last_error_ = status.number;
    last_error_text_ = status.ok() ? QString() : QString::fromStdString(status.description);
    if (!status.ok()) {
        // Reading a property is a host call as well; its failure is told like any other.
        emit hostCallFailed(last_error_, last_error_text_);
    }
    return last_error_;
}

bool PelmoraWidget::RefusedWhileBoxOpen() {
    if (!box_watch_->IsOpen()) return false;
    Record(Status{kBusyWithMessageBox, kBusyText});
    return true;
}

int PelmoraWidget::Separators(const QString& field, const QString& record, const QString& table) {
    if (RefusedWhileBoxOpen()) return last_error_;
    return Record(control_->Separators(Utf8(field), Utf8(record), Utf8(table)));
}

int PelmoraWidget::ShowVendorFacilities() {
    if (RefusedWhileBoxOpen()) return last_error_;
    const View::Batch batch(*view_);
    return Record(control_->ShowVendorFacilities());
}

namespace {

QString ReadTable(const Pelmora& control, TableProperty property, Status& status) {
    Result<std::string> table = control.GetTable(property);
    status = table.status;
    return table.ok() ? QString::fromStdString(table.value) : QString();
}

}  // namespace

#define PELMORA_TABLE_PROPERTY(Getter, Setter, Property)                  \
    QString PelmoraWidget::Getter() {                                     \
        Status status;                                                    \
        QString text = ReadTable(*control_, TableProperty::Property, status); \
        Record(status);                                                   \
        return text;                                                      \
    }                                                                     \
    void PelmoraWidget::Setter(const QString& text) {                     \
        if (RefusedWhileBoxOpen()) return;                                \
        const View::Batch batch(*view_);                                  \
        Record(control_->SetTable(TableProperty::Property, Utf8(text)));  \
    }

PELMORA_TABLE_PROPERTY(countryArray, setCountryArray, kCountryArray)
PELMORA_TABLE_PROPERTY(stateArray, setStateArray, kStateArray)
PELMORA_TABLE_PROPERTY(vendorFacilityArray, setVendorFacilityArray, kVendorFacilityArray)
PELMORA_TABLE_PROPERTY(vendorFacilityContactArray, setVendorFacilityContactArray, kVendorFacilityContactArray)
PELMORA_TABLE_PROPERTY(facilityTypeArray, setFacilityTypeArray, kFacilityTypeArray)
PELMORA_TABLE_PROPERTY(facilityStatusArray, setFacilityStatusArray, kFacilityStatusArray)
PELMORA_TABLE_PROPERTY(vendorFacilityAddressArray, setVendorFacilityAddressArray, kVendorFacilityAddressArray)

#undef PELMORA_TABLE_PROPERTY

int PelmoraWidget::mode() {
    Record(Status::Done());
    return control_->Mode();
}

void PelmoraWidget::setMode(int mode) {
    if (RefusedWhileBoxOpen()) return;
    const View::Batch batch(*view_);
    if (!FitsInt16(mode)) {
        Record(Status::Failed(ControlError(ControlError::kOverflow)));
        return;
    }
    Record(control_->SetMode(static_cast<std::int16_t>(mode)));
}

int PelmoraWidget::vendorID() {
    Record(Status::Done());
    return control_->VendorID();
}

void PelmoraWidget::setVendorID(int vendor_id) {
    if (RefusedWhileBoxOpen()) return;
    const View::Batch batch(*view_);
    Record(control_->SetVendorID(vendor_id));
}

int PelmoraWidget::centerID() {
    Record(Status::Done());
    return control_->CenterID();
}

void PelmoraWidget::setCenterID(int center_id) {
    if (RefusedWhileBoxOpen()) return;
    const View::Batch batch(*view_);
    Record(control_->SetCenterID(center_id));
}

bool PelmoraWidget::vendorCenterFlag() {
    Record(Status::Done());
    return control_->VendorCenterFlag();
}

void PelmoraWidget::setVendorCenterFlag(bool flag) {
    if (RefusedWhileBoxOpen()) return;
    const View::Batch batch(*view_);
    Record(control_->SetVendorCenterFlag(flag));
}

int PelmoraWidget::countryID() {
    Record(Status::Done());
    return control_->CountryID();
}

void PelmoraWidget::setCountryID(int country_id) {
    if (RefusedWhileBoxOpen()) return;
    const View::Batch batch(*view_);
    if (!FitsInt16(country_id)) {
        Record(Status::Failed(ControlError(ControlError::kOverflow)));
        return;
    }
    Record(control_->SetCountryID(static_cast<std::int16_t>(country_id)));
}

bool PelmoraWidget::hasPendingEdits() const { return control_->HasPendingEdits(); }

QString PelmoraWidget::facilityFilter() const { return view_->FacilityList().Filter(); }

void PelmoraWidget::setFacilityFilter(const QString& filter) {
    if (filter == facilityFilter()) return;
    view_->FacilityList().SetFilter(filter);
    emit facilityFilterChanged(filter);
}

int PelmoraWidget::shownFacilityCount() const { return view_->FacilityList().ShownCount(); }

int PelmoraWidget::facilityCount() const { return view_->FacilityList().Count(); }

QList<int> PelmoraWidget::facilityColumnWidths() const { return view_->FacilityList().UserColumnWidths(); }

void PelmoraWidget::setFacilityColumnWidths(const QList<int>& widths) {
    view_->FacilityList().SetUserColumnWidths(widths);
}

bool PelmoraWidget::SavePendingEdits() {
    if (RefusedWhileBoxOpen()) return !control_->HasPendingEdits();
    const View::Batch batch(*view_);
    Record(Status::Done());
    return control_->SavePendingEdits();
}

QSize PelmoraWidget::sizeHint() const { return view_->MinimumSize(); }

QSize PelmoraWidget::minimumSizeHint() const { return view_->MinimumSize(); }

}  // namespace pelmora::qt

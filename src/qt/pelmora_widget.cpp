/*
 * Wraps the Pelmora control in a Qt widget. A private object owns the control, the watch over its
 * message boxes and the View of its screen, which sits on a transparent canvas inside a scroll
 * area. Build turns the control's callbacks into the widget's signals. Setters and actions refuse
 * while a control message box is open. Most of them wrap the call in a View::Batch, so any list
 * fill reaches the view as one reset. Each call records a Status that lastError and lastErrorText
 * report, and a failure also emits hostCallFailed. Property getters record a status too.
 */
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

// QString::toStdString yields UTF-8, which is what the control takes.
std::string Utf8(const QString& text) { return text.toStdString(); }
// Uses the view's size, so the text need not be null-terminated.
QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Qt's properties are int; the control's Mode and CountryID are 16-bit, so a value past that overflows.
bool FitsInt16(int value) {
    // For example, 40000 fails while -32768 passes.
    return value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max();
}

// A host call made while one of the control's message boxes is open.
constexpr int kBusyWithMessageBox = 10;
constexpr char kBusyText[] = "The control is showing a message box; the call was not made";

}  // namespace

// The widget's state: the control, the message boxes it shows through, the view of its screen, and the status of
// the last host call.
class PelmoraWidgetPrivate {
public:
    explicit PelmoraWidgetPrivate(PelmoraWidget& widget) : q_(widget) {}
    // Makes the control over `message_boxes` and the view of its screen; wires the control's callbacks.
    void Build(ui::MessageBoxes& message_boxes);
    // Keeps `status` as the last host call's, tells hostCallFailed of a failure, and returns its number.
    int Record(const Status& status);
    // True, after recording the refusal, when a message box of the control is open.
    bool RefusedWhileBoxOpen();

    PelmoraWidget& q_;
    // Set only by the constructor that makes its own boxes; it stays null when the caller supplies
    // them.
    std::unique_ptr<ui::MessageBoxes> own_message_boxes_;
    // The control is built over this watch rather than over the boxes directly, so
    // RefusedWhileBoxOpen can ask whether a box is open.
    std::unique_ptr<OpenBoxWatch> box_watch_;
    std::unique_ptr<Pelmora> control_;
    std::unique_ptr<PelmoraWidget::View> view_;
    // Reading a property is a host call too: its status is kept as well, which is why the property readers are
    // not const.
    int last_error_ = 0;
    QString last_error_text_;
};

PelmoraWidget::PelmoraWidget(QWidget* parent) : QWidget(parent), d_(std::make_unique<PelmoraWidgetPrivate>(*this)) {
    auto message_boxes = std::make_unique<QtMessageBoxes>(this);
    // The reference is taken before the move, because the unique_ptr is empty afterwards.
    ui::MessageBoxes& boxes = *message_boxes;
    d_->own_message_boxes_ = std::move(message_boxes);
    d_->Build(boxes);
}

PelmoraWidget::PelmoraWidget(ui::MessageBoxes& message_boxes, QWidget* parent)
    : QWidget(parent), d_(std::make_unique<PelmoraWidgetPrivate>(*this)) {
    d_->Build(message_boxes);
}

PelmoraWidget::~PelmoraWidget() {
    // The view stops observing the screen before the control (and the screen with it) goes.
    d_->view_.reset();
    // The box watch and any owned boxes go later, when d_ is destroyed.
    d_->control_.reset();
}

void PelmoraWidgetPrivate::Build(ui::MessageBoxes& message_boxes) {
    // The callbacks capture the raw widget pointer. They live in the control, which the destructor
    // frees before the widget itself goes.
    PelmoraWidget* const q = &q_;
    box_watch_ = std::make_unique<OpenBoxWatch>(message_boxes);
    control_ = std::make_unique<Pelmora>(*box_watch_);
    control_->on_property_changed = [q](std::string_view property) { emit q->propertyChanged(FromUtf8(property)); };
    control_->on_event_error = [q](const ControlError& error) {
        emit q->eventError(error.number(), QString::fromUtf8(error.what()));
    };
    control_->on_pending_edits_changed = [q](bool pending) { emit q->pendingEditsChanged(pending); };
    control_->on_tables_edited = [q] { emit q->tablesEdited(); };
    // The screen takes the host's font and scrolls when the host gives it less than its minimum size. The canvas
    // stays transparent, as the control is, over the host's background.
    auto* scroll_area = new QScrollArea(q);
    scroll_area->setFrameShape(QFrame::NoFrame);
    scroll_area->setFocusPolicy(Qt::NoFocus);
    // Resizable, so the canvas fills the area. Scroll bars appear only when the area is smaller
    // than the canvas's minimum size.
    scroll_area->setWidgetResizable(true);
    auto* canvas = new QWidget;
    scroll_area->setWidget(canvas);
    canvas->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(q);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_area);
    view_ = std::make_unique<PelmoraWidget::View>(*q, *canvas, control_->screen());
    view_->FacilityList().on_counts_changed = [q](int shown, int count) {
        emit q->facilityCountsChanged(shown, count);
    };
    // Focus goes to the screen's own widgets, never to this wrapper or its scroll area.
    q->setFocusPolicy(Qt::NoFocus);
}

int PelmoraWidgetPrivate::Record(const Status& status) {
    last_error_ = status.number;
    // On success the text is cleared, so a previous failure no longer shows.
    last_error_text_ = status.ok() ? QString() : QString::fromStdString(status.description);
    if (!status.ok()) {
        // Reading a property is a host call as well; its failure is told like any other.
        emit q_.hostCallFailed(last_error_, last_error_text_);
    }
    return last_error_;
}

bool PelmoraWidgetPrivate::RefusedWhileBoxOpen() {
    if (!box_watch_->IsOpen()) return false;
    // Recorded like any failure, so the caller reads kBusyWithMessageBox from lastError and also
    // gets hostCallFailed.
    Record(Status{kBusyWithMessageBox, kBusyText});
    return true;
}

Pelmora& PelmoraWidget::control() { return *d_->control_; }
const Pelmora& PelmoraWidget::control() const { return *d_->control_; }

QWidget* PelmoraWidget::widgetNamed(const QString& name) const { return d_->view_->WidgetNamed(name); }

int PelmoraWidget::lastError() const { return d_->last_error_; }
QString PelmoraWidget::lastErrorText() const { return d_->last_error_text_; }

int PelmoraWidget::Separators(const QString& field, const QString& record, const QString& table) {
    // Unlike most setters, this call opens no batch.
    if (d_->RefusedWhileBoxOpen()) return d_->last_error_;
    return d_->Record(d_->control_->Separators(Utf8(field), Utf8(record), Utf8(table)));
}

int PelmoraWidget::ShowVendorFacilities() {
    if (d_->RefusedWhileBoxOpen()) return d_->last_error_;
    // The batch ends when the function returns, after the status is recorded, so a whole fill
    // reaches the view as one reset.
    const View::Batch batch(*d_->view_);
    return d_->Record(d_->control_->ShowVendorFacilities());
}

// It is not refused while a box is open. An unknown table name records kOutOfRange and returns an
// empty string.
QString PelmoraWidget::tableRows(const QString& table, const QString& column, const QString& value) const {
    const std::optional<TableProperty> property = TablePropertyNamed(Utf8(table));
    if (!property) {
        d_->Record(Status::Failed(ControlError(ControlError::kOutOfRange)));
        return {};
    }
    Result<std::string> rows = d_->control_->GetTableRows(*property, Utf8(column), Utf8(value));
    d_->Record(rows.status);
    return rows.ok() ? FromUtf8(rows.value) : QString();
}

namespace {

// The status is passed out so that the generated getter can record it.
QString ReadTable(const Pelmora& control, TableProperty property, Status& status) {
    Result<std::string> table = control.GetTable(property);
    status = table.status;
    return table.ok() ? QString::fromStdString(table.value) : QString();
}

}  // namespace

// Each use defines a getter and a setter. The getter reads even while a box is open; the setter
// refuses then and batches its change.
#define PELMORA_TABLE_PROPERTY(Getter, Setter, Property)                          \
    QString PelmoraWidget::Getter() {                                             \
        Status status;                                                            \
        QString text = ReadTable(*d_->control_, TableProperty::Property, status); \
        d_->Record(status);                                                       \
        return text;                                                              \
    }                                                                             \
    void PelmoraWidget::Setter(const QString& text) {                             \
        if (d_->RefusedWhileBoxOpen()) return;                                    \
        const View::Batch batch(*d_->view_);                                      \
        d_->Record(d_->control_->SetTable(TableProperty::Property, Utf8(text)));  \
    }

// For example, this line defines countryArray() and setCountryArray(text) over kCountryArray.
PELMORA_TABLE_PROPERTY(countryArray, setCountryArray, kCountryArray)
PELMORA_TABLE_PROPERTY(stateArray, setStateArray, kStateArray)
PELMORA_TABLE_PROPERTY(vendorFacilityArray, setVendorFacilityArray, kVendorFacilityArray)
PELMORA_TABLE_PROPERTY(vendorFacilityContactArray, setVendorFacilityContactArray, kVendorFacilityContactArray)
PELMORA_TABLE_PROPERTY(facilityTypeArray, setFacilityTypeArray, kFacilityTypeArray)
PELMORA_TABLE_PROPERTY(facilityStatusArray, setFacilityStatusArray, kFacilityStatusArray)
PELMORA_TABLE_PROPERTY(vendorFacilityAddressArray, setVendorFacilityAddressArray, kVendorFacilityAddressArray)

#undef PELMORA_TABLE_PROPERTY

int PelmoraWidget::mode() {
    // Reading the mode cannot fail, so Done is recorded, which clears any earlier error.
    d_->Record(Status::Done());
    return d_->control_->Mode();
}

void PelmoraWidget::setMode(int mode) {
    if (d_->RefusedWhileBoxOpen()) return;
    const View::Batch batch(*d_->view_);
    // The batch is already open; an out-of-range value records kOverflow and leaves the control's
    // mode unchanged.
    if (!FitsInt16(mode)) {
        d_->Record(Status::Failed(ControlError(ControlError::kOverflow)));
        return;
    }
    d_->Record(d_->control_->SetMode(static_cast<std::int16_t>(mode)));
}

int PelmoraWidget::vendorID() {
    d_->Record(Status::Done());
    return d_->control_->VendorID();
}

// The value is passed as int, with no range check.
void PelmoraWidget::setVendorID(int vendor_id) {
    if (d_->RefusedWhileBoxOpen()) return;
    const View::Batch batch(*d_->view_);
    d_->Record(d_->control_->SetVendorID(vendor_id));
}

int PelmoraWidget::centerID() {
    d_->Record(Status::Done());
    return d_->control_->CenterID();
}

void PelmoraWidget::setCenterID(int center_id) {
    if (d_->RefusedWhileBoxOpen()) return;
    const View::Batch batch(*d_->view_);
    d_->Record(d_->control_->SetCenterID(center_id));
}

bool PelmoraWidget::vendorCenterFlag() {
    d_->Record(Status::Done());
    return d_->control_->VendorCenterFlag();
}

void PelmoraWidget::setVendorCenterFlag(bool flag) {
    if (d_->RefusedWhileBoxOpen()) return;
    const View::Batch batch(*d_->view_);
    d_->Record(d_->control_->SetVendorCenterFlag(flag));
}

int PelmoraWidget::countryID() {
    d_->Record(Status::Done());
    return d_->control_->CountryID();
}

void PelmoraWidget::setCountryID(int country_id) {
    if (d_->RefusedWhileBoxOpen()) return;
    const View::Batch batch(*d_->view_);
    if (!FitsInt16(country_id)) {
        d_->Record(Status::Failed(ControlError(ControlError::kOverflow)));
        return;
    }
    d_->Record(d_->control_->SetCountryID(static_cast<std::int16_t>(country_id)));
}

// Unlike the property readers, this records no status.
bool PelmoraWidget::hasPendingEdits() const { return d_->control_->HasPendingEdits(); }

QString PelmoraWidget::facilityFilter() const { return d_->view_->FacilityList().Filter(); }

void PelmoraWidget::setFacilityFilter(const QString& filter) {
    // This compares the raw filter text, not the folded search text, so "north" followed by "north
    // " still emits the signal.
    if (filter == facilityFilter()) return;
    d_->view_->FacilityList().SetFilter(filter);
    emit facilityFilterChanged(filter);
}

int PelmoraWidget::shownFacilityCount() const { return d_->view_->FacilityList().ShownCount(); }

int PelmoraWidget::facilityCount() const { return d_->view_->FacilityList().Count(); }

QList<int> PelmoraWidget::facilityColumnWidths() const { return d_->view_->FacilityList().UserColumnWidths(); }

void PelmoraWidget::setFacilityColumnWidths(const QList<int>& widths) {
    d_->view_->FacilityList().SetUserColumnWidths(widths);
}

bool PelmoraWidget::SavePendingEdits() {
    // While refused, it reports true only when there is nothing left to save.
    if (d_->RefusedWhileBoxOpen()) return !d_->control_->HasPendingEdits();
    const View::Batch batch(*d_->view_);
    // Done is recorded before the save, so the save's own outcome is given only by the return
    // value.
    d_->Record(Status::Done());
    return d_->control_->SavePendingEdits();
}

// Both hints are the view's minimum size; below that the scroll area scrolls.
QSize PelmoraWidget::sizeHint() const { return d_->view_->MinimumSize(); }

QSize PelmoraWidget::minimumSizeHint() const { return d_->view_->MinimumSize(); }

}  // namespace pelmora::qt

#include "demo_window.h"

#include <QHBoxLayout>
#include <QStatusBar>

#include <pelmora/control/pelmora.h>
#include "host_panel.h"
#include <pelmora/qt/pelmora_widget.h>

namespace pelmora::demo {
namespace {

// The centre the demo host works for; the control keeps it for the host and uses it for nothing else.
constexpr int kCenterID = 1;

}  // namespace

DemoWindow::DemoWindow(DemoData demo_data, Separators separators, const QString& source, QWidget* parent)
    : QMainWindow(parent), data_(std::move(demo_data)), separators_(std::move(separators)), source_(source) {
    setWindowTitle(tr("Pelmora demo host"));
    auto* central = new QWidget(this);
    control_ = new qt::PelmoraWidget(central);
    control_->setObjectName(QStringLiteral("pelmora"));
    panel_ = new HostPanel(central);
    auto* layout = new QHBoxLayout(central);
    // The control takes the window's spare room (its list and fields grow); the panel keeps its own size.
    layout->addWidget(control_, 1);
    layout->addWidget(panel_, 0);
    setCentralWidget(central);

    connect(control_, &qt::PelmoraWidget::propertyChanged, panel_,
            [this](const QString& name) { panel_->LogNotification(QStringLiteral("propertyChanged %1").arg(name)); });
    connect(control_, &qt::PelmoraWidget::eventError, panel_, [this](int number, const QString& description) {
        panel_->LogError(QStringLiteral("eventError %1: %2").arg(number).arg(description));
    });
    connect(control_, &qt::PelmoraWidget::hostCallFailed, panel_, [this](int number, const QString& description) {
        panel_->LogError(QStringLiteral("hostCallFailed %1: %2").arg(number).arg(description));
    });
    connect(panel_, &HostPanel::vendorChosen, this, &DemoWindow::OnVendorChosen);
    connect(panel_, &HostPanel::modeChosen, this, [this](int mode) { control_->setMode(mode); });
    connect(panel_, &HostPanel::screenEnabledToggled, this, [this](bool on) { control_->setVendorCenterFlag(on); });
    connect(panel_, &HostPanel::readBackRequested, this, &DemoWindow::ShowReadBack);
    connect(panel_, &HostPanel::storeRequested, this, &DemoWindow::OnStoreRequested);
}

DemoWindow::~DemoWindow() = default;

void DemoWindow::Start() {
    const QStringList vendors = data_.vendors.Vendors();
    current_vendor_ = vendors.value(0);
    QList<QPair<QString, QString>> listed;
    for (const QString& vendor : vendors) listed.append({vendor, data_.vendor_names.value(vendor)});
    panel_->SetVendors(listed, current_vendor_);

    if (const auto clash = ValueHoldingSeparator(data_, separators_)) {
        panel_->LogError(tr("a value holds a separator and would not read back whole: %1").arg(*clash));
    }

    const VendorStore::VendorTables tables = data_.vendors.TablesOf(current_vendor_);
    control_->Separators(separators_.field, separators_.record, separators_.table);
    control_->setCountryArray(data_.countries.ToText(separators_));
    control_->setStateArray(data_.states.ToText(separators_));
    control_->setVendorFacilityArray(tables.facilities.ToText(separators_));
    control_->setVendorFacilityContactArray(tables.contacts.ToText(separators_));
    control_->setFacilityTypeArray(data_.facility_types.ToText(separators_));
    control_->setFacilityStatusArray(data_.facility_statuses.ToText(separators_));
    control_->setVendorFacilityAddressArray(tables.addresses.ToText(separators_));
    control_->setVendorID(current_vendor_.toInt());
    control_->setCenterID(kCenterID);
    control_->setVendorCenterFlag(true);
    control_->setCountryID(data_.home_country.toInt());
    control_->setMode(1);
    control_->ShowVendorFacilities();
    panel_->ShowContext(control_->mode(), control_->vendorCenterFlag());
    UpdateStatusBar();
}

bool DemoWindow::SelectFacility(int index) {
    ui::Screen& screen = control_->control().screen();
    if (index < 1 || index > screen.lstVendorFacility.Count()) return false;
    if (!screen.form.UserMoveFocus(screen.lstVendorFacility)) return false;
    screen.lstVendorFacility.UserClickItem(index);
    return true;
}

void DemoWindow::ShowReadBack(const QString& table) {
    const QByteArray property = table.toLatin1();
    const QString text = control_->property(property.constData()).toString();
    if (control_->lastError() != 0) {
        panel_->ShowTable(tr("%1 could not be read back (error %2)").arg(table).arg(control_->lastError()), {});
        return;
    }
    const qsizetype records = text.count(separators_.record);
    panel_->ShowTable(tr("%1, read back: header and %n record(s)", nullptr, static_cast<int>(records - 1)).arg(table),
                      text);
}

void DemoWindow::ShowVendor(const QString& vendor) {
    const VendorStore::VendorTables tables = data_.vendors.TablesOf(vendor);
    control_->setVendorFacilityArray(tables.facilities.ToText(separators_));
    control_->setVendorFacilityAddressArray(tables.addresses.ToText(separators_));
    control_->setVendorFacilityContactArray(tables.contacts.ToText(separators_));
    control_->setVendorID(vendor.toInt());
    control_->ShowVendorFacilities();
    current_vendor_ = vendor;
    UpdateStatusBar();
}

bool DemoWindow::StoreEdits() {
    VendorStore::VendorTables edited;
    const struct {
        const char* property;
        HostTable* into;
    } reads[] = {
        {"VendorFacilityArray", &edited.facilities},
        {"VendorFacilityAddressArray", &edited.addresses},
        {"VendorFacilityContactArray", &edited.contacts},
    };
    for (const auto& read : reads) {
        const QString text = control_->property(read.property).toString();
        QString reason;
        auto table = control_->lastError() == 0
                         ? HostTable::FromText(text, separators_, HostTable::Form::kReadBack, &reason)
                         : std::nullopt;
        if (!table) {
            panel_->LogError(tr("%1 of vendor %2 could not be read back %3")
                                 .arg(QString::fromLatin1(read.property), current_vendor_,
                                      reason.isEmpty() ? tr("(error %1)").arg(control_->lastError()) : reason));
            return false;
        }
        *read.into = *table;
    }
    VendorStore::StoreReport report;
    QString error;
    if (!data_.vendors.Store(current_vendor_, edited, &report, &error)) {
        panel_->LogError(tr("vendor %1 not stored: %2").arg(current_vendor_, error));
        return false;
    }
    panel_->LogNotification(tr("stored vendor %1: %2 facilities, %3 addresses, %4 contacts; %5 new keys given")
                                .arg(current_vendor_)
                                .arg(report.facilities)
                                .arg(report.addresses)
                                .arg(report.contacts)
                                .arg(report.new_keys));
    return true;
}

void DemoWindow::OnVendorChosen(const QString& vendor) {
    if (vendor == current_vendor_) return;
    if (!StoreEdits()) {
        panel_->SelectVendor(current_vendor_);  // keep the edits on screen rather than lose them
        return;
    }
    ShowVendor(vendor);
}

void DemoWindow::OnStoreRequested() {
    // Handing the stored rows back shows the host's keys in place of the control's temporary ones.
    if (StoreEdits()) ShowVendor(current_vendor_);
}

QString DemoWindow::VendorName(const QString& vendor) const {
    return data_.vendor_names.value(vendor, tr("vendor %1").arg(vendor));
}

void DemoWindow::UpdateStatusBar() {
    const int facilities = static_cast<int>(data_.vendors.TablesOf(current_vendor_).facilities.rows.size());
    statusBar()->showMessage(tr("%1 (VendorID %2): %3 facilities stored  |  %4 countries, %5 states  |  data: %6")
                                 .arg(VendorName(current_vendor_), current_vendor_)
                                 .arg(facilities)
                                 .arg(data_.countries.rows.size())
                                 .arg(data_.states.rows.size())
                                 .arg(source_));
}

}  // namespace pelmora::demo

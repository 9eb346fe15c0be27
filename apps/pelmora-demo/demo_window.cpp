#include "demo_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDockWidget>
#include <QLabel>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>

#include <pelmora/control/pelmora.h>
#include <pelmora/qt/pelmora_widget.h>

#include "host_panel.h"

namespace pelmora::demo {
namespace {

// The centre the application works for; the control keeps it for the host and uses it for nothing else.
constexpr int kCenterID = 1;

QString LocalTime(const QString& utc_iso) {
    const QDateTime when = QDateTime::fromString(utc_iso, Qt::ISODate);
    return when.isValid() ? QLocale().toString(when.toLocalTime(), QLocale::ShortFormat) : QString();
}

QMessageBox::StandardButton AskWithMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                              QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, QStringLiteral("Pelmora"), text, buttons, parent);
    if (QAbstractButton* store = box.button(QMessageBox::Save)) store->setText(QObject::tr("Store"));
    if (QAbstractButton* reload = box.button(QMessageBox::Reset)) reload->setText(QObject::tr("Reload"));
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

DemoWindow::DemoWindow(std::unique_ptr<Database> database, Separators separators, QWidget* parent)
    : QMainWindow(parent), database_(std::move(database)), store_(*database_), separators_(std::move(separators)) {
    ask_ = [this](QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons) {
        return AskWithMessageBox(this, icon, text, buttons);
    };
    setWindowTitle(tr("Pelmora facilities[*]"));

    // The control takes the room.
    control_ = new qt::PelmoraWidget(this);
    control_->setObjectName(QStringLiteral("pelmora"));
    setCentralWidget(control_);

    auto* tools = addToolBar(tr("Vendor"));
    tools->setObjectName(QStringLiteral("vendorToolBar"));
    tools->setMovable(false);
    tools->addWidget(new QLabel(tr("Vendor: "), tools));
    vendor_box_ = new QComboBox(tools);
    vendor_box_->setObjectName(QStringLiteral("vendor"));
    vendor_box_->setMinimumContentsLength(28);
    tools->addWidget(vendor_box_);
    store_action_ = tools->addAction(tr("Store"), this, [this] { StoreVendor(); });
    store_action_->setObjectName(QStringLiteral("store"));
    store_action_->setShortcut(QKeySequence::Save);
    store_action_->setToolTip(tr("Writes this vendor's edits to the database (%1)")
                                  .arg(store_action_->shortcut().toString(QKeySequence::NativeText)));
    QAction* reload = tools->addAction(tr("Reload"), this, [this] {
        if (KeepOrDropWork(tr("reloading"))) ShowVendor(snapshot_.vendor);
    });
    reload->setObjectName(QStringLiteral("reload"));
    reload->setShortcut(QKeySequence::Refresh);

    panel_ = new HostPanel(this);
    developer_dock_ = new QDockWidget(tr("Developer view"), this);
    developer_dock_->setObjectName(QStringLiteral("developerView"));
    developer_dock_->setWidget(panel_);
    addDockWidget(Qt::RightDockWidgetArea, developer_dock_);
    developer_dock_->hide();

    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(store_action_);
    file->addAction(reload);
    file->addSeparator();
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);
    QMenu* view = menuBar()->addMenu(tr("&View"));
    QAction* developer = developer_dock_->toggleViewAction();
    developer->setText(tr("&Developer view"));
    developer->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    view->addAction(developer);

    database_label_ = new QLabel(this);
    stored_label_ = new QLabel(this);
    work_label_ = new QLabel(this);
    database_label_->setObjectName(QStringLiteral("databaseStatus"));
    stored_label_->setObjectName(QStringLiteral("storedStatus"));
    work_label_->setObjectName(QStringLiteral("workStatus"));
    statusBar()->addWidget(database_label_, 1);
    statusBar()->addPermanentWidget(work_label_);
    statusBar()->addPermanentWidget(stored_label_);

    connect(vendor_box_, &QComboBox::activated, this, [this](int index) {
        if (!ChooseVendor(vendor_box_->itemData(index).toString())) {
            const QSignalBlocker blocker(vendor_box_);
            vendor_box_->setCurrentIndex(vendor_box_->findData(snapshot_.vendor));
        }
    });
    connect(control_, &qt::PelmoraWidget::tablesEdited, this, [this] {
        unstored_ = true;
        UpdateStatus();
    });
    connect(control_, &qt::PelmoraWidget::pendingEditsChanged, this, [this](bool pending) {
        panel_->LogNotification(QStringLiteral("pendingEditsChanged %1").arg(pending ? "true" : "false"));
        UpdateStatus();
    });
    connect(control_, &qt::PelmoraWidget::propertyChanged, panel_,
            [this](const QString& name) { panel_->LogNotification(QStringLiteral("propertyChanged %1").arg(name)); });
    connect(control_, &qt::PelmoraWidget::eventError, panel_, [this](int number, const QString& description) {
        panel_->LogError(QStringLiteral("eventError %1: %2").arg(number).arg(description));
    });
    connect(control_, &qt::PelmoraWidget::hostCallFailed, panel_, [this](int number, const QString& description) {
        panel_->LogError(QStringLiteral("hostCallFailed %1: %2").arg(number).arg(description));
    });
    connect(panel_, &HostPanel::modeChosen, this, [this](int mode) { control_->setMode(mode); });
    connect(panel_, &HostPanel::screenEnabledToggled, this, [this](bool on) { control_->setVendorCenterFlag(on); });
    connect(panel_, &HostPanel::readBackRequested, this, &DemoWindow::ShowReadBack);
}

DemoWindow::~DemoWindow() = default;

bool DemoWindow::Start() {
    QString error;
    auto lookups = store_.ReadLookups(&error);
    vendors_ = lookups ? store_.Vendors(&error) : QList<VendorInfo>{};
    if (!lookups || vendors_.isEmpty()) {
        ask_(QMessageBox::Critical,
             tr("The database %1 cannot be read: %2")
                 .arg(database_->location().Display(), error.isEmpty() ? tr("it holds no vendor") : error),
             QMessageBox::Ok);
        return false;
    }
    lookups_ = std::move(*lookups);
    {
        const QSignalBlocker blocker(vendor_box_);
        for (const VendorInfo& vendor : vendors_) {
            vendor_box_->addItem(QStringLiteral("%1  %2").arg(vendor.name, vendor.id), vendor.id);
        }
    }
    control_->Separators(separators_.field, separators_.record, separators_.table);
    control_->setCountryArray(lookups_.countries.ToText(separators_));
    control_->setStateArray(lookups_.states.ToText(separators_));
    control_->setFacilityTypeArray(lookups_.facility_types.ToText(separators_));
    control_->setFacilityStatusArray(lookups_.facility_statuses.ToText(separators_));
    control_->setCenterID(kCenterID);
    control_->setVendorCenterFlag(true);
    control_->setCountryID(lookups_.home_country.toInt());
    control_->setMode(1);
    panel_->ShowContext(control_->mode(), control_->vendorCenterFlag());
    return ShowVendor(vendors_.first().id);
}

bool DemoWindow::ShowVendor(const QString& vendor) {
    QString error;
    auto snapshot = store_.Load(vendor, &error);
    if (!snapshot) {
        ask_(QMessageBox::Critical, tr("%1 cannot be read from the database: %2").arg(VendorName(vendor), error),
             QMessageBox::Ok);
        return false;
    }
    snapshot_ = std::move(*snapshot);
    control_->setVendorFacilityArray(snapshot_.tables.facilities.ToText(separators_));
    control_->setVendorFacilityAddressArray(snapshot_.tables.addresses.ToText(separators_));
    control_->setVendorFacilityContactArray(snapshot_.tables.contacts.ToText(separators_));
    control_->setVendorID(vendor.toInt());
    control_->ShowVendorFacilities();
    unstored_ = false;
    {
        const QSignalBlocker blocker(vendor_box_);
        vendor_box_->setCurrentIndex(vendor_box_->findData(vendor));
    }
    UpdateStatus();
    return true;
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

bool DemoWindow::ReadBack(VendorStore::VendorTables* tables, QString* reason) {
    const struct {
        const char* property;
        HostTable* into;
    } reads[] = {
        {"VendorFacilityArray", &tables->facilities},
        {"VendorFacilityAddressArray", &tables->addresses},
        {"VendorFacilityContactArray", &tables->contacts},
    };
    for (const auto& read : reads) {
        const QString text = control_->property(read.property).toString();
        if (control_->lastError() != 0) {
            *reason = tr("the control could not hand back %1 (error %2: %3)")
                          .arg(QString::fromLatin1(read.property))
                          .arg(control_->lastError())
                          .arg(control_->lastErrorText());
            return false;
        }
        QString why;
        auto table = HostTable::FromText(text, separators_, HostTable::Form::kReadBack, &why);
        if (!table) {
            *reason = tr("%1 read back from the control does not parse: %2").arg(QString::fromLatin1(read.property), why);
            return false;
        }
        *read.into = std::move(*table);
    }
    return true;
}

bool DemoWindow::StoreVendor() {
    const QString name = VendorName(snapshot_.vendor);
    if (control_->hasPendingEdits() &&
        ask_(QMessageBox::Question,
             tr("A facility or contact of %1 is still being edited. Store keeps what is saved on the screen and drops "
                "the edit in progress; Cancel returns to it so you can finish it with Save.")
                 .arg(name),
             QMessageBox::Save | QMessageBox::Cancel) != QMessageBox::Save) {
        return false;
    }
    return StoreTables();
}

bool DemoWindow::StoreTables() {
    const QString name = VendorName(snapshot_.vendor);
    VendorStore::VendorTables edited;
    QString reason;
    if (!ReadBack(&edited, &reason)) {
        panel_->LogError(tr("%1 not stored: %2").arg(snapshot_.vendor, reason));
        ask_(QMessageBox::Critical,
             tr("The changes to %1 were not stored: %2. Nothing was written; your edits are still on the screen.")
                 .arg(name, reason),
             QMessageBox::Ok);
        return false;
    }
    const StoreResult result = store_.Store(snapshot_, edited);
    switch (result.outcome) {
    case StoreResult::Outcome::kStored:
        panel_->LogNotification(tr("stored vendor %1 at revision %2: %3 rows added, %4 changed, %5 deleted")
                                    .arg(snapshot_.vendor)
                                    .arg(result.revision)
                                    .arg(result.inserted)
                                    .arg(result.updated)
                                    .arg(result.deleted));
        // The stored rows go back to the control, so the screen shows the database's keys.
        return ShowVendor(snapshot_.vendor);
    case StoreResult::Outcome::kConflict:
        panel_->LogError(tr("vendor %1 not stored: %2").arg(snapshot_.vendor, result.message));
        if (ask_(QMessageBox::Warning,
                 tr("%1 was %2. Your changes were not stored and are still on the screen.\n\nReload the vendor "
                    "as it is stored now? Your changes will be lost.")
                     .arg(name, result.message),
                 QMessageBox::Reset | QMessageBox::Cancel) == QMessageBox::Reset) {
            ShowVendor(snapshot_.vendor);
        }
        return false;
    case StoreResult::Outcome::kFailed:
        panel_->LogError(tr("vendor %1 not stored: %2").arg(snapshot_.vendor, result.message));
        ask_(QMessageBox::Critical,
             tr("The changes to %1 were not stored: %2. Nothing was written; your edits are still on the screen.")
                 .arg(name, result.message),
             QMessageBox::Ok);
        return false;
    }
    return false;
}

bool DemoWindow::HasUnsavedWork() const {
    return unstored_ || control_->hasPendingEdits();
}

bool DemoWindow::KeepOrDropWork(const QString& going_to) {
    if (!HasUnsavedWork()) return true;
    QString text = tr("%1 has changes that are not stored in the database.").arg(VendorName(snapshot_.vendor));
    if (control_->hasPendingEdits()) {
        text += QLatin1Char(' ') + tr("A facility or contact is still being edited: Store keeps what is saved on the "
                                      "screen and drops that edit; Cancel returns to it so you can finish it with "
                                      "Save.");
    }
    text += QStringLiteral("\n\n") + tr("Store the changes before %1?").arg(going_to);
    switch (ask_(QMessageBox::Question, text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel)) {
    case QMessageBox::Save:
        return StoreTables();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

bool DemoWindow::ChooseVendor(const QString& vendor) {
    if (vendor == snapshot_.vendor) return true;
    if (!KeepOrDropWork(tr("turning to %1").arg(VendorName(vendor)))) return false;
    return ShowVendor(vendor);
}

void DemoWindow::closeEvent(QCloseEvent* event) {
    if (KeepOrDropWork(tr("closing"))) {
        event->accept();
    } else {
        event->ignore();
    }
}

QString DemoWindow::VendorName(const QString& vendor) const {
    for (const VendorInfo& info : vendors_) {
        if (info.id == vendor && !info.name.isEmpty()) return info.name;
    }
    return tr("vendor %1").arg(vendor);
}

void DemoWindow::UpdateStatus() {
    database_label_->setText(tr("Database: %1").arg(database_->location().Display()));
    const QString when = LocalTime(snapshot_.last_stored);
    stored_label_->setText(when.isEmpty() ? tr("%1: not stored yet").arg(VendorName(snapshot_.vendor))
                                          : tr("%1: last stored %2").arg(VendorName(snapshot_.vendor), when));
    const bool pending = control_->hasPendingEdits();
    work_label_->setText(pending ? tr("Editing") : unstored_ ? tr("Changes not stored") : QString());
    setWindowModified(pending || unstored_);
}

}  // namespace pelmora::demo

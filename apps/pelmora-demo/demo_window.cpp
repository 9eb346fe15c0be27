/*
 * Runs the main window: it reads the database's lookups and vendor list, hands one vendor at a
 * time to the control, follows what the user edits and stores it back through a DatabaseWorker.
 * Every database step goes through RunBusy, which runs a job on the worker's thread and waits in a
 * local event loop that holds back user input, showing busy signs only once the work has lasted
 * 200 ms. The methods share snapshot_ (the vendor as last loaded or stored, the base of a Store),
 * touched_ (facilities user actions wrote), merge_base_ (facility rows as loaded, kept when an
 * edit opens), unstored_ and read_only_notice_. A Store reads back the touched tables and passes
 * them with the snapshot to the worker's store; a conflict leads to a merge, and success either
 * replaces the snapshot or hands the tables over again under the database's keys.
 */
#include "demo_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDockWidget>
#include <QEventLoop>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include <pelmora/control/pelmora.h>
#include <pelmora/qt/pelmora_widget.h>

#include "change_watcher.h"
#include "control_commands.h"
#include "control_handover.h"
#include "control_read_back.h"
#include "host_panel.h"
#include "stored_bar.h"
#include "stored_tables.h"

namespace pelmora::demo {
namespace {

// The centre the application works for; the control keeps it for the host and uses it for nothing else.
constexpr int kCenterID = 1;
// Work shorter than this shows no busy sign: it would only flicker.
constexpr int kBusyShownAfterMs = 200;

// Parses ISO 8601 text and formats it in local time, short locale form. Invalid or empty input
// gives an empty string, which UpdateStatus shows as "not stored yet".
QString LocalTime(const QString& utc_iso) {
    const QDateTime when = QDateTime::fromString(utc_iso, Qt::ISODate);
    return when.isValid() ? QLocale().toString(when.toLocalTime(), QLocale::ShortFormat) : QString();
}

// Relabels the Save and Reset buttons as Store and Reload where present; other buttons keep Qt's
// text. For standard buttons exec returns the button pressed, which is cast back.
QMessageBox::StandardButton AskWithMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                              QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, QStringLiteral("Pelmora"), text, buttons, parent);
    if (QAbstractButton* store = box.button(QMessageBox::Save)) store->setText(QObject::tr("Store"));
    if (QAbstractButton* reload = box.button(QMessageBox::Reset)) reload->setText(QObject::tr("Reload"));
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

// What the user can do after a load or Store that failed in this way.
QString WhatToDo(const Failure& failure) {
    // Kinds not listed give an empty string, so the messages that append this advice end with
    // nothing more.
    switch (failure.kind) {
    case Failure::Kind::kLocked: return QObject::tr("Another user is storing it right now: try again in a moment.");
    case Failure::Kind::kConnectionLost:
        return QObject::tr("Try again once the server is back; the application connects again by itself.");
    case Failure::Kind::kReadOnly:
        return QObject::tr("You may only read this database: ask its owner for the right to write.");
    case Failure::Kind::kRefused: return QObject::tr("Reload the vendor to start again from what is stored.");
    default: return QString();
    }
}

// The data the window starts from, read in one job.
struct Beginning {
    Lookups lookups;
    QList<VendorInfo> vendors;
    bool may_write = true;
};

}  // namespace

// Every question to the user goes through ask_, a message box over this window. Actions come
// before the tool bar and menus that add them, and the developer view before the menu that holds
// its toggle; ConnectControl needs the vendor box, control and panel made before it.
DemoWindow::DemoWindow(DatabaseLocation location, ui::MessageBoxes* control_boxes, QWidget* parent)
    : QMainWindow(parent), location_(std::move(location)), worker_(std::make_unique<DatabaseWorker>(location_)) {
    ask_ = [this](QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons) {
        return AskWithMessageBox(this, icon, text, buttons);
    };
    setWindowTitle(tr("Pelmora facilities[*]"));
    CreateControl(control_boxes);
    CreateActions();
    CreateToolBar();
    CreateDeveloperView();
    CreateMenus();
    CreateStatusBar();
    ConnectControl();
    CreateSharing();
}

DemoWindow::~DemoWindow() = default;

void DemoWindow::CreateControl(ui::MessageBoxes* control_boxes) {
    // The control takes the room.
    // Above it, the bar that tells of someone else's Store.
    auto* centre = new QWidget(this);
    auto* layout = new QVBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    stored_bar_ = new StoredBar(centre);
    // With control_boxes the widget uses those message boxes; without, it is built with its parent
    // only.
    control_ = control_boxes ? new qt::PelmoraWidget(*control_boxes, centre) : new qt::PelmoraWidget(centre);
    control_->setObjectName(QStringLiteral("pelmora"));
    layout->addWidget(stored_bar_);
    // Stretch 1: the control takes all the height the bar leaves.
    layout->addWidget(control_, 1);
    setCentralWidget(centre);
}

void DemoWindow::CreateActions() {
    store_action_ = new QAction(tr("&Store"), this);
    store_action_->setObjectName(QStringLiteral("store"));
    store_action_->setShortcut(QKeySequence::Save);
    store_action_->setToolTip(tr("Writes this vendor's edits to the database (%1)")
                                  .arg(store_action_->shortcut().toString(QKeySequence::NativeText)));
    // StoreVendor's result is dropped here; its failures show themselves in message boxes or the
    // developer log.
    connect(store_action_, &QAction::triggered, this, [this] { StoreVendor(); });

    reload_action_ = new QAction(tr("&Reload"), this);
    reload_action_->setObjectName(QStringLiteral("reload"));
    reload_action_->setShortcut(QKeySequence::Refresh);
    reload_action_->setToolTip(tr("Reads this vendor again as it is stored now"));
    connect(reload_action_, &QAction::triggered, this, [this] { ReloadVendor(); });

    quit_action_ = new QAction(tr("&Quit"), this);
    quit_action_->setShortcut(QKeySequence::Quit);
    // Closing goes through closeEvent, which may wait for running work or ask about unstored
    // changes.
    connect(quit_action_, &QAction::triggered, this, &QWidget::close);
}

void DemoWindow::CreateToolBar() {
    auto* tools = addToolBar(tr("Vendor"));
    tools->setObjectName(QStringLiteral("vendorToolBar"));
    tools->setMovable(false);
    tools->addWidget(new QLabel(tr("Vendor: "), tools));
    vendor_box_ = new QComboBox(tools);
    vendor_box_->setObjectName(QStringLiteral("vendor"));
    vendor_box_->setMinimumContentsLength(28);
    tools->addWidget(vendor_box_);
    tools->addAction(store_action_);
    tools->addAction(reload_action_);
    AddFacilitySearch(*tools);
}

void DemoWindow::CreateDeveloperView() {
    panel_ = new HostPanel(this);
    developer_dock_ = new QDockWidget(tr("Developer view"), this);
    developer_dock_->setObjectName(QStringLiteral("developerView"));
    developer_dock_->setWidget(panel_);
    addDockWidget(Qt::RightDockWidgetArea, developer_dock_);
    // The dock starts hidden; its own toggle action, renamed and given Ctrl+Shift+D, is the View
    // menu entry.
    developer_dock_->hide();
    developer_action_ = developer_dock_->toggleViewAction();
    developer_action_->setText(tr("&Developer view"));
    developer_action_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
}

void DemoWindow::CreateMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(store_action_);
    file->addAction(reload_action_);
    file->addSeparator();
    file->addAction(quit_action_);
    CreateEditMenu();
    QMenu* view = menuBar()->addMenu(tr("&View"));
    view->addAction(developer_action_);
    CreateHelpMenu();
    CreateMenuBarKey();
}

void DemoWindow::CreateStatusBar() {
    database_label_ = new QLabel(this);
    stored_label_ = new QLabel(this);
    work_label_ = new QLabel(this);
    read_only_label_ = new QLabel(this);
    busy_label_ = new QLabel(this);
    busy_bar_ = new QProgressBar(this);
    database_label_->setObjectName(QStringLiteral("databaseStatus"));
    stored_label_->setObjectName(QStringLiteral("storedStatus"));
    work_label_->setObjectName(QStringLiteral("workStatus"));
    read_only_label_->setObjectName(QStringLiteral("readOnlyStatus"));
    busy_label_->setObjectName(QStringLiteral("busyStatus"));
    busy_bar_->setObjectName(QStringLiteral("busyProgress"));
    // Range 0..0 is Qt's moving bar; progressed sets a real range, and ShowBusy sets 0..0 again
    // after each job.
    busy_bar_->setRange(0, 0);  // moving, as long as the work's size is not known
    busy_bar_->setMaximumWidth(160);
    busy_label_->hide();
    busy_bar_->hide();
    read_only_label_->hide();
    statusBar()->addWidget(database_label_, 1);
    statusBar()->addPermanentWidget(busy_label_);
    statusBar()->addPermanentWidget(busy_bar_);
    statusBar()->addPermanentWidget(read_only_label_);
    statusBar()->addPermanentWidget(work_label_);
    statusBar()->addPermanentWidget(stored_label_);
    // Single shot: ShowBusy starts it when work begins and stops it when work ends, so work done
    // within 200 ms never fires it and shows nothing.
    busy_timer_ = new QTimer(this);
    busy_timer_->setSingleShot(true);
    busy_timer_->setInterval(kBusyShownAfterMs);
    connect(busy_timer_, &QTimer::timeout, this, [this] {
        // The status bar makes room: what is stored and what is not does not change while the work runs.
        busy_label_->setText(busy_with_);
        stored_label_->hide();
        work_label_->hide();
        busy_label_->show();
        busy_bar_->show();
        store_action_->setEnabled(false);
        reload_action_->setEnabled(false);
        history_action_->setEnabled(false);
        // The only place the busy cursor is pushed; ShowBusy pops it only while busy_bar_ is
        // visible, so push and pop stay paired.
        QApplication::setOverrideCursor(Qt::BusyCursor);
    });
    connect(worker_.get(), &DatabaseWorker::progressed, this, [this](qint64 done, qint64 total) {
        // A total of 0 keeps the moving bar; progressed(3, 10) shows the bar at 30 percent.
        busy_bar_->setRange(0, static_cast<int>(total));
        busy_bar_->setValue(static_cast<int>(done));
    });
}

void DemoWindow::ConnectControl() {
    // Fires for the user's choice only. When ChooseVendor refuses, the box goes back to the vendor
    // on screen with its signals blocked, so putting it back emits nothing.
    connect(vendor_box_, &QComboBox::activated, this, [this](int index) {
        if (!ChooseVendor(vendor_box_->itemData(index).toString())) {
            const QSignalBlocker blocker(vendor_box_);
            vendor_box_->setCurrentIndex(vendor_box_->findData(snapshot_.vendor));
        }
    });
    connect(control_, &qt::PelmoraWidget::tablesEdited, this, [this] {
        // A user action wrote the rows of the facility it acted on, which is the one selected now (an insert
        // selects the facility it adds); with none selected, any facility may have changed.
        const std::string& facility = control_->control().SelectedFacilityID();
        // The check is made only for an id StoredNumber accepts and that merge_base_ does not yet
        // hold.
        if (StoredNumber(facility) && !merge_base_.Holds(facility)) {
            // Every write follows an edit the user opened, which kept the facility's rows; should one not, a merge
            // would take this facility's rows as written as the ones loaded.
            panel_->LogError(tr("facility %1 was written with no edit open; its rows as loaded were not kept")
                                 .arg(QString::fromStdString(facility)));
        }
        // touched_ takes the id as it is, empty when no facility is selected; StoreTables reads
        // back according to touched_.
        touched_.Add(facility);
        unstored_ = true;
        UpdateStatus();
    });
    connect(control_, &qt::PelmoraWidget::pendingEditsChanged, this, [this](bool pending) {
        panel_->LogNotification(QStringLiteral("pendingEditsChanged %1").arg(pending ? "true" : "false"));
        // When an edit opens, the selected facility's rows are kept before the edit writes them,
        // so a later merge has them as loaded.
        if (pending) KeepBaseOfSelected();
        UpdateStatus();
    });
    // These notifications and errors only go to the developer panel's log.
    connect(control_, &qt::PelmoraWidget::propertyChanged, panel_,
            [this](const QString& name) { panel_->LogNotification(QStringLiteral("propertyChanged %1").arg(name)); });
    connect(control_, &qt::PelmoraWidget::eventError, panel_, [this](int number, const QString& description) {
        panel_->LogError(QStringLiteral("eventError %1: %2").arg(number).arg(description));
    });
    connect(control_, &qt::PelmoraWidget::hostCallFailed, panel_, [this](int number, const QString& description) {
        panel_->LogError(QStringLiteral("hostCallFailed %1: %2").arg(number).arg(description));
    });
    // The developer panel's choices go straight to the control's properties.
    connect(panel_, &HostPanel::modeChosen, this, [this](int mode) { control_->setMode(mode); });
    connect(panel_, &HostPanel::screenEnabledToggled, this, [this](bool on) { control_->setVendorCenterFlag(on); });
    connect(panel_, &HostPanel::readBackRequested, this, &DemoWindow::ShowReadBack);
}

template <typename T>
Result<T> DemoWindow::RunBusy(const QString& doing, DatabaseWorker::Job<T> job) {
    // Both are captured by reference in the callback; RunBusy stays in its loop until that
    // callback has set outcome.
    std::optional<Result<T>> outcome;
    QEventLoop loop;
    ShowBusy(doing);
    const bool started = worker_->Run<T>(std::move(job), [&](Result<T> result) {
        outcome = std::move(result);
        loop.quit();
    });
    // Run refuses while the worker runs a job; the busy sign is cleared and a kLocked failure
    // returned, so callers show WhatToDo's "try again" advice.
    if (!started) {
        ShowBusy({});
        return Fail(tr("the database is still busy with earlier work: try again in a moment"), Failure::Kind::kLocked);
    }
    // The window paints and its timers run; the user's keys and clicks wait until the work is done, so nothing
    // changes the tables the work reads or replaces meanwhile.
    if (!outcome) loop.exec(QEventLoop::ExcludeUserInputEvents);
    ShowBusy({});
    if (news_) news_timer_->start();  // a Store told meanwhile, taken in once the window is free
    // Set by closeEvent while work ran. The close is queued rather than made here, so the caller
    // of RunBusy finishes with the window's state first.
    if (close_when_done_) {
        close_when_done_ = false;
        QTimer::singleShot(0, this, &QWidget::close);
    }
    // Set by the callback, which is what quits the loop.
    return std::move(*outcome);
}

// The work demo_window_sharing.cpp runs.
template Result<LoadedVendor> DemoWindow::RunBusy<LoadedVendor>(const QString&, DatabaseWorker::Job<LoadedVendor>);
template Result<QList<FieldChange>> DemoWindow::RunBusy<QList<FieldChange>>(const QString&,
                                                                            DatabaseWorker::Job<QList<FieldChange>>);

// A non-empty text starts the delay after which the busy signs appear; an empty one ends the busy
// state and brings the status bar back.
void DemoWindow::ShowBusy(const QString& doing) {
    busy_with_ = doing;
    if (!doing.isEmpty()) {
        busy_timer_->start();
        return;
    }
    busy_timer_->stop();
    statusBar()->clearMessage();
    // The bar is visible only once the timer fired, which is when the cursor was pushed.
    if (busy_bar_->isVisible()) QApplication::restoreOverrideCursor();
    busy_label_->hide();
    busy_bar_->hide();
    busy_bar_->setRange(0, 0);
    // Re-enables the actions and shows the labels the timer hid.
    UpdateStatus();
}

bool DemoWindow::Start() {
    // One job reads lookups, vendor list and write permission in turn; the first failure ends it
    // and is returned as the job's result.
    const auto beginning =
        RunBusy<Beginning>(tr("Reading the database"), [](FacilityStore& store, const auto&) -> Result<Beginning> {
            Beginning read;
            auto lookups = store.ReadLookups();
            if (!lookups) return lookups.failure();
            auto vendors = store.Vendors();
            if (!vendors) return vendors.failure();
            auto may_write = store.MayStore();
            if (!may_write) return may_write.failure();
            return Beginning{std::move(*lookups), std::move(*vendors), *may_write};
        });
    QString problem;
    // An empty vendor list counts as a failure too, but WhatToDo's advice is added only for a
    // failure of the job.
    if (!beginning)
        problem = beginning.error();
    else if (beginning->vendors.isEmpty())
        problem = tr("it holds no vendor; import a data folder with --import-data");
    if (!problem.isEmpty()) {
        ask_(QMessageBox::Critical,
             tr("The database %1 cannot be read: %2. %3")
                 .arg(location_.Display(), problem, beginning ? QString() : WhatToDo(beginning.failure())),
             QMessageBox::Ok);
        return false;
    }
    lookups_ = beginning->lookups;
    vendors_ = beginning->vendors;
    may_write_ = beginning->may_write;
    {
        const QSignalBlocker blocker(vendor_box_);
        for (const VendorInfo& vendor : vendors_) {
            vendor_box_->addItem(QStringLiteral("%1  %2").arg(vendor.name, vendor.id), vendor.id);
        }
    }
    // Fills separators_ from the control; each later control call is made only while lastError is
    // still 0, and the first error becomes one failure.
    control_->Separators(separators_.field, separators_.record, separators_.table);
    Result<> handed = control_->lastError() == 0 ? HandOverLookups(*control_, lookups_, separators_)
                                                 : Fail(control_->lastErrorText());
    if (handed) {
        control_->setCenterID(kCenterID);
        if (control_->lastError() == 0) control_->setVendorCenterFlag(true);
        // An empty or non-numeric home country gives toInt() 0.
        if (control_->lastError() == 0) control_->setCountryID(lookups_.home_country.toInt());
        if (control_->lastError() != 0) {
            handed = Fail(tr("the control refused the context values (error %1: %2)")
                              .arg(control_->lastError())
                              .arg(control_->lastErrorText()));
        }
    }
    if (!handed) {
        ask_(QMessageBox::Critical, tr("The database %1 cannot be shown: %2.").arg(location_.Display(), handed.error()),
             QMessageBox::Ok);
        return false;
    }
    // Read-only access only informs; the window still opens, with Store off.
    if (!may_write_) {
        ask_(QMessageBox::Information,
             tr("You may only read the database %1, so Store is off. To change facilities, ask its owner for the "
                "right to write, or open a copy of it.")
                 .arg(location_.Display()),
             QMessageBox::Ok);
    }
    // The vendor the user left; one that is gone, or that cannot be shown any more, gives way to the first.
    const QString remembered = RememberedVendor();
    const bool known = std::any_of(vendors_.cbegin(), vendors_.cend(),
                                   [&](const VendorInfo& vendor) { return vendor.id == remembered; });
    const bool shown = known && ShowVendor(remembered);
    // A remembered vendor that could not be shown gives way to the first, unless it is the first,
    // whose load just failed. Example: a remembered vendor no longer listed is not tried, and the
    // first vendor is shown. vendors_ is not empty here, so first() is valid.
    if (!shown && (remembered == vendors_.first().id || !ShowVendor(vendors_.first().id))) return false;
    panel_->ShowContext(control_->mode(), control_->vendorCenterFlag());
    RestoreWindow();
    StartWatching();
    return true;
}

// Loads the vendor in the worker; on failure the user is told and the screen keeps what it showed.
bool DemoWindow::ShowVendor(const QString& vendor, const std::optional<ScreenPlace>& place) {
    const QString name = VendorName(vendor);
    auto loaded = RunBusy<LoadedVendor>(tr("Reading %1").arg(name),
                                        [vendor](FacilityStore& store, const auto&) { return store.Load(vendor); });
    if (!loaded) {
        ask_(QMessageBox::Critical,
             tr("%1 cannot be read from the database: %2. %3").arg(name, loaded.error(), WhatToDo(loaded.failure())),
             QMessageBox::Ok);
        return false;
    }
    return HandOver(std::move(loaded->snapshot), std::move(loaded->texts), loaded->value_holding_separator, place);
}

bool DemoWindow::HandOver(VendorSnapshot snapshot, VendorTexts texts, const QString& value_holding_separator,
                          const std::optional<ScreenPlace>& place) {
    const QString vendor = snapshot.vendor;
    const QString name = VendorName(vendor);
    // The columns as the user sized them stay for the same vendor shown again (after a Store or a Reload).
    const QList<int> column_widths = vendor == snapshot_.vendor ? control_->facilityColumnWidths() : QList<int>();
    const auto handed =
        HandOverVendor(*control_, VendorToHand{snapshot, std::move(texts), value_holding_separator}, name, may_write_);
    // Set again after the handover, which replaces the control's tables.
    control_->setFacilityColumnWidths(column_widths);
    if (!handed) {
        panel_->LogError(handed.error());
        ask_(QMessageBox::Critical, handed.error() + QLatin1Char('.'), QMessageBox::Ok);
        return false;
    }
    TakeVendor(snapshot, *handed);
    // The handover held the rows as stored, so no facility needs its rows kept until an edit opens
    // again.
    merge_base_.Clear();  // the control holds the rows as stored
    // The facility and tab can only be chosen once the new tables are in the control.
    if (place) ReturnTo(*place);
    UpdateStatus();
    return true;
}

void DemoWindow::TakeVendor(const VendorSnapshot& base, const VendorHandOver& handed) {
    // A vendor deleted while it was on screen leaves the list now that another is shown.
    for (const QString& gone : std::exchange(gone_vendors_, {})) {
        if (gone == base.vendor) continue;
        vendors_.removeIf([&gone](const VendorInfo& info) { return info.id == gone; });
        const QSignalBlocker blocker(vendor_box_);
        vendor_box_->removeItem(vendor_box_->findData(gone));
    }
    snapshot_ = base;
    touched_.Clear();
    unstored_ = false;
    stored_bar_->hide();
    // The handover's own notice wins; otherwise a database the user may only read gives a notice
    // naming it, and a writable one none.
    read_only_notice_ = handed.read_only ? handed.notice
                        : may_write_     ? QString()
                                         : tr("You may only read the database %1.").arg(location_.Display());
    {
        const QSignalBlocker blocker(vendor_box_);
        vendor_box_->setCurrentIndex(vendor_box_->findData(base.vendor));
    }
    panel_->ShowContext(control_->mode(), control_->vendorCenterFlag());
    // Asked after every field is updated, so the window behind the box already shows the read-only
    // vendor.
    if (handed.read_only) ask_(QMessageBox::Warning, handed.notice, QMessageBox::Ok);
}

// The facility is empty when none is selected, and ReturnTo then keeps only the tab.
DemoWindow::ScreenPlace DemoWindow::CurrentPlace() const {
    const Pelmora& control = control_->control();
    return {control.SelectedFacilityItem() ? control.SelectedFacilityID() : std::string(), control.CurrentContactTab()};
}

void DemoWindow::ReturnTo(const ScreenPlace& place) {
    ui::Screen& screen = control_->control().screen();
    // List items are numbered from 1; a facility is found by its tag, and the loop is skipped for
    // an empty facility.
    for (int index = 1; index <= screen.lstVendorFacility.Count() && !place.facility.empty(); ++index) {
        if (screen.lstVendorFacility.Item(index)->Tag() == place.facility) {
            SelectFacility(index);
            break;
        }
    }
    // The tab is clicked only when it differs, as a click on the current tab would be a needless
    // user action.
    if (control_->control().CurrentContactTab() != place.tab) screen.TabStrip1.UserClickTab(place.tab);
}

// Selects as a user would: focus moves to the facility list first, and a refused move leaves the
// selection as it is. Indexes outside 1..Count give false.
bool DemoWindow::SelectFacility(int index) {
    ui::Screen& screen = control_->control().screen();
    if (index < 1 || index > screen.lstVendorFacility.Count()) return false;
    if (!screen.form.UserMoveFocus(screen.lstVendorFacility)) return false;
    screen.lstVendorFacility.UserClickItem(index);
    return true;
}

// Reads the table's text through the widget's Qt property of that name.
void DemoWindow::ShowReadBack(const QString& table) {
    const QByteArray property = table.toLatin1();
    const QString text = control_->property(property.constData()).toString();
    if (control_->lastError() != 0) {
        panel_->ShowTable(tr("%1 could not be read back (error %2)").arg(table).arg(control_->lastError()), {});
        return;
    }
    // The developer reads the separators as visible marks: a bar between values, a line per record.
    QString shown = text;
    shown.replace(separators_.field, QStringLiteral("|")).replace(separators_.record, QStringLiteral("\n"));
    // The count of record separators less one, for the header, is shown as the record count: three
    // separators show as two records.
    const qsizetype records = text.count(separators_.record);
    panel_->ShowTable(tr("%1, read back: header and %n record(s)", nullptr, static_cast<int>(records - 1)).arg(table),
                      shown);
}

Result<EditedTables> DemoWindow::ReadBack() { return ReadBackTables(control_->control(), touched_); }

// Keeps the selected facility's rows as they are before the open edit writes them. A facility
// StoredNumber rejects, or one kept already, is skipped, so the first kept rows stay the base
// until merge_base_ is cleared.
void DemoWindow::KeepBaseOfSelected() {
    const std::string& facility = control_->control().SelectedFacilityID();
    if (!StoredNumber(facility) || merge_base_.Holds(facility)) return;  // the user's own, or kept already
    auto read = ReadBackFacilities(control_->control(), {facility}, touched_);
    if (!read) {
        panel_->LogError(tr("the rows of facility %1 as loaded could not be kept: %2")
                             .arg(QString::fromStdString(facility), read.error()));
        return;
    }
    merge_base_.Keep(facility, VendorTexts{std::move(read->facilities), std::move(read->addresses),
                                           std::move(read->contacts), HostTable::Form::kReadBack}
                                   .Tables());
}

// True when no edit is open; otherwise whatever saving the open edit gives.
bool DemoWindow::FinishPendingEdits() { return !control_->hasPendingEdits() || control_->SavePendingEdits(); }

// Refused while busy or read-only. An open edit is saved first, so its rows are in the tables that
// are read back.
bool DemoWindow::StoreVendor() {
    if (IsBusy()) return false;
    if (!read_only_notice_.isEmpty()) {
        ask_(QMessageBox::Information, tr("Nothing can be stored: %1").arg(read_only_notice_), QMessageBox::Ok);
        return false;
    }
    return FinishPendingEdits() && StoreTables();
}

bool DemoWindow::StoreTables() {
    if (touched_.Empty()) {
        // No user action wrote the tables since they were loaded or stored: nothing to compare or write.
        panel_->LogNotification(tr("vendor %1: nothing changed, nothing stored").arg(snapshot_.vendor));
        unstored_ = false;
        UpdateStatus();
        return true;
    }
    // A read-back failure is reported like a failed Store, with nothing written.
    auto read = ReadBackForStore(control_->control(), touched_);
    if (!read) {
        SayNotStored(read.failure());
        return false;
    }
    // Taken before the job, since a later handover replaces the control's tables and selection.
    const ScreenPlace place = CurrentPlace();
    const QString vendor = snapshot_.vendor;
    // Shared with the job rather than copied: the tables read back are the size of the vendor.
    const auto base = std::make_shared<const VendorSnapshot>(snapshot_);
    const auto edited = std::make_shared<EditedTables>(std::move(*read));
    // The job's progress reaches the status bar's progress bar through the worker's progressed
    // signal.
    auto stored = RunBusy<StoreDone>(tr("Storing %1").arg(VendorName(vendor)),
                                     [base, edited](FacilityStore& store, const DatabaseWorker::Progress& progress) {
                                         return store.Store(*base, *edited, progress);
                                     });
    if (!stored) {
        SayNotStored(stored.failure());
        return false;
    }
    if (stored->nothing_changed) {
        panel_->LogNotification(tr("vendor %1: nothing changed, nothing stored").arg(vendor));
    } else {
        panel_->LogNotification(tr("stored vendor %1 at revision %2: %3 rows added, %4 changed")
                                    .arg(vendor)
                                    .arg(stored->revision)
                                    .arg(stored->inserted)
                                    .arg(stored->updated));
    }
    // With no new texts no key changed, so the control keeps its tables and only the base moves
    // on.
    if (!stored->texts) {
        // The control holds exactly what is stored now: a later merge starts from its rows.
        snapshot_ = std::move(stored->snapshot);
        merge_base_.Clear();
        touched_.Clear();
        unstored_ = false;
        UpdateStatus();
        return true;
    }
    // Rows got the database's keys: the control gets its tables again under them, on the same facility and tab.
    ScreenPlace again = place;
    const QString facility = QString::fromStdString(place.facility);
    // A facility found in new_facility_keys is selected again under the key the database gave it.
    if (stored->new_facility_keys.contains(facility))
        again.facility = stored->new_facility_keys.value(facility).toStdString();
    if (HandOver(std::move(stored->snapshot), std::move(*stored->texts), QString(), again)) return true;
    // The handover failed after a successful Store, so the vendor is read again from the database.
    return ShowVendor(vendor, again);  // stored all the same: the vendor as the database holds it
}

// A conflict is not shown as an error: it starts a merge with the other Store instead.
void DemoWindow::SayNotStored(const Failure& failure) {
    const QString name = VendorName(snapshot_.vendor);
    panel_->LogError(tr("vendor %1 not stored: %2").arg(snapshot_.vendor, failure.message));
    if (failure.kind == Failure::Kind::kConflict) {
        // Someone stored the vendor since it was loaded: their Store and the user's work are combined instead.
        MergeWithStored(true);
        return;
    }
    ask_(QMessageBox::Critical,
         tr("The changes to %1 were not stored: %2. Nothing was written; your edits are still on the screen. %3")
             .arg(name, failure.message, WhatToDo(failure))
             .trimmed(),
         QMessageBox::Ok);
}

bool DemoWindow::HasUnsavedWork() const { return unstored_ || control_->hasPendingEdits(); }

// True means the caller may go on: nothing unstored, the user discarded it, or the Store asked for
// succeeded. Read-only work offers no Store button; Cancel or closing the box gives false.
bool DemoWindow::KeepOrDropWork(const QString& going_to) {
    if (!HasUnsavedWork()) return true;
    const QString name = VendorName(snapshot_.vendor);
    const bool editing = control_->hasPendingEdits();
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Discard | QMessageBox::Cancel;
    if (!read_only_notice_.isEmpty()) {
        text = tr("%1 has changes that cannot be stored (%2)\n\nDiscard them before %3?")
                   .arg(name, read_only_notice_, going_to);
    } else {
        text = tr("%1 has changes that are not stored in the database.").arg(name);
        if (editing) {
            text += QLatin1Char(' ') + tr("A facility or contact is still being edited: Store saves it first, as its "
                                          "Save would; Cancel returns to it.");
        }
        text += QStringLiteral("\n\n") + tr("Store the changes before %1?").arg(going_to);
        buttons |= QMessageBox::Save;
    }
    switch (ask_(QMessageBox::Question, text, buttons)) {
    case QMessageBox::Save: return FinishPendingEdits() && StoreTables();
    case QMessageBox::Discard: return true;
    default: return false;
    }
}

bool DemoWindow::ChooseVendor(const QString& vendor) {
    // The vendor on screen is not read again, and its unstored work is kept.
    if (vendor == snapshot_.vendor) return true;
    if (IsBusy() || !KeepOrDropWork(tr("turning to %1").arg(VendorName(vendor)))) return false;
    return ShowVendor(vendor);
}

bool DemoWindow::ReloadVendor() {
    if (IsBusy() || !KeepOrDropWork(tr("reloading"))) return false;
    // Shows the same vendor again on the facility and tab the user was at.
    return ShowVendor(snapshot_.vendor, CurrentPlace());
}

void DemoWindow::closeEvent(QCloseEvent* event) {
    // While work runs the close waits; RunBusy closes the window once the job ends.
    if (IsBusy()) {
        // Never half-way through a Store: the window closes once the work is done.
        close_when_done_ = true;
        statusBar()->showMessage(tr("Closes when done"));
        event->ignore();
        return;
    }
    if (KeepOrDropWork(tr("closing"))) {
        SaveWindow();
        event->accept();
    } else {
        event->ignore();
    }
}

// Falls back to "vendor <id>" for an id not listed or listed without a name.
QString DemoWindow::VendorName(const QString& vendor) const {
    for (const VendorInfo& info : vendors_) {
        if (info.id == vendor && !info.name.isEmpty()) return info.name;
    }
    return tr("vendor %1").arg(vendor);
}

void DemoWindow::UpdateStatus() {
    database_label_->setText(tr("Database: %1").arg(location_.Display()));
    // The vendor's last Store: the one on screen, or a later one someone else made meanwhile.
    QString last_stored = snapshot_.last_stored;
    QString last_stored_by = snapshot_.last_stored_by;
    // A list entry with a higher revision than the snapshot stands for a later Store; the last
    // such entry in the list wins.
    for (const VendorInfo& info : vendors_) {
        if (info.id != snapshot_.vendor || info.revision <= snapshot_.revision) continue;
        last_stored = info.last_stored;
        last_stored_by = info.last_stored_by;
    }
    const QString when = LocalTime(last_stored);
    const QString vendor = VendorName(snapshot_.vendor);
    // Three forms: never stored, stored without a name, and stored with the name of who stored it.
    stored_label_->setText(when.isEmpty() ? tr("%1: not stored yet").arg(vendor)
                           : last_stored_by.isEmpty()
                               ? tr("%1: last stored %2").arg(vendor, when)
                               : tr("%1: last stored by %3, %2").arg(vendor, when, last_stored_by));
    stored_label_->setToolTip(stored_label_->text());  // whole, where a narrow window cuts the label
    const bool pending = control_->hasPendingEdits();
    work_label_->setText(pending ? tr("Editing") : unstored_ ? tr("Changes not stored") : QString());
    read_only_label_->setText(tr("Read only"));
    read_only_label_->setToolTip(read_only_notice_);
    read_only_label_->setVisible(!read_only_notice_.isEmpty());
    stored_label_->show();
    work_label_->show();
    // Store is off while busy or while any read-only notice holds; Reload and history only while
    // busy.
    store_action_->setEnabled(!IsBusy() && read_only_notice_.isEmpty());
    reload_action_->setEnabled(!IsBusy());
    history_action_->setEnabled(!IsBusy());
    // Drives the "[*]" mark in the window title.
    setWindowModified(pending || unstored_);
}

}  // namespace pelmora::demo

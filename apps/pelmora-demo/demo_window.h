#pragma once
// DemoWindow: the application's main window. The control takes the room, showing one vendor's facilities read
// from the database; a tool bar picks the vendor and stores the edits; the status bar says which database is open,
// when the vendor was last stored, whether there is unsaved work, whether the data may be written, and what the
// database is busy with. The developer view (the tables read back and the control's notifications) is a dock an
// integrator opens from the View menu. The Edit menu presses the control's own buttons (control_commands.h); the
// Help menu lists every key and says what the application is built on (help_dialogs.h). A search field in the tool
// bar filters the list (facility_search.h). Given settings, the
// window remembers its size and place, the developer view, the list's column widths and the vendor between starts.
//
// The window hands the control its data in the order a host must (separators, the tables, the context values,
// then the facility list), checking every status (control_handover.h). Loading and storing run on the database's
// own thread (DatabaseWorker): meanwhile the window repaints and shows that it is busy, and a close waits until
// the work is done. Store writes the vendor's edits in one transaction, and costs what changed: the window notes
// the facility each user action wrote (the control's tablesEdited), and only those facilities' rows are compared
// and written, with the rows the control made. When rows got the database's keys, the tables go back to the
// control under them, with the same facility and tab on screen. Unsaved work is never dropped without a
// question, and a Store that fails says what failed and what to do, and leaves the edits on screen.
//
// Shared use (demo_window_sharing.cpp): someone else's Store of the vendor on screen is noticed by itself
// (ChangeWatcher). With no work of the user's own the window shows it at once, on the same facility and tab; with
// work, a bar says who stored it and when, with Review and Reload. Review, and a Store refused because someone
// stored meanwhile, combine that Store with the user's work (vendor_merge.h), asking about the fields both changed
// (MergeDialog), and put the result on screen for the user to store. History... shows who changed the selected
// facility, when and how; the status bar names who stored the vendor last.

#include <QMainWindow>
#include <QMessageBox>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "control_handover.h"
#include "database.h"
#include "database_worker.h"
#include "facility_store.h"
#include "host_table.h"
#include "merge_base.h"
#include "store_history.h"
#include "vendor_merge.h"

class QAction;
class QComboBox;
class QDockWidget;
class QLabel;
class QProgressBar;
class QSettings;
class QTimer;
class QToolBar;

namespace pelmora::qt {
class PelmoraWidget;
}
namespace pelmora::ui {
class MessageBoxes;
}

namespace pelmora::demo {

class ControlCommands;
class FacilitySearch;
class ChangeWatcher;
class HostPanel;
class StoredBar;

class DemoWindow : public QMainWindow {
    Q_OBJECT

public:
    // Asks the user: returns the button chosen among `buttons`. The window shows a QMessageBox unless a test sets
    // its own.
    using Asker = std::function<QMessageBox::StandardButton(QMessageBox::Icon icon, const QString& text,
                                                            QMessageBox::StandardButtons buttons)>;

    // Decides the fields both the user and someone else changed: sets each conflict's choice and returns true, or
    // false to leave everything as it was. The window shows a MergeDialog unless a test sets its own.
    using MergeChooser = std::function<bool(VendorMerge& merge, const QString& stored_by, const QString& stored_at)>;

    // `location` names a database the program has prepared (OpenApplicationDatabase); the window reaches it
    // through a connection of its own, on a thread of its own. The control shows real message boxes unless
    // `control_boxes` (which a test answers, and which must outlive the window) is given.
    explicit DemoWindow(DatabaseLocation location, ui::MessageBoxes* control_boxes = nullptr,
                        QWidget* parent = nullptr);
    ~DemoWindow() override;

    // Remembers the window between starts in `settings`, which must outlive the window: its size and place, the
    // developer view, the list's column widths and the vendor shown. Called before Start; without it the window
    // remembers nothing.
    void UseSettings(QSettings& settings) { settings_ = &settings; }
    // Reads the lookups and vendors and shows the vendor shown last (else the first); false (said in a message)
    // when the database cannot be read. A database the user may not write opens with a notice, Store off. Given
    // settings, the window then takes the size and place it was left in, or on its first start a comfortable size
    // in the middle of the screen.
    bool Start();
    // Clicks facility `index` (1-based) of the control's list as the user does; false when there is none.
    bool SelectFacility(int index);
    // Reads the table back from the control and shows its text in the developer view.
    void ShowReadBack(const QString& table);
    // Stores the current vendor's edits, finishing the user's open facility or contact edit first as Save does;
    // false when nothing was stored (said in a message, or in the control's validation message).
    bool StoreVendor();
    // Turns to another vendor, asking first when there is unsaved work; false when the current one stays.
    bool ChooseVendor(const QString& vendor);
    // Reads the current vendor again, asking first when there is unsaved work.
    bool ReloadVendor();

    // Combines what is stored now with the user's work (finishing an open edit first, as Store does), asking about
    // the fields both changed; the combined rows go to the control, to be stored. False when nothing changed on
    // screen (the user cancelled, or it could not be done, which is said).
    bool ReviewChanges();
    // Shows the history of the selected facility; false when there is none to show (said).
    bool ShowHistory();

    // True while the user has work on the screen or edits the database does not hold.
    bool HasUnsavedWork() const;
    // True while the database's thread is at work (the window repaints, and waits for it before it closes).
    bool IsBusy() const { return !busy_with_.isEmpty(); }
    // Why Store is off (the database or the vendor may only be read); empty when it is on.
    const QString& ReadOnlyNotice() const { return read_only_notice_; }
    const QString& CurrentVendor() const { return snapshot_.vendor; }
    void SetAsker(Asker asker) { ask_ = std::move(asker); }
    void SetMergeChooser(MergeChooser chooser) { choose_merge_ = std::move(chooser); }
    // The strip above the control that tells of someone else's Store; its text is empty while it is hidden.
    StoredBar& storedBar() { return *stored_bar_; }

    qt::PelmoraWidget& control() { return *control_; }
    QDockWidget& developerView() { return *developer_dock_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Where the user is: the facility selected and the contact tab.
    struct ScreenPlace {
        std::string facility;
        int tab = 1;
    };

    // The window's parts, made once by the constructor.
    void CreateControl(ui::MessageBoxes* control_boxes);
    void CreateActions();
    void CreateToolBar();
    void CreateMenus();
    void CreateStatusBar();
    void CreateDeveloperView();
    void AddFacilitySearch(QToolBar& tools);
    void CreateEditMenu();
    void CreateHelpMenu();
    void CreateMenuBarKey();
    void ConnectControl();
    // Shared use: the watcher, the bar above the control, History... (demo_window_sharing.cpp).
    void CreateSharing();
    void CreateHistoryAction();
    // Starts noticing other people's Stores (once the window shows a vendor).
    void StartWatching();

    // What the window remembers (demo_window_settings.cpp).
    QString RememberedVendor() const;
    void RestoreWindow();
    void FitMinimumToScreen(const QSize& room);
    void PlaceOnFirstStart();
    void SaveWindow();

    // Runs `job` on the database's thread and waits for it with the window live: busy shown, the commands that
    // would start other work off, a close deferred until it is done.
    template <typename T>
    Result<T> RunBusy(const QString& doing, DatabaseWorker::Job<T> job);
    void ShowBusy(const QString& doing);

    // The window takes `base` as the vendor's rows as stored, once they (or rows made from them) are handed over.
    void TakeVendor(const VendorSnapshot& base, const VendorHandOver& handed);
    // Loads the vendor and hands it to the control; false (said) when it cannot, leaving the screen as it was.
    // `place`: the facility and tab to show again.
    bool ShowVendor(const QString& vendor, const std::optional<ScreenPlace>& place = std::nullopt);
    // Hands the vendor's tables to the control and keeps `snapshot` as what it holds; false (said) when the control
    // cannot be handed them, leaving the screen as it was.
    bool HandOver(VendorSnapshot snapshot, VendorTexts texts, const QString& value_holding_separator,
                  const std::optional<ScreenPlace>& place);
    ScreenPlace CurrentPlace() const;
    void ReturnTo(const ScreenPlace& place);
    // Asks Store / Discard / Cancel when there is unsaved work; true when the caller may go on.
    bool KeepOrDropWork(const QString& going_to);
    // Finishes the user's open facility or contact edit before a Store, as Save does; false when a validation
    // message stopped it.
    bool FinishPendingEdits();
    // The three tables as the control hands them back, with the facilities the user touched since the last load
    // or Store.
    Result<EditedTables> ReadBack();
    // Keeps the selected facility's rows as the base of a merge, before the edit the user opened writes them.
    void KeepBaseOfSelected();
    // Reads the tables back and stores them, as StoreVendor does once the user's edit is finished.
    bool StoreTables();
    void SayNotStored(const Failure& failure);
    QString VendorName(const QString& vendor) const;
    void UpdateStatus();

    // Someone stored a vendor (the watcher said so): shown at once, or told in the bar, once the window is free.
    void OnVendorStored(const StoreStamp& stamp);
    void OnVendorGone(const QString& vendor);
    void TakeNews();
    // The merge of what is stored now with the user's tables read back; `refused`: after a Store refused as stale.
    bool MergeWithStored(bool refused);
    // "at 14:02", or "on 3/4/26 at 14:02" when not today.
    static QString WhenStored(const QString& utc_iso);

    const Separators separators_;
    const DatabaseLocation location_;
    std::unique_ptr<DatabaseWorker> worker_;
    Lookups lookups_;
    QList<VendorInfo> vendors_;
    VendorSnapshot snapshot_;    // the current vendor as last loaded or stored
    TouchedFacilities touched_;  // the facilities whose rows a user action wrote since then
    // The rows a merge with someone else's Store starts from: those of the facilities the user began to change
    // since then, kept when the edit opened (the snapshot keeps no values).
    MergeBase merge_base_;
    bool unstored_ = false;  // the control's tables changed since then
    bool may_write_ = true;  // the database may be written
    QString read_only_notice_;
    QString busy_with_;
    bool close_when_done_ = false;
    Asker ask_;
    QSettings* settings_ = nullptr;
    MergeChooser choose_merge_;
    std::unique_ptr<ChangeWatcher> watcher_;
    std::optional<StoreStamp> news_;  // the latest Store of the vendor on screen not yet taken in
    QStringList gone_vendors_;        // deleted while on screen: leave the vendor list once another is shown
    QTimer* news_timer_ = nullptr;    // tries again while the window is busy or a question is open
    StoredBar* stored_bar_ = nullptr;
    QAction* history_action_ = nullptr;

    qt::PelmoraWidget* control_ = nullptr;
    // A member, so it goes before the control (a child widget) does and stops watching its buttons first.
    std::unique_ptr<ControlCommands> commands_;
    HostPanel* panel_ = nullptr;
    FacilitySearch* search_ = nullptr;
    QDockWidget* developer_dock_ = nullptr;
    QComboBox* vendor_box_ = nullptr;
    QAction* store_action_ = nullptr;
    QAction* reload_action_ = nullptr;
    QAction* quit_action_ = nullptr;
    QAction* developer_action_ = nullptr;
    QAction* menu_bar_key_ = nullptr;
    QLabel* database_label_ = nullptr;
    QLabel* stored_label_ = nullptr;
    QLabel* work_label_ = nullptr;
    QLabel* read_only_label_ = nullptr;
    QLabel* busy_label_ = nullptr;
    QProgressBar* busy_bar_ = nullptr;
    QTimer* busy_timer_ = nullptr;  // shows busy only for work that takes a moment
};

}  // namespace pelmora::demo

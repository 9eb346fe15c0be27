#pragma once
// DemoWindow: the application's main window. The control takes the room, showing one vendor's facilities read
// from the database; a tool bar picks the vendor and stores the edits; the status bar says which database is open,
// when the vendor was last stored and whether there is unsaved work. The developer view (the tables read back and
// the control's notifications) is a dock an integrator opens from the View menu.
//
// The window hands the control its data in the order a host must (separators, the tables, the context values,
// then the facility list). Store writes the vendor's edits in one transaction (FacilityStore) and hands the stored
// rows back, so the screen shows the database's keys. Unsaved work is never dropped without a question: switching
// vendor, reloading or closing with work on the screen or edits not stored asks Store / Discard / Cancel. A Store
// that fails or meets someone else's newer Store says so and leaves the edits on screen.

#include <QMainWindow>
#include <QMessageBox>
#include <functional>
#include <memory>

#include "database.h"
#include "facility_store.h"
#include "host_table.h"

class QAction;
class QComboBox;
class QDockWidget;
class QLabel;

namespace pelmora::qt {
class PelmoraWidget;
}

namespace pelmora::demo {

class HostPanel;

class DemoWindow : public QMainWindow {
    Q_OBJECT

public:
    // Asks the user: returns the button chosen among `buttons`. The window shows a QMessageBox unless a test sets
    // its own.
    using Asker = std::function<QMessageBox::StandardButton(QMessageBox::Icon icon, const QString& text,
                                                             QMessageBox::StandardButtons buttons)>;

    DemoWindow(std::unique_ptr<Database> database, Separators separators, QWidget* parent = nullptr);
    ~DemoWindow() override;

    // Reads the lookups and vendors and shows the first vendor; false (said in a message) when the database
    // cannot be read.
    bool Start();
    // Clicks facility `index` (1-based) of the control's list as the user does; false when there is none.
    bool SelectFacility(int index);
    // Reads the table back from the control and shows its text in the developer view.
    void ShowReadBack(const QString& table);
    // Stores the current vendor's edits (asking first when an edit is still in progress on the screen); false when
    // nothing was stored (said in a message).
    bool StoreVendor();
    // Turns to another vendor, asking first when there is unsaved work; false when the user kept the current one.
    bool ChooseVendor(const QString& vendor);

    // True while the user has work on the screen or edits the database does not hold.
    bool HasUnsavedWork() const;
    const QString& CurrentVendor() const { return snapshot_.vendor; }
    void SetAsker(Asker asker) { ask_ = std::move(asker); }
    qt::PelmoraWidget& control() { return *control_; }
    QDockWidget& developerView() { return *developer_dock_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Loads the vendor from the database and hands its rows to the control; false (said) when it cannot.
    bool ShowVendor(const QString& vendor);
    // Asks Store / Discard / Cancel when there is unsaved work; true when the caller may go on.
    bool KeepOrDropWork(const QString& going_to);
    bool ReadBack(VendorStore::VendorTables* tables, QString* reason);
    // Reads the tables back and stores them, as StoreVendor does once the user settled an edit in progress.
    bool StoreTables();
    QString VendorName(const QString& vendor) const;
    void UpdateStatus();

    std::unique_ptr<Database> database_;
    FacilityStore store_;
    Separators separators_;
    Lookups lookups_;
    QList<VendorInfo> vendors_;
    VendorSnapshot snapshot_;  // the current vendor as last loaded or stored
    bool unstored_ = false;    // the control's tables changed since then
    Asker ask_;

    qt::PelmoraWidget* control_ = nullptr;
    HostPanel* panel_ = nullptr;
    QDockWidget* developer_dock_ = nullptr;
    QComboBox* vendor_box_ = nullptr;
    QAction* store_action_ = nullptr;
    QLabel* database_label_ = nullptr;
    QLabel* stored_label_ = nullptr;
    QLabel* work_label_ = nullptr;
};

}  // namespace pelmora::demo

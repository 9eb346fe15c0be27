#pragma once
// DemoWindow: the demo host's form. It embeds the control beside the host panel, hands the control its data in
// the order a host must (separators, the tables, the context values, then the facility list), and keeps the
// edits of each vendor in its records when the user stores them or turns to another vendor.

#include <QMainWindow>
#include <optional>

#include "demo_data.h"

namespace pelmora::qt {
class PelmoraWidget;
}

namespace pelmora::demo {

class HostPanel;

class DemoWindow : public QMainWindow {
    Q_OBJECT

public:
    // `source` says where the data came from, for the status bar.
    DemoWindow(DemoData demo_data, Separators separators, const QString& source, QWidget* parent = nullptr);
    ~DemoWindow() override;

    // The host's start-up calls; shows the first vendor's facilities.
    void Start();
    // Clicks facility `index` (1-based) of the control's list as the user does; false when there is none.
    bool SelectFacility(int index);
    // Reads the table back from the control and shows its text in the panel.
    void ShowReadBack(const QString& table);

    qt::PelmoraWidget& control() { return *control_; }

private:
    // Hands the control the vendor's three tables, assigns VendorID and shows the facilities.
    void ShowVendor(const QString& vendor);
    // Reads the three tables back and stores them as the current vendor's; false (logged) when that fails.
    bool StoreEdits();
    void OnVendorChosen(const QString& vendor);
    void OnStoreRequested();
    QString VendorName(const QString& vendor) const;
    void UpdateStatusBar();

    DemoData data_;
    Separators separators_;
    QString source_;
    QString current_vendor_;
    qt::PelmoraWidget* control_ = nullptr;
    HostPanel* panel_ = nullptr;
};

}  // namespace pelmora::demo

#pragma once
// HostPanel: the demo host's own controls beside the embedded control: the context values the host assigns
// (vendor, Mode, VendorCenterFlag), buttons that read the three edited tables back or store the edits, a text view
// of the table read back, and a log of what the control told the host.

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace pelmora::demo {

class HostPanel : public QWidget {
    Q_OBJECT

public:
    explicit HostPanel(QWidget* parent = nullptr);

    // Lists the vendors (identifier and name) and selects `current`, without raising vendorChosen.
    void SetVendors(const QList<QPair<QString, QString>>& vendors, const QString& current);
    // Selects the vendor without raising vendorChosen (to undo a change the host refused).
    void SelectVendor(const QString& vendor);
    // Shows the state the host has assigned, without raising modeChosen or screenEnabledToggled.
    void ShowContext(int mode, bool screen_enabled);

    void ShowTable(const QString& title, const QString& text);
    void LogNotification(const QString& text);
    void LogError(const QString& text);

signals:
    void vendorChosen(const QString& vendor);
    void modeChosen(int mode);
    void screenEnabledToggled(bool enabled);
    void readBackRequested(const QString& table);
    void storeRequested();

private:
    void AppendLog(const QString& kind, const QString& text, const QString& color);

    QComboBox* vendor_box_ = nullptr;
    QComboBox* mode_box_ = nullptr;
    QCheckBox* screen_enabled_box_ = nullptr;
    QLabel* table_title_ = nullptr;
    QPlainTextEdit* table_view_ = nullptr;
    QPlainTextEdit* log_view_ = nullptr;
};

}  // namespace pelmora::demo

#pragma once
// HostPanel: the developer view of the application, for an integrator: the context values the host assigns (Mode,
// VendorCenterFlag), buttons that read the three edited tables back, a text view of the table read back, and a log
// of what the control told the host and what the host stored.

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

    // Shows the state the host has assigned, without raising modeChosen or screenEnabledToggled.
    void ShowContext(int mode, bool screen_enabled);

    void ShowTable(const QString& title, const QString& text);
    void LogNotification(const QString& text);
    void LogError(const QString& text);

signals:
    void modeChosen(int mode);
    void screenEnabledToggled(bool enabled);
    void readBackRequested(const QString& table);

private:
    void AppendLog(const QString& kind, const QString& text, const QString& color);

    QComboBox* mode_box_ = nullptr;
    QCheckBox* screen_enabled_box_ = nullptr;
    QLabel* table_title_ = nullptr;
    QPlainTextEdit* table_view_ = nullptr;
    QPlainTextEdit* log_view_ = nullptr;
};

}  // namespace pelmora::demo

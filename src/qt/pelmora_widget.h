#pragma once
// PelmoraWidget: the control as a Qt widget a host places on its form like any other.
//
// It owns one control and renders its screen with real Qt widgets; real input goes through the widget model's
// user operations, so the screen behaves exactly as it does headless. The host interface appears in Qt terms:
// the members of `_Pelmora` as properties (neither designable nor stored: the control saves no property values)
// and invokable methods, the container notification as the signal propertyChanged, and errors that end an event
// handler as the signal eventError. A property write cannot return a status, so the status of the last host call
// is kept for the host to read (lastError).

#include <QString>
#include <QWidget>
#include <memory>

namespace pelmora {
class Pelmora;
struct Status;
namespace ui {
class MessageBoxes;
}
}  // namespace pelmora

namespace pelmora::qt {

class PelmoraWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString CountryArray READ countryArray WRITE setCountryArray DESIGNABLE false STORED false)
    Q_PROPERTY(QString StateArray READ stateArray WRITE setStateArray DESIGNABLE false STORED false)
    Q_PROPERTY(int Mode READ mode WRITE setMode DESIGNABLE false STORED false)
    Q_PROPERTY(int VendorID READ vendorID WRITE setVendorID DESIGNABLE false STORED false)
    Q_PROPERTY(QString VendorFacilityArray READ vendorFacilityArray WRITE setVendorFacilityArray DESIGNABLE false STORED false)
    Q_PROPERTY(QString VendorFacilityContactArray READ vendorFacilityContactArray WRITE setVendorFacilityContactArray DESIGNABLE false STORED false)
    Q_PROPERTY(QString FacilityTypeArray READ facilityTypeArray WRITE setFacilityTypeArray DESIGNABLE false STORED false)
    Q_PROPERTY(QString FacilityStatusArray READ facilityStatusArray WRITE setFacilityStatusArray DESIGNABLE false STORED false)
    Q_PROPERTY(QString VendorFacilityAddressArray READ vendorFacilityAddressArray WRITE setVendorFacilityAddressArray DESIGNABLE false STORED false)
    Q_PROPERTY(int CenterID READ centerID WRITE setCenterID DESIGNABLE false STORED false)
    Q_PROPERTY(bool VendorCenterFlag READ vendorCenterFlag WRITE setVendorCenterFlag DESIGNABLE false STORED false)
    Q_PROPERTY(int CountryID READ countryID WRITE setCountryID DESIGNABLE false STORED false)

public:
    // Message boxes are real modal QMessageBoxes.
    explicit PelmoraWidget(QWidget* parent = nullptr);
    // Message boxes go to `message_boxes` instead (tests answer them); it must outlive the widget.
    PelmoraWidget(ui::MessageBoxes& message_boxes, QWidget* parent = nullptr);
    ~PelmoraWidget() override;

    // The control itself, for a C++ host that wants the statuses and state of the core directly.
    Pelmora& control();
    const Pelmora& control() const;

    // The Qt widget that renders the model widget of that name (its objectName), or null. Text boxes are
    // QLineEdit (the multi-line one QPlainTextEdit), combo boxes editable QComboBox, buttons QPushButton, labels
    // and images QLabel, frames QGroupBox (with a caption) or QFrame, the list QTreeView and the tab strip QTabBar.
    // A field's background system colour number is read back with SystemColorOf (qt/system_colors.h).
    QWidget* widgetNamed(const QString& name) const;

    // The host interface. Each returns or keeps the call's status: 0 when done, else the error number.
    Q_INVOKABLE int Separators(const QString& field, const QString& record, const QString& table);
    Q_INVOKABLE int ShowVendorFacilities();
    int lastError() const { return last_error_; }
    QString lastErrorText() const { return last_error_text_; }

    QString countryArray() const;
    void setCountryArray(const QString& text);
    QString stateArray() const;
    void setStateArray(const QString& text);
    QString vendorFacilityArray() const;
    void setVendorFacilityArray(const QString& text);
    QString vendorFacilityContactArray() const;
    void setVendorFacilityContactArray(const QString& text);
    QString facilityTypeArray() const;
    void setFacilityTypeArray(const QString& text);
    QString facilityStatusArray() const;
    void setFacilityStatusArray(const QString& text);
    QString vendorFacilityAddressArray() const;
    void setVendorFacilityAddressArray(const QString& text);
    int mode() const;
    void setMode(int mode);
    int vendorID() const;
    void setVendorID(int vendor_id);
    int centerID() const;
    void setCenterID(int center_id);
    bool vendorCenterFlag() const;
    void setVendorCenterFlag(bool flag);
    int countryID() const;
    void setCountryID(int country_id);

    // Both the screen's layout in the control's font: the screen's arrangement with every text whole. Given more,
    // the list and the fields grow; given less, the control scrolls.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The container notification: the exact name of a property the host assigned.
    void propertyChanged(const QString& name);
    // An error ended an event handler.
    void eventError(int number, const QString& description);
    // A host call failed (also readable afterwards through lastError).
    void hostCallFailed(int number, const QString& description);

private:
    class View;
    // Makes the control over `message_boxes` and the view of its screen; wires the control's callbacks.
    void Build(ui::MessageBoxes& message_boxes);
    // Keeps `status` as the last host call's, tells hostCallFailed of a failure, and returns its number.
    int Record(const Status& status) const;

    std::unique_ptr<ui::MessageBoxes> own_message_boxes_;
    std::unique_ptr<Pelmora> control_;
    std::unique_ptr<View> view_;
    // Reading a property is a host call too: its status is kept as well.
    mutable int last_error_ = 0;
    mutable QString last_error_text_;
};

}  // namespace pelmora::qt

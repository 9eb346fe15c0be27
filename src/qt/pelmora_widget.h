#pragma once
// PelmoraWidget: the control as a Qt widget a host places on its form like any other.
//
// It owns one control and renders its screen with real Qt widgets; real input goes through the widget model's
// user operations, so the screen behaves exactly as it does headless. The host interface appears in Qt terms:
// the members of `_Pelmora` as properties (neither designable nor stored: the control saves no property values)
// and invokable methods, the container notification as the signal propertyChanged, and errors that end an event
// handler as the signal eventError. A property write cannot return a status, so the status of the last host call
// is kept for the host to read (lastError). Beyond the control's members, the widget offers a filter of its
// facility list for a host's search field (facilityFilter), the view's own.
//
// While one of the control's message boxes is open (its modal loop still runs the host's timers), the host's calls
// that would change the control are refused with error 10 and a description that says so, so an event handler
// waiting on the box never resumes on a list or tables changed under it; reads go through.

#include <QString>
#include <QWidget>
#include <memory>

#include <pelmora/widgets_export.h>

namespace pelmora {
class Pelmora;
namespace ui {
class MessageBoxes;
}
}  // namespace pelmora

namespace pelmora::qt {

class PelmoraWidgetPrivate;

class PELMORA_WIDGETS_EXPORT PelmoraWidget : public QWidget {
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
    // Read-only: the user has work on the screen not yet in the tables (Pelmora::HasPendingEdits).
    Q_PROPERTY(bool HasPendingEdits READ hasPendingEdits NOTIFY pendingEditsChanged DESIGNABLE false STORED false)
    // The view's own, not the control's: which facilities the list shows (see facilityFilter below).
    Q_PROPERTY(QString facilityFilter READ facilityFilter WRITE setFacilityFilter NOTIFY facilityFilterChanged
                   DESIGNABLE false STORED false)
    Q_PROPERTY(int shownFacilityCount READ shownFacilityCount NOTIFY facilityCountsChanged DESIGNABLE false STORED false)
    Q_PROPERTY(int facilityCount READ facilityCount NOTIFY facilityCountsChanged DESIGNABLE false STORED false)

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
    int lastError() const;
    QString lastErrorText() const;

    QString countryArray();
    void setCountryArray(const QString& text);
    QString stateArray();
    void setStateArray(const QString& text);
    QString vendorFacilityArray();
    void setVendorFacilityArray(const QString& text);
    QString vendorFacilityContactArray();
    void setVendorFacilityContactArray(const QString& text);
    QString facilityTypeArray();
    void setFacilityTypeArray(const QString& text);
    QString facilityStatusArray();
    void setFacilityStatusArray(const QString& text);
    QString vendorFacilityAddressArray();
    void setVendorFacilityAddressArray(const QString& text);
    int mode();
    void setMode(int mode);
    int vendorID();
    void setVendorID(int vendor_id);
    int centerID();
    void setCenterID(int center_id);
    bool vendorCenterFlag();
    void setVendorCenterFlag(bool flag);
    int countryID();
    void setCountryID(int country_id);
    bool hasPendingEdits() const;

    // A filter of the facility list, for a host's search field: the list shows only the facilities whose name,
    // type, status or comment holds the text, letter case and accents aside (the empty text shows them all). The
    // facility selected (and so one being edited) stays in sight whatever the filter. It is the view's alone: no
    // table, no item of the control, no selection rule and no host call changes with it, and it is kept when the
    // host shows another list.
    QString facilityFilter() const;
    void setFacilityFilter(const QString& filter);
    // The facilities the list shows, and all in it.
    int shownFacilityCount() const;
    int facilityCount() const;

public slots:
    // Finishes the user's open edits exactly as the user would, with their checks and message boxes
    // (Pelmora::SavePendingEdits); true when nothing is pending afterwards. A host calls it before it stores.
    bool SavePendingEdits();

public:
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
    // HasPendingEdits changed, after the user action or host call that changed it.
    void pendingEditsChanged(bool pending);
    // A user action changed the facility, address or contact table: what the host stored is out of date.
    void tablesEdited();
    // The facility filter's text changed.
    void facilityFilterChanged(const QString& filter);
    // The number of facilities shown or in the list changed (after a filter, a new list, an insert or a delete).
    void facilityCountsChanged(int shown, int count);

private:
    // The widget's state (pelmora_widget.cpp) behind one pointer, so members can be added without changing the
    // class's size or its exported symbols; the view of the screen is its own class, neither exported.
    friend class PelmoraWidgetPrivate;
    class View;
    std::unique_ptr<PelmoraWidgetPrivate> d_;
};

}  // namespace pelmora::qt

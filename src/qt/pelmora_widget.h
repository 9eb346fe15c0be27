#pragma once
/// \file
/// PelmoraWidget: the control as a Qt widget a host places on its form like any other.
///
/// It owns one control and renders its screen with real Qt widgets; real input goes through the widget model's
/// user operations, so the screen behaves exactly as it does headless. The host interface appears in Qt terms:
/// the members of `_Pelmora` as properties (neither designable nor stored: the control saves no property values)
/// and invokable methods, the container notification as the signal propertyChanged, and errors that end an event
/// handler as the signal eventError. A property write cannot return a status, so the status of the last host call
/// is kept for the host to read (lastError). Beyond the control's members, the widget offers a filter of its
/// facility list for a host's search field (facilityFilter), the view's own.
///
/// While one of the control's message boxes is open (its modal loop still runs the host's timers), the host's calls
/// that would change the control are refused with error 10 and a description that says so, so an event handler
/// waiting on the box never resumes on a list or tables changed under it; reads go through.

#include <QList>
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

/// The control as a Qt widget: the host interface as Qt properties, invokable methods and signals.
///
/// Each property and method is a host call: its status is kept (lastError, lastErrorText) and a failure is also
/// signalled (hostCallFailed). A table property reads back as the empty text when it fails (9 for a table never
/// assigned, 5 for one that would not parse back). While one of the control's message boxes is open, the calls
/// that would change the control are refused with 10. Use it on the GUI thread only.
class PELMORA_WIDGETS_EXPORT PelmoraWidget : public QWidget {
    Q_OBJECT
    /// The country table as delimited text (Pelmora::SetTable, Pelmora::GetTable).
    Q_PROPERTY(QString CountryArray READ countryArray WRITE setCountryArray DESIGNABLE false STORED false)
    /// The state table as delimited text.
    Q_PROPERTY(QString StateArray READ stateArray WRITE setStateArray DESIGNABLE false STORED false)
    /// The mode (Pelmora::SetMode); a value outside the 16-bit range fails with 6 and changes nothing.
    Q_PROPERTY(int Mode READ mode WRITE setMode DESIGNABLE false STORED false)
    /// The vendor (Pelmora::SetVendorID); setting it empties the facility list and the fields.
    Q_PROPERTY(int VendorID READ vendorID WRITE setVendorID DESIGNABLE false STORED false)
    /// The facility table as delimited text.
    Q_PROPERTY(
        QString VendorFacilityArray READ vendorFacilityArray WRITE setVendorFacilityArray DESIGNABLE false STORED false)
    /// The contact table as delimited text.
    Q_PROPERTY(QString VendorFacilityContactArray READ vendorFacilityContactArray WRITE setVendorFacilityContactArray
                   DESIGNABLE false STORED false)
    /// The facility type table as delimited text.
    Q_PROPERTY(
        QString FacilityTypeArray READ facilityTypeArray WRITE setFacilityTypeArray DESIGNABLE false STORED false)
    /// The facility status table as delimited text.
    Q_PROPERTY(
        QString FacilityStatusArray READ facilityStatusArray WRITE setFacilityStatusArray DESIGNABLE false STORED false)
    /// The address table as delimited text.
    Q_PROPERTY(QString VendorFacilityAddressArray READ vendorFacilityAddressArray WRITE setVendorFacilityAddressArray
                   DESIGNABLE false STORED false)
    /// The centre (Pelmora::SetCenterID).
    Q_PROPERTY(int CenterID READ centerID WRITE setCenterID DESIGNABLE false STORED false)
    /// Whether the screen is enabled (Pelmora::SetVendorCenterFlag).
    Q_PROPERTY(bool VendorCenterFlag READ vendorCenterFlag WRITE setVendorCenterFlag DESIGNABLE false STORED false)
    /// The country whose word for a state the state labels show (Pelmora::SetCountryID); a value outside the
    /// 16-bit range fails with 6 and changes nothing.
    Q_PROPERTY(int CountryID READ countryID WRITE setCountryID DESIGNABLE false STORED false)
    /// Read-only: the user has work on the screen not yet in the tables (Pelmora::HasPendingEdits).
    Q_PROPERTY(bool HasPendingEdits READ hasPendingEdits NOTIFY pendingEditsChanged DESIGNABLE false STORED false)
    /// The view's own, not the control's: which facilities the list shows (see facilityFilter below).
    Q_PROPERTY(QString facilityFilter READ facilityFilter WRITE setFacilityFilter NOTIFY facilityFilterChanged
                   DESIGNABLE false STORED false)
    /// The number of facilities the list shows under the filter (read-only).
    Q_PROPERTY(
        int shownFacilityCount READ shownFacilityCount NOTIFY facilityCountsChanged DESIGNABLE false STORED false)
    /// The number of facilities in the list, whatever the filter (read-only).
    Q_PROPERTY(int facilityCount READ facilityCount NOTIFY facilityCountsChanged DESIGNABLE false STORED false)

public:
    /// A widget whose message boxes are real modal QMessageBoxes.
    explicit PelmoraWidget(QWidget* parent = nullptr);
    /// A widget whose message boxes go to `message_boxes` instead (tests answer them); it must outlive the widget.
    PelmoraWidget(ui::MessageBoxes& message_boxes, QWidget* parent = nullptr);
    ~PelmoraWidget() override;

    /// The control itself, for a C++ host that wants the statuses and state of the core directly.
    Pelmora& control();
    /// The control itself, read only.
    const Pelmora& control() const;

    /// The Qt widget that renders the model widget of that name (its objectName), or null. Text boxes are
    /// QLineEdit (the multi-line one QPlainTextEdit), combo boxes editable QComboBox, buttons QPushButton, labels
    /// and images QLabel, frames QGroupBox (with a caption) or QFrame, the list QTreeView and the tab strip QTabBar.
    /// A field's background system colour number is read back with SystemColorOf (qt/system_colors.h).
    QWidget* widgetNamed(const QString& name) const;

    // The host interface. Each returns or keeps the call's status: 0 when done, else the error number.

    /// Sets the field, record and table separators (Pelmora::Separators); 10 while a message box is open.
    Q_INVOKABLE int Separators(const QString& field, const QString& record, const QString& table);
    /// Rebuilds the facility list (Pelmora::ShowVendorFacilities): 0, 9 for facility, type or status tables the
    /// list cannot be made from, 10 while a message box is open.
    Q_INVOKABLE int ShowVendorFacilities();
    /// The header and the rows of the table named `table` (a table property's name) whose `column` holds exactly
    /// `value` (Pelmora::GetTableRows): a host that keeps a copy reads back one facility's rows. Empty, with the
    /// status kept, when it fails: 9 for a table name or column that does not exist.
    Q_INVOKABLE QString tableRows(const QString& table, const QString& column, const QString& value) const;
    /// The error number of the last host call (a property read or write, a method); 0 when it succeeded.
    int lastError() const;
    /// The text of the last host call's error; empty when it succeeded.
    QString lastErrorText() const;

    // The property accessors. A reader keeps its status as the last host call's; a writer keeps the write's
    // status, and a write made while a message box is open is refused with 10 and changes nothing.

    /// Reads CountryArray; the empty text on failure.
    QString countryArray();
    /// Writes CountryArray: a text that does not parse fails (9 or 6) and keeps the table held before.
    void setCountryArray(const QString& text);
    /// Reads StateArray; the empty text on failure.
    QString stateArray();
    /// Writes StateArray, as setCountryArray does.
    void setStateArray(const QString& text);
    /// Reads VendorFacilityArray; the empty text on failure.
    QString vendorFacilityArray();
    /// Writes VendorFacilityArray, as setCountryArray does.
    void setVendorFacilityArray(const QString& text);
    /// Reads VendorFacilityContactArray; the empty text on failure.
    QString vendorFacilityContactArray();
    /// Writes VendorFacilityContactArray, as setCountryArray does.
    void setVendorFacilityContactArray(const QString& text);
    /// Reads FacilityTypeArray; the empty text on failure.
    QString facilityTypeArray();
    /// Writes FacilityTypeArray, as setCountryArray does.
    void setFacilityTypeArray(const QString& text);
    /// Reads FacilityStatusArray; the empty text on failure.
    QString facilityStatusArray();
    /// Writes FacilityStatusArray, as setCountryArray does.
    void setFacilityStatusArray(const QString& text);
    /// Reads VendorFacilityAddressArray; the empty text on failure.
    QString vendorFacilityAddressArray();
    /// Writes VendorFacilityAddressArray, as setCountryArray does.
    void setVendorFacilityAddressArray(const QString& text);
    /// Reads Mode.
    int mode();
    /// Writes Mode; 6 for a value outside the 16-bit range.
    void setMode(int mode);
    /// Reads VendorID.
    int vendorID();
    /// Writes VendorID.
    void setVendorID(int vendor_id);
    /// Reads CenterID.
    int centerID();
    /// Writes CenterID.
    void setCenterID(int center_id);
    /// Reads VendorCenterFlag.
    bool vendorCenterFlag();
    /// Writes VendorCenterFlag.
    void setVendorCenterFlag(bool flag);
    /// Reads CountryID.
    int countryID();
    /// Writes CountryID; 6 for a value outside the 16-bit range.
    void setCountryID(int country_id);
    /// Reads HasPendingEdits (Pelmora::HasPendingEdits); not a host call, so lastError stays as it was.
    bool hasPendingEdits() const;

    /// A filter of the facility list, for a host's search field: the list shows only the facilities whose name,
    /// type, status or comment holds the text, letter case and accents aside (the empty text shows them all). The
    /// facility selected (and so one being edited) stays in sight whatever the filter. It is the view's alone: no
    /// table, no item of the control, no selection rule and no host call changes with it, and it is kept when the
    /// host shows another list.
    QString facilityFilter() const;
    /// Sets the filter; facilityFilterChanged tells of a new text.
    void setFacilityFilter(const QString& filter);
    /// The number of facilities the list shows.
    int shownFacilityCount() const;
    /// The number of facilities in the list, whatever the filter.
    int facilityCount() const;
    /// The widths of the list's columns (Name, Type, Status, Comments) as the user sized them, for a host that
    /// remembers them between starts; empty while they follow their contents.
    QList<int> facilityColumnWidths() const;
    /// Gives the columns those widths as if the user had sized them: they stay so until the host shows the list
    /// anew (ShowVendorFacilities). Ignored unless there is one width for each column.
    void setFacilityColumnWidths(const QList<int>& widths);

public slots:
    /// Finishes the user's open edits exactly as the user would, with their checks and message boxes
    /// (Pelmora::SavePendingEdits); true when nothing is pending afterwards. A host calls it before it stores.
    /// While a message box is open it is refused with 10 and saves nothing (false when edits are pending).
    bool SavePendingEdits();

public:
    /// Both the screen's layout in the control's font: the screen's arrangement with every text whole. Given more,
    /// the list and the fields grow; given less, the control scrolls.
    QSize sizeHint() const override;
    /// The same size as sizeHint.
    QSize minimumSizeHint() const override;

signals:
    /// The container notification: the exact name of a property the host assigned.
    void propertyChanged(const QString& name);
    /// An error ended an event handler.
    void eventError(int number, const QString& description);
    /// A host call failed (also readable afterwards through lastError).
    void hostCallFailed(int number, const QString& description);
    /// HasPendingEdits changed, after the user action or host call that changed it.
    void pendingEditsChanged(bool pending);
    /// A user action changed the facility, address or contact table: what the host stored is out of date.
    void tablesEdited();
    /// The facility filter's text changed.
    void facilityFilterChanged(const QString& filter);
    /// The number of facilities shown or in the list changed (after a filter, a new list, an insert or a delete).
    void facilityCountsChanged(int shown, int count);

private:
    // The widget's state (pelmora_widget.cpp) behind one pointer, so members can be added without changing the
    // class's size or its exported symbols; the view of the screen is its own class, neither exported.
    friend class PelmoraWidgetPrivate;
    class View;
    std::unique_ptr<PelmoraWidgetPrivate> d_;
};

}  // namespace pelmora::qt

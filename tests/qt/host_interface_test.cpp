// The host interface in Qt terms: properties through the meta-object system, the statuses kept in lastError, and
// the signals for the container notification, failed host calls and errors that end an event handler.
#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTimer>

#include "qt_fixture.h"

namespace pelmora::testing {
namespace {

using QtHostInterfaceTest = QtWidgetTest;

// The spies exist before the first write, so they count every notification the three writes raise.
// Each write goes through QObject::setProperty, which returns true only for a property the
// meta-object declares.
TEST_F(QtHostInterfaceTest, PropertyWritesByNameNotifyTheContainer) {
    QSignalSpy changed(widget.get(), &qt::PelmoraWidget::propertyChanged);
    QSignalSpy failed(widget.get(), &qt::PelmoraWidget::hostCallFailed);
    // The table text written next uses ";" between fields and "/" between rows, so the separators
    // are set first.
    ASSERT_EQ(widget->Separators(";", "/", "|"), 0);

    EXPECT_TRUE(widget->setProperty("VendorID", 7));
    EXPECT_TRUE(widget->setProperty("FacilityTypeArray", QString::fromLatin1(kTypes)));
    EXPECT_TRUE(widget->setProperty("VendorCenterFlag", true));
    // Asserted before indexing, so a missing notification stops the test instead of reading past
    // the spy's list.
    ASSERT_EQ(changed.size(), 3);
    EXPECT_EQ(changed[0][0].toString(), "VendorID");
    EXPECT_EQ(changed[1][0].toString(), "FacilityTypeArray");
    EXPECT_EQ(changed[2][0].toString(), "VendorCenterFlag");
    EXPECT_TRUE(failed.isEmpty());
    EXPECT_EQ(widget->property("VendorID").toInt(), 7);
    // Rows come back with a field separator before their first field, for example ";1;Warehouse/",
    // not as they were written.
    EXPECT_TRUE(widget->property("FacilityTypeArray").toString().contains(";TypeID;TypeName/;1;Warehouse/"))
        << widget->facilityTypeArray().toStdString();
    EXPECT_EQ(widget->lastError(), 0);
}

TEST_F(QtHostInterfaceTest, OneFacilitysRowsAreReadByInvokingTableRows) {
    ASSERT_EQ(widget->Separators(";", "/", "|"), 0);
    widget->setFacilityTypeArray(QStringLiteral("TypeID;TypeName/1;Warehouse/2;Depot/3;Warehouse/"));
    QString rows;
    ASSERT_TRUE(QMetaObject::invokeMethod(widget.get(), "tableRows", Q_RETURN_ARG(QString, rows),
                                          Q_ARG(QString, "FacilityTypeArray"), Q_ARG(QString, "typename"),
                                          Q_ARG(QString, "Warehouse")));
    EXPECT_EQ(rows, ";TypeID;TypeName/;1;Warehouse/;3;Warehouse/");
    EXPECT_EQ(widget->lastError(), 0);
    // Made after the successful call, so it counts only the two failed lookups below.
    QSignalSpy failed(widget.get(), &qt::PelmoraWidget::hostCallFailed);
    // An unknown table and an unknown column each give empty text, status 9 and one
    // hostCallFailed.
    EXPECT_TRUE(widget->tableRows("NoSuchArray", "TypeName", "Depot").isEmpty());
    EXPECT_EQ(widget->lastError(), 9);
    EXPECT_TRUE(widget->tableRows("FacilityTypeArray", "NoSuchColumn", "Depot").isEmpty());
    EXPECT_EQ(widget->lastError(), 9);
    EXPECT_EQ(failed.size(), 2);
}

TEST_F(QtHostInterfaceTest, FailedHostCallsKeepTheirStatusAndNotifyNothing) {
    // One refused write: the property named, the value given and the status lastError and
    // hostCallFailed must both report.
    struct Case {
        const char* why;
        const char* property;
        QVariant value;
        int error;
    };
    const Case cases[] = {
        {"a table whose text does not parse", "FacilityTypeArray", QStringLiteral("A;B/1/"), 9},
        {"a Mode past 16 bits", "Mode", 70000, 6},
        {"a CountryID past 16 bits", "CountryID", -40000, 6},
    };
    // The separators and a good type table come first, so `types` holds a value that a failed
    // write must leave as it is.
    ASSERT_EQ(widget->Separators(";", "/", "|"), 0);
    widget->setFacilityTypeArray(kTypes);
    const QString types = widget->facilityTypeArray();
    // Fresh spies on each pass count only that case's own signals.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.why);
        QSignalSpy changed(widget.get(), &qt::PelmoraWidget::propertyChanged);
        QSignalSpy failed(widget.get(), &qt::PelmoraWidget::hostCallFailed);
        // The return of setProperty is not checked; the outcome is read through lastError and the
        // spies.
        widget->setProperty(test.property, test.value);
        EXPECT_EQ(widget->lastError(), test.error);
        EXPECT_FALSE(widget->lastErrorText().isEmpty());
        ASSERT_EQ(failed.size(), 1);
        EXPECT_EQ(failed[0][0].toInt(), test.error);
        EXPECT_TRUE(changed.isEmpty());
    }
    EXPECT_EQ(widget->facilityTypeArray(), types) << "a failed write keeps the table";
    // The Mode write of 70000 was refused, so the mode is still 0.
    EXPECT_EQ(widget->mode(), 0);
    EXPECT_EQ(widget->lastError(), 0) << "each host call sets the status afresh";
}

// No table is written in this test, so this read fails with 9 and one hostCallFailed.
TEST_F(QtHostInterfaceTest, ReadingATableNeverMadeFails) {
    QSignalSpy failed(widget.get(), &qt::PelmoraWidget::hostCallFailed);
    EXPECT_TRUE(widget->property("VendorFacilityArray").toString().isEmpty());
    EXPECT_EQ(widget->lastError(), 9);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0][0].toInt(), 9);
}

// The facility table is read only after the separators change. The text that comes back uses tabs
// and newlines and no ";", so it is written out with the separators current at read time.
TEST_F(QtHostInterfaceTest, MethodsAreInvokableByName) {
    LoadSample();
    int status = -1;
    ASSERT_TRUE(QMetaObject::invokeMethod(widget.get(), "ShowVendorFacilities", Q_RETURN_ARG(int, status)));
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(QMetaObject::invokeMethod(widget.get(), "Separators", Q_RETURN_ARG(int, status), Q_ARG(QString, "\t"),
                                          Q_ARG(QString, "\n"), Q_ARG(QString, "|")));
    EXPECT_EQ(status, 0);
    const QString facilities = widget->vendorFacilityArray();
    EXPECT_TRUE(facilities.contains("VendorFacilityID\tVendorID\tName")) << facilities.toStdString();
    EXPECT_FALSE(facilities.contains(';'));
}

// Country ID 2 gives the state labels the caption "Province". The accessible names of the two
// state boxes change with them, each in its own wording.
TEST_F(QtHostInterfaceTest, ACountryIdRenamesTheStateLabelsAndTheFieldsTheyName) {
    LoadSample();
    widget->setCountryID(2);
    ASSERT_EQ(widget->lastError(), 0);
    for (const char* label : {"lblAddrState", "lblContactState"}) {
        EXPECT_EQ(Caption(label), "Province") << label;
    }
    EXPECT_EQ(Rendered("cboAddrState")->accessibleName(), "Address province");
    EXPECT_EQ(Rendered("cboContactState")->accessibleName(), "Primary contact: Province");
}

// The failure is raised inside the list's click handler and reaches the host as eventError, with
// status 9 and some text. The fixture's boxes record shows it was shown to the user.
TEST_F(QtHostInterfaceTest, AnErrorThatEndsAnEventHandlerIsSignalled) {
    LoadSample();
    // A contact table without the columns the contact routines reach: selecting a facility fails inside the
    // list's click handler.
    widget->setVendorFacilityContactArray("AddressID;ObjectID/200;41/");
    ASSERT_EQ(widget->lastError(), 0);
    QSignalSpy errors(widget.get(), &qt::PelmoraWidget::eventError);
    ClickListRow(0);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0][0].toInt(), 9);
    EXPECT_FALSE(errors[0][1].toString().isEmpty());
    // The user was told first, in a box of its own.
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().style, ui::MessageBoxes::kExclamation);
    EXPECT_EQ(boxes.shown.back().title, "Pelmora");
    // rfind from position 0 returns 0 only when the text starts with the expected sentence.
    EXPECT_EQ(boxes.shown.back().text.rfind("The facility cannot be shown: the host's contact table", 0), 0u)
        << boxes.shown.back().text;
}

// A real modal box runs an event loop in the middle of the Delete handler, and the host's timer fires in it: its
// calls that would change the control are refused with 10, its reads go through, and the deletion that follows
// finds the list and the tables as the box left them.
TEST_F(QtHostInterfaceTest, HostCallsWhileAMessageBoxIsOpenAreRefused) {
    // Assigning a new widget destroys the fixture's one. This one is made without the fixture's
    // boxes, and it must be the active window before clicks reach it.
    widget = std::make_unique<qt::PelmoraWidget>();  // real message boxes
    widget->resize(widget->sizeHint());
    widget->show();
    widget->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget.get()));
    LoadSample();
    // Two rows, so that after East is deleted exactly one, North, remains to check.
    widget->setVendorFacilityArray(
        "VendorFacilityID;VendorID;Name;TypeID;StatusID;Comment;Added/41;7;North;1;1;Dock;2025-01-02/"
        "5N;7;East;1;1;Yard;2025-01-03/");
    ASSERT_EQ(widget->ShowVendorFacilities(), 0);
    ClickListRow(1);
    ASSERT_EQ(screen().txtFacilityName.Text(), "East");

    std::vector<int> statuses;
    QString read_during_box;
    QString refusal_text;
    // The timer is parented to the widget, so it is destroyed with it. It polls every 10 ms
    // because the box appears only once the Delete handler runs. Until a visible QMessageBox is
    // the active modal widget, each tick returns.
    auto* host_timer = new QTimer(widget.get());
    QObject::connect(host_timer, &QTimer::timeout, host_timer, [&, host_timer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        // Stopped first, so no later tick runs these calls a second time while the box is still
        // open.
        host_timer->stop();
        statuses.push_back(widget->ShowVendorFacilities());
        refusal_text = widget->lastErrorText();
        widget->setVendorFacilityArray("VendorFacilityID;VendorID;Name;TypeID;StatusID;Comment;Added/");
        statuses.push_back(widget->lastError());
        widget->setVendorID(8);
        statuses.push_back(widget->lastError());
        read_during_box = widget->vendorFacilityArray();
        statuses.push_back(widget->lastError());
        // Yes ends the box's event loop, and the Delete handler goes on to delete East.
        box->button(QMessageBox::Yes)->click();
    });
    host_timer->start(10);
    // Returns only after the box is closed, because the box's event loop runs inside the Delete
    // handler.
    ClickButton("cmdDelete");

    EXPECT_EQ(statuses, (std::vector<int>{10, 10, 10, 0}));
    EXPECT_TRUE(refusal_text.contains("message box")) << refusal_text.toStdString();
    EXPECT_TRUE(read_during_box.contains(";5N;7;East")) << read_during_box.toStdString();
    // The refused setVendorID(8) left the vendor ID at 7.
    EXPECT_EQ(widget->vendorID(), 7);
    const ui::ListView& list = screen().lstVendorFacility;
    ASSERT_EQ(list.Count(), 1);
    // Item 1 is the only item left; its tag is the ID of North's row.
    EXPECT_EQ(list.Item(1)->Tag(), "41");
    EXPECT_EQ(widget->vendorFacilityArray(),
              ";VendorFacilityID;VendorID;Name;TypeID;StatusID;Comment;Added/;41;7;North;1;1;Dock;2025-01-02/");
    // With the box closed the host's calls go through again.
    EXPECT_EQ(widget->ShowVendorFacilities(), 0);
}

// The host learns of unsaved work through the HasPendingEdits property and its notify signal, and of the user's
// table edits through tablesEdited, both raised by real clicks on the rendered buttons.
TEST_F(QtHostInterfaceTest, PendingEditsAreAPropertyWithAChangeSignal) {
    // HasPendingEdits is found through the meta-object. It must be read-only and have a notify
    // signal, which the spy then listens to.
    LoadSample();
    const QMetaProperty property =
        widget->metaObject()->property(widget->metaObject()->indexOfProperty("HasPendingEdits"));
    ASSERT_TRUE(property.isValid());
    EXPECT_FALSE(property.isWritable());
    ASSERT_TRUE(property.hasNotifySignal());
    QSignalSpy pending(widget.get(), property.notifySignal());
    QSignalSpy edited(widget.get(), &qt::PelmoraWidget::tablesEdited);

    ClickListRow(0);
    ClickButton("cmdEdit");
    EXPECT_TRUE(widget->property("HasPendingEdits").toBool());
    TypeInto("txtFacilityComment", QStringLiteral(" now"));
    ClickButton("cmdAdd");  // Update
    EXPECT_FALSE(widget->property("HasPendingEdits").toBool());
    // Two notifications: true when Edit began the edit, false when Update ended it. Typing into
    // the comment raised none.
    ASSERT_EQ(pending.size(), 2);
    EXPECT_TRUE(pending[0][0].toBool());
    EXPECT_FALSE(pending[1][0].toBool());
    EXPECT_EQ(edited.size(), 1);

    // Edit then Cancel adds a true and a false, for 4 in all. Cancel raises no tablesEdited, so
    // that count stays at 1.
    ClickButton("cmdEdit");
    ClickButton("cmdEdit");  // Cancel: pending ends, the tables are as they were
    EXPECT_EQ(pending.size(), 4);
    EXPECT_EQ(edited.size(), 1);
}

}  // namespace
}  // namespace pelmora::testing

// The host interface in Qt terms: properties through the meta-object system, the statuses kept in lastError, and
// the signals for the container notification, failed host calls and errors that end an event handler.
#include <QLabel>
#include <QSignalSpy>

#include "qt_fixture.h"

namespace pelmora::testing {
namespace {

using QtHostInterfaceTest = QtWidgetTest;

TEST_F(QtHostInterfaceTest, PropertyWritesByNameNotifyTheContainer) {
    QSignalSpy changed(widget.get(), &qt::PelmoraWidget::propertyChanged);
    QSignalSpy failed(widget.get(), &qt::PelmoraWidget::hostCallFailed);
    ASSERT_EQ(widget->Separators(";", "/", "|"), 0);

    EXPECT_TRUE(widget->setProperty("VendorID", 7));
    EXPECT_TRUE(widget->setProperty("FacilityTypeArray", QString::fromLatin1(kTypes)));
    EXPECT_TRUE(widget->setProperty("VendorCenterFlag", true));
    ASSERT_EQ(changed.size(), 3);
    EXPECT_EQ(changed[0][0].toString(), "VendorID");
    EXPECT_EQ(changed[1][0].toString(), "FacilityTypeArray");
    EXPECT_EQ(changed[2][0].toString(), "VendorCenterFlag");
    EXPECT_TRUE(failed.isEmpty());
    EXPECT_EQ(widget->property("VendorID").toInt(), 7);
    EXPECT_TRUE(widget->property("FacilityTypeArray").toString().contains(";TypeID;TypeName/;1;Warehouse/"))
        << widget->facilityTypeArray().toStdString();
    EXPECT_EQ(widget->lastError(), 0);
}

TEST_F(QtHostInterfaceTest, FailedHostCallsKeepTheirStatusAndNotifyNothing) {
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
    ASSERT_EQ(widget->Separators(";", "/", "|"), 0);
    widget->setFacilityTypeArray(kTypes);
    const QString types = widget->facilityTypeArray();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.why);
        QSignalSpy changed(widget.get(), &qt::PelmoraWidget::propertyChanged);
        QSignalSpy failed(widget.get(), &qt::PelmoraWidget::hostCallFailed);
        widget->setProperty(test.property, test.value);
        EXPECT_EQ(widget->lastError(), test.error);
        EXPECT_FALSE(widget->lastErrorText().isEmpty());
        ASSERT_EQ(failed.size(), 1);
        EXPECT_EQ(failed[0][0].toInt(), test.error);
        EXPECT_TRUE(changed.isEmpty());
    }
    EXPECT_EQ(widget->facilityTypeArray(), types) << "a failed write keeps the table";
    EXPECT_EQ(widget->mode(), 0);
    EXPECT_EQ(widget->lastError(), 0) << "each host call sets the status afresh";
}

TEST_F(QtHostInterfaceTest, ReadingATableNeverMadeFails) {
    QSignalSpy failed(widget.get(), &qt::PelmoraWidget::hostCallFailed);
    EXPECT_TRUE(widget->property("VendorFacilityArray").toString().isEmpty());
    EXPECT_EQ(widget->lastError(), 9);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0][0].toInt(), 9);
}

TEST_F(QtHostInterfaceTest, MethodsAreInvokableByName) {
    LoadSample();
    int status = -1;
    ASSERT_TRUE(QMetaObject::invokeMethod(widget.get(), "ShowVendorFacilities", Q_RETURN_ARG(int, status)));
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(QMetaObject::invokeMethod(widget.get(), "Separators", Q_RETURN_ARG(int, status),
                                          Q_ARG(QString, "\t"), Q_ARG(QString, "\n"), Q_ARG(QString, "|")));
    EXPECT_EQ(status, 0);
    const QString facilities = widget->vendorFacilityArray();
    EXPECT_TRUE(facilities.contains("VendorFacilityID\tVendorID\tName")) << facilities.toStdString();
    EXPECT_FALSE(facilities.contains(';'));
}

TEST_F(QtHostInterfaceTest, ACountryIdRenamesTheStateLabelsAndTheFieldsTheyName) {
    LoadSample();
    widget->setCountryID(2);
    ASSERT_EQ(widget->lastError(), 0);
    for (const char* label : {"lblAddrState", "lblContactState"}) {
        EXPECT_EQ(Caption(label), "Province") << label;
    }
    EXPECT_EQ(Rendered("cboAddrState")->accessibleName(), "Province");
    EXPECT_EQ(Rendered("cboContactState")->accessibleName(), "Province");
}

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
}

}  // namespace
}  // namespace pelmora::testing

// The demo host's form as the program runs it: the control on the sample data, edits made through the screen,
// and the host keeping them when the user turns to another vendor or stores them.
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include <pelmora/control/pelmora.h>
#include "demo_data.h"
#include "demo_window.h"
#include <pelmora/qt/pelmora_widget.h>

namespace pelmora::demo {

class DemoWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        data_ = BuiltInData(FallbackCountries());
        window_ = std::make_unique<DemoWindow>(data_, Separators{}, QStringLiteral("test data"));
        window_->Start();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        // A validation message would wait for an answer forever: close it and remember it, so the test fails.
        connect(&modal_watch_, &QTimer::timeout, this, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                unexpected_modal_ = modal->windowTitle();
                modal->close();
            }
        });
        modal_watch_.start(20);
    }

    void cleanup() {
        modal_watch_.stop();
        QVERIFY2(unexpected_modal_.isEmpty(), qPrintable(QStringLiteral("a message box: ") + unexpected_modal_));
        window_.reset();
    }

    void showsTheFirstVendorsFacilities() {
        const QStringList vendors = data_.vendors.Vendors();
        QCOMPARE(control().VendorID(), vendors.first().toInt());
        QCOMPARE(screen().lstVendorFacility.Count(), FacilityCount(vendors.first()));
        QVERIFY(window_->SelectFacility(1));
        QCOMPARE(screen().txtFacilityName.Text(), screen().lstVendorFacility.Item(1)->Text());
        QVERIFY(!window_->SelectFacility(FacilityCount(vendors.first()) + 1));
    }

    void editsSurviveTurningToAnotherVendorAndBack() {
        const QStringList vendors = data_.vendors.Vendors();
        QVERIFY(vendors.size() >= 2);
        QVERIFY(window_->SelectFacility(1));
        QVERIFY(screen().cmdEdit.UserClick());
        Retype(screen().txtFacilityName, "Renamed Warehouse");
        QVERIFY(screen().cmdAdd.UserClick());  // Update
        QCOMPARE(screen().lstVendorFacility.Item(1)->Text(), std::string("Renamed Warehouse"));

        ChooseVendor(vendors[1]);
        QCOMPARE(control().VendorID(), vendors[1].toInt());
        QCOMPARE(screen().lstVendorFacility.Count(), FacilityCount(vendors[1]));

        ChooseVendor(vendors[0]);
        QCOMPARE(screen().lstVendorFacility.Count(), FacilityCount(vendors[0]));
        QCOMPARE(screen().lstVendorFacility.Item(1)->Text(), std::string("Renamed Warehouse"));
    }

    // A facility the control adds carries a temporary key; storing gives it, its address and the list item a
    // key of the host's, and the control then holds the stored rows.
    void storingGivesAnAddedFacilityTheHostsKey() {
        const QString vendor = data_.vendors.Vendors().first();
        const int before = FacilityCount(vendor);
        QVERIFY(screen().cmdAdd.UserClick());
        Retype(screen().txtFacilityName, "Harbor Depot");
        QCOMPARE(screen().cboFacilityType.UserPickIndex(0), ui::ComboBox::PickResult::kPicked);
        QCOMPARE(screen().cboFacilityStatus.UserPickIndex(0), ui::ComboBox::PickResult::kPicked);
        Retype(screen().txtFacilityComment, "Dock 4");
        Retype(screen().txtAddrName, "Ann Lee");
        Retype(screen().txtAddrStreet1, "1 Main St");
        Retype(screen().txtAddrCity, "Toronto");
        QVERIFY(screen().form.UserMoveFocus(screen().cboAddrCountry));
        QCOMPARE(screen().cboAddrCountry.UserPick("Canada"), ui::ComboBox::PickResult::kPicked);
        QVERIFY(screen().form.UserMoveFocus(screen().cboAddrState));  // the country's states arrive
        QCOMPARE(screen().cboAddrState.UserPick("Ontario"), ui::ComboBox::PickResult::kPicked);
        QVERIFY(screen().cmdAdd.UserClick());  // Save
        QCOMPARE(screen().lstVendorFacility.Count(), before + 1);
        const std::string temporary_key = screen().lstVendorFacility.Item(before + 1)->Tag();
        QVERIFY2(!IsPlainNumber(QString::fromStdString(temporary_key)), temporary_key.c_str());

        window_->findChild<QPushButton*>(QStringLiteral("storeEdits"))->click();
        QCOMPARE(FacilityCount(vendor), before);  // the test's own copy of the data is untouched
        QCOMPARE(screen().lstVendorFacility.Count(), before + 1);
        const auto stored = screen().lstVendorFacility.Item(before + 1);
        QCOMPARE(stored->Text(), std::string("Harbor Depot"));
        QVERIFY2(IsPlainNumber(QString::fromStdString(stored->Tag())), stored->Tag().c_str());
        const QString addresses = window_->control().vendorFacilityAddressArray();
        QVERIFY(addresses.contains(QStringLiteral("|%1|21|Ann Lee|").arg(QString::fromStdString(stored->Tag()))));
        QVERIFY(!addresses.contains(QString::fromStdString(temporary_key)));
        const QString log = window_->findChild<QPlainTextEdit*>(QStringLiteral("log"))->toPlainText();
        QVERIFY2(log.contains(QStringLiteral("stored vendor %1: %2 facilities").arg(vendor).arg(before + 1)),
                 qPrintable(log));
    }

private:
    Pelmora& control() { return window_->control().control(); }
    ui::Screen& screen() { return control().screen(); }
    int FacilityCount(const QString& vendor) const {
        return static_cast<int>(data_.vendors.TablesOf(vendor).facilities.rows.size());
    }

    // The user empties the box and types `text` into it.
    void Retype(ui::TextInput& box, const char* text) {
        QVERIFY(screen().form.UserMoveFocus(box));
        box.UserErase();
        for (const char* c = text; *c != '\0'; ++c) box.UserPressKey(static_cast<unsigned char>(*c));
        QCOMPARE(box.Text(), std::string(text));
    }

    // The user picks the vendor in the host panel.
    void ChooseVendor(const QString& vendor) {
        auto* box = window_->findChild<QComboBox*>(QStringLiteral("vendor"));
        QVERIFY(box);
        const int index = box->findData(vendor);
        QVERIFY(index >= 0);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    DemoData data_;
    std::unique_ptr<DemoWindow> window_;
    QTimer modal_watch_;
    QString unexpected_modal_;
};

}  // namespace pelmora::demo

QTEST_MAIN(pelmora::demo::DemoWindowTest)
#include "demo_window_test.moc"

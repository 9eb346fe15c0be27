// The application's window as a person uses it, on a real SQLite database: edits stored survive closing and
// reopening; closing, switching vendor or storing with unsaved work asks first; a Store that fails or meets
// someone else's newer Store leaves the edits on screen; the stored rows come back with the database's keys.
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include <pelmora/control/pelmora.h>
#include <pelmora/qt/pelmora_widget.h>

#include "data_transfer.h"
#include "demo_window.h"
#include "table_writer.h"

namespace pelmora::demo {

class DemoWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        location_.file = folder_->filePath(QStringLiteral("pelmora.db"));
        questions_.clear();
        answers_.clear();
        window_ = OpenWindow(QStringLiteral("main"));
        QVERIFY(window_);
    }

    void cleanup() {
        window_.reset();
        QVERIFY2(answers_.isEmpty(), "a question expected was never asked");
    }

    void opensOnTheFirstVendorWithTheDatabaseNamedAndTheDeveloperViewClosed() {
        QCOMPARE(control().VendorID(), 1001);
        QCOMPARE(screen().lstVendorFacility.Count(), 12);
        QVERIFY(window_->findChild<QLabel*>(QStringLiteral("databaseStatus"))->text().contains(location_.file));
        QVERIFY(window_->findChild<QLabel*>(QStringLiteral("storedStatus"))->text().contains(QStringLiteral("not stored yet")));
        QVERIFY(window_->developerView().isHidden());
        QVERIFY(!window_->HasUnsavedWork());
    }

    void storedEditsSurviveClosingAndReopening() {
        QVERIFY(window_->SelectFacility(1));
        QVERIFY(screen().cmdEdit.UserClick());
        QVERIFY(window_->HasUnsavedWork());
        Retype(screen().txtFacilityName, "Renamed Warehouse");
        QVERIFY(screen().cmdAdd.UserClick());  // Update: in the control's tables, not yet in the database
        QVERIFY(window_->HasUnsavedWork());
        QVERIFY(window_->isWindowModified());

        answers_.append(QMessageBox::Save);
        QVERIFY(window_->close());
        QCOMPARE(questions_.size(), 1);
        QVERIFY(questions_[0].contains(QStringLiteral("not stored")));
        window_.reset();

        window_ = OpenWindow(QStringLiteral("reopened"));
        QCOMPARE(screen().lstVendorFacility.Item(1)->Text(), std::string("Renamed Warehouse"));
        QVERIFY(window_->findChild<QLabel*>(QStringLiteral("storedStatus"))->text().contains(QStringLiteral("last stored")));
    }

    void closingWithUnsavedWorkAsksAndCancelOrDiscardDoWhatTheySay() {
        QVERIFY(screen().cmdAdd.UserClick());  // an add in progress, nothing in the tables yet
        answers_.append(QMessageBox::Cancel);
        QVERIFY(!window_->close());
        QVERIFY(questions_.last().contains(QStringLiteral("still being edited")));
        QCOMPARE(screen().cmdAdd.Caption(), std::string("Save"));  // the add is still there

        answers_.append(QMessageBox::Discard);
        QVERIFY(window_->close());
        window_.reset();
        window_ = OpenWindow(QStringLiteral("after discard"));
        QCOMPARE(screen().lstVendorFacility.Count(), 12);
        QVERIFY(window_->close());  // nothing unsaved: no question
        QCOMPARE(questions_.size(), 2);
    }

    void switchingVendorWithUnstoredEditsAsksFirst() {
        AddHarborDepot();
        auto* box = window_->findChild<QComboBox*>(QStringLiteral("vendor"));
        answers_.append(QMessageBox::Cancel);
        QVERIFY(!window_->ChooseVendor(QStringLiteral("1002")));
        QCOMPARE(control().VendorID(), 1001);
        QCOMPARE(screen().lstVendorFacility.Count(), 13);

        answers_.append(QMessageBox::Save);
        QVERIFY(window_->ChooseVendor(QStringLiteral("1002")));
        QCOMPARE(control().VendorID(), 1002);
        QCOMPARE(box->currentData().toString(), QStringLiteral("1002"));
        QVERIFY(window_->ChooseVendor(QStringLiteral("1001")));  // nothing unsaved: no question
        QCOMPARE(screen().lstVendorFacility.Count(), 13);
        QCOMPARE(questions_.size(), 2);
    }

    // The facility the control adds carries a temporary key; stored, it and its address carry the database's.
    void storingGivesAnAddedFacilityTheDatabasesKey() {
        AddHarborDepot();
        const std::string temporary_key = screen().lstVendorFacility.Item(13)->Tag();
        QVERIFY2(!IsStoredNumber(QString::fromStdString(temporary_key)), temporary_key.c_str());
        QVERIFY(window_->StoreVendor());
        QVERIFY(!window_->HasUnsavedWork());
        QCOMPARE(screen().lstVendorFacility.Count(), 13);
        const auto stored = screen().lstVendorFacility.Item(13);
        QCOMPARE(stored->Text(), std::string("Harbor Depot"));
        QVERIFY2(IsStoredNumber(QString::fromStdString(stored->Tag())), stored->Tag().c_str());
        const QString addresses = window_->control().vendorFacilityAddressArray();
        QVERIFY(addresses.contains(QStringLiteral("|%1|21|Ann Lee|").arg(QString::fromStdString(stored->Tag()))));
        QVERIFY(!addresses.contains(QString::fromStdString(temporary_key)));
    }

    // A read-back that fails (error 5: the values hold the separator now in use) stores nothing, says so, and
    // the edits stay on screen to be stored once the fault is gone.
    void aFailedStoreSaysWhyAndKeepsTheEdits() {
        AddHarborDepot();
        window_->control().Separators(QStringLiteral("a"), QStringLiteral("\n"), QStringLiteral("~"));
        answers_.append(QMessageBox::Ok);
        QVERIFY(!window_->StoreVendor());
        QVERIFY2(questions_.last().contains(QStringLiteral("were not stored")) &&
                     questions_.last().contains(QStringLiteral("error 5")),
                 qPrintable(questions_.last()));
        QCOMPARE(screen().lstVendorFacility.Count(), 13);
        QVERIFY(window_->HasUnsavedWork());

        window_->control().Separators(QStringLiteral("|"), QStringLiteral("\n"), QStringLiteral("~"));
        QVERIFY(window_->StoreVendor());
        QCOMPARE(screen().lstVendorFacility.Count(), 13);
    }

    // Two windows on one database: the second Store of the vendor is refused, keeps that user's edits on screen
    // and offers to reload.
    void aStaleVendorIsRefusedAndOffersToReload() {
        auto other = OpenWindow(QStringLiteral("other user"));
        QVERIFY(window_->SelectFacility(2));
        QVERIFY(screen().cmdEdit.UserClick());
        Retype(screen().txtFacilityName, "Mine");
        QVERIFY(screen().cmdAdd.UserClick());
        QVERIFY(other->SelectFacility(2));
        ui::Screen& theirs = other->control().control().screen();
        QVERIFY(theirs.cmdEdit.UserClick());
        QVERIFY(theirs.form.UserMoveFocus(theirs.txtFacilityName));
        theirs.txtFacilityName.UserErase();
        theirs.txtFacilityName.UserPressKey('T');
        QVERIFY(theirs.cmdAdd.UserClick());
        QVERIFY(other->StoreVendor());

        answers_.append(QMessageBox::Cancel);
        QVERIFY(!window_->StoreVendor());
        QVERIFY2(questions_.last().contains(QStringLiteral("changed by someone else since you opened it")),
                 qPrintable(questions_.last()));
        QCOMPARE(screen().lstVendorFacility.Item(2)->Text(), std::string("Mine"));

        answers_.append(QMessageBox::Reset);
        QVERIFY(!window_->StoreVendor());
        QCOMPARE(screen().lstVendorFacility.Item(2)->Text(), std::string("T"));
        QVERIFY(!window_->HasUnsavedWork());
        answers_.clear();
        other.reset();
    }

private:
    std::unique_ptr<DemoWindow> OpenWindow(const QString& connection) {
        QString error;
        auto database = OpenApplicationDatabase(
            location_, connection, [] { return BuiltInData(FallbackCountries()); }, nullptr, &error);
        if (!database) {
            qWarning("%s", qPrintable(error));
            return nullptr;
        }
        auto window = std::make_unique<DemoWindow>(std::move(database), Separators{});
        window->SetAsker([this](QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons buttons) {
            questions_.append(text);
            const QMessageBox::StandardButton answer = answers_.isEmpty() ? QMessageBox::NoButton : answers_.takeFirst();
            if (!buttons.testFlag(answer)) qWarning("unexpected question: %s", qPrintable(text));
            return answer;
        });
        if (!window->Start()) return nullptr;
        window->show();
        return window;
    }

    Pelmora& control() { return window_->control().control(); }
    ui::Screen& screen() { return control().screen(); }

    // The user empties the box and types `text` into it.
    void Retype(ui::TextInput& box, const char* text) {
        QVERIFY(screen().form.UserMoveFocus(box));
        box.UserErase();
        for (const char* c = text; *c != '\0'; ++c) box.UserPressKey(static_cast<unsigned char>(*c));
        QCOMPARE(box.Text(), std::string(text));
    }

    void AddHarborDepot() {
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
        QCOMPARE(screen().lstVendorFacility.Count(), 13);
        QVERIFY(window_->HasUnsavedWork());
    }

    std::unique_ptr<QTemporaryDir> folder_;
    DatabaseLocation location_;
    std::unique_ptr<DemoWindow> window_;
    QStringList questions_;
    QList<QMessageBox::StandardButton> answers_;
};

}  // namespace pelmora::demo

QTEST_MAIN(pelmora::demo::DemoWindowTest)
#include "demo_window_test.moc"

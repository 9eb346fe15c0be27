// The application's window as a person uses it, on a real database (SQLite, or PostgreSQL on a cluster of the
// test's own when PELMORA_TEST_ENGINE is "postgresql"): edits stored survive closing and reopening; unsaved work is
// never dropped without a question; a Store first saves what the user left open, keeps the facility and tab on
// screen, and writes nothing when nothing changed; values holding any separator-like character pass through the
// control unchanged; a vendor the control cannot hold opens read-only; a Store that meets a lock, a stopped server,
// a database that may only be read, or someone else's newer Store says so and keeps the edits; and the window
// stays live while the database works, and waits for a Store before it closes. It remembers itself between starts
// (in a settings file of the test's own), its Edit menu presses the control's own buttons, every menu and key can
// be reached from the keyboard, Help lists every key and the licences of what the application uses, and the search
// field finds facilities by keyboard with a count of those it shows.
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>
#include <memory>
#include <optional>

#include <pelmora/control/pelmora.h>
#include <pelmora/control/version.h>
#include <pelmora/qt/pelmora_widget.h>
#include <pelmora/ui/widgets/message_boxes.h>

#include "as_nobody.h"
#include "awkward_data.h"
#include "control_handover.h"
#include "data_transfer.h"
#include "demo_window.h"
#include "facility_search.h"
#include "history_view.h"
#include "loaded_rows.h"
#include "stored_bar.h"
#include "stored_tables.h"
#include "table_writer.h"
#include "throwaway_postgres.h"

namespace pelmora::demo {

class DemoWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Whatever a window remembers goes to the settings file a test gives it; should one forget, to a folder
        // of Qt's test mode, never the user's.
        QStandardPaths::setTestModeEnabled(true);
        if (qgetenv("PELMORA_TEST_ENGINE") != "postgresql") return;
        cluster_ = std::make_unique<testing::ThrowawayPostgres>();
        QString why;
        bool missing = false;
        if (!cluster_->Start(&why, &missing)) {
            cluster_.reset();
            if (missing) QSKIP(qPrintable(QStringLiteral("PostgreSQL tests skipped: ") + why));
            QFAIL(qPrintable(why));
        }
    }

    void cleanupTestCase() { cluster_.reset(); }

    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        if (cluster_) {
            QString error;
            const QString url = cluster_->CreateDatabase(QStringLiteral("window_%1").arg(++databases_), &error);
            QVERIFY2(!url.isEmpty(), qPrintable(error));
            auto parsed = DatabaseLocation::Parse(url);
            QVERIFY2(parsed, qPrintable(parsed.error()));
            location_ = *parsed;
        } else {
            location_ = DatabaseLocation{};
            location_.file = folder_->filePath(QStringLiteral("pelmora.db"));
        }
        questions_.clear();
        buttons_.clear();
        answers_.clear();
        control_boxes_.shown.clear();
        control_boxes_.answer_to_question = ui::MessageBoxes::kNo;
        window_ = OpenWindow();
        QVERIFY(window_);
    }

    void cleanup() {
        window_.reset();
        checker_.reset();
        QVERIFY2(answers_.isEmpty(), "a question expected was never asked");
    }

    void opensOnTheFirstVendorWithTheDatabaseNamedAndTheDeveloperViewClosed() {
        QCOMPARE(control().VendorID(), 1001);
        QCOMPARE(screen().lstVendorFacility.Count(), 12);
        QVERIFY(window_->findChild<QLabel*>(QStringLiteral("databaseStatus"))->text().contains(location_.Display()));
        QVERIFY(window_->findChild<QLabel*>(QStringLiteral("storedStatus"))
                    ->text()
                    .contains(QStringLiteral("not stored yet")));
        QVERIFY(window_->developerView().isHidden());
        QVERIFY(!window_->HasUnsavedWork());
        QVERIFY(window_->ReadOnlyNotice().isEmpty());
        QCOMPARE(control().Mode(), 1);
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

        window_ = OpenWindow();
        QCOMPARE(screen().lstVendorFacility.Item(1)->Text(), std::string("Renamed Warehouse"));
        QVERIFY(window_->findChild<QLabel*>(QStringLiteral("storedStatus"))
                    ->text()
                    .contains(QStringLiteral("last stored")));
    }

    // Store first saves what the user left open, as its Save would; a validation message stops it, and then
    // nothing is stored and the typing stays.
    void aStoreFinishesTheOpenEditFirst() {
        QVERIFY(window_->SelectFacility(2));
        const qint64 revision = Revision(QStringLiteral("1001"));
        QVERIFY(screen().cmdEdit.UserClick());
        screen().txtFacilityName.UserErase();  // a required field left empty
        QVERIFY(!window_->StoreVendor());
        QCOMPARE(control_boxes_.shown.size(), 1);
        QVERIFY2(control_boxes_.shown.last().contains(QStringLiteral("has not been provided")),
                 qPrintable(control_boxes_.shown.last()));
        QCOMPARE(screen().cmdAdd.Caption(), std::string("Update"));
        QCOMPARE(Revision(QStringLiteral("1001")), revision);

        Retype(screen().txtFacilityName, "Typed, then stored");
        QVERIFY(window_->StoreVendor());
        QCOMPARE(screen().cmdAdd.Caption(), std::string("Add"));
        QCOMPARE(screen().txtFacilityName.Text(), std::string("Typed, then stored"));
        QCOMPARE(Load(QStringLiteral("1001")).tables.facilities.rows[1][2], QStringLiteral("Typed, then stored"));

        // Closing with an edit open offers to store it too.
        QVERIFY(screen().cmdEdit.UserClick());
        Retype(screen().txtFacilityComment, "Stored on the way out");
        answers_.append(QMessageBox::Save);
        QVERIFY(window_->close());
        QVERIFY(questions_.last().contains(QStringLiteral("still being edited")));
        QCOMPARE(Load(QStringLiteral("1001")).tables.facilities.rows[1][5], QStringLiteral("Stored on the way out"));
    }

    void closingWithUnsavedWorkAsksAndCancelOrDiscardDoWhatTheySay() {
        QVERIFY(screen().cmdAdd.UserClick());  // an add in progress, nothing in the tables yet
        answers_.append(QMessageBox::Cancel);
        QVERIFY(!window_->close());
        QVERIFY(questions_.last().contains(QStringLiteral("still being edited")));
        QCOMPARE(screen().cmdAdd.Caption(), std::string("Save"));  // the add is still there

        answers_.append(QMessageBox::Discard);
        QVERIFY(window_->close());
        window_ = OpenWindow();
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

    // The facility the control adds carries a temporary key; stored, it carries the database's, and it is still
    // the facility on screen, on the tab the user was on.
    void afterAStoreTheSameFacilityAndTabStayOnScreen() {
        AddHarborDepot();
        const std::string temporary_key = control().SelectedFacilityID();
        QVERIFY2(!IsStoredNumber(QString::fromStdString(temporary_key)), temporary_key.c_str());
        screen().TabStrip1.UserClickTab(3);
        QVERIFY(window_->StoreVendor());
        QVERIFY(!window_->HasUnsavedWork());
        QCOMPARE(screen().lstVendorFacility.Count(), 13);
        const std::string stored_key = control().SelectedFacilityID();
        QVERIFY2(IsStoredNumber(QString::fromStdString(stored_key)), stored_key.c_str());
        QVERIFY(control().SelectedFacilityItem());
        QCOMPARE(control().SelectedFacilityItem()->Text(), std::string("Harbor Depot"));
        QCOMPARE(screen().txtFacilityName.Text(), std::string("Harbor Depot"));
        QCOMPARE(control().CurrentContactTab(), 3);
        QCOMPARE(screen().TabStrip1.SelectedIndex(), 3);
        const QString addresses = window_->control().vendorFacilityAddressArray();
        QVERIFY(addresses.contains(QStringLiteral("\x1f%1\x1f"
                                                  "21\x1f"
                                                  "Ann Lee\x1f")
                                       .arg(QString::fromStdString(stored_key))));
        QVERIFY(!addresses.contains(QString::fromStdString(temporary_key)));

        // A stored facility edited on another tab is shown again the same way.
        QVERIFY(window_->SelectFacility(4));
        const std::string fourth = control().SelectedFacilityID();
        screen().TabStrip1.UserClickTab(5);
        QVERIFY(screen().cmdEdit.UserClick());
        Retype(screen().txtFacilityComment, "Edited before the Store");
        QVERIFY(screen().cmdAdd.UserClick());
        QVERIFY(window_->StoreVendor());
        QCOMPARE(control().SelectedFacilityID(), fourth);
        QCOMPARE(control().CurrentContactTab(), 5);
        QCOMPARE(screen().txtFacilityComment.Text(), std::string("Edited before the Store"));
    }

    // A Store writes the facilities the user changed, each one, however many were changed between Stores and
    // whichever is selected when Store is pressed.
    void aStoreWritesEveryFacilityChangedSinceTheLast() {
        const qint64 revision = Revision(QStringLiteral("1001"));
        QVERIFY(window_->SelectFacility(1));
        QVERIFY(screen().cmdEdit.UserClick());
        Retype(screen().txtFacilityComment, "First one changed");
        QVERIFY(screen().cmdAdd.UserClick());
        QVERIFY(window_->SelectFacility(3));
        QVERIFY(screen().cmdEdit.UserClick());
        Retype(screen().txtFacilityName, "Third one renamed");
        QVERIFY(screen().cmdAdd.UserClick());
        QVERIFY(window_->SelectFacility(5));  // looked at only
        QVERIFY(window_->StoreVendor());
        QCOMPARE(Revision(QStringLiteral("1001")), revision + 1);
        const auto stored = Load(QStringLiteral("1001"));
        QCOMPARE(stored.tables.facilities.rows[0][5], QStringLiteral("First one changed"));
        QCOMPARE(stored.tables.facilities.rows[2][2], QStringLiteral("Third one renamed"));

        // The first again, after the Store: stored too.
        QVERIFY(window_->SelectFacility(1));
        QVERIFY(screen().cmdEdit.UserClick());
        Retype(screen().txtFacilityComment, "First one changed twice");
        QVERIFY(screen().cmdAdd.UserClick());
        QVERIFY(window_->SelectFacility(2));
        QVERIFY(window_->StoreVendor());
        QCOMPARE(Load(QStringLiteral("1001")).tables.facilities.rows[0][5], QStringLiteral("First one changed twice"));
        QCOMPARE(Revision(QStringLiteral("1001")), revision + 2);
    }

    void aStoreOfNothingChangedKeepsTheRevision() {
        const qint64 before = Revision(QStringLiteral("1001"));
        QVERIFY(window_->StoreVendor());
        QCOMPARE(Revision(QStringLiteral("1001")), before);
        QVERIFY(window_->SelectFacility(1));  // looked at, not changed
        QVERIFY(screen().cmdEdit.UserClick());
        QVERIFY(screen().cmdEdit.UserClick());  // Cancel
        QVERIFY(window_->StoreVendor());
        QCOMPARE(Revision(QStringLiteral("1001")), before);
        QVERIFY(questions_.isEmpty());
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

        const Separators separators;
        window_->control().Separators(separators.field, separators.record, separators.table);
        QVERIFY(window_->StoreVendor());
        QCOMPARE(screen().lstVendorFacility.Count(), 13);
    }

    // Two windows on one database. A Store in one shows up in the other by itself; with nothing of its own on
    // screen, the other shows it at once, on the facility and tab it was on.
    void anotherWindowsStoreShowsUpByItselfOnTheSameFacilityAndTab() {
        auto other = OpenWindow();
        QVERIFY(window_->SelectFacility(4));
        screen().TabStrip1.UserClickTab(3);
        const std::string fourth = control().SelectedFacilityID();
        QList<qint64> delays;
        for (const char* comment : {"Stored next door", "And again"}) {
            EditFacility(*other, 4, &ui::Screen::txtFacilityComment, comment);
            QElapsedTimer clock;  // from Ctrl+S in one window to the value on the other's screen
            clock.start();
            QVERIFY(other->StoreVendor());
            QTRY_VERIFY_WITH_TIMEOUT(screen().txtFacilityComment.Text() == comment, 5000);
            delays.append(clock.elapsed());
        }
        qInfo("[ figures  ] %s: from Store in one window to the value shown in the other: %lld and %lld ms", Engine(),
              delays[0], delays[1]);
        QCOMPARE(control().SelectedFacilityID(), fourth);
        QCOMPARE(control().CurrentContactTab(), 3);
        QCOMPARE(screen().TabStrip1.SelectedIndex(), 3);
        QVERIFY(!window_->HasUnsavedWork());
        QVERIFY(window_->storedBar().Text().isEmpty());
        QVERIFY(questions_.isEmpty());
        // The status bar names who stored it last.
        const QString status = window_->findChild<QLabel*>(QStringLiteral("storedStatus"))->text();
        QVERIFY2(status.contains(QStringLiteral(" by ")), qPrintable(status));
        // Its own Store comes back to the other window the same way.
        EditFacility(*window_, 2, &ui::Screen::txtFacilityName, "Renamed here");
        QVERIFY(window_->StoreVendor());
        QTRY_COMPARE_WITH_TIMEOUT(other->control().control().screen().lstVendorFacility.Item(2)->Text(),
                                  std::string("Renamed here"), 5000);
    }

    // Under the list's filter, the other window's Store shows up the same way: the filter stays, the facility the
    // user selected stays selected and in sight, and a facility the Store made match the filter comes into the list.
    void anotherWindowsStoreUnderAFilterKeepsTheFilterAndTheSelection() {
        auto other = OpenWindow();
        QVERIFY(window_->SelectFacility(4));
        const std::string fourth = control().SelectedFacilityID();
        qt::PelmoraWidget& list = window_->control();
        list.setFacilityFilter(QStringLiteral("zebra"));
        QCOMPARE(list.shownFacilityCount(), 1);  // only the selected facility, kept in sight
        EditFacility(*other, 6, &ui::Screen::txtFacilityComment, "Zebra crossing");
        QVERIFY(other->StoreVendor());
        QTRY_COMPARE_WITH_TIMEOUT(list.shownFacilityCount(), 2, 5000);
        QCOMPARE(list.facilityFilter(), QStringLiteral("zebra"));
        QCOMPARE(control().SelectedFacilityID(), fourth);
        QVERIFY(!window_->HasUnsavedWork());
    }

    // With work of its own on screen the window says who stored and when, and Review combines both: changes on
    // different facilities, and rows added on both sides, all stored in the end.
    void withWorkOfItsOwnABarTellsAndReviewCombinesBoth() {
        auto other = OpenWindow();
        EditFacility(*window_, 2, &ui::Screen::txtFacilityName, "Mine");
        AddHarborDepot();
        const std::string temporary_key = control().SelectedFacilityID();
        EditFacility(*other, 3, &ui::Screen::txtFacilityComment, "Theirs");
        AddFacility(*other, 13, "Their Depot", "Dock 9");
        QVERIFY(other->StoreVendor());

        QTRY_VERIFY_WITH_TIMEOUT(!window_->storedBar().Text().isEmpty(), 5000);
        const QString bar = window_->storedBar().Text();
        QVERIFY2(QRegularExpression(QStringLiteral("was stored by \\S+ at \\d")).match(bar).hasMatch(),
                 qPrintable(bar));
        QCOMPARE(screen().lstVendorFacility.Item(2)->Text(), std::string("Mine"));  // nothing of the user's went
        QCOMPARE(screen().lstVendorFacility.Count(), 13);
        Screenshot(*window_, "stored-bar.png");

        window_->storedBar().findChild<QPushButton*>(QStringLiteral("storedBarReview"))->click();
        QCOMPARE(screen().lstVendorFacility.Count(), 14);
        QCOMPARE(control().SelectedFacilityID(), temporary_key);  // the user's new facility keeps its key, on screen
        QCOMPARE(screen().txtFacilityName.Text(), std::string("Harbor Depot"));
        QVERIFY(window_->HasUnsavedWork());
        QVERIFY(window_->storedBar().Text().contains(QStringLiteral("not yet stored")));
        QVERIFY(window_->StoreVendor());
        const testing::LoadedRows stored = Load(QStringLiteral("1001"));
        QCOMPARE(stored.tables.facilities.rows.size(), 14);
        QCOMPARE(stored.tables.facilities.rows[1][2], QStringLiteral("Mine"));
        QCOMPARE(stored.tables.facilities.rows[2][5], QStringLiteral("Theirs"));
        QCOMPARE(stored.tables.addresses.rows.size(), 14);
        QVERIFY(questions_.isEmpty());
    }

    // A Store made after someone else's is refused, and combined with theirs instead: different fields of one
    // facility combine by themselves; the same field is the user's choice, either way; Cancel changes nothing.
    void aStaleStoreIsCombinedWithTheOtherStore_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("stored_first");  // the window stored a change of its own before the other's Store
        QTest::newRow("different fields") << -1 << false;
        QTest::newRow("different fields, after a Store of its own") << -1 << true;
        QTest::newRow("same field, theirs kept") << int(MergeConflict::Choice::kTheirs) << false;
        QTest::newRow("same field, mine kept") << int(MergeConflict::Choice::kMine) << false;
        QTest::newRow("same field, cancelled") << int(MergeConflict::Choice::kUndecided) << false;
    }
    void aStaleStoreIsCombinedWithTheOtherStore() {
        QFETCH(int, choice);
        QFETCH(bool, stored_first);
        const bool same_field = choice >= 0;
        if (stored_first) {
            // The merge starts from the rows as this window stored them: their rename of the same facility is
            // theirs alone, not a conflict with the window's earlier Store.
            EditFacility(*window_, 3, &ui::Screen::txtFacilityName, "Stored first");
            QVERIFY(window_->StoreVendor());
        }
        auto other = OpenWindow();
        if (stored_first) EditFacility(*other, 3, &ui::Screen::txtFacilityName, "Renamed by them");
        if (same_field) {
            EditFacility(*window_, 2, &ui::Screen::txtFacilityName, "Mine");
            EditFacility(*other, 2, &ui::Screen::txtFacilityName, "Theirs");
            EditFacility(*other, 2, &ui::Screen::txtFacilityComment, "Their comment");
        } else {
            EditFacility(*window_, 2, &ui::Screen::txtFacilityComment, "My comment");
            EditFacility(*other, 2, &ui::Screen::txtFacilityName, "Their name");
        }
        QVERIFY(other->StoreVendor());
        QStringList asked;
        window_->SetMergeChooser([&](VendorMerge& merge, const QString& by, const QString& at) {
            for (MergeConflict& conflict : merge.conflicts) {
                asked.append(QStringLiteral("%1:%2/%3")
                                 .arg(FacilityTable().columns[conflict.column], conflict.theirs, conflict.mine));
                conflict.choice = MergeConflict::Choice(choice);
            }
            return !by.isEmpty() && !at.isEmpty() && choice != int(MergeConflict::Choice::kUndecided);
        });

        QVERIFY(!window_->StoreVendor());  // refused: combined instead
        if (!same_field) {
            QVERIFY(asked.isEmpty());
            QCOMPARE(screen().txtFacilityName.Text(), std::string("Their name"));
            QCOMPARE(screen().txtFacilityComment.Text(), std::string("My comment"));
        } else {
            QCOMPARE(asked, QStringList({QStringLiteral("Name:Theirs/Mine")}));
        }
        if (choice == int(MergeConflict::Choice::kUndecided)) {
            QCOMPARE(screen().lstVendorFacility.Item(2)->Text(), std::string("Mine"));  // as it was
            QVERIFY(window_->storedBar().Text().contains(QStringLiteral("not stored")));
            QVERIFY(window_->HasUnsavedWork());
            return;
        }
        QCOMPARE(control().SelectedFacilityID(),
                 std::string(Load(QStringLiteral("1001")).tables.facilities.rows[1][0].toStdString()));
        QVERIFY(window_->StoreVendor());
        const QStringList stored = Load(QStringLiteral("1001")).tables.facilities.rows[1];
        if (!same_field) {
            QCOMPARE(stored[2], QStringLiteral("Their name"));
            QCOMPARE(stored[5], QStringLiteral("My comment"));
            if (stored_first) {
                QCOMPARE(Load(QStringLiteral("1001")).tables.facilities.rows[2][2], QStringLiteral("Renamed by them"));
            }
        } else {
            QCOMPARE(stored[2],
                     choice == int(MergeConflict::Choice::kTheirs) ? QStringLiteral("Theirs") : QStringLiteral("Mine"));
            QCOMPARE(stored[5], QStringLiteral("Their comment"));
        }
        QVERIFY(!window_->HasUnsavedWork());
    }

    // Combined changes are the user's until stored: a further Store of theirs is combined with them again, from the
    // rows as stored at the first merge, so the user's change survives both.
    void aSecondMergeStartsFromTheRowsTheFirstCombinedWith() {
        EditFacility(*window_, 2, &ui::Screen::txtFacilityComment, "My comment");
        auto other = OpenWindow();
        EditFacility(*other, 2, &ui::Screen::txtFacilityName, "Their name");
        QVERIFY(other->StoreVendor());
        QVERIFY(!window_->StoreVendor());  // refused: combined instead
        QCOMPARE(screen().txtFacilityName.Text(), std::string("Their name"));
        EditFacility(*other, 2, &ui::Screen::txtFacilityName, "Their second name");
        QVERIFY(other->StoreVendor());
        QVERIFY(!window_->StoreVendor());
        QVERIFY(window_->StoreVendor());
        const QStringList stored = Load(QStringLiteral("1001")).tables.facilities.rows[1];
        QCOMPARE(stored[2], QStringLiteral("Their second name"));
        QCOMPARE(stored[5], QStringLiteral("My comment"));
    }

    // A vendor someone deleted while it was on screen: the window says so, keeps what the user typed on screen, and
    // Store is off; turning to another vendor asks before that work is dropped.
    void aVendorSomeoneDeletedIsSaidSoAndCannotBeStored() {
        EditFacility(*window_, 2, &ui::Screen::txtFacilityName, "Typed before it went");
        {
            auto database = Checker();
            QSqlQuery query(database->connection());
            QVERIFY(query.exec(QStringLiteral("DELETE FROM facilities WHERE VendorID = 1001")));
            QVERIFY(query.exec(QStringLiteral("DELETE FROM vendors WHERE VendorID = 1001")));
        }
        QTRY_VERIFY_WITH_TIMEOUT(window_->storedBar().Text().contains(QStringLiteral("deleted")), 5000);
        QCOMPARE(screen().lstVendorFacility.Item(2)->Text(), std::string("Typed before it went"));
        QVERIFY(!window_->ReadOnlyNotice().isEmpty());
        QVERIFY(!window_->findChild<QAction*>(QStringLiteral("store"))->isEnabled());
        answers_.append(QMessageBox::Discard);
        QVERIFY(window_->ChooseVendor(QStringLiteral("1002")));
        QVERIFY(questions_.last().contains(QStringLiteral("cannot be stored")));
        QCOMPARE(control().VendorID(), 1002);
        QVERIFY(window_->storedBar().Text().isEmpty());
        QVERIFY(window_->ReadOnlyNotice().isEmpty());
        QCOMPARE(window_->findChild<QComboBox*>(QStringLiteral("vendor"))->findData(QStringLiteral("1001")), -1);
    }

    // History... shows each stored change of the selected facility: when, who, the field, before and after.
    void theHistoryShowsWhoChangedTheSelectedFacilityAndHow() {
        EditFacility(*window_, 3, &ui::Screen::txtFacilityComment, "First");
        QVERIFY(window_->StoreVendor());
        EditFacility(*window_, 3, &ui::Screen::txtFacilityComment, "Second");
        QVERIFY(window_->StoreVendor());
        QVERIFY(window_->ShowHistory());
        auto* view = window_->findChild<HistoryView*>();
        QVERIFY(view);
        QTRY_VERIFY(view->isVisible());
        QTableWidget& table = view->table();
        QCOMPARE(table.rowCount(), 2);
        QCOMPARE(table.item(0, 2)->text(), QStringLiteral("Comment"));
        QCOMPARE(table.item(0, 3)->text(), QStringLiteral("First"));
        QCOMPARE(table.item(0, 4)->text(), QStringLiteral("Second"));
        QVERIFY(!table.item(0, 1)->text().isEmpty());
        QCOMPARE(table.item(1, 4)->text(), QStringLiteral("First"));
        view->close();
        // A facility not stored yet has no history to show.
        AddHarborDepot();
        answers_.append(QMessageBox::Ok);
        QVERIFY(!window_->ShowHistory());
        QVERIFY(questions_.last().contains(QStringLiteral("not stored yet")));
    }

    // Values another program wrote, with "|", "~", tabs and line breaks, reach the screen whole and come back
    // through a Store unchanged; the user may type "|" too.
    void valuesHoldingSeparatorLikeCharactersPassThroughTheControl() {
        window_.reset();
        {
            auto database = Checker();
            QVERIFY(ImportData(*database, testing::AwkwardData()));
        }
        window_ = OpenWindow();
        const auto before = Load(QStringLiteral("1004"));
        QVERIFY(window_->ChooseVendor(QStringLiteral("1004")));
        QCOMPARE(screen().lstVendorFacility.Count(), static_cast<int>(before.tables.facilities.rows.size()));
        QCOMPARE(QString::fromStdString(screen().lstVendorFacility.Item(5)->Text()),
                 before.tables.facilities.rows[4][2]);
        AddHarborDepot(static_cast<int>(before.tables.facilities.rows.size()) + 1, "typed | by the user ~ too");
        QVERIFY(window_->StoreVendor());
        const auto after = Load(QStringLiteral("1004"));
        QCOMPARE(after.tables.facilities.rows.last()[5], QStringLiteral("typed | by the user ~ too"));
        // Every row that came from the database went back to it unchanged: none was even rewritten.
        QCOMPARE(after.revision, before.revision + 1);
        QVERIFY(after.tables.facilities.rows.mid(0, before.tables.facilities.rows.size()) ==
                before.tables.facilities.rows);
        QVERIFY(after.tables.addresses.rows.mid(0, before.tables.addresses.rows.size()) ==
                before.tables.addresses.rows);
        QVERIFY(after.tables.contacts.rows == before.tables.contacts.rows);
    }

    // A value holding the control's own separator (another program put it there) cannot be shown: the vendor is
    // refused, naming the facility and the field, and the screen keeps the vendor it showed.
    void aValueTheControlCannotHoldRefusesTheVendorNamingFacilityAndField() {
        {
            auto database = Checker();
            QSqlQuery query(database->connection());
            QVERIFY(query.exec(QStringLiteral("UPDATE facilities SET Comment = 'before' || '%1' || 'after' "
                                              "WHERE VendorFacilityID = 202")
                                   .arg(QChar(0x1f))));
        }
        answers_.append(QMessageBox::Ok);
        QVERIFY(!window_->ChooseVendor(QStringLiteral("1002")));
        QVERIFY2(questions_.last().contains(QStringLiteral("Comment")) &&
                     questions_.last().contains(QStringLiteral("(202)")),
                 qPrintable(questions_.last()));
        QCOMPARE(control().VendorID(), 1001);
        QCOMPARE(screen().lstVendorFacility.Count(), 12);
        QCOMPARE(window_->CurrentVendor(), QStringLiteral("1001"));
    }

    // More contacts than a table of the control holds: the vendor opens read-only, naming the table, with an
    // empty contact table rather than the last vendor's, and Store writes nothing.
    void aVendorOverTheControlsLimitsOpensReadOnly() {
        const int contacts = MostRowsTheControlHolds() + 1;
        const qsizetype stored_contacts = Load(QStringLiteral("1002")).tables.contacts.rows.size();
        {
            auto database = Checker();
            QVERIFY(database->BeginWrite());
            QList<QStringList> rows;
            for (int i = 0; i < contacts; ++i) {
                rows.append({QString::number(700000 + i), "201", "22", QStringLiteral("Contact %1").arg(i), "", "", "",
                             "", "", "", "", "", ""});
            }
            QVERIFY(TableWriter(*database, ContactTable()).InsertAllAsIs(rows));
            QVERIFY(database->Commit());
        }
        answers_.append(QMessageBox::Ok);
        QVERIFY(window_->ChooseVendor(QStringLiteral("1002")));
        QVERIFY2(questions_.last().contains(QStringLiteral("%1 contacts").arg(stored_contacts + contacts)) &&
                     questions_.last().contains(QStringLiteral("read-only")),
                 qPrintable(questions_.last()));
        QCOMPARE(control().VendorID(), 1002);
        QCOMPARE(control().Mode(), 0);
        QVERIFY(!window_->ReadOnlyNotice().isEmpty());
        QVERIFY(!window_->findChild<QAction*>(QStringLiteral("store"))->isEnabled());
        const QString read_back = window_->control().vendorFacilityContactArray();
        QCOMPARE(read_back.count(Separators().record), 1);  // the header alone, not vendor 1001's contacts
        const qint64 revision = Revision(QStringLiteral("1002"));
        answers_.append(QMessageBox::Ok);
        QVERIFY(!window_->StoreVendor());
        QCOMPARE(Revision(QStringLiteral("1002")), revision);
        QCOMPARE(Load(QStringLiteral("1002")).tables.contacts.rows.size(), stored_contacts + contacts);
        QVERIFY(window_->ChooseVendor(QStringLiteral("1001")));  // the next vendor is editable again
        QCOMPARE(control().Mode(), 1);
        QVERIFY(window_->ReadOnlyNotice().isEmpty());
    }

    void aLockAnotherUserHoldsEndsInAMessageAndTheEditsStay() {
        window_.reset();
        location_.lock_wait_ms = 300;
        window_ = OpenWindow();
        AddHarborDepot();
        auto holder = HoldVendor(QStringLiteral("1001"));
        answers_.append(QMessageBox::Ok);
        QVERIFY(!window_->StoreVendor());
        QVERIFY2(questions_.last().contains(QStringLiteral("another user")) &&
                     questions_.last().contains(QStringLiteral("still on the screen")),
                 qPrintable(questions_.last()));
        QCOMPARE(screen().lstVendorFacility.Count(), 13);
        QVERIFY(window_->HasUnsavedWork());
        holder->Rollback();
        QVERIFY(window_->StoreVendor());
        QVERIFY(!window_->HasUnsavedWork());
    }

    // While a Store waits for another user's lock, the window is live: it shows that it is busy, takes no second
    // Store, and a close waits for the Store, after which the window closes.
    void theWindowStaysLiveDuringAStoreAndClosesOnlyAfterIt() {
        AddHarborDepot();
        auto holder = HoldVendor(QStringLiteral("1001"));
        bool looked = false;
        QTimer::singleShot(400, this, [&] {
            looked = true;
            QVERIFY(window_->IsBusy());
            QVERIFY(window_->findChild<QLabel*>(QStringLiteral("busyStatus"))->isVisible());
            QVERIFY(!window_->findChild<QAction*>(QStringLiteral("store"))->isEnabled());
            QVERIFY(!window_->StoreVendor());  // a second Store does not start
            QVERIFY(!window_->close());
            QVERIFY(window_->isVisible());
            holder->Rollback();
        });
        QVERIFY(window_->StoreVendor());
        QVERIFY(looked);
        QVERIFY(!window_->IsBusy());
        QTRY_VERIFY(!window_->isVisible());  // the close asked for meanwhile
        QVERIFY(!window_->HasUnsavedWork());
    }

    void aDatabaseThatMayOnlyBeReadOpensWithANoticeAndStoreOff() {
        window_.reset();
        std::optional<testing::AsNobody> as_nobody;
        if (cluster_) {
            QString error;
            for (const QString& statement :
                 {QStringLiteral(
                      "DO $$ BEGIN CREATE ROLE reader LOGIN; EXCEPTION WHEN duplicate_object THEN NULL; END $$"),
                  QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO reader")}) {
                QVERIFY2(cluster_->RunAsAdmin(location_.database, statement, &error), qPrintable(error));
            }
            location_.user = QStringLiteral("reader");
        } else {
            QFile::setPermissions(location_.file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            QFile::setPermissions(folder_->path(), QFile::Permissions(0x7777));
            as_nobody.emplace();
        }
        answers_.append(QMessageBox::Ok);
        window_ = OpenWindow();
        QVERIFY(window_);
        QVERIFY2(questions_.last().contains(QStringLiteral("You may only read")), qPrintable(questions_.last()));
        QVERIFY(!window_->ReadOnlyNotice().isEmpty());
        QVERIFY(!window_->findChild<QAction*>(QStringLiteral("store"))->isEnabled());
        QVERIFY(window_->findChild<QLabel*>(QStringLiteral("readOnlyStatus"))->isVisible());
        QCOMPARE(control().Mode(), 0);
        QCOMPARE(screen().lstVendorFacility.Count(), 12);
        window_.reset();
    }

    void aServerRestartIsSurvivedAndTheFailedStoreMadeAgain() {
        if (!cluster_) QSKIP("a SQLite file has no server to restart");
        AddHarborDepot();
        cluster_->StopServer();
        answers_.append(QMessageBox::Ok);
        QVERIFY(!window_->StoreVendor());
        QVERIFY2(questions_.last().contains(QStringLiteral("connection")) &&
                     questions_.last().contains(QStringLiteral("still on the screen")),
                 qPrintable(questions_.last()));
        QCOMPARE(screen().lstVendorFacility.Count(), 13);
        QString why;
        QVERIFY2(cluster_->StartServer(&why), qPrintable(why));
        QVERIFY(window_->StoreVendor());
        QCOMPARE(Load(QStringLiteral("1001")).tables.facilities.rows.size(), 13);
        // Restarted between two actions: the vendor switch does not even notice.
        cluster_->StopServer();
        QVERIFY2(cluster_->StartServer(&why), qPrintable(why));
        QVERIFY(window_->ChooseVendor(QStringLiteral("1002")));
    }

    // What the window remembers comes back on the next start: its size and place, the developer view where the
    // user put it, and the vendor. A remembered vendor that is gone, or cannot be shown any more, gives way to the
    // first one rather than keep the application from starting.
    void theNextStartRestoresTheWindowAsItWasLeft() {
        QSettings settings(SettingsFile(), QSettings::IniFormat);
        window_ = OpenWindow(&settings);
        const QRect place(30, 20, 1200, 760);
        window_->setGeometry(place);
        window_->addDockWidget(Qt::LeftDockWidgetArea, &window_->developerView());
        window_->developerView().show();
        QVERIFY(window_->ChooseVendor(QStringLiteral("1002")));
        QVERIFY(window_->close());

        window_ = OpenWindow(&settings);
        QCOMPARE(window_->geometry(), place);
        QVERIFY(window_->developerView().isVisible());
        QCOMPARE(window_->dockWidgetArea(&window_->developerView()), Qt::LeftDockWidgetArea);
        QCOMPARE(window_->CurrentVendor(), QStringLiteral("1002"));
        QCOMPARE(control().VendorID(), 1002);
        window_->developerView().hide();
        QVERIFY(window_->close());
        window_ = OpenWindow(&settings);
        QVERIFY(window_->developerView().isHidden());
        QVERIFY(window_->close());

        {
            auto database = Checker();
            QSqlQuery query(database->connection());
            QVERIFY(query.exec(QStringLiteral("UPDATE facilities SET Comment = 'a%1b' WHERE VendorFacilityID = 202")
                                   .arg(QChar(0x1f))));
        }
        answers_.append(QMessageBox::Ok);
        window_ = OpenWindow(&settings);
        QVERIFY(window_);
        QVERIFY2(questions_.last().contains(QStringLiteral("(202)")), qPrintable(questions_.last()));
        QCOMPARE(window_->CurrentVendor(), QStringLiteral("1001"));
        QVERIFY(window_->close());
        settings.setValue(QStringLiteral("window/vendor"), QStringLiteral("9999"));  // a vendor deleted since
        window_ = OpenWindow(&settings);
        QCOMPARE(window_->CurrentVendor(), QStringLiteral("1001"));
    }

    // On its first start the window takes most of the screen, in its middle, rather than its minimum size in a
    // corner (demo.window plays this on a 1280 x 900 screen; demo.window_first_start_scale_1.5 and _2 on the same
    // screen at a scale of 1.5 and 2, smaller than the window's least size, where the control gives way and scrolls,
    // and the tool bar's search field gives way rather than leave the bar).
    void theFirstStartOpensComfortablyInTheMiddleOfTheScreen() {
        QSettings settings(SettingsFile(), QSettings::IniFormat);
        window_ = OpenWindow(&settings);
        const QRect room = window_->screen()->availableGeometry();
        const QRect place = window_->geometry();
        // A pixel either way: at a fractional scale the window's place rounds.
        QVERIFY2(room.adjusted(-1, -1, 1, 1).contains(place),
                 qPrintable(QStringLiteral("%1 on %2").arg(Text(place), Text(room))));
        QVERIFY2((place.center() - room.center()).manhattanLength() <= 2, qPrintable(Text(place)));
        const QSize least = window_->minimumSizeHint();
        QVERIFY2(place.width() >= std::max(least.width(), room.width() * 3 / 4) &&
                     place.height() >= std::max(least.height(), room.height() * 3 / 4),
                 qPrintable(QStringLiteral("%1 on %2").arg(Text(place), Text(room))));
        // The search field stays on the tool bar, not in its overflow, so Ctrl+F reaches it.
        auto* field = window_->findChild<QLineEdit*>(QStringLiteral("facilityFilter"));
        QVERIFY(field != nullptr);
        QVERIFY2(field->isVisible(), qPrintable(QStringLiteral("the search field is hidden at %1").arg(Text(place))));
        ActivateWindow();
        QWidget* list = window_->control().widgetNamed(QStringLiteral("lstVendorFacility"));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), field);
    }

    // The Edit menu presses the control's own buttons: each command is usable exactly when its button is and means
    // that command, asks the control's own question, and a command whose button is greyed does nothing.
    void theEditMenuPressesTheControlsOwnButtons() {
        QAction* add = Action("cmdAdd");
        QAction* edit = Action("cmdEdit");
        QAction* remove = Action("cmdDelete");
        QVERIFY(add->isEnabled() && edit->isEnabled() && !remove->isEnabled());  // as the buttons are, nothing selected

        QVERIFY(window_->SelectFacility(1));  // a stored facility can be edited, not deleted
        QVERIFY(edit->isEnabled() && !remove->isEnabled());
        remove->trigger();
        QCOMPARE(screen().lstVendorFacility.Count(), 12);
        QVERIFY(control_boxes_.shown.isEmpty());
        const QString why = window_->control().widgetNamed(QStringLiteral("cmdDelete"))->toolTip();
        QVERIFY2(why.contains(QStringLiteral("not stored yet")) && why == remove->toolTip(), qPrintable(why));

        edit->trigger();
        QCOMPARE(screen().cmdEdit.Caption(), std::string("Cancel"));
        QVERIFY(!screen().txtFacilityName.Locked());
        QVERIFY(!add->isEnabled() && !edit->isEnabled());  // the buttons read Update and Cancel now
        QVERIFY(screen().cmdEdit.UserClick());
        QVERIFY(add->isEnabled() && edit->isEnabled());

        AddHarborDepot();  // added, not stored: the one kind of facility that can be deleted
        QVERIFY(window_->SelectFacility(13));
        QVERIFY(remove->isEnabled());
        remove->trigger();  // the control asks; answered No
        QCOMPARE(control_boxes_.shown.last(), QStringLiteral("Are you sure ?"));
        QCOMPARE(screen().lstVendorFacility.Count(), 13);
        control_boxes_.answer_to_question = ui::MessageBoxes::kYes;
        remove->trigger();
        QCOMPARE(screen().lstVendorFacility.Count(), 12);

        add->trigger();
        QCOMPARE(screen().cmdAdd.Caption(), std::string("Save"));
        QVERIFY(screen().txtFacilityName.HasFocus());
        QVERIFY(screen().cmdEdit.UserClick());  // Cancel

        window_->control().setMode(0);  // view only: every button greyed, every command too
        QVERIFY(!add->isEnabled() && !edit->isEnabled() && !remove->isEnabled());
    }

    // The keys of the Edit menu work where no field wants them: Ctrl+N from the vendor box, Ctrl+E and Del in the
    // list. Del in a field deletes a character and nothing else; Escape is still the control's Cancel.
    void theEditKeysLeaveTheFieldsTheirOwnKeys() {
        ActivateWindow();
        AddHarborDepot();
        QVERIFY(window_->SelectFacility(13));
        QWidget* list = window_->control().widgetNamed(QStringLiteral("lstVendorFacility"));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(control_boxes_.shown.size(), 1);
        QCOMPARE(control_boxes_.shown.last(), QStringLiteral("Are you sure ?"));
        QCOMPARE(screen().lstVendorFacility.Count(), 13);

        QTest::keyClick(list, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(screen().cmdEdit.Caption(), std::string("Cancel"));
        auto* name = qobject_cast<QLineEdit*>(window_->control().widgetNamed(QStringLiteral("txtFacilityName")));
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Home);
        QTest::keyClick(name, Qt::Key_Delete);
        QCOMPARE(screen().txtFacilityName.Text(), std::string("arbor Depot"));
        QCOMPARE(control_boxes_.shown.size(), 1);  // no question: the field kept the key
        QCOMPARE(screen().lstVendorFacility.Count(), 13);
        QTest::keyClick(name, Qt::Key_Escape);
        QCOMPARE(screen().cmdEdit.Caption(), std::string("Edit"));
        QCOMPARE(screen().txtFacilityName.Text(), std::string("Harbor Depot"));

        auto* vendor = window_->findChild<QComboBox*>(QStringLiteral("vendor"));
        vendor->setFocus();
        QTest::keyClick(vendor, Qt::Key_Delete);  // Del deletes only from the list
        QCOMPARE(control_boxes_.shown.size(), 1);
        QTest::keyClick(vendor, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(screen().cmdAdd.Caption(), std::string("Save"));
    }

    // Every menu can be reached from the keyboard wherever the focus is: F10, or Alt alone, inside the control
    // too, whose fields and buttons take Alt with their own letters.
    void everyMenuCanBeReachedFromTheKeyboard() {
        ActivateWindow();
        QWidget* list = window_->control().widgetNamed(QStringLiteral("lstVendorFacility"));
        QMenuBar* bar = window_->menuBar();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_F10);
        QTRY_VERIFY(bar->activeAction() != nullptr);
        QCOMPARE(bar->activeAction()->text(), QStringLiteral("&File"));
        QStringList reached{bar->activeAction()->text()};
        for (int menu = 1; menu < bar->actions().size(); ++menu) {
            QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : bar, Qt::Key_Right);
            QTRY_VERIFY(bar->activeAction() != nullptr);
            reached.append(bar->activeAction()->text());
        }
        QCOMPARE(reached, (QStringList{"&File", "&Edit", "&View", "&Help"}));
        while (QApplication::activePopupWidget() != nullptr) QApplication::activePopupWidget()->close();

        list->setFocus();
        QTest::keyClick(list, Qt::Key_Alt);  // pressed and released alone
        QTRY_COMPARE(QApplication::focusWidget(), bar);
    }

    // The list's column widths as the user dragged them stay for the vendor when it is shown again (after a
    // Reload or a Store) and on the next start; once another vendor is shown they follow their contents again, on
    // the next start too.
    void theListsColumnsStayAsTheUserSizedThem() {
        QSettings settings(SettingsFile(), QSettings::IniFormat);
        window_ = OpenWindow(&settings);
        auto* list = qobject_cast<QTreeView*>(window_->control().widgetNamed(QStringLiteral("lstVendorFacility")));
        QHeaderView* header = list->header();
        const QList<int> fitted = Widths(*header);
        const QPoint edge(header->sectionViewportPosition(1) - 1, header->height() / 2);
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, edge);
        QTest::mouseMove(header->viewport(), edge + QPoint(-40, 0));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, edge + QPoint(-40, 0));
        const QList<int> sized = Widths(*header);
        QCOMPARE(sized[0], fitted[0] - 40);
        QVERIFY(window_->ReloadVendor());
        QCOMPARE(Widths(*header), sized);
        QVERIFY(window_->close());

        window_ = OpenWindow(&settings);
        list = qobject_cast<QTreeView*>(window_->control().widgetNamed(QStringLiteral("lstVendorFacility")));
        header = list->header();
        QCOMPARE(Widths(*header), sized);
        window_->resize(window_->size() + QSize(100, 0));  // a wider window keeps them too
        QApplication::processEvents();
        QCOMPARE(Widths(*header), sized);

        QVERIFY(window_->ChooseVendor(QStringLiteral("1002")));
        QVERIFY(window_->ChooseVendor(QStringLiteral("1001")));
        QCOMPARE(window_->control().facilityColumnWidths(), QList<int>());
        QVERIFY(window_->close());
        QVERIFY(!settings.contains(QStringLiteral("window/listColumns")));
    }

    // Ctrl+F goes to the search field from anywhere in the window; what is typed filters the list and the count
    // says how many are shown; Escape empties the field, and in an empty field goes on to the list, as Return and
    // Down do, where the arrows move through the facilities found.
    void theSearchFieldFindsFacilitiesByKeyboard() {
        ActivateWindow();
        auto* field = window_->findChild<QLineEdit*>(QStringLiteral("facilityFilter"));
        auto* count = window_->findChild<QLabel*>(QStringLiteral("facilityCount"));
        QWidget* list = window_->control().widgetNamed(QStringLiteral("lstVendorFacility"));
        QCOMPARE(count->text(), QStringLiteral("12 facilities"));
        QWidget* name = window_->control().widgetNamed(QStringLiteral("txtFacilityName"));
        QWidget* vendor = window_->findChild<QComboBox*>(QStringLiteral("vendor"));
        for (QWidget* from : {list, name, vendor}) {
            from->setFocus();
            QTest::keyClick(from, Qt::Key_F, Qt::ControlModifier);
            QVERIFY2(QApplication::focusWidget() == field, from->objectName().toLatin1());
        }

        const QRect place = field->geometry();
        QTest::keyClicks(field, QStringLiteral("OSAKA"));
        QApplication::processEvents();
        QCOMPARE(field->geometry(), place);  // the count's new text does not move the field under the user's typing
        QCOMPARE(window_->control().facilityFilter(), QStringLiteral("OSAKA"));
        QCOMPARE(window_->control().shownFacilityCount(), 2);  // Osaka's warehouse, and a comment naming Osaka
        QCOMPARE(count->text(), QStringLiteral("2 of 12"));
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(field->text(), QString());
        QCOMPARE(window_->control().shownFacilityCount(), 12);
        QCOMPARE(count->text(), QStringLiteral("12 facilities"));
        QCOMPARE(QApplication::focusWidget(), field);
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), list);

        QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(field, QStringLiteral("repair"));
        const int found = window_->control().shownFacilityCount();
        QVERIFY(found > 0 && found < 12);
        QCOMPARE(count->text(), QStringLiteral("%1 of 12").arg(found));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), list);
        for (int step = 0; step < found + 1; ++step) QTest::keyClick(list, Qt::Key_Down);
        QVERIFY(screen().lstVendorFacility.SelectedItem() != nullptr);
        const QString shown = QString::fromStdString(screen().lstVendorFacility.SelectedItem()->Text()) +
                              QString::fromStdString(screen().lstVendorFacility.SelectedItem()->SubItem(1));
        QVERIFY2(shown.contains(QStringLiteral("Repair")), qPrintable(shown));
        QCOMPARE(window_->control().shownFacilityCount(), found);  // the selected one is among those found
        window_->control().setFacilityFilter({});                  // a filter set elsewhere shows in the field
        QCOMPARE(field->text(), QString());
        QCOMPARE(count->text(), QStringLiteral("12 facilities"));
    }

    // The count groups digits as the user's language does.
    void theCountSpeaksTheUsersLanguage() {
        struct Case {
            QLocale locale;
            bool filtered;
            int shown;
            int count;
            QString said;
        };
        // clang-format off
        const QList<Case> cases = {
            {QLocale(QLocale::English, QLocale::UnitedStates), true, 12, 32766, QStringLiteral("12 of 32,766")},
            {QLocale(QLocale::German, QLocale::Germany), true, 1204, 32766, QStringLiteral("1.204 of 32.766")},
            {QLocale(QLocale::English, QLocale::UnitedStates), false, 32766, 32766, QStringLiteral("32,766 facilities")},
            {QLocale(QLocale::English, QLocale::UnitedStates), false, 1, 1, QStringLiteral("1 facility")},
        };
        // clang-format on
        const QLocale before;
        for (const Case& test : cases) {
            QLocale::setDefault(test.locale);
            QCOMPARE(FacilitySearch::CountText(test.filtered, test.shown, test.count), test.said);
        }
        QLocale::setDefault(before);
    }

    void aboutSaysTheVersionTheDatabaseAndTheLicencesOfWhatItUses() {
        Action("aboutAction")->trigger();
        auto* about = window_->findChild<QDialog*>(QStringLiteral("about"));
        QVERIFY(about != nullptr && about->isVisible());
        const QString heading = about->findChild<QLabel*>(QStringLiteral("aboutHeading"))->text();
        const QString version = QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
        QVERIFY2(heading.contains(version) && heading.contains(location_.Display().toHtmlEscaped()),
                 qPrintable(heading));
        const QString licences = about->findChild<QTextBrowser*>(QStringLiteral("licences"))->toPlainText();
        for (const char* term : {"Qt", "GNU Lesser General Public License version 3", "SQLite", "public domain",
                                 "libpq", "Portions Copyright (c) 1996-2019, PostgreSQL Global Development Group",
                                 "Portions Copyright (c) 1994, The Regents of the University of California",
                                 "paragraph and the following two paragraphs appear in all copies", "iso-codes",
                                 "GNU Lesser General Public License version 2.1 or later"}) {
            QVERIFY2(licences.contains(QLatin1String(term)), term);
        }
        Action("aboutAction")->trigger();  // the open one comes to the front; no second one
        QCOMPARE(window_->findChildren<QDialog*>(QStringLiteral("about")).size(), 1);
    }

    // Help > Keyboard shortcuts lists every key of the application, and every key it lists is real: an action's,
    // a menu's letter, the search field's, or one the control answers.
    void theShortcutsListNamesEveryKeyAndNoneThatIsNot() {
        Action("keyboardShortcutsAction")->trigger();
        auto* shortcuts = window_->findChild<QDialog*>(QStringLiteral("keyboardShortcuts"));
        QVERIFY(shortcuts != nullptr && shortcuts->isVisible());
        const QTreeWidget* table = shortcuts->findChild<QTreeWidget*>(QStringLiteral("keys"));
        QMap<QString, QStringList> listed;  // group title: every key named in it
        for (int group = 0; group < table->topLevelItemCount(); ++group) {
            const QTreeWidgetItem* heading = table->topLevelItem(group);
            for (int row = 0; row < heading->childCount(); ++row) {
                listed[heading->text(0)] += heading->child(row)->text(0).split(QStringLiteral(", "));
                QVERIFY(!heading->child(row)->text(1).isEmpty());
            }
        }
        QStringList application;  // the keys of the window's menus and actions
        QList<QAction*> actions = window_->actions();
        for (QAction* opener : window_->menuBar()->actions()) {
            application.append(QKeySequence::mnemonic(opener->text()).toString(QKeySequence::NativeText));
            actions += opener->menu()->actions();
        }
        for (QAction* action : actions) {
            for (const QKeySequence& key : action->shortcuts())
                application.append(key.toString(QKeySequence::NativeText));
        }
        QStringList listed_for_application;
        for (const char* group : {"Menus", "File menu", "Edit menu", "View menu", "Help menu"}) {
            QVERIFY2(listed.contains(QLatin1String(group)), group);
            listed_for_application += listed.value(QLatin1String(group));
        }
        for (const QString& key : application) QVERIFY2(listed_for_application.contains(key), qPrintable(key));
        for (const QString& key : listed_for_application) {
            QVERIFY2(application.contains(key) || key == QStringLiteral("Alt (pressed alone)"), qPrintable(key));
        }
        // The control's keys listed do what the list says (its own tests try every one of them).
        struct ControlKey {
            QString group;
            QKeySequence key;
            std::function<bool()> done;
        };
        // clang-format off
        const QList<ControlKey> tried = {
            {"Anywhere in the facilities", QKeySequence(Qt::CTRL | Qt::Key_PageDown),
             [&] { return control().CurrentContactTab() == 2; }},
            {"Anywhere in the facilities", QKeySequence(Qt::CTRL | Qt::Key_PageUp),
             [&] { return control().CurrentContactTab() == 1; }},
            {"Facility list", QKeySequence(Qt::Key_End), [&] { return screen().lstVendorFacility.SelectedIndex() == 12; }},
            {"Facility list", QKeySequence(Qt::Key_Home), [&] { return screen().lstVendorFacility.SelectedIndex() == 1; }},
        };
        // clang-format on
        shortcuts->close();
        ActivateWindow();
        QVERIFY(window_->SelectFacility(1));
        QWidget* list = window_->control().widgetNamed(QStringLiteral("lstVendorFacility"));
        for (const ControlKey& key : tried) {
            const QString shown = key.key.toString(QKeySequence::NativeText);
            QVERIFY2(listed.value(key.group).contains(shown), qPrintable(shown));
            list->setFocus();
            QTest::keySequence(list, key.key);
            QVERIFY2(key.done(), qPrintable(QStringLiteral("%1: tab %2, item %3")
                                                .arg(shown)
                                                .arg(control().CurrentContactTab())
                                                .arg(screen().lstVendorFacility.SelectedIndex())));
        }
    }

private:
    // `settings`: where the window remembers itself between starts; without, it remembers nothing.
    std::unique_ptr<DemoWindow> OpenWindow(QSettings* settings = nullptr) {
        // The program prepares the database before the window opens it on its own thread.
        auto prepared = OpenApplicationDatabase(location_, QStringLiteral("prepare"),
                                                [] { return BuiltInData(FallbackCountries()); });
        if (!prepared) {
            qWarning("%s", qPrintable(prepared.error()));
            return nullptr;
        }
        prepared->database.reset();
        auto window = std::make_unique<DemoWindow>(location_, &control_boxes_);
        if (settings != nullptr) window->UseSettings(*settings);
        window->SetAsker([this](QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons buttons) {
            questions_.append(text);
            buttons_.append(buttons);
            const QMessageBox::StandardButton answer =
                answers_.isEmpty() ? QMessageBox::NoButton : answers_.takeFirst();
            if (!buttons.testFlag(answer)) qWarning("unexpected question: %s", qPrintable(text));
            return answer;
        });
        if (!window->Start()) return nullptr;
        window->show();
        return window;
    }

    // A connection of the test's own, to look at and change the database behind the window's back.
    std::unique_ptr<Database> Checker() {
        auto opened = Database::Open(location_, QStringLiteral("checker"));
        if (!opened) qWarning("%s", qPrintable(opened.error()));
        return opened ? std::move(*opened) : nullptr;
    }

    testing::LoadedRows Load(const QString& vendor) {
        auto database = Checker();
        FacilityStore store(*database);
        auto loaded = testing::LoadRows(store, vendor);
        if (!loaded) qWarning("%s", qPrintable(loaded.error()));
        return loaded ? *loaded : testing::LoadedRows{};
    }

    qint64 Revision(const QString& vendor) { return Load(vendor).revision; }

    // Another user in the middle of a Store of the vendor, holding its lock until Rollback.
    std::unique_ptr<Database> HoldVendor(const QString& vendor) {
        auto holder = Checker();
        if (!holder->BeginWrite() ||
            !holder->Exec(QStringLiteral("UPDATE vendors SET Name = Name WHERE VendorID = %1").arg(vendor), "hold")) {
            qWarning("cannot hold the vendor");
        }
        return holder;
    }

    // A settings file of the test's own, never the user's.
    QString SettingsFile() const { return folder_->filePath(QStringLiteral("pelmora-demo.conf")); }

    static QList<int> Widths(const QHeaderView& header) {
        QList<int> widths;
        for (int column = 0; column < header.count(); ++column) widths.append(header.sectionSize(column));
        return widths;
    }

    static QString Text(const QRect& rect) {
        return QStringLiteral("%1x%2+%3+%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
    }

    // The window's action of that name (the Edit menu's are named after the control's buttons they press).
    QAction* Action(const char* name) {
        const QString wanted = QLatin1String(name);
        for (QAction* opener : window_->menuBar()->actions()) {
            for (QAction* action : opener->menu()->actions()) {
                if (action->objectName() == wanted) return action;
            }
        }
        qWarning("no action %s", name);
        return nullptr;
    }

    void ActivateWindow() {
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    const char* Engine() const { return cluster_ ? "PostgreSQL" : "SQLite"; }

    // The user of `window` edits facility `index`: a new value in `field`, then Update.
    void EditFacility(DemoWindow& window, int index, ui::TextBox ui::Screen::*field, const char* text) {
        ui::Screen& on = window.control().control().screen();
        QVERIFY(window.SelectFacility(index));
        QVERIFY(on.cmdEdit.UserClick());
        Retype(on, on.*field, text);
        QVERIFY(on.cmdAdd.UserClick());
        QCOMPARE(on.cmdAdd.Caption(), std::string("Add"));
    }

    void Screenshot(QWidget& window, const char* name) {
        QString folder = qEnvironmentVariable("PELMORA_SCREENSHOT_DIR");
        if (folder.isEmpty()) folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(folder);
        QVERIFY(window.grab().save(QDir(folder).filePath(QString::fromLatin1(name))));
    }

    Pelmora& control() { return window_->control().control(); }
    ui::Screen& screen() { return control().screen(); }

    // The user empties the box and types `text` into it.
    void Retype(ui::TextInput& box, const char* text) { Retype(screen(), box, text); }
    void Retype(ui::Screen& on, ui::TextInput& box, const char* text) {
        QVERIFY(on.form.UserMoveFocus(box));
        box.UserErase();
        for (const char* c = text; *c != '\0'; ++c) box.UserPressKey(static_cast<unsigned char>(*c));
        QCOMPARE(box.Text(), std::string(text));
    }

    // The user adds a facility; the list then holds `count` of them.
    void AddHarborDepot(int count = 13, const char* comment = "Dock 4") {
        AddFacility(*window_, count, "Harbor Depot", comment);
    }
    // The user of `window` adds a facility named `name`; the list then holds `count` of them.
    void AddFacility(DemoWindow& window, int count, const char* name, const char* comment) {
        ui::Screen& on = window.control().control().screen();
        QVERIFY(on.cmdAdd.UserClick());
        Retype(on, on.txtFacilityName, name);
        QCOMPARE(on.cboFacilityType.UserPickIndex(0), ui::ComboBox::PickResult::kPicked);
        QCOMPARE(on.cboFacilityStatus.UserPickIndex(0), ui::ComboBox::PickResult::kPicked);
        Retype(on, on.txtFacilityComment, comment);
        Retype(on, on.txtAddrName, "Ann Lee");
        Retype(on, on.txtAddrStreet1, "1 Main St");
        Retype(on, on.txtAddrCity, "Toronto");
        QVERIFY(on.form.UserMoveFocus(on.cboAddrCountry));
        QCOMPARE(on.cboAddrCountry.UserPick("Canada"), ui::ComboBox::PickResult::kPicked);
        QVERIFY(on.form.UserMoveFocus(on.cboAddrState));  // the country's states arrive
        QCOMPARE(on.cboAddrState.UserPick("Ontario"), ui::ComboBox::PickResult::kPicked);
        QVERIFY(on.cmdAdd.UserClick());  // Save
        QCOMPARE(on.lstVendorFacility.Count(), count);
        QVERIFY(window.HasUnsavedWork());
    }

    // The control's own message boxes (validation, its questions), answered OK, and No to a question.
    struct RecordedBoxes : ui::MessageBoxes {
        int Show(std::string_view text, int style, std::string_view) override {
            shown.append(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
            return IsQuestion(style) ? answer_to_question : kOk;
        }
        QStringList shown;
        int answer_to_question = kNo;
    };

    RecordedBoxes control_boxes_;
    std::unique_ptr<testing::ThrowawayPostgres> cluster_;
    int databases_ = 0;
    std::unique_ptr<QTemporaryDir> folder_;
    DatabaseLocation location_;
    std::unique_ptr<DemoWindow> window_;
    std::unique_ptr<Database> checker_;
    QStringList questions_;
    QList<QMessageBox::StandardButtons> buttons_;
    QList<QMessageBox::StandardButton> answers_;
};

}  // namespace pelmora::demo

QTEST_MAIN(pelmora::demo::DemoWindowTest)
#include "demo_window_test.moc"

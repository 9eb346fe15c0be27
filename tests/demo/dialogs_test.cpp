// The windows beside the control, driven by real key presses and mouse clicks: the merge dialog (both values of every
// conflicting field shown, a choice per line by mouse or keyboard alone, Combine only once every line is chosen) and
// the history view. Screenshots go to screenshots/ beside the test program, or $PELMORA_SCREENSHOT_DIR.
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include "facility_store.h"
#include "history_view.h"
#include "merge_dialog.h"
#include "stored_tables.h"

namespace pelmora::demo {

using VendorTables = VendorStore::VendorTables;
using Choice = MergeConflict::Choice;

// Qt Test calls init before every slot, so each test starts from a fresh merge with every choice
// undecided. The dialogs in each test write the user's choices back into merge_, and the test then
// reads them from there.
class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { merge_ = ThreeConflicts(); }

    void everyConflictShowsBothValuesAndCombineWaitsForEveryChoice() {
        // The three strings after the lookups fill the introduction text checked below. The
        // choices made here are checked in merge_ after Combine, not read from the dialog.
        MergeDialog dialog(merge_, Names(), QStringLiteral("Acme"), QStringLiteral("alice"), QStringLiteral("14:02"));
        Show(dialog);
        QCOMPARE(merge_.conflicts.size(), 3);
        // Names, not keys: the type the other person chose, and the user's multi-line comment whole.
        QCOMPARE(ValueText(dialog, 0, "Theirs"), QStringLiteral("Office"));
        QCOMPARE(ValueText(dialog, 0, "Mine"), QStringLiteral("Depot"));
        // The other side emptied the comment, so the dialog shows "(empty)" rather than a blank
        // label.
        QCOMPARE(ValueText(dialog, 1, "Theirs"), QStringLiteral("(empty)"));
        QCOMPARE(ValueText(dialog, 1, "Mine"), QStringLiteral("line one\nline two"));
        // Their side removed facility 102 and its address, so the whole line reads Deleted. Only
        // the changed city is checked on the user's side, as it appears under its table and field
        // names.
        QCOMPARE(ValueText(dialog, 2, "Theirs"), QStringLiteral("Deleted"));
        QVERIFY2(ValueText(dialog, 2, "Mine").contains(QStringLiteral("Address: City: Kanata")),
                 qPrintable(ValueText(dialog, 2, "Mine")));
        const QString intro = dialog.findChild<QLabel*>(QStringLiteral("mergeIntro"))->text();
        QVERIFY2(intro.contains(QStringLiteral("alice stored Acme at 14:02")), qPrintable(intro));
        // Combine starts disabled because no line has a choice yet.
        QVERIFY(!dialog.CombineButton()->isEnabled());
        Save(dialog, QStringLiteral("merge-dialog.png"));

        // In each group, button id 0 is the other person's value and id 1 is the user's, as the
        // asserts at the end show. After this step two of the three lines are chosen.
        dialog.ChoiceGroup(0)->button(0)->click();
        dialog.ChoiceGroup(1)->button(1)->click();
        QVERIFY(!dialog.CombineButton()->isEnabled());
        QTest::keyClick(&dialog, Qt::Key_Return);  // Enter does not slip past a line without a choice
        // The dialog is still visible, which proves Return did not accept it.
        QVERIFY(dialog.isVisible());
        dialog.ChoiceGroup(2)->button(1)->click();
        QVERIFY(dialog.CombineButton()->isEnabled());
        QTest::mouseClick(dialog.CombineButton(), Qt::LeftButton);
        // Each conflict's choice matches the button clicked for its line: kTheirs for id 0 and
        // kMine for id 1.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(merge_.conflicts[0].choice, Choice::kTheirs);
        QCOMPARE(merge_.conflicts[1].choice, Choice::kMine);
        QCOMPARE(merge_.conflicts[2].choice, Choice::kMine);
    }

    // Tab from line to line, an arrow key to choose within one, Enter to combine.
    void theKeyboardAloneChoosesEveryLineAndCombines() {
        MergeDialog dialog(merge_, Names(), QStringLiteral("Acme"), QStringLiteral("alice"), QStringLiteral("14:02"));
        Show(dialog);
        QCOMPARE(QApplication::focusWidget(), dialog.ChoiceGroup(0)->button(0));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // the other person's value
        // Tab must land on the first button of the next line, not on the second button of the same
        // line.
        for (int line = 1; line < 3; ++line) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            QVERIFY2(focused == dialog.ChoiceGroup(line)->button(0), qPrintable(focused->objectName()));
            QTest::keyClick(focused, Qt::Key_Right);  // to the user's value
            QCOMPARE(QApplication::focusWidget(), dialog.ChoiceGroup(line)->button(1));
            // A checked id of -1 means no button in the group is checked. With nothing chosen on
            // this line yet, the Right arrow moved focus without choosing.
            QCOMPARE(dialog.ChoiceGroup(line)->checkedId(), -1);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // chosen
            QCOMPARE(dialog.ChoiceGroup(line)->checkedId(), 1);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);  // once chosen, an arrow chooses
            QCOMPARE(dialog.ChoiceGroup(line)->checkedId(), 0);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QCOMPARE(dialog.ChoiceGroup(line)->checkedId(), 1);
        }
        QVERIFY(dialog.CombineButton()->isEnabled());
        // Return pressed on a focused radio button still reaches Combine once every line is
        // chosen.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(merge_.conflicts[0].choice, Choice::kTheirs);
        QCOMPARE(merge_.conflicts[1].choice, Choice::kMine);
        QCOMPARE(merge_.conflicts[2].choice, Choice::kMine);
        // Combined applies the choices. Row 0 takes the other side's type key 2 and the user's
        // comment. Keeping the user's side of the deletion leaves facility 102 as row 1, with the
        // key the merge gives it.
        const VendorTables combined = merge_.Combined();
        QCOMPARE(combined.facilities.rows[0][3], QStringLiteral("2"));
        QCOMPARE(combined.facilities.rows[0][5], QStringLiteral("line one\nline two"));
        QCOMPARE(combined.facilities.rows[1][0], QStringLiteral("102R"));
    }

    void aClickOnAValueChoosesItAndKeepAllChoosesEveryLine() {
        MergeDialog dialog(merge_, Names(), QStringLiteral("Acme"), QStringLiteral("alice"), QStringLiteral("14:02"));
        Show(dialog);
        auto* value = dialog.findChild<QLabel*>(QStringLiteral("choice1MineValue"));
        QTest::mouseClick(value, Qt::LeftButton);
        QCOMPARE(dialog.ChoiceGroup(1)->checkedId(), 1);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("keepAllTheirs")), Qt::LeftButton);
        for (int line = 0; line < 3; ++line) QCOMPARE(dialog.ChoiceGroup(line)->checkedId(), 0);
        QTest::mouseClick(dialog.CombineButton(), Qt::LeftButton);
        const VendorTables combined = merge_.Combined();
        QCOMPARE(combined.facilities.rows.size(), 1);  // the deletion taken
        // The comment becomes empty because the other side had emptied it.
        QCOMPARE(combined.facilities.rows[0][5], QString());
    }

    void escapeCancelsAndChoosesNothing() {
        MergeDialog dialog(merge_, Names(), QStringLiteral("Acme"), QStringLiteral("alice"), QStringLiteral("14:02"));
        Show(dialog);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!merge_.Decided());
        QCOMPARE(merge_.conflicts[0].choice, Choice::kUndecided);
    }

    // Many lines scroll, at a larger font too; the screenshot shows it.
    void manyLinesScrollAtALargerFont() {
        const QFont original = QApplication::font();
        QFont large = original;
        // A 14 pt font makes every line taller, so the nine lines must scroll.
        large.setPointSize(14);
        QApplication::setFont(large);
        VendorTables base = Tables();
        VendorTables theirs = base;
        VendorTables mine = base;
        // The rows in Tables carry 14 address values. Columns 3 through 13, less 7 and 8, give the
        // 9 conflicts checked below.
        for (int column = 3; column < AddressTable().columns.size(); ++column) {
            if (column == 7 || column == 8) continue;  // country and state keys
            theirs.addresses.rows[0][column] = QStringLiteral("theirs %1").arg(column);
            mine.addresses.rows[0][column] =
                QStringLiteral("a longer value of the user's own, field %1, that wraps").arg(column);
        }
        auto merge = MergeVendor(base, theirs, mine);
        QVERIFY(merge);
        MergeDialog dialog(*merge, Names(), QStringLiteral("Acme"), QStringLiteral("alice"), QStringLiteral("14:02"));
        Show(dialog);
        QCOMPARE(merge->conflicts.size(), 9);
        for (int line = 0; line < 9; ++line) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            if (line < 8) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QVERIFY(dialog.CombineButton()->isEnabled());
        // The last line was scrolled into view as the focus reached it.
        QWidget* last = dialog.ChoiceGroup(8)->button(1);
        // A visible height above zero means the scroll area brought the focused last line into
        // view.
        QVERIFY(last->visibleRegion().boundingRect().height() > 0);
        // The column headings stayed above the lines, each over its column.
        const auto left = [&dialog](const QWidget* widget) { return widget->mapTo(&dialog, QPoint()).x(); };
        for (const auto& [heading, side] : {std::pair{"headingTheirs", 0}, std::pair{"headingMine", 1}}) {
            auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(heading));
            QVERIFY(label != nullptr);
            QVERIFY2(!label->visibleRegion().isEmpty(), heading);
            // Each heading's left edge must equal the left edge of its column's button on the last
            // line, which has been scrolled into view.
            QCOMPARE(left(label), left(dialog.ChoiceGroup(8)->button(side)));
        }
        Save(dialog, QStringLiteral("merge-dialog-14pt.png"));
        // The font is restored so that later tests run at the original size.
        QApplication::setFont(original);
    }

    void theHistoryViewShowsEachChangeNewestFirstInTheScreensWords() {
        const StoreStamp later{QStringLiteral("1001"), 8, QStringLiteral("alice"),
                               QStringLiteral("2026-03-04T14:02:00Z")};
        const StoreStamp earlier{QStringLiteral("1001"), 7, QStringLiteral("bob"),
                                 QStringLiteral("2026-03-01T09:00:00Z")};
        const auto change = [](const StoreStamp& stamp, const StoredTable& table, const char* type, const char* field,
                               bool added, const char* was, const char* now) {
            FieldChange c;
            c.stamp = stamp;
            c.table = &table;
            c.row_type = QString::fromLatin1(type);
            c.field = QString::fromLatin1(field);
            // QList::indexOf gives -1 for a field name the table does not have.
            c.column = static_cast<int>(table.columns.indexOf(c.field));
            c.added = added;
            c.old_value = QString::fromUtf8(was);
            c.new_value = QString::fromUtf8(now);
            return c;
        };
        const QList<FieldChange> changes{
            change(later, FacilityTable(), "", "FacilityTypeID", false, "1", "2"),
            change(later, ContactTable(), "24", "Phone", true, "", "613"),
            change(earlier, AddressTable(), "21", "City", false, "Toronto", "Ottawa"),
        };
        // The rows are given newest first, and the view must keep them in that order. Type keys
        // are shown through Names: 1 and 2 read as Warehouse and Office, and row types 24 and 21
        // read as the contact and address labels below.
        HistoryView view(QStringLiteral("Main Warehouse (101)"), changes, Names());
        Show(view);
        QTableWidget& table = view.table();
        QCOMPARE(table.rowCount(), 3);
        // The helper joins cells from column 1 on. Column 0 holds the time and is only checked to
        // be non-empty.
        const auto row = [&table](int r) {
            QStringList cells;
            for (int c = 1; c < table.columnCount(); ++c) cells.append(table.item(r, c)->text());
            return cells.join(QLatin1Char('|'));
        };
        QCOMPARE(row(0), QStringLiteral("alice|Type|Warehouse|Office"));
        // A change marked added shows "(added)" in place of its empty old value.
        QCOMPARE(row(1), QStringLiteral("alice|Return Authorization contact: Phone|(added)|613"));
        QCOMPARE(row(2), QStringLiteral("bob|Address: City|Toronto|Ottawa"));
        QVERIFY(!table.item(0, 0)->text().isEmpty());
        // The table takes focus when the view is shown, so the Escape below reaches it and closes
        // the view.
        QCOMPARE(QApplication::focusWidget(), &table);
        Save(view, QStringLiteral("history-view.png"));
        QTest::keyClick(&table, Qt::Key_Escape);
        QVERIFY(!view.isVisible());
    }

private:
    static Lookups Names() {
        Lookups lookups;
        // Each lookup pairs a table's columns with rows of key and name. Facility types 1 to 3 are
        // the names the asserts expect.
        lookups.facility_types = {FacilityTypeTable().columns, {{"1", "Warehouse"}, {"2", "Office"}, {"3", "Depot"}}};
        lookups.facility_statuses = {FacilityStatusTable().columns, {{"1", "Active"}}};
        lookups.countries = {CountryTable().columns, {{"124", "Canada", "Province"}}};
        lookups.states = {StateTable().columns, {{"124001", "124", "Ontario"}}};
        return lookups;
    }

    static VendorTables Tables() {
        VendorTables tables;
        // There are two facilities of vendor 1001, each with one address of row type 21. Column 3
        // holds the facility type key and column 5 the comment.
        tables.facilities = {FacilityTable().columns,
                             {{"101", "1001", "Main Warehouse", "1", "1", "dock", "2026-01-01"},
                              {"102", "1001", "North Yard", "1", "1", "", "2026-01-01"}}};
        tables.addresses = {
            AddressTable().columns,
            {{"201", "101", "21", "Ann", "1 Main St", "", "Toronto", "124", "124001", "", "", "", "", "2026-01-01"},
             {"202", "102", "21", "Bob", "2 North Rd", "", "Ottawa", "124", "124001", "", "", "", "", "2026-01-01"}}};
        tables.contacts = {ContactTable().columns, {}};
        return tables;
    }

    // Both changed 101's type and comment; they deleted 102, whose city the user changed.
    static VendorMerge ThreeConflicts() {
        const VendorTables base = Tables();
        VendorTables theirs = base;
        theirs.facilities.rows[0][3] = QStringLiteral("2");
        theirs.facilities.rows[0][5] = QString();  // emptied: the user sees "(empty)" against their own
        // Removing facility 102 and its address on their side, against the user's city change
        // below, makes the third conflict.
        theirs.facilities.rows.removeAt(1);
        theirs.addresses.rows.removeAt(1);
        VendorTables mine = base;
        mine.facilities.rows[0][3] = QStringLiteral("3");
        mine.facilities.rows[0][5] = QStringLiteral("line one\nline two");
        mine.addresses.rows[1][6] = QStringLiteral("Kanata");
        auto merge = MergeVendor(base, theirs, mine);
        // qFatal stops the whole test program, since no test can run without this fixture.
        if (!merge) qFatal("%s", qPrintable(merge.error()));
        return *merge;
    }

    static QString ValueText(QDialog& dialog, int line, const char* side) {
        // Labels are named choice, then the line number, then the side, then Value, for example
        // choice1MineValue. A missing label yields a placeholder that QCOMPARE prints, rather than
        // a null pointer being dereferenced.
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("choice%1%2Value").arg(line).arg(QLatin1String(side)));
        return label ? label->text() : QStringLiteral("<no label>");
    }

    static void Show(QWidget& window) {
        window.show();
        // Key clicks need a window that is both exposed and active.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    static void Save(QWidget& window, const QString& name) {
        QString folder = qEnvironmentVariable("PELMORA_SCREENSHOT_DIR");
        // The environment variable takes priority; otherwise a screenshots folder is made beside
        // the test program.
        if (folder.isEmpty()) folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(folder);
        // grab renders the widget into a pixmap. The test fails if the file cannot be written.
        QVERIFY(window.grab().save(QDir(folder).filePath(name)));
    }

    VendorMerge merge_;
};

}  // namespace pelmora::demo

QTEST_MAIN(pelmora::demo::DialogsTest)
#include "dialogs_test.moc"

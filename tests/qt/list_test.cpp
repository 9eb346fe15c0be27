// The facility list as a reader meets it: columns that follow what they hold, cells of any length, and the view's
// filter, which hides facilities but never changes an item, a table or the selection.
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <set>
#include <string>
#include <vector>

#include <pelmora/qt/list_view_model.h>
#include "qt_fixture.h"

namespace pelmora::testing {
namespace {

struct Facility {
    std::string name;
    int type;    // 1 Warehouse, 2 Office, 3 Depot
    int status;  // 1 Active, 2 Closed
    std::string comment;
};

// The facility table of `facilities`, vendor 7, identifiers from 101; those of facilities the host has not stored
// yet (which the user may delete) end in N.
QString FacilityTable(const std::vector<Facility>& facilities, bool stored) {
    std::string table = "VendorFacilityID;VendorID;Name;TypeID;StatusID;Comment;Added/";
    int id = 101;
    for (const Facility& facility : facilities) {
        table += std::to_string(id++) + (stored ? "" : "N") + ";7;" + facility.name + ";" +
                 std::to_string(facility.type) + ";" + std::to_string(facility.status) + ";" + facility.comment +
                 ";2025-01-02/";
    }
    return QString::fromStdString(table);
}

class QtListTest : public QtWidgetTest {
protected:
    void SetUp() override {
        QtWidgetTest::SetUp();
        LoadSample();
        list = Rendered<QTreeView>("lstVendorFacility");
    }

    // The host shows `facilities` as a new list.
    void Show(const std::vector<Facility>& facilities, bool stored = true) {
        widget->setVendorFacilityArray(FacilityTable(facilities, stored));
        ASSERT_EQ(widget->lastError(), 0) << widget->lastErrorText().toStdString();
        ASSERT_EQ(widget->ShowVendorFacilities(), 0);
        QApplication::processEvents();
    }

    // The names of the rows the view shows, in its order.
    std::vector<std::string> ShownNames() const {
        std::vector<std::string> names;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            names.push_back(list->model()->index(row, 0).data().toString().toStdString());
        }
        return names;
    }
    // The text of the selected item, "" when none is selected.
    std::string Selected() {
        const auto item = screen().lstVendorFacility.SelectedItem();
        return item ? item->Text() : "";
    }

    int Width(int column) const { return list->header()->sectionSize(column); }
    // What a column's shown cells need, as Qt measures them.
    int Need(int column) const { return static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(column); }

    QTreeView* list = nullptr;
};

// ---- Columns ----

TEST_F(QtListTest, ColumnsFollowTheirContentsWithinTheListsWidth) {
    const std::string long_comment(150, 'c');
    struct Case {
        const char* why;
        std::vector<Facility> facilities;
        bool names_whole;
        bool comments_whole;
    };
    // clang-format off
    const Case cases[] = {
        {"short names and comments", {{"North dock", 1, 1, "Main"}, {"South", 3, 2, "Second site"}}, true, true},
        {"a long comment beside short names", {{"North dock", 2, 1, long_comment}, {"South", 3, 2, "x"}}, true, false},
        {"long names beside short comments", {{std::string(150, 'n'), 2, 1, "Main"}, {"South", 3, 2, "x"}}, false, true},
    };
    // clang-format on
    for (const Case& test : cases) {
        SCOPED_TRACE(test.why);
        Show(test.facilities);
        EXPECT_EQ(list->header()->length(), list->viewport()->width()) << "the columns fill the list, no more";
        EXPECT_GE(Width(1), Need(1)) << "Type as wide as its longest value";
        EXPECT_GE(Width(2), Need(2)) << "Status as wide as its longest value";
        EXPECT_EQ(Width(0) >= Need(0), test.names_whole);
        EXPECT_EQ(Width(3) >= Need(3), test.comments_whole);
        // The column cut gets all the room the other does not need (a pixel either way: the control measures
        // the texts by the font, Qt through its delegate).
        if (!test.comments_whole) {
            EXPECT_NEAR(Width(0), Need(0), 2);
        }
        if (!test.names_whole) {
            EXPECT_NEAR(Width(3), std::max(Need(3), list->header()->sectionSizeHint(3)), 2);
        }
    }
}

TEST_F(QtListTest, TheUsersColumnWidthsHoldUntilTheHostShowsANewList) {
    QHeaderView* header = list->header();
    const QPoint edge(header->sectionViewportPosition(1) - 1, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, edge);
    QTest::mouseMove(header->viewport(), edge + QPoint(30, 0));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, edge + QPoint(30, 0));
    const int sized = Width(0);
    // A host that remembers them reads them as the user left them.
    EXPECT_EQ(widget->facilityColumnWidths(), (QList<int>{Width(0), Width(1), Width(2), Width(3)}));

    // The user's own work on the list (here a new facility) keeps them.
    AddFacility("A much longer name than any other in the list");
    ASSERT_TRUE(boxes.shown.empty()) << boxes.shown.front().text;
    ASSERT_EQ(screen().lstVendorFacility.Count(), 4);
    EXPECT_EQ(Width(0), sized);

    // The host shows the list anew (another vendor): the columns follow their contents again.
    Show({{"North", 1, 1, "Main"}});
    EXPECT_NE(Width(0), sized);
    EXPECT_EQ(list->header()->length(), list->viewport()->width());
    EXPECT_TRUE(widget->facilityColumnWidths().isEmpty());
}

TEST_F(QtListTest, WidthsAHostGivesHoldAsTheUsersDoAndNoneUnusable) {
    widget->setFacilityColumnWidths({300, 90, 80, 200});
    widget->resize(widget->width() + 120, widget->height());  // the list widens: the widths stay
    QApplication::processEvents();
    EXPECT_EQ(widget->facilityColumnWidths(), (QList<int>{300, 90, 80, 200}));
    EXPECT_EQ(Width(0), 300);

    // Not one width a column, or widths no list could show: the columns stay usable.
    widget->setFacilityColumnWidths({10, 20});
    EXPECT_EQ(Width(1), 90);
    widget->setFacilityColumnWidths({0, -5, 1 << 30, 100});
    EXPECT_GE(Width(0), list->header()->minimumSectionSize());
    EXPECT_GE(Width(1), list->header()->minimumSectionSize());
    EXPECT_LE(Width(2), 10000);

    Show({{"North", 1, 1, "Main"}});
    EXPECT_TRUE(widget->facilityColumnWidths().isEmpty());
    EXPECT_EQ(list->header()->length(), list->viewport()->width());
}

// ---- Cells of any length ----

TEST_F(QtListTest, ACellShowsTheStartOfALongTextOnOneLineAndTheWholeTextElsewhere) {
    const std::string megabyte = "Start\r\nof it " + std::string(1 << 20, 'w') + " end";
    Show({{"North", 1, 1, megabyte}, {"Two\nlines", 2, 2, "Short"}});
    const QModelIndex comment = list->model()->index(0, 3);
    const QString shown = comment.data().toString();
    // Its first characters, CR LF as one blank, and the ellipsis.
    EXPECT_EQ(shown.size(), qt::ListViewModel::kShownCharacters - 1 + 1);
    EXPECT_TRUE(shown.startsWith("Start of it www")) << "a line break shows as a blank";
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << "an ellipsis says the text goes on";
    EXPECT_EQ(list->model()->index(1, 0).data().toString(), "Two lines");
    EXPECT_EQ(list->model()->index(1, 3).data().toString(), "Short");
    EXPECT_EQ(comment.data(qt::ListViewModel::kWholeTextRole).toString().size(),
              static_cast<qsizetype>(megabyte.size()));
    const QString tip = comment.data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.contains("Start\r\nof it www")) << "the tooltip keeps the line break";
    EXPECT_LT(tip.size(), qt::ListViewModel::kToolTipCharacters + 100);

    // The field holds the whole value, and the host reads it back unchanged.
    ClickListRow(0);
    EXPECT_EQ(screen().txtFacilityComment.Text(), megabyte);
    EXPECT_TRUE(widget->vendorFacilityArray().contains(QString::fromStdString(megabyte)));
}

// ---- The filter ----

const std::vector<Facility> kTown = {
    {"Zürich Depot", 3, 1, "Lake side"},
    {"ÉCOLE Centrale", 2, 2, "Old building"},
    {"North dock", 1, 1, "Main dock"},
    {"Łódź yard", 1, 2, ""},
    {"South", 2, 1, "Sales"},
};

TEST_F(QtListTest, TheFilterShowsTheFacilitiesWhoseTextsHoldItAsideFromCaseAndAccents) {
    Show(kTown);
    struct Case {
        const char* filter;
        std::vector<std::string> shown;
    };
    // clang-format off
    const Case cases[] = {
        {"zurich", {"Zürich Depot"}},
        {"école", {"ÉCOLE Centrale"}},
        {"ECOLE", {"ÉCOLE Centrale"}},
        {"lodz", {"Łódź yard"}},
        {"dock", {"North dock"}},                       // the name and the comment; the row once
        {"warehouse", {"North dock", "Łódź yard"}},     // the type
        {"CLOSED", {"ÉCOLE Centrale", "Łódź yard"}},    // the status
        {"lake", {"Zürich Depot"}},                     // the comment
        {"  north  ", {"North dock"}},                  // blanks at either end are not looked for
        {"depot lake", {}},                             // never across two cells
        {"nowhere", {}},
        {"", {"Zürich Depot", "ÉCOLE Centrale", "North dock", "Łódź yard", "South"}},
    };
    // clang-format on
    for (const Case& test : cases) {
        SCOPED_TRACE(test.filter);
        widget->setFacilityFilter(QString::fromUtf8(test.filter));
        EXPECT_EQ(ShownNames(), test.shown);
        EXPECT_EQ(widget->shownFacilityCount(), static_cast<int>(test.shown.size()));
        EXPECT_EQ(widget->facilityCount(), 5);
    }
}

TEST_F(QtListTest, TheFilterChangesNoTableNoItemAndNoSelectionRule) {
    Show(kTown);
    const QString facilities = widget->vendorFacilityArray();
    ClickListRow(4);  // South
    ASSERT_EQ(Selected(), "South");
    QSignalSpy changed(widget.get(), &qt::PelmoraWidget::propertyChanged);

    widget->setFacilityFilter("dock");
    // The selected facility stays in sight; the rows map to their own items.
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"North dock", "South"}));
    ClickListRow(0);
    EXPECT_EQ(Selected(), "North dock");
    EXPECT_EQ(screen().lstVendorFacility.SelectedIndex(), 3) << "item 3 of the list, row 1 of the view";
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"North dock"})) << "South leaves once it is not selected";
    // The control's item numbers are the list's: item 1 is still the first facility.
    screen().lstVendorFacility.UserClickItem(1);
    EXPECT_EQ(Selected(), "Zürich Depot");
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Zürich Depot", "North dock"}));

    EXPECT_EQ(widget->vendorFacilityArray(), facilities);
    EXPECT_TRUE(changed.isEmpty()) << "the filter is no property of the control";
    EXPECT_EQ(screen().lstVendorFacility.Count(), 5);
}

TEST_F(QtListTest, AFacilityBeingEditedStaysInSightAndKeepsWhatWasTyped) {
    ClickListRow(1);  // South, of the sample
    ClickButton("cmdEdit");
    TypeInto("txtFacilityComment", " and more");
    widget->setFacilityFilter("second");
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"South", "North"}));
    EXPECT_EQ(Caption("cmdAdd"), "Update");
    EXPECT_EQ(screen().txtFacilityComment.Text(), "Sales and more");
    ClickButton("cmdAdd");  // Update
    ASSERT_TRUE(boxes.shown.empty()) << boxes.shown.front().text;
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"South", "North"})) << "still selected";
    EXPECT_TRUE(widget->vendorFacilityArray().contains("Sales and more"));
}

TEST_F(QtListTest, TheKeyboardMovesOnlyThroughTheRowsInSight) {
    Show(kTown);
    widget->setFacilityFilter("active");  // items 1, 3 and 5
    const std::vector<std::string> shown{"Zürich Depot", "North dock", "South"};
    ASSERT_EQ(ShownNames(), shown);
    ClickListRow(0);
    std::vector<std::string> visited{Selected()};
    for (int step = 0; step < 4; ++step) {
        Key(Qt::Key_Down);
        if (Selected() != visited.back()) visited.push_back(Selected());
    }
    EXPECT_EQ(visited, shown) << "Down goes through the rows shown and stops at the last";
    Key(Qt::Key_Home);
    EXPECT_EQ(Selected(), "Zürich Depot");
    Key(Qt::Key_End);
    EXPECT_EQ(Selected(), "South");

    // Typing a name's first letters selects the item its row shows (row 2 here is item 3, not item 2).
    Key(Qt::Key_Home);
    QTest::keyClicks(QApplication::focusWidget(), "n");
    EXPECT_EQ(Selected(), "North dock");
}

TEST_F(QtListTest, TheFilterIsAPropertyAndItsCountsFollowTheList) {
    Show(kTown);
    QSignalSpy filters(widget.get(), &qt::PelmoraWidget::facilityFilterChanged);
    QSignalSpy counts(widget.get(), &qt::PelmoraWidget::facilityCountsChanged);
    EXPECT_TRUE(widget->setProperty("facilityFilter", QStringLiteral("dock")));
    EXPECT_TRUE(widget->setProperty("facilityFilter", QStringLiteral("dock")));  // no change, no signal
    ASSERT_EQ(filters.size(), 1);
    EXPECT_EQ(filters[0][0].toString(), "dock");
    EXPECT_EQ(widget->property("facilityFilter").toString(), "dock");
    ASSERT_EQ(counts.size(), 1);
    EXPECT_EQ(counts[0][0].toInt(), 1);
    EXPECT_EQ(counts[0][1].toInt(), 5);
    EXPECT_EQ(widget->property("shownFacilityCount").toInt(), 1);

    // The host shows another list: the filter stays, the counts follow.
    Show({{"Dock one", 1, 1, ""}, {"Dock two", 1, 1, ""}, {"Yard", 1, 1, ""}}, false);
    EXPECT_EQ(widget->facilityFilter(), "dock");
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Dock one", "Dock two"}));
    ASSERT_EQ(counts.size(), 2);
    EXPECT_EQ(counts[1][0].toInt(), 2);
    EXPECT_EQ(counts[1][1].toInt(), 3);

    // Deleting the selected facility: one fewer in the list and in sight.
    ClickListRow(1);
    boxes.answers = {ui::MessageBoxes::kYes};
    ClickButton("cmdDelete");
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Dock one"}));
    ASSERT_EQ(counts.size(), 3);
    EXPECT_EQ(counts[2][0].toInt(), 1);
    EXPECT_EQ(counts[2][1].toInt(), 2);
}

}  // namespace
}  // namespace pelmora::testing

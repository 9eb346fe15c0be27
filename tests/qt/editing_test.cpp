// Editing the real Qt fields: the mouse, the context menu, input methods and very long values act through the
// widget model, and text the user did not edit reaches the tables exactly as the host gave it.
#include <QInputMethodEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolButton>

#include <pelmora/qt/shown_text.h>
#include <pelmora/qt/system_clipboard.h>
#include "qt_fixture.h"

namespace pelmora::testing {
namespace {

// The middle of the points of a line edit where a click puts the caret before shown position `position`.
QPoint PointOf(QLineEdit* line, int position) {
    const int y = line->height() / 2;
    int first = -1;
    int last = -1;
    for (int x = 0; x < line->width(); ++x) {
        if (line->cursorPositionAt(QPoint(x, y)) != position) continue;
        if (first < 0) first = x;
        last = x;
    }
    EXPECT_GE(first, 0) << "position " << position << " is not in view";
    return {(first + last) / 2, y};
}

QMenu* OpenContextMenu(QWidget* field) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, field->rect().center(),
                            field->mapToGlobal(field->rect().center()));
    QApplication::sendEvent(field, &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

class QtEditingTest : public QtWidgetTest {
protected:
    // The sample tables with `comment` as the first facility's comment, North selected.
    void LoadWithComment(const std::string& comment, const std::string& name = "North") {
        LoadSample();
        const std::string facilities = "VendorFacilityID;VendorID;Name;TypeID;StatusID;Comment;Added/41;7;" + name +
                                       ";1;1;" + comment + ";2025-01-02/42;7;South;2;2;Sales;2025-01-03/";
        ASSERT_TRUE(widget->control().SetTable(TableProperty::kVendorFacilityArray, facilities).ok());
        ASSERT_TRUE(widget->control().ShowVendorFacilities().ok());
        ClickListRow(0);
    }
    std::string FacilityTable() const {
        const auto table = widget->control().GetTable(TableProperty::kVendorFacilityArray);
        EXPECT_TRUE(table.ok());
        return table.value;
    }
    ui::TextBox& Model(const char* name) { return static_cast<ui::TextBox&>(*screen().form.Find(name)); }
};

TEST_F(QtEditingTest, BytesThatAreNotUtf8PassThroughQtUnchanged) {
    const std::string latin1 = "caf\xE9 \xFF\xFE dock";
    LoadWithComment(latin1);
    auto* comment = Rendered<QPlainTextEdit>("txtFacilityComment");
    EXPECT_EQ(comment->toPlainText(), QString::fromUtf8("caf\uFFFD \uFFFD\uFFFD dock")) << "a decoded copy is shown";

    ClickButton("cmdEdit");
    TypeInto("txtFacilityName", "x");  // the user edits another field
    Click(comment);
    Key(Qt::Key_End);
    QTest::keyClicks(comment, "!");  // and the end of this one
    // Copied and pasted within the control, the bytes stay as they are.
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    Click(Rendered("txtAddrStreet2"));
    Key(Qt::Key_V, Qt::ControlModifier);
    ClickButton("cmdAdd");  // Update
    ASSERT_TRUE(boxes.shown.empty()) << boxes.shown.front().text;

    EXPECT_NE(FacilityTable().find(";41;7;Northx;1;1;" + latin1 + "!;"), std::string::npos) << FacilityTable();
    const auto addresses = widget->control().GetTable(TableProperty::kVendorFacilityAddressArray);
    EXPECT_NE(addresses.value.find(";1 Main St;" + latin1 + "!;Akron;"), std::string::npos)
        << "Street2 holds the pasted bytes: " << addresses.value;
}

TEST_F(QtEditingTest, AMegabyteValueIsShownAPartAtATimeAndSavedWhole) {
    // One word of a megabyte between two markers, past every input limit: it can be read and deleted from, not
    // typed into. (Values this long are compared with EXPECT_TRUE, so a failure does not print them.)
    const std::string word(1 << 20, 'w');
    const std::string value = "A" + word + "Z";
    LoadWithComment(value, value);
    auto* name = Rendered<QLineEdit>("txtFacilityName");
    auto* comment = Rendered<QPlainTextEdit>("txtFacilityComment");
    const int part = qt::ShownText::kPartLength;
    const QString ws(part - 1, QLatin1Char('w'));
    // Each field shows the part around its caret, at the end where the control's write left it.
    EXPECT_TRUE(name->text() == ws + "Z");
    EXPECT_TRUE(comment->toPlainText() == ws + "Z");

    ClickButton("cmdEdit");
    Click(comment);
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_TRUE(comment->toPlainText() == "A" + ws) << "the start is shown again";
    EXPECT_EQ(comment->textCursor().position(), 0);
    Key(Qt::Key_Delete);
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(comment->toPlainText() == ws + "Z");
    Key(Qt::Key_Backspace);
    QTest::keyClicks(comment, "x");  // past the input limit: refused
    EXPECT_TRUE(comment->toPlainText().endsWith("www"));

    ClickButton("cmdAdd");  // Update
    ASSERT_TRUE(boxes.shown.empty()) << boxes.shown.front().text;
    EXPECT_TRUE(screen().txtFacilityComment.Text() == word);
    EXPECT_TRUE(FacilityTable().find(";" + word + ";") != std::string::npos) << "the whole value is saved";
}

TEST_F(QtEditingTest, ClicksDragsAndMultipleClicksSelectThroughTheModel) {
    LoadSample();
    ClickButton("cmdAdd");
    TypeInto("txtAddrStreet1", "one two three");
    auto* street = Rendered<QLineEdit>("txtAddrStreet1");
    ui::TextBox& model = Model("txtAddrStreet1");

    QTest::mouseClick(street, Qt::LeftButton, {}, PointOf(street, 5));
    EXPECT_EQ(model.CaretPosition(), 5);
    QTest::mouseClick(street, Qt::LeftButton, Qt::ShiftModifier, PointOf(street, 9));
    EXPECT_EQ(std::make_pair(model.AnchorPosition(), model.CaretPosition()), std::make_pair(5, 9));

    // A drag from 10 to 2.
    QTest::mousePress(street, Qt::LeftButton, {}, PointOf(street, 10));
    QMouseEvent drag(QEvent::MouseMove, QPointF(PointOf(street, 2)), QPointF(street->mapToGlobal(PointOf(street, 2))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(street, &drag);
    QTest::mouseRelease(street, Qt::LeftButton, {}, PointOf(street, 2));
    EXPECT_EQ(std::make_pair(model.AnchorPosition(), model.CaretPosition()), std::make_pair(10, 2));
    EXPECT_EQ(street->selectedText(), "e two th");

    QTest::mouseDClick(street, Qt::LeftButton, {}, PointOf(street, 5));
    EXPECT_EQ(model.SelectedText(), "two");
    QTest::mouseClick(street, Qt::LeftButton, {}, PointOf(street, 5));  // the third click
    EXPECT_EQ(model.SelectedText(), "one two three");

    // The right button leaves the selection for the context menu; the middle one pastes nothing.
    QTest::mouseClick(street, Qt::MiddleButton, {}, PointOf(street, 1));
    EXPECT_EQ(model.SelectedText(), "one two three");
    EXPECT_EQ(model.Text(), "one two three");
}

TEST_F(QtEditingTest, AClickIntoAFieldTheUserIsNotInLandsWhereItIsShown) {
    LoadSample();
    ClickButton("cmdAdd");
    const std::string address = "someone.with.a.rather.long.name@mail.example.com";
    screen().txtAddrEMail.SetText(address);
    auto* email = Rendered<QLineEdit>("txtAddrEMail");
    const int end = static_cast<int>(address.size());
    EXPECT_EQ(email->cursorPosition(), end) << "shown at the caret the write left, the end";
    email->repaint();  // a line edit scrolls to its caret as it paints
    QTest::mouseClick(email, Qt::LeftButton, {}, PointOf(email, end - 3));
    EXPECT_EQ(screen().txtAddrEMail.CaretPosition(), end - 3);

    // The comment box, scrolled back to its first line by the user, takes the click on that line.
    std::string lines;
    for (int i = 0; i < 30; ++i) lines += "line " + std::to_string(i) + "\r\n";
    screen().txtFacilityComment.SetText(lines);
    auto* comment = Rendered<QPlainTextEdit>("txtFacilityComment");
    comment->verticalScrollBar()->setValue(0);
    const QRect first_line = comment->cursorRect(QTextCursor(comment->document()->firstBlock()));
    QTest::mouseClick(comment->viewport(), Qt::LeftButton, {}, first_line.center() + QPoint(2, 0));
    EXPECT_LT(screen().txtFacilityComment.CaretPosition(), 6) << "the caret went where the user clicked";
    EXPECT_EQ(comment->verticalScrollBar()->value(), 0);
}

TEST_F(QtEditingTest, TheTabKeyBringsTheCaretToTheEndNotASelectionOfQts) {
    // Qt's line edits select their whole text when Tab brings the focus; the model puts the caret at the end.
    LoadSample();
    ClickListRow(0);
    ClickButton("cmdEdit");
    Click(Rendered("txtAddrCity"));
    for (const char* next : {"cboAddrCountry", "cboAddrState", "txtAddrPostalCode"}) {
        Key(Qt::Key_Tab);
        SCOPED_TRACE(next);
        ASSERT_EQ(FocusedName(), next);
        auto* combo = qobject_cast<QComboBox*>(Rendered(next));
        QLineEdit* line = combo != nullptr ? combo->lineEdit() : qobject_cast<QLineEdit*>(Rendered(next));
        ASSERT_NE(line, nullptr);
        const auto& model = static_cast<const ui::TextInput&>(*screen().form.Find(next));
        EXPECT_FALSE(model.HasSelection());
        EXPECT_FALSE(line->hasSelectedText());
        EXPECT_EQ(line->cursorPosition(), static_cast<int>(line->text().size()));
    }
}

TEST_F(QtEditingTest, TheContextMenuOffersWhatAppliesAndActsThroughTheModel) {
    LoadSample();
    ClickButton("cmdAdd");
    TypeInto("txtAddrCity", "Dayton");
    ui::TextBox& city = Model("txtAddrCity");
    city.UserSelect(0, 3);
    qt::SystemClipboard().SetText("");
    QMenu* menu = OpenContextMenu(Rendered("txtAddrCity"));
    ASSERT_NE(menu, nullptr);
    const auto enabled = [menu](const char* name) {
        const auto* action = menu->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action != nullptr && action->isEnabled();
    };
    EXPECT_TRUE(enabled("edit-undo"));
    EXPECT_FALSE(enabled("edit-redo"));
    EXPECT_TRUE(enabled("edit-cut"));
    EXPECT_TRUE(enabled("edit-copy"));
    EXPECT_FALSE(enabled("edit-paste")) << "the clipboard is empty";
    EXPECT_TRUE(enabled("edit-delete"));
    EXPECT_TRUE(enabled("select-all"));
    menu->findChild<QAction*>("edit-cut")->trigger();
    menu->close();
    EXPECT_EQ(city.Text(), "ton");
    EXPECT_EQ(qt::SystemClipboard().Text(), "Day");
    EXPECT_EQ(Rendered<QLineEdit>("txtAddrCity")->text(), "ton");

    // A locked field offers copying and selecting only.
    boxes.answers = {ui::MessageBoxes::kYes};  // the add is left
    ClickListRow(0);
    QMenu* locked_menu = OpenContextMenu(Rendered("txtFacilityName"));
    ASSERT_NE(locked_menu, nullptr);
    for (const char* name : {"edit-undo", "edit-redo", "edit-cut", "edit-paste", "edit-delete"}) {
        EXPECT_FALSE(locked_menu->findChild<QAction*>(name)->isEnabled()) << name;
    }
    EXPECT_TRUE(locked_menu->findChild<QAction*>("select-all")->isEnabled());
    locked_menu->findChild<QAction*>("select-all")->trigger();
    locked_menu->close();
    EXPECT_EQ(screen().txtFacilityName.SelectedText(), "North");
}

TEST_F(QtEditingTest, AnInputMethodsCommittedTextIsTypedThroughKeyPress) {
    LoadSample();
    ClickButton("cmdAdd");
    TypeInto("txtAddrCity", "Mal");
    QWidget* city = Rendered("txtAddrCity");
    QInputMethodEvent composing(QStringLiteral("o"), {});
    QApplication::sendEvent(city, &composing);
    EXPECT_EQ(screen().txtAddrCity.Text(), "Mal") << "text being composed is not typed yet";
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("m\u00F6"));
    QApplication::sendEvent(city, &committed);
    EXPECT_EQ(screen().txtAddrCity.Text(), "Malm\xC3\xB6");
    EXPECT_EQ(Rendered<QLineEdit>("txtAddrCity")->text(), QString::fromUtf8("Malm\u00F6"));

    // The combo boxes' KeyPress discards what an input method commits, as any typed key.
    Click(Rendered<QComboBox>("cboAddrCountry")->lineEdit());
    QInputMethodEvent into_combo;
    into_combo.setCommitString(QStringLiteral("x"));
    QApplication::sendEvent(Rendered<QComboBox>("cboAddrCountry"), &into_combo);
    EXPECT_EQ(screen().cboAddrCountry.Text(), "");
}

TEST_F(QtEditingTest, AnInsertedFacilityIsSelectedAndScrolledIntoView) {
    LoadSample();
    for (int i = 0; i < 30; ++i) screen().lstVendorFacility.Add("Extra " + std::to_string(i));
    ClickListRow(0);
    auto* list = Rendered<QTreeView>("lstVendorFacility");
    AddFacility("West");
    ASSERT_TRUE(boxes.shown.empty()) << boxes.shown.front().text;
    QApplication::processEvents();

    const int last = list->model()->rowCount() - 1;
    EXPECT_EQ(screen().lstVendorFacility.SelectedIndex(), last + 1);
    ASSERT_EQ(list->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(list->selectionModel()->selectedRows().front().row(), last);
    const QRect shown = list->visualRect(list->model()->index(last, 0));
    EXPECT_TRUE(list->viewport()->rect().intersects(shown)) << "the new item is scrolled into view";
}

TEST_F(QtEditingTest, TheTabStripsScrollArrowsAreNotInTheTabChain) {
    // Every tab is in sight, so the arrows never show; they stay out of the Tab chain all the same.
    auto* bar = Rendered<QTabBar>("TabStrip1");
    for (const QToolButton* arrow : bar->findChildren<QToolButton*>()) {
        EXPECT_FALSE(arrow->isVisible());
        EXPECT_EQ(arrow->focusPolicy(), Qt::NoFocus);
    }
    LoadSample();
    ClickListRow(0);
    ClickTab(1);
    Key(Qt::Key_Tab);
    EXPECT_EQ(FocusedName(), "txtContactName");
}

}  // namespace
}  // namespace pelmora::testing

// Real mouse and key events on the rendered widgets reach the control through the widget model's user
// operations: typing rules, focus moves, clicks on the list, tabs and buttons, and the message boxes they raise.
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <pelmora/qt/system_colors.h>
#include "qt_fixture.h"

namespace pelmora::testing {
namespace {

// The text each kind of Qt field shows. A widget of any other kind gives a marker, so a mismatch
// with the model shows plainly in the failure.
QString Displayed(QWidget* field) {
    if (auto* line = qobject_cast<QLineEdit*>(field)) return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) return plain->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(field)) return combo->currentText();
    return QStringLiteral("<not a field>");
}

// A combo box counts as read-only when its line edit is; any widget that is not a field counts as
// writable.
bool ReadOnly(QWidget* field) {
    if (auto* line = qobject_cast<QLineEdit*>(field)) return line->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) return plain->isReadOnly();
    if (auto* combo = qobject_cast<QComboBox*>(field)) return combo->lineEdit()->isReadOnly();
    return false;
}

// Sends keys through the focused Qt widget, and compares every rendered widget with its model.
class QtInputTest : public QtWidgetTest {
protected:
    // Types `keys` into the field: '\n' presses Enter, '\b' Backspace, '\x7f' selects all and presses Delete.
    void Keys(const char* name, const QString& keys) {
        // Runs TypeInto with no text before the keys. The loop below then sends each key to
        // whichever widget holds the focus.
        TypeInto(name, {});
        for (const QChar key : keys) {
            if (key == QLatin1Char('\n')) {
                Key(Qt::Key_Return);
            } else if (key == QLatin1Char('\b')) {
                Key(Qt::Key_Backspace);
            } else if (key == QChar(0x7f)) {
                Key(Qt::Key_A, Qt::ControlModifier);
                Key(Qt::Key_Delete);
            } else if (key.unicode() < 128) {
                // ASCII characters go through QTest::keyClicks, which maps them to key codes.
                QTest::keyClicks(QApplication::focusWidget(), QString(key));
            } else {
                // A key with a character QTest has no key code for, as a keyboard layout that has it sends.
                QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(key), {});
            }
        }
    }

    // Every rendered widget shows its model's state: enabled, text, lock and background colour.
    void ExpectMirrorsModel() {
        // Walks every model widget on the form, so a widget missing from the rendering fails the
        // check. The ASSERT ends only this call.
        for (const ui::Widget* model : screen().form.Widgets()) {
            SCOPED_TRACE(model->Name());
            QWidget* shown = Rendered(model->Name().c_str());
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->isEnabled(), model->IsUsable());
            const auto* input = dynamic_cast<const ui::TextInput*>(model);
            // Widgets without text are checked only for being enabled.
            if (input == nullptr) continue;
            QString text = QString::fromStdString(input->Text());
            // The model's line breaks are "\r\n". The Qt fields hold "\n", so the model's text is
            // converted before the compare.
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            EXPECT_EQ(Displayed(shown), text);
            EXPECT_EQ(ReadOnly(shown), input->Locked());
            EXPECT_EQ(qt::SystemColorOf(*shown), static_cast<int>(input->BackColor()));
        }
    }
};

// In each case a fresh widget shows the sample with the second row, South, selected, with Add
// pressed or not, before the keys are typed. Eleven "é" leave ten, twenty bytes in UTF-8, so the
// limit counts characters. With South selected and no edit, the locked name still reads "South".
TEST_F(QtInputTest, KeysGoThroughTheModelsTypingRules) {
    enum class Before { kSelected, kAdding };
    struct Case {
        const char* why;
        Before before;
        const char* field;
        QString keys;
        QString expected;
    };
    // clang-format off
    const Case cases[] = {
        {"typing stops at the input limit", Before::kAdding, "txtFacilityName", QString(61, QLatin1Char('a')),
         QString(60, QLatin1Char('a'))},
        {"the limit counts characters, not bytes", Before::kAdding, "txtAddrPostalCode",
         QString(11, QChar(0xe9)), QString(10, QChar(0xe9))},
        {"a locked box refuses every key", Before::kSelected, "txtFacilityName", "xy\b\x7f", "South"},
        {"the combo box's key handler discards typed keys", Before::kAdding, "cboFacilityType", "Off\b", ""},
        {"Enter starts no line in the comment box", Before::kAdding, "txtFacilityComment", "ab\ncd", "abcd"},
        {"Enter types nothing in a single-line box", Before::kAdding, "txtAddrName", "Ann\nLee", "AnnLee"},
        {"Backspace removes the last character", Before::kAdding, "txtAddrCity", "Daytonx\b", "Dayton"},
        {"select all and Delete empties the box", Before::kAdding, "txtAddrStreet1", "1 Elm\x7f" "9 Oak", "9 Oak"},
    };
    // clang-format on
    for (const Case& test : cases) {
        SCOPED_TRACE(test.why);
        // The old widget is destroyed before the new one is made, so the two are never open
        // together.
        widget.reset();  // one top-level window at a time
        // Built with the fixture's boxes, so any message box is recorded instead of opening.
        widget = std::make_unique<qt::PelmoraWidget>(boxes);
        widget->show();
        widget->activateWindow();  // an X server without a window manager activates no window by itself
        ASSERT_TRUE(QTest::qWaitForWindowActive(widget.get()));
        LoadSample();
        ClickListRow(1);
        if (test.before == Before::kAdding) ClickButton("cmdAdd");
        Keys(test.field, test.keys);
        const auto& model = static_cast<const ui::TextInput&>(*screen().form.Find(test.field));
        EXPECT_EQ(QString::fromStdString(model.Text()), test.expected);
        // The model and the rendered field must both hold the expected text.
        EXPECT_EQ(Displayed(Rendered(test.field)), test.expected);
    }
}

// Picking Canada alone leaves the state list empty. Tab moves the focus out of the country box,
// and that fills the list with one item, Ontario.
TEST_F(QtInputTest, LeavingTheCountryBoxFillsTheStateList) {
    LoadSample();
    ClickButton("cmdAdd");
    Pick("cboAddrCountry", "Canada");
    EXPECT_EQ(screen().cboAddrCountry.Text(), "Canada");
    auto* state = Rendered<QComboBox>("cboAddrState");
    EXPECT_EQ(state->count(), 0) << "the state list fills only when the focus leaves the country box";

    Key(Qt::Key_Tab);
    EXPECT_EQ(FocusedName(), "cboAddrState");
    ASSERT_EQ(state->count(), 1);
    EXPECT_EQ(state->itemText(0), "Ontario");
    ExpectMirrorsModel();
}

// The control on a host's form, beside a field of the host's own.
class QtHostedInputTest : public QtWidgetTest {
protected:
    // The host widget owns a layout holding the control and a line edit of the host's own. The
    // host is shown and made active, so clicks and the focus reach both.
    void SetUp() override {
        host = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(host.get());
        widget = std::make_unique<qt::PelmoraWidget>(boxes, host.get());
        layout->addWidget(widget.get());
        host_field = new QLineEdit(host.get());
        layout->addWidget(host_field);
        host->show();
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    }
    // The widget is destroyed first. QObject's destructor then takes it off the host's children,
    // so destroying the host does not delete it a second time. host_field is owned and deleted by
    // the host.
    void TearDown() override {
        widget.reset();
        host.reset();
    }

    std::unique_ptr<QWidget> host;
    QLineEdit* host_field = nullptr;
};

// Clicking the host's field moves the focus out of the control, and the country box then fills the
// state list.
TEST_F(QtHostedInputTest, LeavingTheControlForAFieldOfTheHostsFillsTheStateList) {
    LoadSample();
    ClickButton("cmdAdd");
    Pick("cboAddrCountry", "Canada");
    auto* state = Rendered<QComboBox>("cboAddrState");
    ASSERT_EQ(state->count(), 0);

    Click(host_field);
    EXPECT_EQ(QApplication::focusWidget(), host_field);
    ASSERT_EQ(state->count(), 1) << "the country box heard its LostFocus when the focus left the control";
    EXPECT_EQ(state->itemText(0), "Ontario");

    // The focus comes back into the control for the pick and stays on the state box.
    Pick("cboAddrState", "Ontario");
    EXPECT_EQ(screen().cboAddrState.Text(), "Ontario");
    EXPECT_EQ(FocusedName(), "cboAddrState");
}

// Qt rows count from 0 and the model's SelectedIndex from 1: row 1 is index 2, facility 42, South.
// A click below the rows, row -1, gives index 0 and no Qt selection.
TEST_F(QtInputTest, ClickingListItemsShowsTheFacilityAndClickingBelowThemSelectsNothing) {
    LoadSample();
    auto* list = Rendered<QTreeView>("lstVendorFacility");
    ASSERT_EQ(list->model()->rowCount(), 3);

    ClickListRow(1);
    EXPECT_EQ(screen().lstVendorFacility.SelectedIndex(), 2);
    EXPECT_EQ(widget->control().SelectedFacilityID(), "42");
    EXPECT_EQ(Rendered<QLineEdit>("txtFacilityName")->text(), "South");
    EXPECT_EQ(Rendered<QLineEdit>("txtAddrCity")->text(), "Toronto");
    ASSERT_EQ(list->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(list->selectionModel()->selectedRows().front().row(), 1);
    ExpectMirrorsModel();

    ClickListRow(-1);
    EXPECT_EQ(screen().lstVendorFacility.SelectedIndex(), 0);
    EXPECT_TRUE(list->selectionModel()->selectedRows().isEmpty());
    ExpectMirrorsModel();
}

// The 30 extra items make the list scroll. The test scrolls to the bottom, then acts on another
// widget. The list must stay scrolled to the bottom, not jump back to the selected item.
TEST_F(QtInputTest, AUserActionElsewhereLeavesTheListWhereTheUserScrolledIt) {
    LoadSample();
    for (int i = 0; i < 30; ++i) screen().lstVendorFacility.Add("Extra " + std::to_string(i));
    ClickListRow(0);
    auto* list = Rendered<QTreeView>("lstVendorFacility");
    QScrollBar* scroll = list->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0);
    scroll->setValue(scroll->maximum());
    Keys("txtFacilityName", "x");   // a user action on another widget (refused: the box is locked)
    // The events are run before the scroll bar is read, so a scroll made after layout would
    // already show.
    QApplication::processEvents();  // a list scrolls to an item once its layout is done
    EXPECT_EQ(scroll->value(), scroll->maximum());
    // 3 sample rows plus 30 extras make 33 rows; the last, Qt row 32, is model index 33.
    ClickListRow(32);
    EXPECT_EQ(screen().lstVendorFacility.SelectedIndex(), 33);
}

// Down from row 0 selects and shows the second facility, as a click on it would.
TEST_F(QtInputTest, AnArrowClicksTheItemItMovesToAndSpaceClicksTheSelectedOne) {
    LoadSample();
    ClickListRow(0);
    Key(Qt::Key_Down);
    EXPECT_EQ(screen().lstVendorFacility.SelectedIndex(), 2);
    EXPECT_EQ(widget->control().SelectedFacilityID(), "42") << "the item highlighted is the one shown";
    EXPECT_EQ(Rendered<QLineEdit>("txtFacilityName")->text(), "South");
    ClickButton("cmdEdit");
    // The focus is put on the list directly, because pressing Edit moved it elsewhere.
    Rendered("lstVendorFacility")->setFocus(Qt::OtherFocusReason);
    Key(Qt::Key_Space);  // asked first; No keeps the edit
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The single box recorded is the question Space raised while the edit was pending. The caption
    // stays "Update", so the edit is still on.
    EXPECT_EQ(boxes.shown[0].style, ui::MessageBoxes::kYesNoQuestionNoDefault);
    EXPECT_EQ(Caption("cmdAdd"), "Update");
}

// Tabs are numbered from 1 in the control and from 0 in the QTabBar: tab 3 is bar index 2. Tab 4
// has no contact, so the name box is empty there.
TEST_F(QtInputTest, TabsShowTheirContactByMouseAndByArrowKeys) {
    LoadSample();
    ClickListRow(0);  // facility 41: a primary and a service repair contact
    auto* bar = Rendered<QTabBar>("TabStrip1");
    auto* name = Rendered<QLineEdit>("txtContactName");
    EXPECT_EQ(name->text(), "Pat Primary");

    ClickTab(3);
    EXPECT_EQ(widget->control().CurrentContactTab(), 3);
    EXPECT_EQ(bar->currentIndex(), 2);
    EXPECT_EQ(name->text(), "Sam Repair");
    EXPECT_EQ(FocusedName(), "TabStrip1");

    Key(Qt::Key_Right);
    EXPECT_EQ(widget->control().CurrentContactTab(), 4);
    EXPECT_EQ(bar->currentIndex(), 3);
    EXPECT_EQ(name->text(), "");
    // Home goes back to the first tab and its primary contact.
    Key(Qt::Key_Home);
    EXPECT_EQ(name->text(), "Pat Primary");
    ExpectMirrorsModel();
}

// Add swaps the captions, disables Delete, moves the Qt focus to the name box, and fills the type
// box with three items. Cancel restores the shown facility.
TEST_F(QtInputTest, ButtonsRunTheirHandlersAndTheScreenFollows) {
    LoadSample();
    ClickListRow(0);
    ClickButton("cmdAdd");
    EXPECT_EQ(Caption("cmdAdd"), "Save");
    EXPECT_EQ(Caption("cmdEdit"), "Cancel");
    EXPECT_FALSE(Rendered("cmdDelete")->isEnabled());
    EXPECT_EQ(FocusedName(), "txtFacilityName") << "the focus the control sets moves the Qt focus";
    EXPECT_EQ(Rendered<QComboBox>("cboFacilityType")->count(), 3);
    ExpectMirrorsModel();

    ClickButton("cmdEdit");  // Cancel
    EXPECT_EQ(Caption("cmdAdd"), "Add");
    EXPECT_EQ(Rendered<QLineEdit>("txtFacilityName")->text(), "North");
    ExpectMirrorsModel();
}

// Save with the facility name empty shows one information box whose text starts with "Facility
// Name". The focus goes to that box, and no row is added.
TEST_F(QtInputTest, SavingWithoutARequiredFieldShowsTheValidationMessageAndFocusesTheField) {
    LoadSample();
    ClickButton("cmdAdd");
    Keys("txtAddrName", "Dee Fox");
    ClickButton("cmdAdd");  // Save, with the facility name still empty
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].style, ui::MessageBoxes::kInformation);
    EXPECT_EQ(boxes.shown[0].title, "Information Required");
    EXPECT_EQ(boxes.shown[0].text.rfind("Facility Name", 0), 0u) << boxes.shown[0].text;
    EXPECT_EQ(FocusedName(), "txtFacilityName");
    EXPECT_EQ(Caption("cmdAdd"), "Save") << "nothing was saved";
    EXPECT_EQ(Rendered<QTreeView>("lstVendorFacility")->model()->rowCount(), 3);
}

// The new facility appears as the fourth row, with its name, type, status and comment in the first
// four columns.
TEST_F(QtInputTest, AFacilityAddedByMouseAndKeyboardIsListedAndDeletedOnlyOnYes) {
    LoadSample();
    auto* list = Rendered<QTreeView>("lstVendorFacility");
    ClickButton("cmdAdd");
    Keys("txtFacilityName", "East");
    Pick("cboFacilityType", "Depot");
    Pick("cboFacilityStatus", "Active");
    Keys("txtFacilityComment", "New site");
    Keys("txtAddrName", "Dee Fox");
    Keys("txtAddrStreet1", "9 Pine Ave");
    Keys("txtAddrCity", "Dayton");
    Pick("cboAddrCountry", "United States");
    Pick("cboAddrState", "Ohio");  // the click into the state box left the country box and filled the list
    ClickButton("cmdAdd");         // Save
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text;
    ASSERT_EQ(list->model()->rowCount(), 4);
    const QStringList expected = {"East", "Depot", "Active", "New site"};
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(list->model()->index(3, column).data().toString(), expected[column]);
    }
    // Read back with separators no locale's date can hold: the new row's Added date is written in the locale's
    // short form, which may contain "/".
    ASSERT_EQ(widget->Separators("\t", "\n", "|"), 0);
    // Read with the header order VendorFacilityID, VendorID, Name, TypeID, StatusID, Comment:
    // vendor 7, name East, then the stored type and status IDs, then the comment.
    EXPECT_TRUE(widget->vendorFacilityArray().contains("\t7\tEast\t3\t1\tNew site\t"))
        << widget->lastError() << " " << widget->vendorFacilityArray().toStdString();
    ExpectMirrorsModel();

    // The new row is Qt row 3. Answering No to the Delete question keeps its 4 rows; answering Yes
    // removes it from the list and the table.
    ClickListRow(3);
    ASSERT_TRUE(Rendered("cmdDelete")->isEnabled()) << "a facility not yet stored by the host can be deleted";
    boxes.answers = {ui::MessageBoxes::kNo};
    ClickButton("cmdDelete");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].style, ui::MessageBoxes::kYesNoQuestion);
    EXPECT_EQ(list->model()->rowCount(), 4);

    boxes.answers = {ui::MessageBoxes::kYes};
    ClickButton("cmdDelete");
    EXPECT_EQ(list->model()->rowCount(), 3);
    EXPECT_FALSE(widget->vendorFacilityArray().contains("East"));
    ExpectMirrorsModel();
}

// Down moves the status box one item from wherever it started, so either item is accepted. The Qt
// box must show what the model picked.
TEST_F(QtInputTest, ArrowKeysInAComboBoxPickThroughTheModel) {
    LoadSample();
    ClickButton("cmdAdd");
    Click(Rendered<QComboBox>("cboFacilityStatus")->lineEdit());
    Key(Qt::Key_Down);
    const std::string picked = screen().cboFacilityStatus.Text();
    EXPECT_TRUE(picked == "Active" || picked == "Closed") << picked;
    EXPECT_EQ(Rendered<QComboBox>("cboFacilityStatus")->currentText().toStdString(), picked);
}

// With the flag off, Frame1 is disabled, and the list click and the tab click change nothing:
// index 0, tab 1. Turning the flag back on lets the same click select index 2.
TEST_F(QtInputTest, WithoutTheCentreFlagTheWholeScreenIgnoresTheUser) {
    LoadSample();
    widget->setVendorCenterFlag(false);
    EXPECT_FALSE(Rendered("Frame1")->isEnabled());
    ClickListRow(1);
    ClickTab(3);
    EXPECT_EQ(screen().lstVendorFacility.SelectedIndex(), 0);
    EXPECT_EQ(widget->control().CurrentContactTab(), 1);
    ExpectMirrorsModel();

    widget->setVendorCenterFlag(true);
    ClickListRow(1);
    EXPECT_EQ(screen().lstVendorFacility.SelectedIndex(), 2);
}

// Text put in without a key event bypasses the model, so the field is set back to the model's text
// and the model keeps its own.
TEST_F(QtInputTest, AnEditThatBypassesTheKeysIsUndone) {
    LoadSample();
    ClickButton("cmdAdd");
    Keys("txtFacilityName", "East");
    auto* name = Rendered<QLineEdit>("txtFacilityName");
    name->insert("zz");  // as an editing gesture Qt handles without a key event
    EXPECT_EQ(name->text(), "East");
    auto* comment = Rendered<QPlainTextEdit>("txtFacilityComment");
    comment->insertPlainText("zz");
    EXPECT_EQ(comment->toPlainText(), "");
    EXPECT_EQ(screen().txtFacilityName.Text(), "East");
    EXPECT_EQ(screen().txtFacilityComment.Text(), "");
}

// Tab steps forward through the screen's order from the city box, and Backtab steps back one. The
// model's focused widget follows the Qt focus.
TEST_F(QtInputTest, TabAndShiftTabFollowTheScreensKeyboardOrder) {
    LoadSample();
    ClickButton("cmdAdd");
    Click(Rendered("txtAddrCity"));
    const char* const forward[] = {"cboAddrCountry", "cboAddrState", "txtAddrPostalCode"};
    for (const char* next : forward) {
        Key(Qt::Key_Tab);
        EXPECT_EQ(FocusedName(), next);
    }
    Key(Qt::Key_Backtab);
    EXPECT_EQ(FocusedName(), "cboAddrState");
    EXPECT_EQ(screen().form.Focused(), &screen().cboAddrState) << "the model follows the Qt focus";
}

}  // namespace
}  // namespace pelmora::testing

// What the rendered screen looks like: one Qt widget of the agreed class per model widget, placed from twips,
// the list filled in one update, accessible names and roles, and a grab of the whole control.
#include <QAccessible>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <set>

#include <pelmora/qt/system_colors.h>
#include "qt_fixture.h"

namespace pelmora::testing {
namespace {

using QtRenderingTest = QtWidgetTest;

// The Qt class each model widget kind must render as: a multi-line text box as QPlainTextEdit, a
// frame with a caption as QGroupBox and one without as QFrame, and an image as a QLabel like a
// label; any other kind yields "", which no class name equals, so the test fails for it.
const char* ExpectedClass(const ui::Widget& model) {
    switch (model.Kind()) {
    case ui::WidgetKind::kTextBox:
        return static_cast<const ui::TextBox&>(model).MultiLine() ? "QPlainTextEdit" : "QLineEdit";
    case ui::WidgetKind::kComboBox: return "QComboBox";
    case ui::WidgetKind::kCommandButton: return "QPushButton";
    case ui::WidgetKind::kLabel: return "QLabel";
    case ui::WidgetKind::kFrame: return static_cast<const ui::Frame&>(model).Caption().empty() ? "QFrame" : "QGroupBox";
    case ui::WidgetKind::kImage: return "QLabel";
    case ui::WidgetKind::kListView: return "QTreeView";
    case ui::WidgetKind::kTabStrip: return "QTabBar";
    }
    return "";
}

TEST_F(QtRenderingTest, EveryModelWidgetIsAQtWidgetOfItsKindNamedAndPlacedInsideItsContainer) {
    for (const ui::Widget* model : screen().form.Widgets()) {
        SCOPED_TRACE(model->Name());
        QWidget* shown = Rendered(model->Name().c_str());
        ASSERT_NE(shown, nullptr);
        // className is the most derived class with its own meta-object, so a subclass of the
        // expected class would not match.
        EXPECT_STREQ(shown->metaObject()->className(), ExpectedClass(*model));
        EXPECT_EQ(shown->objectName().toStdString(), model->Name());
        EXPECT_TRUE(widget->isAncestorOf(shown));
        if (model->Parent() == nullptr) continue;  // Frame1's top edge stands above the control, as stored
        QWidget* container = Rendered(model->Parent()->Name().c_str());
        EXPECT_EQ(shown->parentWidget(), container);
        // geometry is in the parent's coordinates and rect() in the container's own, so both
        // rectangles are measured from the container's top-left corner.
        EXPECT_TRUE(container->rect().contains(shown->geometry())) << "nothing leaves its frame";
    }
    auto* comment = Rendered<QPlainTextEdit>("txtFacilityComment");
    EXPECT_EQ(comment->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(Rendered<QComboBox>("cboAddrCountry")->isEditable());
    EXPECT_EQ(Rendered<QTabBar>("TabStrip1")->count(), 5);
    auto* bullet = Rendered<QLabel>("imgBullet(12)");
    // The pixmap is compared with the label's size times the device pixel ratio, e.g. 12x12
    // logical pixels at ratio 2 must be a 24x24 image.
    const QImage dot = bullet->pixmap().toImage();
    EXPECT_EQ(dot.size(), bullet->size() * bullet->devicePixelRatioF()) << "drawn for the device's pixels";
    // A centre pixel that differs from the corner pixel shows something was painted over the
    // background.
    EXPECT_NE(dot.pixel(dot.width() / 2, dot.height() / 2), dot.pixel(0, 0)) << "the dot is drawn";
}

TEST_F(QtRenderingTest, TheListsFourColumnsFillItsWidthAndItFillsInOneUpdate) {
    auto* list = Rendered<QTreeView>("lstVendorFacility");
    EXPECT_FALSE(list->rootIsDecorated());
    ASSERT_EQ(list->header()->count(), 4);
    EXPECT_EQ(list->model()->headerData(2, Qt::Horizontal).toString(), "Status");
    // Header length equal to the viewport width means no horizontal scroll range is left and no
    // empty strip follows the last column.
    EXPECT_EQ(list->header()->length(), list->viewport()->width()) << "no column is reached by scrolling sideways";
    for (int column = 0; column < 4; ++column) {
        EXPECT_GE(list->header()->sectionSize(column), list->header()->sectionSizeHint(column)) << "its header whole";
    }

    // The spies are armed before LoadSample, so they count what loading the whole list sends: one
    // model reset and no per-row inserts.
    QSignalSpy resets(list->model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(list->model(), &QAbstractItemModel::rowsInserted);
    LoadSample();
    EXPECT_EQ(resets.size(), 1);
    EXPECT_TRUE(inserts.isEmpty());
    ASSERT_EQ(list->model()->rowCount(), 3);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), "North");
    EXPECT_EQ(list->model()->index(1, 1).data().toString(), "Office");
    EXPECT_EQ(list->model()->index(2, 3).data().toString(), "Second north");

    // An item the control adds outside any host call or user action arrives as one inserted row.
    screen().lstVendorFacility.Add("West");
    // The insert spy was empty after loading, so a count of one here is the single row for "West",
    // appended as row 3 after the three sample rows.
    EXPECT_EQ(inserts.size(), 1);
    ASSERT_EQ(list->model()->rowCount(), 4);
    EXPECT_EQ(list->model()->index(3, 0).data().toString(), "West");
}

// Each field's accessible name comes from its label, prefixed with a group's caption where one
// applies ("Primary contact: Name"); required fields carry "Required" as their description and
// others an empty one.
TEST_F(QtRenderingTest, FieldsAreNamedByTheirLabelsAndGroupsForAccessibility) {
    struct Case {
        const char* widget;
        QAccessible::Role role;
        const char* name;
        const char* description;
    };
    const Case cases[] = {
        {"txtFacilityName", QAccessible::EditableText, "Facility name", "Required"},
        {"txtAddrName", QAccessible::EditableText, "Address name", "Required"},
        {"txtContactName", QAccessible::EditableText, "Primary contact: Name", "Required"},
        {"txtFacilityComment", QAccessible::EditableText, "Facility comment", "Required"},
        {"cboAddrCountry", QAccessible::ComboBox, "Address country", "Required"},
        {"txtAddrPostalCode", QAccessible::EditableText, "Address postal code", ""},
        {"txtContactFax", QAccessible::EditableText, "Primary contact: FAX", ""},
        {"lstVendorFacility", QAccessible::Tree, "Vendor Facility", ""},
        {"cmdContactEdit", QAccessible::Button, "Primary contact: Edit", ""},
        {"cmdEdit", QAccessible::Button, "Facility edit", ""},
        {"Frame2", QAccessible::Grouping, "Contacts", ""},
        {"fraAddress", QAccessible::Grouping, "Address", ""},
        {"Frame3", QAccessible::Border, "Facility", ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.widget);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Rendered(test.widget));
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), test.role);
        EXPECT_EQ(accessible->text(QAccessible::Name), test.name);
        EXPECT_EQ(accessible->text(QAccessible::Description), test.description);
    }
    // The control itself must also expose a non-empty accessible name.
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(widget.get())->text(QAccessible::Name).isEmpty());
    // A caption the control changes renames its button.
    LoadSample();
    ClickListRow(0);
    ClickButton("cmdEdit");
    // Selecting a row and pressing Edit changes the button's caption, and its accessible name is
    // expected to follow that change.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Rendered("cmdEdit"))->text(QAccessible::Name), "Facility cancel");

    // The tab row's first children are its five tabs (its scroll buttons follow), each named by its caption.
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(Rendered("TabStrip1"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->role(), QAccessible::PageTabList);
    // Asserting at least five children keeps child(2), the third tab, in range before it is read.
    ASSERT_GE(tabs->childCount(), 5);
    EXPECT_EQ(tabs->child(2)->role(), QAccessible::PageTab);
    // The name must be the whole caption even where the tab bar elides the text it paints.
    EXPECT_EQ(tabs->child(2)->text(QAccessible::Name), "Service Repair") << "whole, also when elided";

    // Buddies tie each label to the widget its mnemonic gives the focus to; Label1's buddy is the
    // list, not a text field.
    EXPECT_EQ(Rendered<QLabel>("Label13")->buddy(), Rendered("cboFacilityType"));
    EXPECT_EQ(Rendered<QLabel>("Label1")->buddy(), Rendered("lstVendorFacility"));
}

TEST_F(QtRenderingTest, FieldBackgroundsArePaintedFromTheirSystemColoursRoleAndFollowANewPalette) {
    LoadSample();
    ClickButton("cmdAdd");  // facility and address fields editable (window background), contacts not
    // For every text input, the field's Base colour must equal the control's colour for the
    // palette role that the input's BackColor maps to; the check runs once on the platform palette
    // and again after a new one.
    const auto expect_painted = [&](const char* why) {
        for (const ui::Widget* model : screen().form.Widgets()) {
            const auto* input = dynamic_cast<const ui::TextInput*>(model);
            if (input == nullptr) continue;
            SCOPED_TRACE(std::string(why) + ": " + model->Name());
            QWidget* field = Rendered(model->Name().c_str());
            const QPalette::ColorRole role = qt::PaletteRoleOf(input->BackColor());
            EXPECT_EQ(field->palette().color(QPalette::Active, QPalette::Base),
                      widget->palette().color(QPalette::Active, role));
        }
    };
    expect_painted("the platform's palette");
    // Base, Button and Midlight are changed to colours unlikely to be any platform's, so a field
    // left on the old palette would show a mismatch.
    QPalette host = widget->palette();
    host.setColor(QPalette::Base, QColor(250, 250, 210));
    host.setColor(QPalette::Button, QColor(200, 210, 230));
    host.setColor(QPalette::Midlight, QColor(225, 230, 240));
    widget->setPalette(host);
    expect_painted("a host's palette");
    // Read back from the rendered widgets, the editable facility name and the locked contact name
    // report different system colours.
    EXPECT_EQ(qt::SystemColorOf(*Rendered("txtFacilityName")), 5);
    EXPECT_EQ(qt::SystemColorOf(*Rendered("txtContactName")), 15);
}

TEST_F(QtRenderingTest, AFieldShowsTheModelsCaretWhetherTheUserIsInItOrNot) {
    LoadSample();
    ClickListRow(0);  // the list keeps the focus while the facility's fields fill
    // Every write of the control puts the caret at the end, in a locked field the user is not in as well.
    auto* email = Rendered<QLineEdit>("txtAddrEMail");
    // The list click filled the address fields; the caret is then expected at the end of the text
    // in both the Qt line edit and the model.
    ASSERT_EQ(email->text(), "ann@example.com");
    EXPECT_EQ(email->cursorPosition(), screen().txtAddrEMail.CaretPosition());
    EXPECT_EQ(email->cursorPosition(), static_cast<int>(email->text().size()));
    auto* country = Rendered<QComboBox>("cboAddrCountry");
    ASSERT_FALSE(country->currentText().isEmpty());
    // A combo box's caret lives in its line edit, which is where it is compared with the model's
    // caret.
    EXPECT_EQ(country->lineEdit()->cursorPosition(), screen().cboAddrCountry.CaretPosition());
    // Where the user leaves the caret, it stays when the focus goes (the question after the click is answered No,
    // so the edit stays and nothing is written).
    ClickButton("cmdEdit");
    // Clicking into City and pressing Home puts the caret at 0; clicking the list afterwards takes
    // the focus away, and the caret must stay at 0 on both sides.
    Click(Rendered("txtAddrCity"));
    Key(Qt::Key_Home);
    ClickListRow(0);
    // The list must hold the focus here, so the caret checks below are made on a field the user
    // has left.
    ASSERT_EQ(FocusedName(), "lstVendorFacility");
    EXPECT_EQ(screen().txtAddrCity.CaretPosition(), 0);
    EXPECT_EQ(Rendered<QLineEdit>("txtAddrCity")->cursorPosition(), 0);
}

TEST_F(QtRenderingTest, TheFocusChainFollowsTheScreensKeyboardOrder) {
    std::vector<std::string> expected;
    // The model's tab order is the expected chain; its names form the set of widgets the walk
    // counts.
    for (const ui::Widget* model : screen().form.TabOrder()) expected.push_back(model->Name());
    std::set<std::string> focusable(expected.begin(), expected.end());
    QWidget* first = Rendered(expected.front().c_str());
    std::vector<std::string> chain{expected.front()};
    // Qt's focus chain also holds widgets outside that set, so the walk skips them and any repeat
    // of the name just added, and stops when it comes back to the first widget or has as many
    // names as expected.
    for (QWidget* next = first->nextInFocusChain(); next != first && chain.size() < expected.size();
         next = next->nextInFocusChain()) {
        const std::string name = next->objectName().toStdString();
        if (focusable.count(name) != 0 && name != chain.back()) chain.push_back(name);
    }
    EXPECT_EQ(chain, expected);
    // Widgets the model says never take the focus must have NoFocus, so neither Tab nor a click
    // moves the focus onto them.
    for (const ui::Widget* model : screen().form.Widgets()) {
        if (model->TakesFocus()) continue;
        EXPECT_EQ(Rendered(model->Name().c_str())->focusPolicy(), Qt::NoFocus) << model->Name();
    }
}

TEST_F(QtRenderingTest, AGrabOfTheControlHasItsMinimumSizeAndAPicture) {
    LoadSample();
    ClickListRow(0);
    // The fixture resized the control to its size hint, and that hint must also be the minimum
    // size hint.
    EXPECT_EQ(widget->size(), widget->sizeHint());
    EXPECT_EQ(widget->sizeHint(), widget->minimumSizeHint());
    const QImage image = widget->grab().toImage();
    // The grab is in device pixels, so its size is the widget's size times the image's pixel
    // ratio.
    ASSERT_EQ(image.size(), widget->size() * image.devicePixelRatio());
    std::set<QRgb> colours;
    // Every third pixel in each direction is enough to tell a painted screen from a blank or
    // one-colour grab.
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 8u) << "a blank or one-colour grab";
    // The facility name is drawn: the pixels of its line edit are not all its background.
    const QImage name = Rendered("txtFacilityName")->grab().toImage();
    std::set<QRgb> name_colours;
    for (int y = 0; y < name.height(); ++y) {
        for (int x = 0; x < name.width(); ++x) name_colours.insert(name.pixel(x, y));
    }
    EXPECT_GT(name_colours.size(), 3u);
}

}  // namespace
}  // namespace pelmora::testing

// What a screen reader finds in the control's accessibility tree: each field named by its label and group (the
// contact fields by the tab they show), "Required" said once as a field's description and no image of its own,
// and the tab strip and the list naming their current item.
#include <QAccessible>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "qt_fixture.h"

namespace pelmora::testing {
namespace {

using QtAccessibilityTest = QtWidgetTest;

// Every interface of the tree under `root`, depth first.
std::vector<QAccessibleInterface*> TreeUnder(QAccessibleInterface* root) {
    std::vector<QAccessibleInterface*> nodes;
    const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        nodes.push_back(node);
        for (int index = 0; index < node->childCount(); ++index) {
            if (QAccessibleInterface* child = node->child(index)) walk(child);
        }
    };
    walk(root);
    return nodes;
}

QAccessibleInterface* Accessible(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }

// The names of the objects of a tree's interfaces (an interface of no named object, such as a cell, is left out).
std::set<std::string> ObjectNames(const std::vector<QAccessibleInterface*>& nodes) {
    std::set<std::string> names;
    for (QAccessibleInterface* node : nodes) {
        if (node->object() != nullptr && !node->object()->objectName().isEmpty()) {
            names.insert(node->object()->objectName().toStdString());
        }
    }
    return names;
}

TEST_F(QtAccessibilityTest, RequiredIsSaidOnceByEachRequiredFieldAndNoImageStandsForIt) {
    LoadSample();
    const std::vector<QAccessibleInterface*> tree = TreeUnder(Accessible(widget.get()));
    std::set<std::string> required;
    for (QAccessibleInterface* node : tree) {
        SCOPED_TRACE(node->text(QAccessible::Name).toStdString());
        EXPECT_NE(node->role(), QAccessible::Graphic) << "an image in the tree";
        EXPECT_NE(node->text(QAccessible::Name), "Required");
        if (node->text(QAccessible::Description) == "Required")
            required.insert(node->object()->objectName().toStdString());
        // Every node is found again from its parent, as a screen reader walks the tree both ways.
        if (node != tree.front() && node->parent() != nullptr) {
            EXPECT_GE(node->parent()->indexOfChild(node), 0);
        }
    }
    const std::set<std::string> expected{
        "txtFacilityName",   "cboFacilityType", "cboFacilityStatus", "txtFacilityComment", "txtAddrName",
        "txtAddrStreet1",    "txtAddrCity",     "cboAddrCountry",    "cboAddrState",       "txtContactName",
        "txtContactStreet1", "txtContactCity",  "cboContactCountry", "cboContactState"};
    EXPECT_EQ(required, expected);

    // Only what is drawn is left out: every label, field, button, frame and the list and tabs are there.
    const std::set<std::string> present = ObjectNames(tree);
    for (const ui::Widget* model : screen().form.Widgets()) {
        if (model->Kind() == ui::WidgetKind::kImage) continue;
        EXPECT_EQ(present.count(model->Name()), 1u) << model->Name() << " is not in the tree";
    }
    EXPECT_EQ(present.count("TabStrip1Pane"), 0u) << "the pane under the tabs is only drawn";
}

TEST_F(QtAccessibilityTest, ContactFieldsSayTheContactTypeOfTheirTab) {
    LoadSample();
    const auto name_of = [&](const char* widget_name) {
        return Accessible(Rendered(widget_name))->text(QAccessible::Name).toStdString();
    };
    EXPECT_EQ(name_of("txtContactName"), "Primary contact: Name");
    EXPECT_EQ(name_of("cboContactState"), "Primary contact: State");
    EXPECT_EQ(name_of("cmdContactEdit"), "Primary contact: Edit");
    ClickTab(2);
    EXPECT_EQ(name_of("txtContactName"), "Return Authorization contact: Name");
    EXPECT_EQ(name_of("txtContactPostalCode"), "Return Authorization contact: Postal Code");
    EXPECT_EQ(name_of("cmdContactCancel"), "Return Authorization contact: Cancel");
    Key(Qt::Key_Right);  // the keyboard's tab switch
    EXPECT_EQ(name_of("txtContactEMail"), "Service Repair contact: E-Mail");
    // The facility's own fields keep their group's word.
    EXPECT_EQ(name_of("txtFacilityName"), "Facility name");
    EXPECT_EQ(name_of("txtAddrPostalCode"), "Address postal code");
}

TEST_F(QtAccessibilityTest, TheTabStripAndTheListNameTheirCurrentItem) {
    LoadSample();
    QAccessibleInterface* tabs = Accessible(Rendered("TabStrip1"));
    EXPECT_EQ(tabs->text(QAccessible::Name), "Primary");
    ClickTab(4);
    EXPECT_EQ(tabs->text(QAccessible::Name), "Accounts Receivable");
    ASSERT_NE(tabs->focusChild(), nullptr);
    EXPECT_EQ(tabs->focusChild()->text(QAccessible::Name), "Accounts Receivable");
    Key(Qt::Key_Left);
    EXPECT_EQ(tabs->text(QAccessible::Name), "Service Repair");

    QAccessibleInterface* list = Accessible(Rendered("lstVendorFacility"));
    EXPECT_EQ(list->text(QAccessible::Name), "Vendor Facility");
    ClickListRow(1);
    ASSERT_NE(list->focusChild(), nullptr);
    EXPECT_EQ(list->focusChild()->text(QAccessible::Name), "South");
    EXPECT_TRUE(list->focusChild()->state().selected);
    Key(Qt::Key_Down);
    ASSERT_NE(list->focusChild(), nullptr);
    EXPECT_EQ(list->focusChild()->text(QAccessible::Name), "North");
    EXPECT_EQ(screen().lstVendorFacility.SelectedIndex(), 3);
}

}  // namespace
}  // namespace pelmora::testing

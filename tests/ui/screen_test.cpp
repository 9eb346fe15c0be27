// The screen as it stands right after it is built.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <pelmora/ui/screen.h>

namespace pelmora::ui {
namespace {

using K = WidgetKind;

// Expected state of one widget, found by name on a freshly built Screen.
struct WidgetRow {
    const char* name;
    WidgetKind kind;
    const char* container;  // "" for the outermost frame
    const char* text;       // caption, or the text of a text or combo box
    bool enabled;
    // Position in the keyboard order, or -1 for widgets outside it, which here are the frames and
    // labels.
    int tab_index;
    Geometry place;     // all zero for labels, whose size the layout leaves open
    const char* buddy;  // the field a label names
};

// Rows follow the containment tree depth first, each frame before the widgets inside it, and
// Frame1 is the only row with no container. Places are relative to the container, so only Frame1
// has a negative top. The command buttons are the only widgets that start disabled.
const WidgetRow kWidgets[] = {
    {"Frame1", K::kFrame, "", "", true, -1, {0, -90, 8895, 7110}, ""},
    {"Label1", K::kLabel, "Frame1", "Vendor Facility:", true, -1, {120, 165, 1575, 255}, "lstVendorFacility"},
    {"lstVendorFacility", K::kListView, "Frame1", "", true, 0, {75, 375, 4320, 1200}, ""},
    {"Frame2", K::kFrame, "Frame1", "Contacts", true, -1, {75, 1560, 4320, 5475}, ""},
    {"TabStrip1", K::kTabStrip, "Frame2", "", true, 1, {90, 180, 4155, 4770}, ""},
    {"fraContact", K::kFrame, "Frame2", "", true, -1, {150, 1035, 4035, 3840}, ""},
    {"Label3", K::kLabel, "fraContact", "Name", true, -1, {}, "txtContactName"},
    {"txtContactName", K::kTextBox, "fraContact", "", true, 2, {1125, 210, 2835, 285}, ""},
    {"Label4", K::kLabel, "fraContact", "Street1", true, -1, {}, "txtContactStreet1"},
    {"txtContactStreet1", K::kTextBox, "fraContact", "", true, 3, {1125, 570, 2835, 285}, ""},
    {"Label5", K::kLabel, "fraContact", "Street2", true, -1, {}, "txtContactStreet2"},
    {"txtContactStreet2", K::kTextBox, "fraContact", "", true, 4, {1125, 930, 2835, 285}, ""},
    {"Label6", K::kLabel, "fraContact", "City", true, -1, {}, "txtContactCity"},
    {"txtContactCity", K::kTextBox, "fraContact", "", true, 5, {1125, 1290, 2835, 285}, ""},
    {"Label8", K::kLabel, "fraContact", "Country", true, -1, {}, "cboContactCountry"},
    {"cboContactCountry", K::kComboBox, "fraContact", "", true, 6, {1125, 1635, 1815, 315}, ""},
    {"lblContactState", K::kLabel, "fraContact", "State", true, -1, {}, "cboContactState"},
    {"cboContactState", K::kComboBox, "fraContact", "", true, 7, {1125, 1995, 1815, 315}, ""},
    {"Label9", K::kLabel, "fraContact", "Postal Code", true, -1, {}, "txtContactPostalCode"},
    {"txtContactPostalCode", K::kTextBox, "fraContact", "", true, 8, {1125, 2370, 2835, 285}, ""},
    {"Label10", K::kLabel, "fraContact", "Phone", true, -1, {}, "txtContactPhone1"},
    {"txtContactPhone1", K::kTextBox, "fraContact", "", true, 9, {1125, 2730, 2835, 285}, ""},
    {"Label11", K::kLabel, "fraContact", "FAX", true, -1, {}, "txtContactFax"},
    {"txtContactFax", K::kTextBox, "fraContact", "", true, 10, {1125, 3090, 2835, 285}, ""},
    {"Label12", K::kLabel, "fraContact", "E-Mail", true, -1, {}, "txtContactEMail"},
    {"txtContactEMail", K::kTextBox, "fraContact", "", true, 11, {1125, 3450, 2835, 285}, ""},
    {"cmdContactEdit", K::kCommandButton, "Frame2", "Edit", false, 12, {2175, 5010, 975, 375}, ""},
    {"cmdContactCancel", K::kCommandButton, "Frame2", "Cancel", false, 13, {3255, 5010, 975, 375}, ""},
    {"lblVersionNumber", K::kLabel, "Frame2", "", true, -1, {120, 5085, 2025, 330}, ""},
    {"Frame3", K::kFrame, "Frame1", "", true, -1, {4440, 225, 4380, 6810}, ""},
    {"Label15", K::kLabel, "Frame3", "Name", true, -1, {}, "txtFacilityName"},
    {"txtFacilityName", K::kTextBox, "Frame3", "", true, 14, {870, 180, 3405, 285}, ""},
    {"Label13", K::kLabel, "Frame3", "Type", true, -1, {}, "cboFacilityType"},
    {"cboFacilityType", K::kComboBox, "Frame3", "", true, 15, {870, 540, 2205, 315}, ""},
    {"Label14", K::kLabel, "Frame3", "Status", true, -1, {}, "cboFacilityStatus"},
    {"cboFacilityStatus", K::kComboBox, "Frame3", "", true, 16, {870, 900, 2205, 315}, ""},
    {"Label16", K::kLabel, "Frame3", "Comment", true, -1, {}, "txtFacilityComment"},
    {"txtFacilityComment", K::kTextBox, "Frame3", "", true, 17, {870, 1290, 3405, 1050}, ""},
    {"fraAddress", K::kFrame, "Frame3", "Address", true, -1, {90, 2355, 4215, 3885}, ""},
    {"Label25", K::kLabel, "fraAddress", "Name", true, -1, {}, "txtAddrName"},
    {"txtAddrName", K::kTextBox, "fraAddress", "", true, 18, {1170, 255, 2955, 285}, ""},
    {"Label24", K::kLabel, "fraAddress", "Street1", true, -1, {}, "txtAddrStreet1"},
    {"txtAddrStreet1", K::kTextBox, "fraAddress", "", true, 19, {1170, 615, 2955, 285}, ""},
    {"Label23", K::kLabel, "fraAddress", "Street2", true, -1, {}, "txtAddrStreet2"},
    {"txtAddrStreet2", K::kTextBox, "fraAddress", "", true, 20, {1170, 975, 2955, 285}, ""},
    {"Label22", K::kLabel, "fraAddress", "City", true, -1, {}, "txtAddrCity"},
    {"txtAddrCity", K::kTextBox, "fraAddress", "", true, 21, {1170, 1335, 2955, 285}, ""},
    {"Label20", K::kLabel, "fraAddress", "Country", true, -1, {}, "cboAddrCountry"},
    {"cboAddrCountry", K::kComboBox, "fraAddress", "", true, 22, {1170, 1695, 1830, 315}, ""},
    {"lblAddrState", K::kLabel, "fraAddress", "State", true, -1, {}, "cboAddrState"},
    {"cboAddrState", K::kComboBox, "fraAddress", "", true, 23, {1170, 2055, 1830, 315}, ""},
    {"Label19", K::kLabel, "fraAddress", "Postal Code", true, -1, {}, "txtAddrPostalCode"},
    {"txtAddrPostalCode", K::kTextBox, "fraAddress", "", true, 24, {1170, 2415, 2955, 285}, ""},
    {"Label18", K::kLabel, "fraAddress", "Phone", true, -1, {}, "txtAddrPhone1"},
    {"txtAddrPhone1", K::kTextBox, "fraAddress", "", true, 25, {1170, 2775, 2955, 285}, ""},
    {"Label17", K::kLabel, "fraAddress", "FAX", true, -1, {}, "txtAddrFax"},
    {"txtAddrFax", K::kTextBox, "fraAddress", "", true, 26, {1170, 3135, 2955, 285}, ""},
    {"Label2", K::kLabel, "fraAddress", "E-Mail", true, -1, {}, "txtAddrEMail"},
    {"txtAddrEMail", K::kTextBox, "fraAddress", "", true, 27, {1170, 3495, 2955, 285}, ""},
    {"cmdAdd", K::kCommandButton, "Frame3", "Add", false, 28, {1155, 6345, 975, 375}, ""},
    {"cmdEdit", K::kCommandButton, "Frame3", "Edit", false, 29, {2235, 6345, 975, 375}, ""},
    {"cmdDelete", K::kCommandButton, "Frame3", "Delete", false, 30, {3315, 6345, 975, 375}, ""},
};

// Returns the text a user sees: the caption for labels, frames and buttons, and Text for anything
// derived from TextInput. Other kinds, such as the list view and the tab strip, give an empty
// string, which matches their empty text in the table.
std::string ShownText(const Widget& widget) {
    if (const auto* label = dynamic_cast<const Label*>(&widget)) return label->Caption();
    if (const auto* frame = dynamic_cast<const Frame*>(&widget)) return frame->Caption();
    if (const auto* button = dynamic_cast<const CommandButton*>(&widget)) return button->Caption();
    if (const auto* input = dynamic_cast<const TextInput*>(&widget)) return input->Text();
    return "";
}

TEST(ScreenTest, EveryWidgetStartsAsLaidOut) {
    const Screen screen;
    std::set<std::string> names;
    for (const WidgetRow& row : kWidgets) {
        SCOPED_TRACE(row.name);
        // The set size is compared with the row count at the end, so any name the table repeats
        // shows up as a failure.
        names.insert(row.name);
        const Widget* widget = screen.form.Find(row.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->Kind(), row.kind);
        // A widget with no parent compares as having the empty container name, as Frame1's row
        // expects.
        EXPECT_EQ(widget->Parent() ? widget->Parent()->Name() : "", row.container);
        EXPECT_EQ(ShownText(*widget), row.text);
        EXPECT_EQ(widget->Enabled(), row.enabled);
        EXPECT_EQ(widget->TabIndex(), row.tab_index);
        // Geometry is compared only when the row gives one, so the all-zero label rows skip this
        // check.
        if (row.place != Geometry{}) {
            EXPECT_EQ(widget->Place(), row.place);
        }
        if (const auto* label = dynamic_cast<const Label*>(widget)) {
            // A label with no buddy compares as the empty name, as lblVersionNumber's row expects.
            EXPECT_EQ(label->Buddy() ? label->Buddy()->Name() : "", row.buddy);
        }
    }
    // The table names every widget but the markers, each once.
    int others = 0;
    // Images are the required-field markers and are checked in their own test, so they are left
    // out of this count.
    for (const Widget* widget : screen.form.Widgets()) {
        if (widget->Kind() != WidgetKind::kImage) ++others;
    }
    EXPECT_EQ(names.size(), std::size(kWidgets));
    // The Find checks above show that each row exists; this count shows that the form holds no
    // other non-image widget.
    EXPECT_EQ(others, static_cast<int>(std::size(kWidgets)));
}

// The combo boxes have limit 0 and are unlocked while every text box is locked; the facility
// fields use the 3D light colour and the address and contact fields use button face.
TEST(ScreenTest, InputsStartWithTheirLimitLockAndColour) {
    constexpr auto kLight = SystemColor::k3DLight;
    constexpr auto kFace = SystemColor::kButtonFace;
    const struct {
        const char* name;
        int limit;
        bool locked;
        SystemColor color;
        // clang-format off
    } rows[] = {
        {"txtFacilityName", 60, true, kLight},      {"cboFacilityType", 0, false, kLight},
        {"cboFacilityStatus", 0, false, kLight},    {"txtFacilityComment", 255, true, kLight},
        {"txtAddrName", 60, true, kFace},           {"txtAddrStreet1", 30, true, kFace},
        {"txtAddrStreet2", 30, true, kFace},        {"txtAddrCity", 30, true, kFace},
        {"cboAddrCountry", 0, false, kFace},        {"cboAddrState", 0, false, kFace},
        {"txtAddrPostalCode", 10, true, kFace},     {"txtAddrPhone1", 25, true, kFace},
        {"txtAddrFax", 20, true, kFace},            {"txtAddrEMail", 50, true, kFace},
        {"txtContactName", 60, true, kFace},        {"txtContactStreet1", 30, true, kFace},
        {"txtContactStreet2", 30, true, kFace},     {"txtContactCity", 30, true, kFace},
        {"cboContactCountry", 0, false, kFace},     {"cboContactState", 0, false, kFace},
        {"txtContactPostalCode", 10, true, kFace},  {"txtContactPhone1", 25, true, kFace},
        {"txtContactFax", 20, true, kFace},         {"txtContactEMail", 50, true, kFace},
    };
    // clang-format on
    const Screen screen;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Text boxes and combo boxes are both read through TextInput, so a null here means the
        // name is missing or is not an input.
        const auto* input = dynamic_cast<const TextInput*>(screen.form.Find(row.name));
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->MaxLength(), row.limit);
        EXPECT_EQ(input->Locked(), row.locked);
        EXPECT_EQ(input->BackColor(), row.color);
        const auto* box = dynamic_cast<const TextBox*>(input);
        // Only the comment box has multi-line and a vertical scroll bar, and every other text box
        // must have both off. Combo boxes are not TextBox and skip this check.
        const bool comment = row.name == std::string("txtFacilityComment");
        if (box != nullptr) {
            EXPECT_EQ(box->MultiLine(), comment);
            EXPECT_EQ(box->VerticalScrollBar(), comment);
        }
    }
}

TEST(ScreenTest, ListsAndTabsStartEmptyButForThePlaceholders) {
    const Screen screen;
    const std::vector<std::string> placeholders = {"One", "Two", "Three"};
    // Only cboFacilityType starts with items, the three placeholders; every other combo starts
    // empty.
    EXPECT_EQ(screen.cboFacilityType.Items(), placeholders);
    for (const ComboBox* combo : {&screen.cboFacilityStatus, &screen.cboAddrCountry, &screen.cboAddrState,
                                  &screen.cboContactCountry, &screen.cboContactState}) {
        EXPECT_TRUE(combo->Items().empty()) << combo->Name();
    }

    EXPECT_EQ(screen.lstVendorFacility.Count(), 0);
    EXPECT_EQ(screen.lstVendorFacility.SelectedItem(), nullptr);
    std::vector<std::pair<std::string, int>> columns;
    // Columns are copied into caption and width pairs so the whole list can be compared at once.
    for (const auto& column : screen.lstVendorFacility.Columns()) columns.emplace_back(column.caption, column.width);
    // clang-format off
    const std::vector<std::pair<std::string, int>> expected_columns = {
        {"Name", 5292}, {"Type", 1764}, {"Status", 1411}, {"Comments", 5292}};
    EXPECT_EQ(columns, expected_columns);

    const std::vector<std::string> tabs = {"Primary", "Return Authorization", "Service Repair",
                                           "Accounts Receivable", "Accounts Payable"};
    EXPECT_EQ(screen.TabStrip1.Tabs(), tabs);
    // The tab strip starts on tab 1, the first of five, and nothing on the new screen has the
    // focus.
    EXPECT_EQ(screen.TabStrip1.SelectedIndex(), 1);
    EXPECT_EQ(screen.form.Focused(), nullptr);
}

TEST(ScreenTest, KeyboardOrderAndMembersFoundByName) {
    const Screen screen;
    std::vector<std::string> order;
    // The expected order matches the table's tab_index column from 0 to 30 ascending; the frames
    // and labels, which have -1, do not appear.
    for (const Widget* widget : screen.form.TabOrder()) order.push_back(widget->Name());
    const std::vector<std::string> expected = {
        "lstVendorFacility", "TabStrip1",
        "txtContactName", "txtContactStreet1", "txtContactStreet2", "txtContactCity", "cboContactCountry",
        "cboContactState", "txtContactPostalCode", "txtContactPhone1", "txtContactFax", "txtContactEMail",
        "cmdContactEdit", "cmdContactCancel",
        "txtFacilityName", "cboFacilityType", "cboFacilityStatus", "txtFacilityComment",
        "txtAddrName", "txtAddrStreet1", "txtAddrStreet2", "txtAddrCity", "cboAddrCountry", "cboAddrState",
        "txtAddrPostalCode", "txtAddrPhone1", "txtAddrFax", "txtAddrEMail",
        "cmdAdd", "cmdEdit", "cmdDelete"};
    EXPECT_EQ(order, expected);

    // Find returns the Screen member itself, so addresses compare equal.
    EXPECT_EQ(screen.form.Find("txtAddrEMail"), &screen.txtAddrEMail);
    EXPECT_EQ(screen.form.Find("lblContactState"), &screen.lblContactState);
    EXPECT_EQ(screen.form.Find("Frame1"), &screen.Frame1);
    // Lookup is case-sensitive, and the markers are not found under the bare base name
    // "imgBullet".
    EXPECT_EQ(screen.form.Find("txtaddremail"), nullptr);
    EXPECT_EQ(screen.form.Find("imgBullet"), nullptr);
}

TEST(ScreenTest, EveryWidgetFitsInsideItsContainer) {
    const Screen screen;
    for (const Widget* widget : screen.form.Widgets()) {
        const Widget* container = widget->Parent();
        // The outer frame has no container and is skipped, so its negative top is never checked.
        if (container == nullptr) continue;
        SCOPED_TRACE(widget->Name());
        const Geometry& place = widget->Place();
        EXPECT_GT(place.width, 0);
        EXPECT_GT(place.height, 0);
        EXPECT_GE(place.left, 0);
        EXPECT_GE(place.top, 0);
        // Right and bottom edges are compared only with the container's width and height, because
        // places are relative to the container.
        EXPECT_LE(place.left + place.width, container->Place().width);
        EXPECT_LE(place.top + place.height, container->Place().height);
        // A label sits on its field's line and ends before the field begins.
        if (const auto* label = dynamic_cast<const Label*>(widget); label && label->Buddy() && label != &screen.Label1) {
            // For example, Label25 must have txtAddrName's top and end before left 1170, where
            // that field begins.
            EXPECT_EQ(place.top, label->Buddy()->Place().top);
            EXPECT_LT(place.left + place.width, label->Buddy()->Place().left);
        }
    }
}

TEST(ScreenTest, RequiredFieldMarkers) {
    const struct {
        int index;
        const char* field;
    } markers[] = {
        {12, "txtFacilityName"}, {13, "cboFacilityType"}, {14, "cboFacilityStatus"}, {15, "txtFacilityComment"},
        {5, "txtAddrName"},      {6, "txtAddrStreet1"},   {9, "txtAddrCity"},        {10, "cboAddrCountry"},
        {11, "cboAddrState"},    {7, "txtContactName"},   {0, "txtContactStreet1"},  {2, "txtContactCity"},
        {3, "cboContactCountry"}, {4, "cboContactState"},
    };
    // clang-format on
    const Screen screen;
    for (const auto& marker : markers) {
        // Each marker is named with the base name followed by its index in parentheses.
        const std::string name = "imgBullet(" + std::to_string(marker.index) + ")";
        SCOPED_TRACE(name);
        // Bullet returns null for an index with no marker, as the loop below checks.
        const Image* bullet = screen.Bullet(marker.index);
        ASSERT_NE(bullet, nullptr);
        EXPECT_EQ(bullet->Name(), name);
        EXPECT_EQ(screen.form.Find(name), bullet);
        EXPECT_EQ(bullet->Kind(), WidgetKind::kImage);
        EXPECT_EQ(bullet->Picture(), "bullet");
        // Markers are 180 by 180, the size used again below for the bottom edge.
        EXPECT_EQ(bullet->Place().width, 180);
        EXPECT_EQ(bullet->Place().height, 180);
        const Widget* field = screen.form.Find(marker.field);
        ASSERT_NE(field, nullptr);
        // The marker shares the field's container, so its place compares directly with the
        // label's.
        EXPECT_EQ(bullet->Parent(), field->Parent());
        // Just left of the field's label, on its line.
        const Label* label = nullptr;
        // The label is found by its buddy among the container's children; if two matched, the last
        // one would be kept.
        for (const Widget* widget : field->Parent()->Children()) {
            const auto* candidate = dynamic_cast<const Label*>(widget);
            if (candidate && candidate->Buddy() == field) label = candidate;
        }
        ASSERT_NE(label, nullptr);
        // The marker lies left of the label and within its line: its top at or below the label's
        // top, and its bottom, top plus 180, at or above the label's bottom.
        EXPECT_LT(bullet->Place().left, label->Place().left);
        EXPECT_GE(bullet->Place().top, label->Place().top);
        EXPECT_LE(bullet->Place().top + 180, label->Place().top + label->Place().height);
    }
    // Indexes below, between and above the used ones all return null.
    for (int missing : {-1, 1, 8, 16}) EXPECT_EQ(screen.Bullet(missing), nullptr) << missing;
    int images = 0;
    // Each bool adds 0 or 1, and the image count must equal the marker rows, so the form holds no
    // marker beyond those listed.
    for (const Widget* widget : screen.form.Widgets()) images += widget->Kind() == WidgetKind::kImage;
    EXPECT_EQ(images, static_cast<int>(std::size(markers)));
}

}  // namespace
}  // namespace pelmora::ui

// The screen fits its host: at every font size from 7 to 16 points (and at the scale factor the process runs at;
// CTest runs this file again under QT_SCALE_FACTOR 1.25, 1.5 and 2) every text is whole in the space it is drawn
// in, the bullets stand clear of their labels and the list shows five rows at the minimum size; given more room
// the list and the fields grow, given less the control scrolls. The screenshots for docs/screenshots are saved by
// the last test, to $PELMORA_SCREENSHOT_DIR (by default the folder "screenshots" where it runs).
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <iostream>
#include <map>
#include <string>

#include <pelmora/qt/caption_tab_bar.h>
#include <pelmora/qt/screen_layout.h>
#include "qt_fixture.h"

namespace pelmora::testing {
namespace {

// Twelve facilities of the vendor, names and comments of a usual length.
QString TwelveFacilities() {
    QString table = QStringLiteral("VendorFacilityID;VendorID;Name;TypeID;StatusID;Comment;Added/");
    for (int row = 1; row <= 12; ++row) {
        table += QStringLiteral("%1;7;Facility number %1;%2;%3;Comment on facility %1;2025-01-02/")
                     .arg(row)
                     .arg(1 + row % 3)
                     .arg(1 + row % 2);
    }
    return table;
}

class ScreenFitTest : public QtWidgetTest {
protected:
    void SetUp() override {
        QtWidgetTest::SetUp();
        LoadSample();
        widget->setVendorFacilityArray(TwelveFacilities());
        ASSERT_EQ(widget->ShowVendorFacilities(), 0);
    }

    // The host sets the control's font; the control shows at its minimum size.
    void UseFont(double points) {
        QFont font = widget->font();
        font.setPointSizeF(points);
        widget->setFont(font);
        ShowAt(widget->minimumSizeHint());
    }
    void ShowAt(QSize size) {
        widget->resize(size);
        QApplication::processEvents();
    }

    QScrollArea& ScrollArea() const { return *widget->findChild<QScrollArea*>(); }

    // Rows of the list that show whole.
    int WholeRows() {
        auto* list = Rendered<QTreeView>("lstVendorFacility");
        int rows = 0;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            if (list->viewport()->rect().contains(list->visualRect(list->model()->index(row, 0)))) ++rows;
        }
        return rows;
    }

    // Every tab's caption whole (on one line or two) in the room its tab gives it, and no two alike.
    void ExpectEveryTabCaptionWhole();
    // Everything that must hold at any font and size: texts whole, fields a line high, bullets clear, all inside
    // their frames, all five tabs in the row.
    void ExpectEveryTextWhole() {
        for (const ui::Widget* model : screen().form.Widgets()) {
            SCOPED_TRACE(model->Name());
            QWidget* shown = Rendered(model->Name().c_str());
            if (model->Parent() != nullptr) {
                EXPECT_TRUE(shown->parentWidget()->rect().contains(shown->geometry())) << "leaves its frame";
            }
            if (auto* label = qobject_cast<QLabel*>(shown);
                label != nullptr && model->Kind() == ui::WidgetKind::kLabel) {
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
                EXPECT_LE(label->fontMetrics().height(), label->height());
                if (label->buddy() != nullptr && label->buddy()->parentWidget() == label->parentWidget() &&
                    label->buddy()->y() < label->geometry().center().y() &&
                    qobject_cast<QPlainTextEdit*>(label->buddy()) == nullptr) {
                    EXPECT_NEAR(label->geometry().center().y(), label->buddy()->geometry().center().y(), 1)
                        << "centred on its field";
                }
            } else if (auto* button = qobject_cast<QPushButton*>(shown)) {
                QStyleOptionButton option;
                option.initFrom(button);
                const QRect text_space =
                    button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
                EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), text_space.width());
                EXPECT_GE(button->height(), button->sizeHint().height());
            } else if (qobject_cast<QLineEdit*>(shown) != nullptr || qobject_cast<QComboBox*>(shown) != nullptr) {
                EXPECT_GE(shown->height(), shown->minimumSizeHint().height()) << "a line of text in its frame";
            } else if (auto* frame = qobject_cast<QGroupBox*>(shown)) {
                for (QWidget* child : frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                    EXPECT_GE(child->y(), frame->contentsRect().top()) << child->objectName().toStdString();
                }
            }
        }
        for (int index : {0, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15}) {
            const std::string name = "imgBullet(" + std::to_string(index) + ")";
            SCOPED_TRACE(name);
            QWidget* bullet = Rendered(name.c_str());
            const QLabel* beside = nullptr;
            for (auto* label : bullet->parentWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (label != bullet && label->geometry().contains(label->x() + 1, bullet->geometry().center().y())) {
                    beside = label;
                }
            }
            ASSERT_NE(beside, nullptr) << "a label on the bullet's row";
            EXPECT_LT(bullet->geometry().right() + 1, beside->x()) << "a gap before its label";
            EXPECT_GE(bullet->x(), 0);
        }
        ExpectEveryTabCaptionWhole();
        auto* list = Rendered<QTreeView>("lstVendorFacility");
        for (int column = 0; column < 4; ++column) {
            EXPECT_GE(list->header()->sectionSize(column), list->header()->sectionSizeHint(column))
                << "column " << column;
        }
        auto* contacts = Rendered("fraContact");
        auto* tabs = Rendered<QTabBar>("TabStrip1");
        EXPECT_LE(contacts->y() - (tabs->geometry().bottom() + 1), tabs->height() / 2) << "no band under the tabs";
    }
};

void ScreenFitTest::ExpectEveryTabCaptionWhole() {
    auto* tabs = dynamic_cast<qt::CaptionTabBar*>(Rendered<QTabBar>("TabStrip1"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 5);
    QStringList shown;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        const QString caption = QString::fromStdString(screen().TabStrip1.Tabs()[static_cast<std::size_t>(tab)]);
        SCOPED_TRACE(caption.toStdString());
        // The caption as drawn, and the room the style gives its text inside the tab.
        const QStyleOptionTab option = tabs->StyleOptionOf(tab);
        const QRect room = tabs->style()->subElementRect(QStyle::SE_TabBarTabText, &option, tabs);
        const QSize text = tabs->fontMetrics().size(Qt::TextShowMnemonic, option.text);
        EXPECT_EQ(QString(option.text).replace(QLatin1Char('\n'), QLatin1Char(' ')), caption) << "never elided";
        EXPECT_LE(option.text.count(QLatin1Char('\n')), 1) << "one line or two";
        EXPECT_LE(text.width(), room.width());
        EXPECT_LE(text.height(), room.height());
        EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(tab))) << "in sight";
        shown.append(option.text);
    }
    EXPECT_EQ(shown.removeDuplicates(), 0) << "no two alike";
}

TEST_F(ScreenFitTest, AtEveryFontSizeEveryTextIsWholeAndTheListShowsFiveRows) {
    for (int points = 7; points <= 16; ++points) {
        SCOPED_TRACE(std::to_string(points) + " points at a pixel ratio of " +
                     std::to_string(widget->devicePixelRatioF()));
        UseFont(points);
        EXPECT_EQ(widget->sizeHint(), widget->minimumSizeHint());
        EXPECT_EQ(Rendered("Frame1")->parentWidget()->size(), widget->size()) << "no scroll bars at the minimum";
        for (QWidget* child : Rendered("Frame1")->findChildren<QWidget*>()) {
            EXPECT_EQ(child->font().pointSizeF(), points) << child->objectName().toStdString() << " is not shrunk";
        }
        ExpectEveryTextWhole();
        EXPECT_GE(WholeRows(), 5);
        // The figures of the minimum size, for the record.
        std::cout << "minimum at " << points << " points: " << widget->width() << " x " << widget->height() << ", "
                  << WholeRows() << " whole rows of the list\n";
    }
}

TEST_F(ScreenFitTest, MoreRoomGrowsTheListTheFieldsAndTheTabsAndLessScrolls) {
    UseFont(9);
    const QSize minimum = widget->minimumSizeHint();
    auto* list = Rendered<QTreeView>("lstVendorFacility");
    const char* const widening[] = {"lstVendorFacility", "TabStrip1",      "txtFacilityName",
                                    "txtAddrEMail",      "txtContactName", "fraAddress"};
    std::map<std::string, QRect> before;
    for (const char* name : widening) before[name] = Rendered(name)->geometry();
    const QRect edit_before = Rendered("cmdEdit")->geometry();
    const int buttons_above_bottom = Rendered("Frame3")->height() - edit_before.bottom();
    auto* comment = Rendered<QPlainTextEdit>("txtFacilityComment");
    const QRect label_before = Rendered("Label15")->geometry();
    const int rows_before = WholeRows();
    auto* tabs = Rendered<QTabBar>("TabStrip1");
    const int row_before = tabs->height();

    ShowAt(minimum + QSize(400, 300));
    ExpectEveryTextWhole();
    // A wider tab row may wrap fewer captions and be a line lower: that height goes to the list as well.
    EXPECT_EQ(list->height(), before["lstVendorFacility"].height() + 300 + row_before - tabs->height())
        << "height goes to the list";
    EXPECT_GT(WholeRows(), rows_before);
    for (const char* name : widening) {
        EXPECT_EQ(Rendered(name)->width(), before[name].width() + 200) << name << ": half the width to each column";
    }
    EXPECT_EQ(Rendered("cmdEdit")->size(), edit_before.size());
    EXPECT_EQ(Rendered("Frame3")->height() - Rendered("cmdEdit")->geometry().bottom(), buttons_above_bottom)
        << "the facility buttons keep to the bottom edge";
    const int comment_lines = comment->viewport()->height() / comment->fontMetrics().lineSpacing();
    EXPECT_EQ(comment_lines, qt::ScreenLayout::kCommentLines) << "the comment box grows a few lines, no more";
    EXPECT_EQ(Rendered("cmdEdit")->x(), edit_before.x() + 200) << "the buttons keep to the right edge";
    EXPECT_EQ(Rendered("Label15")->geometry(), label_before);
    EXPECT_EQ(list->header()->length(), list->viewport()->width());

    // Columns the user sizes stay as sized.
    auto* header = list->header();
    const QPoint edge(header->sectionViewportPosition(1) - 1, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, edge);
    QTest::mouseMove(header->viewport(), edge + QPoint(40, 0));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, edge + QPoint(40, 0));
    const int name_width = header->sectionSize(0);
    ShowAt(minimum + QSize(600, 300));
    EXPECT_EQ(header->sectionSize(0), name_width);

    // Given the room, every caption shows on one line, in a row one line high.
    ShowAt(QSize(1400, 900));
    ExpectEveryTextWhole();
    for (int tab = 0; tab < tabs->count(); ++tab) EXPECT_FALSE(tabs->tabText(tab).contains(QLatin1Char('\n')));
    EXPECT_LT(tabs->height(), row_before);

    // Less than the minimum scrolls, and the screen keeps its minimum size.
    ShowAt(QSize(420, 330));
    EXPECT_TRUE(ScrollArea().horizontalScrollBar()->isVisible());
    EXPECT_TRUE(ScrollArea().verticalScrollBar()->isVisible());
    EXPECT_EQ(ScrollArea().widget()->size(), minimum);
}

TEST_F(ScreenFitTest, ComboBoxesThatRefuseTypingDoNotReportEditableText) {
    for (const char* name : {"cboFacilityType", "cboAddrCountry", "cboContactState"}) {
        SCOPED_TRACE(name);
        QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(Rendered(name));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->role(), QAccessible::ComboBox);
        EXPECT_FALSE(combo->state().editable);
        for (int child = 0; child < combo->childCount(); ++child) {
            EXPECT_NE(combo->child(child)->role(), QAccessible::EditableText);
            EXPECT_FALSE(combo->child(child)->state().editable);
        }
    }
}

TEST_F(ScreenFitTest, TheBulletsTakeThePalettesTextColourAndTheDevicesPixels) {
    QPalette dark = widget->palette();
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    widget->setPalette(dark);
    QApplication::processEvents();
    auto* bullet = Rendered<QLabel>("imgBullet(5)");
    const QImage dot = bullet->pixmap().toImage();
    EXPECT_EQ(dot.devicePixelRatio(), bullet->devicePixelRatioF());
    EXPECT_EQ(dot.size(), bullet->size() * bullet->devicePixelRatioF());
    EXPECT_EQ(QColor(dot.pixel(dot.width() / 2, dot.height() / 2)), QColor(230, 230, 230));
}

TEST_F(ScreenFitTest, AHeaderClickSortsTheViewAndAClickStillSelectsTheItemClicked) {
    UseFont(9);
    auto* list = Rendered<QTreeView>("lstVendorFacility");
    const QPoint name_header = list->header()->sectionViewportPosition(0) * QPoint(1, 0) + QPoint(10, 5);
    QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {}, name_header);
    QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {}, name_header);  // descending
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), "Facility number 9");
    EXPECT_EQ(screen().lstVendorFacility.Item(1)->Text(), "Facility number 1") << "the items keep their order";

    ClickListRow(0);
    ASSERT_NE(screen().lstVendorFacility.SelectedItem(), nullptr);
    EXPECT_EQ(screen().lstVendorFacility.SelectedItem()->Text(), "Facility number 9");
    EXPECT_EQ(Rendered<QLineEdit>("txtFacilityName")->text(), "Facility number 9");
    Key(Qt::Key_Down);  // the next row down, as shown
    EXPECT_EQ(screen().lstVendorFacility.SelectedItem()->Text(), "Facility number 8");

    // A third click returns to the list's own order.
    QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {}, name_header);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), "Facility number 1");
}

TEST_F(ScreenFitTest, AnItemTheControlSelectsIsScrolledIntoView) {
    UseFont(9);
    auto* list = Rendered<QTreeView>("lstVendorFacility");
    list->scrollToTop();
    screen().lstVendorFacility.SetSelectedItem(screen().lstVendorFacility.Item(12));
    QApplication::processEvents();
    const QRect last = list->visualRect(list->model()->index(11, 0));
    EXPECT_TRUE(list->viewport()->rect().contains(last));
    // A selection that stays leaves the list where the user scrolled it.
    list->scrollToTop();
    TypeInto("txtContactName", "x");  // a user action: its batch ends with the selection shown again
    EXPECT_FALSE(list->viewport()->rect().contains(list->visualRect(list->model()->index(11, 0))));
}

// Saves the screenshots of the README: the default, an 11-point font, a large window, a dark palette and a small
// window that scrolls; at a pixel ratio other than 1 the default only, named by the ratio.
TEST_F(ScreenFitTest, Screenshots) {
    const QString folder =
        qEnvironmentVariable("PELMORA_SCREENSHOT_DIR", QDir::current().filePath(QStringLiteral("screenshots")));
    ASSERT_TRUE(QDir().mkpath(folder));
    ClickListRow(1);
    const auto save = [&](const QString& name, QSize size) {
        ShowAt(size);
        const QImage image = widget->grab().toImage();
        EXPECT_EQ(image.size(), widget->size() * image.devicePixelRatio());
        EXPECT_TRUE(image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"))) << name.toStdString();
    };
    const qreal ratio = widget->devicePixelRatioF();
    if (ratio != 1.0) {
        save(QStringLiteral("scale-%1").arg(ratio), widget->minimumSizeHint());
        return;
    }
    save(QStringLiteral("default"), widget->minimumSizeHint());
    save(QStringLiteral("small-scrolling"), QSize(420, 330));
    save(QStringLiteral("large"), QSize(1100, 900));
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(220, 220, 220));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    dark.setColor(QPalette::Text, QColor(220, 220, 220));
    dark.setColor(QPalette::Button, QColor(60, 60, 64));
    dark.setColor(QPalette::ButtonText, QColor(220, 220, 220));
    dark.setColor(QPalette::Midlight, QColor(70, 70, 74));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        dark.setColor(QPalette::Disabled, role, QColor(120, 120, 120));
    }
    widget->setPalette(dark);
    save(QStringLiteral("dark"), widget->minimumSizeHint());
    widget->setPalette(QPalette());
    UseFont(11);
    save(QStringLiteral("font-11pt"), widget->minimumSizeHint());
}

}  // namespace
}  // namespace pelmora::testing

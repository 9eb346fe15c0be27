#pragma once
// A PelmoraWidget shown as the one top-level window, loaded with the sample tables through its Qt properties and
// driven with real mouse and key events on the rendered widgets.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeView>
#include <memory>

#include <pelmora/control/pelmora.h>
#include <pelmora/qt/mnemonics.h>
#include <pelmora/qt/pelmora_widget.h>
#include "control/control_fixture.h"
#include "qt/sample_tables.h"

namespace pelmora::testing {

class QtWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        widget = std::make_unique<qt::PelmoraWidget>(boxes);
        widget->control().SetToday(
            [] { return Date(std::chrono::year(2026), std::chrono::month(3), std::chrono::day(4)); });
        widget->resize(widget->sizeHint());
        widget->show();
        widget->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(widget.get()));
    }

    void TearDown() override { widget.reset(); }

    // The sample tables, VendorID 7, Mode 1 and the list shown, all through the Qt host interface.
    void LoadSample(int mode = 1) { ASSERT_EQ(LoadSampleTables(*widget, mode), 0); }

    template <typename QtWidget = QWidget>
    QtWidget* Rendered(const char* name) const {
        auto* found = qobject_cast<QtWidget*>(widget->widgetNamed(QString::fromLatin1(name)));
        EXPECT_NE(found, nullptr) << name << " is not rendered as the expected Qt class";
        return found;
    }

    // The caption a label or button shows, without the mark of its mnemonic.
    QString Caption(const char* name) const {
        QWidget* shown = Rendered(name);
        if (auto* label = qobject_cast<QLabel*>(shown)) return qt::CaptionWithoutMnemonic(label->text());
        if (auto* button = qobject_cast<QPushButton*>(shown)) return qt::CaptionWithoutMnemonic(button->text());
        return QStringLiteral("<no caption>");
    }

    // A left click in the middle of the widget (or at `at`), as the user makes it.
    static void Click(QWidget* target, QPoint at = {}) {
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, {}, at.isNull() ? target->rect().center() : at);
    }
    void ClickButton(const char* name) { Click(Rendered(name)); }
    // Clicks row `row` (0-based) of the facility list; -1 clicks the list below its last item.
    void ClickListRow(int row) {
        auto* list = Rendered<QTreeView>("lstVendorFacility");
        ASSERT_NE(list, nullptr);
        if (row < 0) {
            Click(list->viewport(), QPoint(10, list->viewport()->height() - 3));
            return;
        }
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        Click(list->viewport(), list->visualRect(index).center());
    }
    void ClickTab(int tab) {
        auto* bar = Rendered<QTabBar>("TabStrip1");
        ASSERT_NE(bar, nullptr);
        Click(bar, bar->tabRect(tab - 1).center());
    }
    // Clicks into the field, then types `keys` on whatever widget has the keyboard focus.
    void TypeInto(const char* name, const QString& keys) {
        QWidget* field = Rendered(name);
        ASSERT_NE(field, nullptr);
        if (auto* combo = qobject_cast<QComboBox*>(field)) field = combo->lineEdit();
        Click(field);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClicks(QApplication::focusWidget(), keys);
    }
    // Opens the combo box's drop-down list and clicks the item of that text.
    void Pick(const char* name, const QString& item) {
        auto* combo = Rendered<QComboBox>(name);
        ASSERT_NE(combo, nullptr);
        Click(combo->lineEdit());
        const int index = combo->findText(item);
        ASSERT_GE(index, 0) << item.toStdString() << " is not in " << name;
        combo->showPopup();
        QAbstractItemView* popup = combo->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->window()));
        Click(popup->viewport(), popup->visualRect(popup->model()->index(index, 0)).center());
    }
    // Adds a facility named `name` as a user does: Add, each required field typed or picked, then Save.
    void AddFacility(const QString& name) {
        ClickButton("cmdAdd");
        TypeInto("txtFacilityName", name);
        Pick("cboFacilityType", "Depot");
        Pick("cboFacilityStatus", "Active");
        TypeInto("txtFacilityComment", "New");
        TypeInto("txtAddrName", "Dee Fox");
        TypeInto("txtAddrStreet1", "9 Pine Ave");
        TypeInto("txtAddrCity", "Dayton");
        Pick("cboAddrCountry", "United States");
        Pick("cboAddrState", "Ohio");
        ClickButton("cmdAdd");
    }
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, key, modifiers);
    }
    // The name of the model widget the keyboard focus is on ("" when none): a combo box's line edit is its box.
    static QString FocusedName() {
        QWidget* focused = QApplication::focusWidget();
        if (focused == nullptr) return {};
        if (qobject_cast<QComboBox*>(focused->parentWidget()) != nullptr) focused = focused->parentWidget();
        return focused->objectName();
    }

    ui::Screen& screen() { return widget->control().screen(); }

    RecordingMessageBoxes boxes;
    std::unique_ptr<qt::PelmoraWidget> widget;
};

}  // namespace pelmora::testing

#include "qt_screen_driver.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextCursor>
#include <QTreeView>
#include <stdexcept>
#include <string>

#include <pelmora/control/pelmora.h>
#include <pelmora/qt/list_view_model.h>
#include <pelmora/qt/mnemonics.h>
#include <pelmora/qt/pelmora_widget.h>
#include <pelmora/qt/system_clipboard.h>
#include <pelmora/qt/system_colors.h>

namespace pelmora::host {
namespace {

using Kind = WidgetView::Kind;

QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The kind of model widget a Qt widget renders, from its class. An image is a label that shows a picture.
Kind KindOf(const QWidget& widget) {
    if (qobject_cast<const QComboBox*>(&widget)) return Kind::kComboBox;
    if (qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget)) return Kind::kTextBox;
    if (qobject_cast<const QPushButton*>(&widget)) return Kind::kCommandButton;
    if (qobject_cast<const QTreeView*>(&widget)) return Kind::kListView;
    if (qobject_cast<const QTabBar*>(&widget)) return Kind::kTabStrip;
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text().isEmpty() && !label->pixmap().isNull() ? Kind::kImage : Kind::kLabel;
    return Kind::kFrame;
}

// A caption as the user reads it, without the mark of its mnemonic.
std::string CaptionShown(const QString& text) { return qt::CaptionWithoutMnemonic(text).toStdString(); }

// The system colour number a field is painted in. The front end records the number with the field; it is believed
// only when the field's background really is that colour of its container's palette, so a field painted otherwise
// reads as 0.
int BackColorShown(const QWidget& field) {
    const int number = qt::SystemColorOf(field);
    const QWidget* container = field.parentWidget();
    if (!container) return 0;
    const auto color = static_cast<ui::SystemColor>(number);
    switch (color) {
    case ui::SystemColor::kWindowBackground:
    case ui::SystemColor::kButtonFace:
    case ui::SystemColor::k3DLight: break;
    default: return 0;
    }
    const QPalette::ColorGroup group = field.palette().currentColorGroup();
    const bool painted =
        field.palette().color(group, QPalette::Base) == container->palette().color(group, qt::PaletteRoleOf(color));
    return painted ? number : 0;
}

// The number of characters in the first `units` UTF-16 units of a field's shown text; a line break of a
// multi-line box (shown as one) is its two characters CR LF.
int CharactersIn(const QString& shown, int units, bool multi_line) {
    int characters = 0;
    for (int i = 0; i < units && i < shown.size(); ++i) {
        if (shown.at(i).isLowSurrogate() && i > 0 && shown.at(i - 1).isHighSurrogate()) continue;
        characters += multi_line && shown.at(i) == QLatin1Char('\n') ? 2 : 1;
    }
    return characters;
}

// The shown position (UTF-16 units) of character `character`; a position inside a line break is after it.
int ShownUnitsOf(const QString& shown, int character, bool multi_line) {
    int units = 0;
    for (int characters = 0; units < shown.size() && characters < character; ++units) {
        if (shown.at(units).isLowSurrogate() && units > 0 && shown.at(units - 1).isHighSurrogate()) continue;
        characters += multi_line && shown.at(units) == QLatin1Char('\n') ? 2 : 1;
    }
    // Past a high surrogate, the whole character.
    if (units < shown.size() && shown.at(units).isLowSurrogate()) ++units;
    return units;
}

void ReadLineSelection(const QLineEdit& line, WidgetView& view) {
    const int caret = line.cursorPosition();
    int anchor = caret;
    if (line.hasSelectedText()) {
        const int start = line.selectionStart();
        anchor = caret == start ? start + line.selectionLength() : start;
    }
    view.anchor = CharactersIn(line.text(), anchor, false);
    view.caret = CharactersIn(line.text(), caret, false);
}

// What a text or combo box displays, whether it takes typing, and its background.
void ReadTextInput(const QWidget& widget, WidgetView& view) {
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        view.text = combo->currentText().toStdString();
        view.locked = combo->lineEdit() && combo->lineEdit()->isReadOnly();
        for (int index = 0; index < combo->count(); ++index) view.items.push_back(combo->itemText(index).toStdString());
    } else if (const auto* line = qobject_cast<const QLineEdit*>(&widget)) {
        view.text = line->text().toStdString();
        view.locked = line->isReadOnly();
        ReadLineSelection(*line, view);
    } else if (const auto* box = qobject_cast<const QPlainTextEdit*>(&widget)) {
        const QTextCursor cursor = box->textCursor();
        view.anchor = CharactersIn(box->toPlainText(), cursor.anchor(), true);
        view.caret = CharactersIn(box->toPlainText(), cursor.position(), true);
        // A line break on the screen is the multi-line box's CR LF. (The screen cannot tell a lone CR or LF in text
        // the host wrote from it; those read back as CR LF too.)
        QString shown = box->toPlainText();
        shown.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        view.text = shown.toStdString();
        view.locked = box->isReadOnly();
    }
    view.back_color = BackColorShown(widget);
}

void ReadList(const QTreeView& list, WidgetView& view) {
    const QAbstractItemModel* model = list.model();
    for (int row = 0; row < model->rowCount(); ++row) {
        WidgetView::ListRow cells;
        for (int column = 0; column < static_cast<int>(cells.size()); ++column)
            cells[column] = model->data(model->index(row, column), qt::ListViewModel::kWholeTextRole)
                                .toString()
                                .toStdString();  // a cell shows the start of a long text, on one line
        view.rows.push_back(std::move(cells));
    }
    const QModelIndexList selected = list.selectionModel()->selectedRows();
    view.selected = selected.isEmpty() ? 0 : selected.first().row() + 1;
}

// The Qt key and the text a key press of character code `code` carries.
std::pair<Qt::Key, QString> KeyOf(int code) {
    if (code == ui::kEnterKey) return {Qt::Key_Return, QStringLiteral("\r")};
    if (code == ui::kBackspaceKey) return {Qt::Key_Backspace, QStringLiteral("\b")};
    const char32_t character = static_cast<char32_t>(code);
    const QString text = QString::fromUcs4(&character, 1);
    // Qt's key codes for printable keys are the upper-case character's code.
    const QString upper = text.toUpper();
    const Qt::Key key = upper.size() == 1 ? static_cast<Qt::Key>(upper.at(0).unicode()) : Qt::Key_unknown;
    return {key, text};
}

// A point of the list's viewport where no item is: below the last row (scrolled into view), or right of the last
// column. A list whose items fill it has none.
QPoint PlaceWithoutItem(QTreeView& list) {
    const QAbstractItemModel* model = list.model();
    const QRect area = list.viewport()->rect();
    const int rows = model->rowCount();
    if (rows == 0) return area.center();
    list.scrollToBottom();
    const QRect last = list.visualRect(model->index(rows - 1, 0));
    if (last.bottom() < area.bottom()) return {area.center().x(), (last.bottom() + 1 + area.bottom()) / 2};
    const QRect last_column = list.visualRect(model->index(0, model->columnCount() - 1));
    if (last_column.right() < area.right()) return {(last_column.right() + 1 + area.right()) / 2, area.center().y()};
    throw std::logic_error(list.objectName().toStdString() + " shows no place without an item");
}

// Where a click puts the caret before character `character` of a text box, in the coordinates of the widget that
// takes its mouse events: the middle of the stretch of points that give that position. Throws when the position is
// not in view.
QPoint PlaceOfCharacter(QWidget& box, int character) {
    if (auto* line = qobject_cast<QLineEdit*>(&box)) {
        const int target = ShownUnitsOf(line->text(), character, false);
        const int y = line->height() / 2;
        int first = -1;
        int last = -1;
        for (int x = 0; x < line->width(); ++x) {
            if (line->cursorPositionAt(QPoint(x, y)) != target) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0)
            throw std::logic_error("character " + std::to_string(character) + " of " + box.objectName().toStdString() +
                                   " is not in view");
        return {(first + last) / 2, y};
    }
    auto& plain = dynamic_cast<QPlainTextEdit&>(box);
    QTextCursor cursor(plain.document());
    cursor.setPosition(ShownUnitsOf(plain.toPlainText(), character, true));
    const QRect rect = plain.cursorRect(cursor);
    if (!plain.viewport()->rect().contains(rect.center())) {
        throw std::logic_error("character " + std::to_string(character) + " of " + box.objectName().toStdString() +
                               " is not in view");
    }
    return {rect.left(), rect.center().y()};
}

QWidget& MouseSurfaceOf(QWidget& box) {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(&box)) return *plain->viewport();
    return box;
}

struct KeyStroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

KeyStroke StrokeOf(EditKey key) {
    switch (key) {
    case EditKey::kDelete: return {Qt::Key_Delete, Qt::NoModifier};
    case EditKey::kBackspace: return {Qt::Key_Backspace, Qt::NoModifier};
    case EditKey::kLeft: return {Qt::Key_Left, Qt::NoModifier};
    case EditKey::kRight: return {Qt::Key_Right, Qt::NoModifier};
    case EditKey::kHome: return {Qt::Key_Home, Qt::NoModifier};
    case EditKey::kEnd: return {Qt::Key_End, Qt::NoModifier};
    case EditKey::kShiftLeft: return {Qt::Key_Left, Qt::ShiftModifier};
    case EditKey::kShiftRight: return {Qt::Key_Right, Qt::ShiftModifier};
    case EditKey::kShiftHome: return {Qt::Key_Home, Qt::ShiftModifier};
    case EditKey::kShiftEnd: return {Qt::Key_End, Qt::ShiftModifier};
    case EditKey::kSelectAll: return {Qt::Key_A, Qt::ControlModifier};
    case EditKey::kCopy: return {Qt::Key_C, Qt::ControlModifier};
    case EditKey::kCut: return {Qt::Key_X, Qt::ControlModifier};
    case EditKey::kPaste: return {Qt::Key_V, Qt::ControlModifier};
    case EditKey::kUndo: return {Qt::Key_Z, Qt::ControlModifier};
    case EditKey::kRedo: return {Qt::Key_Y, Qt::ControlModifier};
    }
    return {Qt::Key_unknown, Qt::NoModifier};
}

}  // namespace

template <typename W>
W& QtScreenDriver::Get(std::string_view name) const {
    auto* widget = qobject_cast<W*>(widget_.widgetNamed(ToQString(name)));
    if (!widget) throw std::logic_error("no Qt widget of the asked kind named " + std::string(name));
    return *widget;
}

std::optional<WidgetView> QtScreenDriver::Read(std::string_view name) const {
    const QWidget* widget = widget_.widgetNamed(ToQString(name));
    if (!widget) return std::nullopt;
    WidgetView view;
    view.kind = host::KindOf(*widget);
    // The widget's own state: a widget disabled only through its container still counts as enabled here.
    view.enabled = !widget->testAttribute(Qt::WA_ForceDisabled);
    switch (view.kind) {
    case Kind::kTextBox:
    case Kind::kComboBox: ReadTextInput(*widget, view); break;
    case Kind::kCommandButton: view.caption = CaptionShown(qobject_cast<const QPushButton*>(widget)->text()); break;
    case Kind::kLabel: view.caption = CaptionShown(qobject_cast<const QLabel*>(widget)->text()); break;
    case Kind::kListView: ReadList(*qobject_cast<const QTreeView*>(widget), view); break;
    case Kind::kTabStrip: view.selected = qobject_cast<const QTabBar*>(widget)->currentIndex() + 1; break;
    case Kind::kFrame:
    case Kind::kImage: break;
    }
    return view;
}

std::optional<WidgetView::Kind> QtScreenDriver::KindOf(std::string_view name) const {
    const QWidget* widget = widget_.widgetNamed(ToQString(name));
    if (!widget) return std::nullopt;
    return host::KindOf(*widget);
}

int QtScreenDriver::ItemCount(std::string_view name) const { return Get<const QTreeView>(name).model()->rowCount(); }

std::optional<std::string> QtScreenDriver::Focused() const {
    // The focus may sit on a part of a widget (the line edit inside a combo box): the named widget around it.
    for (const QWidget* widget = widget_.focusWidget(); widget && widget != &widget_; widget = widget->parentWidget()) {
        const QString name = widget->objectName();
        if (!name.isEmpty() && widget_.widgetNamed(name) == widget) return name.toStdString();
    }
    // Qt takes the focus off a widget that becomes disabled (with its frame, say), where the control keeps it until
    // the user moves it. Only then is the control's own focus the answer: a disabled widget cannot show it.
    if (const ui::Widget* focused = widget_.control().screen().form.Focused()) {
        const QWidget* rendered = widget_.widgetNamed(QString::fromStdString(focused->Name()));
        if (rendered && !rendered->isEnabled()) return focused->Name();
    }
    return std::nullopt;
}

bool QtScreenDriver::Usable(QWidget& widget) {
    // A click on a window activates it; after a message box has closed the control's window may not be active.
    QWidget* window = widget_.window();
    if (!window->isActiveWindow()) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) throw std::runtime_error("the control's window cannot be activated");
    }
    return widget.isEnabled();
}

bool QtScreenDriver::MoveFocus(QWidget& widget) {
    if (!Usable(widget)) return false;
    widget.setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    return true;
}

ActionResult QtScreenDriver::Click(std::string_view name) {
    auto& button = Get<QPushButton>(name);
    if (!Usable(button)) return ActionResult::kUnusable;
    QTest::mouseClick(&button, Qt::LeftButton);
    QApplication::processEvents();
    return ActionResult::kDone;
}

ActionResult QtScreenDriver::SelectItem(std::string_view name, int item) {
    auto& list = Get<QTreeView>(name);
    if (!Usable(list)) return ActionResult::kUnusable;
    QPoint place;
    if (item == 0) {
        place = PlaceWithoutItem(list);
    } else {
        const QModelIndex index = list.model()->index(item - 1, 0);
        list.scrollTo(index);
        place = list.visualRect(index).center();
    }
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, place);
    QApplication::processEvents();
    return ActionResult::kDone;
}

ActionResult QtScreenDriver::ClickTab(std::string_view name, int tab) {
    auto& tabs = Get<QTabBar>(name);
    if (!Usable(tabs)) return ActionResult::kUnusable;
    QTest::mouseClick(&tabs, Qt::LeftButton, Qt::NoModifier, tabs.tabRect(tab - 1).center());
    QApplication::processEvents();
    return ActionResult::kDone;
}

ActionResult QtScreenDriver::Focus(std::string_view name) {
    return MoveFocus(Get<QWidget>(name)) ? ActionResult::kDone : ActionResult::kUnusable;
}

ActionResult QtScreenDriver::Type(std::string_view name, std::span<const int> keys) {
    auto& box = Get<QWidget>(name);
    if (!MoveFocus(box)) return ActionResult::kUnusable;
    for (const int code : keys) {
        const auto [key, text] = KeyOf(code);
        QTest::sendKeyEvent(QTest::Click, &box, key, text, Qt::NoModifier);
    }
    QApplication::processEvents();
    return ActionResult::kDone;
}

ActionResult QtScreenDriver::Erase(std::string_view name) {
    auto& box = Get<QWidget>(name);
    if (!MoveFocus(box)) return ActionResult::kUnusable;
    QTest::keySequence(&box, QKeySequence::SelectAll);
    QTest::keyClick(&box, Qt::Key_Delete);
    QApplication::processEvents();
    return ActionResult::kDone;
}

ActionResult QtScreenDriver::Pick(std::string_view name, std::string_view item) {
    auto& combo = Get<QComboBox>(name);
    if (!MoveFocus(combo)) return ActionResult::kUnusable;
    const int index = combo.findText(ToQString(item), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        // A locked box refuses every pick without a word, whether or not its list holds the text.
        const bool locked = combo.lineEdit() && combo.lineEdit()->isReadOnly();
        return locked ? ActionResult::kDone : ActionResult::kNoSuchItem;
    }
    // An item a locked box shows is clicked all the same: the front end must refuse it.
    // Open the drop-down list and click the item in it.
    combo.showPopup();
    QAbstractItemView* popup = combo.view();
    const QModelIndex model_index = popup->model()->index(index, combo.modelColumn(), popup->rootIndex());
    popup->scrollTo(model_index);
    const QPoint place = popup->visualRect(model_index).center();
    QTest::mouseMove(popup->viewport(), place);
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, Qt::NoModifier, place);
    QApplication::processEvents();
    // A list the click did not close would take every later key and click: the user closes it with Escape.
    if (popup->isVisible()) QTest::keyClick(popup, Qt::Key_Escape);
    return ActionResult::kDone;
}

ActionResult QtScreenDriver::PlaceCaret(std::string_view name, int anchor, int caret) {
    auto& box = Get<QWidget>(name);
    if (!Usable(box)) return ActionResult::kUnusable;
    // Both places are found on the text as the user sees it before pressing.
    const QPoint from = PlaceOfCharacter(box, anchor);
    const QPoint to = PlaceOfCharacter(box, caret);
    QWidget& surface = MouseSurfaceOf(box);
    QTest::mousePress(&surface, Qt::LeftButton, Qt::NoModifier, from);
    if (to != from) {
        QMouseEvent drag(QEvent::MouseMove, QPointF(to), QPointF(surface.mapToGlobal(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&surface, &drag);
    }
    QTest::mouseRelease(&surface, Qt::LeftButton, Qt::NoModifier, to);
    QApplication::processEvents();
    return ActionResult::kDone;
}

ActionResult QtScreenDriver::PressKey(std::string_view name, EditKey key) {
    auto& box = Get<QWidget>(name);
    if (!MoveFocus(box)) return ActionResult::kUnusable;
    const auto [qt_key, modifiers] = StrokeOf(key);
    if (key == EditKey::kBackspace) {
        QTest::sendKeyEvent(QTest::Click, &box, qt_key, QStringLiteral("\b"), modifiers);
    } else {
        QTest::keyClick(&box, qt_key, modifiers);
    }
    QApplication::processEvents();
    return ActionResult::kDone;
}

std::string QtScreenDriver::ClipboardText() const { return qt::SystemClipboard().Text(); }

void QtScreenDriver::PutOnClipboard(const std::string& text) { qt::SystemClipboard().SetText(text); }

}  // namespace pelmora::host

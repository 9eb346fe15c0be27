/*
 * Shows a text field's model in its Qt widget and turns the user's keys, mouse, context menu and
 * input method into model calls. Each user action goes through context().User and reaches the
 * widget only as a model change, which Show turns into ShowState. ShowState runs the model text
 * through shown_, replaces the widget's text only when the part changed, then sets the widget's
 * selection in shown positions. Widget events arrive through Input, which returns false to let Qt
 * handle an event and true to consume it. mouse_focus_, drag_anchor_ and the double-click time and
 * place carry state from one event to the next.
 */
#include <pelmora/qt/text_input_binder.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>

#include <pelmora/qt/system_clipboard.h>
#include <pelmora/qt/system_colors.h>
#include <pelmora/qt/user_input.h>

namespace pelmora::qt {
namespace {

// A context menu entry: its text with the platform's shortcut for it, as Qt's own text fields show them.
QString MenuText(const char* text, std::optional<QKeySequence::StandardKey> key = std::nullopt) {
    QString shown = QString::fromUtf8(text);
    if (key) {
        const QKeySequence shortcut(*key);
        // A platform with no binding for the action gives an empty sequence, and the entry then
        // shows its text alone.
        if (!shortcut.isEmpty()) shown += QLatin1Char('\t') + shortcut.toString(QKeySequence::NativeText);
    }
    return shown;
}

// A focus change that takes the focus away for a moment only: a popup (a context menu, a drop-down list) or
// another window (a message box).
bool IsPassingFocusChange(Qt::FocusReason reason) {
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

}  // namespace

void TextInputBinder::ShowInitialState() {
    ShowLocked();
    ApplySystemBackColor(widget(), input().BackColor(), context().Palette());
    // Passing true makes the first Update build the shown text.
    ShowState(true);
}

void TextInputBinder::Show(const ui::Change& change) {
    switch (change.kind) {
    case ui::Change::kText: ShowState(true); break;
    case ui::Change::kCaret: ShowState(false); break;
    case ui::Change::kLocked: ShowLocked(); break;
    case ui::Change::kBackColor: ApplySystemBackColor(widget(), input().BackColor(), context().Palette()); break;
    default: break;
    }
}

void TextInputBinder::PaletteChanged() { ApplySystemBackColor(widget(), input().BackColor(), context().Palette()); }

void TextInputBinder::ShowTextAgain() { ShowState(true); }

void TextInputBinder::ShowCaretAgain() { ShowState(false); }

void TextInputBinder::ShowState(bool text_changed) {
    // The field shows the model's caret and selection whether the user is in it or not, locked or not: where the
    // control's write of the text left them (the end), or where the user left them.
    const std::string& text = input().Text();
    const int caret = input().CaretPosition();
    // After a mouse focus the part neither moves to the caret nor scrolls to it, so the view stays
    // where the user clicked.
    const bool follow = !mouse_focus_;
    if (shown_.Update(text, caret, follow, text_changed)) SetShownText(shown_.Text());
    // ToShown clamps to the part, so an anchor outside it shows at the part's nearer edge.
    SetShownSelection(shown_.ToShown(text, input().AnchorPosition()), shown_.ToShown(text, caret), follow);
}

// No line moves by default, so a kLineMove request is swallowed without moving the caret.
std::optional<int> TextInputBinder::ShownPositionMoved(int, int) const { return std::nullopt; }

// The whole text counts as one line, so a third click selects all of it.
std::pair<int, int> TextInputBinder::ShownLineAround(int) const { return {0, static_cast<int>(shown_.Text().size())}; }

bool TextInputBinder::Input(QObject& watched, QEvent& event) {
    // The composing event that InputMethod resends to the widget comes back here and goes through
    // to Qt.
    if (forwarding_) return false;
    switch (event.type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent&>(event).reason();
        mouse_focus_ = reason == Qt::MouseFocusReason;
        ShowState(false);
        return false;
    }
    case QEvent::FocusOut:
        // A popup or another window takes the focus only for a moment, so the mouse focus and any
        // drag survive it.
        if (IsPassingFocusChange(static_cast<QFocusEvent&>(event).reason())) return false;
        mouse_focus_ = false;
        drag_anchor_.reset();
        ShowState(false);
        return false;
    // Typing makes the shown part follow the caret again.
    case QEvent::KeyPress: mouse_focus_ = false; return Key(static_cast<QKeyEvent&>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return Mouse(watched, static_cast<QMouseEvent&>(event));
    // Always consumed, so the widget's own menu never opens; this menu acts through the model.
    case QEvent::ContextMenu: ContextMenu(static_cast<QContextMenuEvent&>(event)); return true;
    case QEvent::InputMethod: return InputMethod(watched, static_cast<QInputMethodEvent&>(event));
    default: return false;
    }
}

bool TextInputBinder::Key(QKeyEvent& event) {
    // When KeyForTheList holds for the event, it returns false and the event goes on past this
    // binder.
    if (KeyForTheList(event)) return false;
    const EditRequest request = RequestOf(event);
    switch (request.kind) {
    case EditRequest::kPassOn: return false;
    case EditRequest::kSwallow: return true;
    case EditRequest::kLineMove: {
        const std::string& text = input().Text();
        // Moves by line or page need the widget's layout, so they are worked out in shown
        // positions and mapped back to model characters.
        const auto target = ShownPositionMoved(shown_.ToShown(text, input().CaretPosition()), request.key);
        if (!target) return true;
        const int caret = shown_.ToModel(text, *target);
        // With extend the model's anchor stays; otherwise the selection collapses onto the new
        // caret.
        const int anchor = request.extend ? input().AnchorPosition() : caret;
        context().User([&] { input().UserSelect(anchor, caret); });
        return true;
    }
    default: context().User([&] { Apply(input(), request, SystemClipboard()); }); return true;
    }
}

int TextInputBinder::ModelPositionAt(const QPoint& point) const {
    return shown_.ToModel(input().Text(), ShownPositionAt(point));
}

bool TextInputBinder::Mouse(QObject& watched, QMouseEvent& event) {
    // Presses elsewhere on the widget (a combo box's arrow) are the widget's own.
    if (&watched != &MouseSurface()) return false;
    const QPoint point = event.position().toPoint();
    switch (event.type()) {
    case QEvent::MouseButtonPress: {
        // The press places the caret itself, so from here on the part follows the caret.
        mouse_focus_ = false;
        // The right button brings the context menu (a separate event); the middle button would paste the
        // selection of another program without the model.
        if (event.button() != Qt::LeftButton) return true;
        const int position = ModelPositionAt(point);
        // A press counts as a third click only within the double-click interval of the last double
        // click and less than the drag distance, in Manhattan length, from where that double click
        // was.
        const bool third_click = double_click_time_.isValid() &&
                                 double_click_time_.elapsed() < QApplication::doubleClickInterval() &&
                                 (point - double_click_place_).manhattanLength() < QApplication::startDragDistance();
        // Invalidated at every press, so a fourth press is a plain click.
        double_click_time_.invalidate();
        if (third_click) {
            // Line bounds come from the widget's layout, so they are found in shown positions and
            // mapped back to model characters.
            const auto [start, end] = ShownLineAround(shown_.ToShown(input().Text(), position));
            const std::string& text = input().Text();
            const int from = shown_.ToModel(text, start);
            const int to = shown_.ToModel(text, end);
            context().User([&] { input().UserSelect(from, to); });
            drag_anchor_.reset();
            return true;
        }
        if (event.modifiers() & Qt::ShiftModifier) {
            const int anchor = input().AnchorPosition();
            context().User([&] { input().UserSelect(anchor, position); });
        } else {
            context().User([&] { input().UserPlaceCaret(position); });
        }
        // Read after the model's update, so a drag extends from the anchor the press left, which
        // is the old anchor under Shift.
        drag_anchor_ = input().AnchorPosition();
        return true;
    }
    case QEvent::MouseMove:
        // A move with no press started here is left to the widget.
        if (!drag_anchor_) return false;
        if (event.buttons() & Qt::LeftButton) {
            const int anchor = *drag_anchor_;
            const int position = ModelPositionAt(point);
            context().User([&] { input().UserSelect(anchor, position); });
        }
        return true;
    case QEvent::MouseButtonRelease:
        if (event.button() == Qt::LeftButton) drag_anchor_.reset();
        return true;
    case QEvent::MouseButtonDblClick:
        if (event.button() == Qt::LeftButton) {
            const int position = ModelPositionAt(point);
            context().User([&] { input().UserSelectWord(position); });
            // The time and place of the double click let the next press be recognised as a third
            // click.
            double_click_time_.start();
            double_click_place_ = point;
            drag_anchor_.reset();
        }
        return true;
    default: return false;
    }
}

void TextInputBinder::ContextMenu(QContextMenuEvent& event) {
    // Parented to the field's text widget and deleted when closed; popup does not wait, so each
    // action runs later through context().User.
    auto* menu = new QMenu(&TextWidget());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [this, menu](const char* name, const QString& text, bool enabled,
                                  void (*operation)(ui::TextInput&)) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(enabled);
        QObject::connect(action, &QAction::triggered, this,
                         [this, operation] { context().User([&] { operation(input()); }); });
    };
    const ui::TextInput& field = input();
    const bool editable = !field.Locked();
    const bool selected = field.HasSelection();
    // Only a selection from 0 to the end counts; one made backwards from the end leaves Select All
    // enabled.
    const bool all_selected = field.AnchorPosition() == 0 && field.CaretPosition() == ui::CharacterCount(field.Text());
    add("edit-undo", MenuText("&Undo", QKeySequence::Undo), field.CanUndo(),
        [](ui::TextInput& box) { box.UserUndo(); });
    add("edit-redo", MenuText("&Redo", QKeySequence::Redo), field.CanRedo(),
        [](ui::TextInput& box) { box.UserRedo(); });
    menu->addSeparator();
    add("edit-cut", MenuText("Cu&t", QKeySequence::Cut), editable && selected,
        [](ui::TextInput& box) { box.UserCut(SystemClipboard()); });
    add("edit-copy", MenuText("&Copy", QKeySequence::Copy), selected,
        [](ui::TextInput& box) { box.UserCopy(SystemClipboard()); });
    // The clipboard is read when the menu opens, and a paste reads it again when chosen.
    add("edit-paste", MenuText("&Paste", QKeySequence::Paste), editable && !SystemClipboard().Text().empty(),
        [](ui::TextInput& box) { box.UserPaste(SystemClipboard()); });
    add("edit-delete", MenuText("Delete"), editable && selected, [](ui::TextInput& box) { box.UserDelete(); });
    menu->addSeparator();
    add("select-all", MenuText("Select All", QKeySequence::SelectAll), !field.Text().empty() && !all_selected,
        [](ui::TextInput& box) { box.UserSelectAll(); });
    menu->popup(event.globalPos());
}

bool TextInputBinder::InputMethod(QObject& watched, QInputMethodEvent& event) {
    mouse_focus_ = false;
    // Committed text is typed into the model; the widget never inserts it itself.
    if (!event.commitString().isEmpty()) context().User([&] { TypeText(input(), event.commitString()); });
    // The text being composed is Qt's to show; nothing else of the event (a replacement, a selection) reaches it.
    QList<QInputMethodEvent::Attribute> shown;
    for (const QInputMethodEvent::Attribute& attribute : event.attributes()) {
        if (attribute.type == QInputMethodEvent::TextFormat || attribute.type == QInputMethodEvent::Cursor) {
            shown.append(attribute);
        }
    }
    // The rebuilt event carries no commit string, so Qt shows the composition without inserting
    // anything.
    QInputMethodEvent composing(event.preeditString(), shown);
    // Set around sendEvent so that Input lets the resent event reach the widget.
    forwarding_ = true;
    QCoreApplication::sendEvent(&watched, &composing);
    forwarding_ = false;
    // composing_ remembers whether a composition was open after the previous event.
    const bool was_composing = std::exchange(composing_, !event.preeditString().isEmpty());
    // Qt hides the selection while text is composed; once it is not, the field shows the model again.
    if (was_composing && !composing_) ShowTextAgain();
    // The original event is consumed; only the rebuilt one reached the widget.
    return true;
}

}  // namespace pelmora::qt

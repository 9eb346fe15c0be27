#pragma once
// TextInputBinder: what text boxes and combo boxes share on the Qt screen. The Qt widget shows the model's text, caret
// and selection; every key, click, drag, context menu command and input method commit becomes one of the model's
// editing operations (user_input.h), so the KeyPress handler, the lock and the input limit decide what happens,
// exactly as on the headless screen. Nothing is edited in the Qt widget behind the model's back.
//
// Mouse: a click puts the caret, a drag selects, Shift+click extends the selection, a double click selects a word
// and a third click the line. The context menu offers Undo, Redo, Cut, Copy, Paste, Delete and Select All as they
// apply. Cut, copy and paste use the system clipboard.

#include <QElapsedTimer>
#include <QPoint>
#include <optional>
#include <utility>

#include <pelmora/qt/shown_text.h>
#include <pelmora/qt/widget_binder.h>
#include <pelmora/ui/widgets/text_input.h>

class QContextMenuEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;

namespace pelmora::qt {

struct EditRequest;

class TextInputBinder : public WidgetBinder {
public:
    TextInputBinder(ui::TextInput& model, BinderContext& context)
        : WidgetBinder(model, context), shown_(model.MultiLine()) {}

    void Show(const ui::Change& change) override;
    bool Input(QObject& watched, QEvent& event) override;
    void PaletteChanged() override;

protected:
    ui::TextInput& input() const { return As<ui::TextInput>(model()); }
    // Applies the lock, the background and the text once the Qt widget is made.
    void ShowInitialState();
    // Shows the model's text again, whatever the Qt widget holds now (an edit that got past the model).
    void ShowTextAgain();
    // Shows the model's caret and selection again, after Qt moved its own (a line edit selects all when the Tab
    // key brings the focus).
    void ShowCaretAgain();

    // What each kind of Qt widget does. Positions are positions in the shown text.
    // The widget that holds the text (a combo box's line edit) and the one mouse presses on the text reach.
    virtual QWidget& TextWidget() const = 0;
    virtual QObject& MouseSurface() const = 0;
    virtual void SetShownText(const QString& text) = 0;
    // Shows the selection from `anchor` to `caret`; with `scroll` the caret is scrolled into view.
    virtual void SetShownSelection(int anchor, int caret, bool scroll) = 0;
    virtual int ShownPositionAt(const QPoint& point) const = 0;
    // Where Up, Down, Page Up or Page Down (`key`) take the caret from `caret`; none in a single-line field.
    virtual std::optional<int> ShownPositionMoved(int caret, int key) const;
    // The start and end of the line around `position`, for a third click; the whole text in a single-line field.
    virtual std::pair<int, int> ShownLineAround(int position) const;
    virtual void ShowLocked() = 0;
    // A key the Qt widget keeps for itself (a combo box's drop-down list keys).
    virtual bool KeyForTheList(const QKeyEvent&) const { return false; }

private:
    // Copies the model's text (when `text_changed`), caret and selection into the Qt widget.
    void ShowState(bool text_changed);
    bool Key(QKeyEvent& event);
    bool Mouse(QObject& watched, QMouseEvent& event);
    void ContextMenu(QContextMenuEvent& event);
    bool InputMethod(QObject& watched, QInputMethodEvent& event);
    int ModelPositionAt(const QPoint& point) const;

    ShownText shown_;
    // The focus arrived by a mouse press, which places the caret itself: until it does, the view is not scrolled
    // to the caret, so the press lands where the user saw the text.
    bool mouse_focus_ = false;
    // The selection's anchor while the left button is held down.
    std::optional<int> drag_anchor_;
    // The last double click, so that a third click close after it selects the line.
    QElapsedTimer double_click_time_;
    QPoint double_click_place_;
    // An input method's event passed on to Qt to show the text being composed, and whether text is being composed.
    bool forwarding_ = false;
    bool composing_ = false;
};

}  // namespace pelmora::qt

#pragma once
// WidgetBinder: one model widget and the Qt widget that renders it, for one kind of widget each (text box, combo
// box, button, label, frame, image, list, tab strip).
//
// A binder makes its Qt widget, copies the model's changes of its own kind into it (text, caption, items,
// selection ...) and turns real input on it into the model's user operations. What every kind shares (enabled
// state, focus, tab order, batches, focus events) is the view's (screen_view.h), which owns the binders.

#include <QObject>
#include <QPalette>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <string>

#include <pelmora/ui/widgets/widget.h>

class QEvent;
class QWidget;

namespace pelmora::qt {

// What a binder asks of the view that owns it.
class BinderContext {
public:
    // Runs a user operation on the model in a batch; an error that escapes it goes to the host, not to Qt.
    virtual void User(const std::function<void()>& operation) = 0;
    // True while a host call or user action is under way, whose list and combo box changes wait for its end.
    virtual bool InBatch() const = 0;
    // The palette of the control, which fields take their system colours from.
    virtual const QPalette& Palette() const = 0;
    // Forwards real input on `object` (a part of a widget, such as a viewport) to the binder of `widget`.
    virtual void WatchInput(QObject& object, ui::Widget& widget) = 0;

protected:
    ~BinderContext() = default;
};

// A QObject so that the connections a binder makes to its Qt widget's signals end with the binder: the Qt
// widgets belong to the control's widget and outlive the view.
class WidgetBinder : public QObject {
public:
    WidgetBinder(ui::Widget& model, BinderContext& context) : model_(model), context_(context) {}

    ui::Widget& model() const { return model_; }
    // The Qt widget that stands for the model widget: it is placed, enabled and focused as the model says.
    virtual QWidget& widget() const = 0;

    // Puts the Qt widget at `place`, in pixels of its container (the screen layout's, screen_layout.h).
    virtual void Place(const QRect& place);
    // The least size in which the Qt widget shows its text whole (0 in a direction that asks nothing): by
    // default the height of its minimum size hint, which for a field is one line of text in its frame.
    virtual QSize MinimumSize() const;
    // Copies one change of the model widget into the Qt widget. Enabled and focus changes are the view's.
    virtual void Show(const ui::Change&) {}
    // Real input on the widget or a watched part of it; true when the event is consumed.
    virtual bool Input(QObject&, QEvent&) { return false; }
    // The control's palette changed: colours copied from it are copied again.
    virtual void PaletteChanged() {}
    // A host call or user action begins and ends: changes in between reach Qt as one update at the end.
    virtual void BatchBegan() {}
    virtual void BatchEnded() {}

protected:
    BinderContext& context() const { return context_; }

private:
    ui::Widget& model_;
    BinderContext& context_;
};

inline QString QtText(const std::string& text) { return QString::fromStdString(text); }

template <typename Model>
Model& As(ui::Widget& widget) {
    return static_cast<Model&>(widget);
}
template <typename Model>
const Model& As(const ui::Widget& widget) {
    return static_cast<const Model&>(widget);
}

}  // namespace pelmora::qt

#pragma once
// PelmoraWidget::View: the control's screen rendered with real Qt widgets.
//
// It makes one binder per model widget (widget_binder.h), each of which makes the Qt widget of its kind
// (objectName = the model name) and copies the changes of its kind into it. The view observes the model widgets,
// hands each change to the binder, and keeps what all kinds share: enabled state and focus, the tab order, the
// labels' buddies, accessible names and mnemonics, the layout (screen_layout.h), batches, the keys of the whole
// control (control_keys.h), and the focus events and palette and font changes of real input. Model state is copied
// under a QSignalBlocker and only user-action input is forwarded, so the two directions never echo.
//
// The screen is drawn on a canvas inside the control's scroll area: the canvas is never smaller than the
// layout's minimum, so below it the control scrolls, and above it the layout spreads the room.

#include <QHash>
#include <QObject>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <pelmora/qt/control_keys.h>
#include <pelmora/qt/mnemonics.h>
#include <pelmora/qt/pelmora_widget.h>
#include <pelmora/qt/screen_layout.h>
#include <pelmora/qt/widget_binder.h>
#include <pelmora/ui/screen.h>

namespace pelmora::qt {

class ListViewBinder;

class PELMORA_WIDGETS_NO_EXPORT PelmoraWidget::View : public QObject, private BinderContext {
public:
    // The screen's widgets are made on `canvas`, which the owner's scroll area shows.
    View(PelmoraWidget& owner, QWidget& canvas, ui::Screen& screen);
    ~View() override;

    QWidget* WidgetNamed(const QString& name) const { return by_name_.value(name); }
    // The least size of the screen in the control's font.
    QSize MinimumSize() const { return layout_->Minimum(); }
    // The binder of the facility list, whose filter the owner offers its host.
    ListViewBinder& FacilityList() const;

    // Changes to list contents made between Begin and End reach the Qt widgets as one update at the end (nested
    // batches end with the outermost). Every host call and user action runs in one.
    void BeginBatch();
    void EndBatch();
    class Batch {
    public:
        explicit Batch(View& view) : view_(view) { view_.BeginBatch(); }
        ~Batch() { view_.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        View& view_;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // BinderContext
    void User(const std::function<void()>& operation) override;
    bool InBatch() const override { return batch_depth_ > 0; }
    const QPalette& Palette() const override;
    void WatchInput(QObject& object, ui::Widget& widget) override;

    std::unique_ptr<WidgetBinder> MakeBinder(ui::Widget& widget, QWidget* parent);
    QWidget& Rendered(const ui::Widget& widget) const { return binder_of_.at(&widget)->widget(); }
    void SetBuddiesAndNames();
    // Names every field by its label and every button by its caption, in their group.
    void NameFieldsAndButtons();
    void NameBuddy(const ui::Label& label);
    void NameButton(const ui::CommandButton& button);
    // A field's or button's accessible name: its caption, after the word of its group where captions repeat.
    QString AccessibleNameIn(const ui::Widget& widget, const std::string& caption) const;
    void SetTabOrder();
    // Measures the screen in the control's font again and arranges it; and arranges it in the canvas's size.
    void Relayout();
    void Arrange();
    void Observe(ui::Widget& widget);

    // Model to Qt: what every kind shares; the rest goes to the widget's binder.
    void Changed(const ui::Widget& widget, const ui::Change& change);
    void ShowEnabled(const ui::Widget& widget);
    void ShowFocus(const ui::Widget& widget);

    PelmoraWidget& owner_;
    QWidget& canvas_;
    ui::Screen& screen_;
    std::unique_ptr<ScreenLayout> layout_;
    std::vector<std::unique_ptr<WidgetBinder>> binders_;
    std::unordered_map<const ui::Widget*, WidgetBinder*> binder_of_;
    QHash<QString, QWidget*> by_name_;
    // Every Qt object whose events are forwarded (a combo box's line edit, a list's viewport too), to its model.
    QHash<QObject*, ui::Widget*> input_of_;
    std::vector<std::pair<ui::Widget*, int>> observers_;
    // The keys of the whole control (Escape, Ctrl+Tab ...) and the Alt+letter of the labels and buttons.
    Mnemonics mnemonics_;
    ControlKeys control_keys_;
    int batch_depth_ = 0;
    // Non-zero while model state is copied into the Qt widgets. Qt moves its focus itself then (to the widget the
    // control focused, or away from a widget being disabled); that is no user's focus move, so it is not told to
    // the model.
    int applying_model_ = 0;
    struct ApplyingModel {
        explicit ApplyingModel(View& view) : view_(view) { ++view_.applying_model_; }
        ~ApplyingModel() { --view_.applying_model_; }
        ApplyingModel(const ApplyingModel&) = delete;
        ApplyingModel& operator=(const ApplyingModel&) = delete;
        View& view_;
    };
};

}  // namespace pelmora::qt

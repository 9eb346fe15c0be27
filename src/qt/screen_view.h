#pragma once
// PelmoraWidget::View: the control's screen rendered with real Qt widgets.
//
// It makes one Qt widget per model widget (objectName = the model name), placed from the twip geometry, observes
// the model widgets and copies only what changed into the Qt widget, and turns real input on the Qt widgets into
// the model's user operations. Model state is copied under a QSignalBlocker and only user-action input is
// forwarded, so the two directions never echo.

#include <QHash>
#include <QObject>
#include <unordered_map>
#include <utility>
#include <vector>

#include <pelmora/qt/pelmora_widget.h>
#include <pelmora/ui/screen.h>

class QComboBox;
class QKeyEvent;
class QTabBar;
class QTreeView;

namespace pelmora::qt {

class ListViewModel;

class PelmoraWidget::View : public QObject {
public:
    View(PelmoraWidget& owner, ui::Screen& screen);
    ~View() override;

    QWidget* WidgetNamed(const QString& name) const { return by_name_.value(name); }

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
    QWidget* Make(ui::Widget& widget, QWidget* parent);
    void ConnectUserInput(ui::Widget& widget, QWidget& rendered);
    void SetBuddiesAndNames();
    void SetTabOrder();
    void Observe(ui::Widget& widget);

    // Model to Qt.
    void Changed(const ui::Widget& widget, const ui::Change& change);
    void ShowText(const ui::TextInput& input);
    void ShowLocked(const ui::TextInput& input);
    void ShowSystemColors();
    void ShowFocus(const ui::Widget& widget);
    void ShowComboItems(const ui::ComboBox& box);
    void ShowListSelection(const ui::ListView& list);
    void ShowTabSelection(const ui::TabStrip& strip);
    void NameBuddy(const ui::Label& label);

    // Qt to model: runs a user operation in a batch; an error that escapes it goes to eventError rather than into
    // Qt's event loop.
    template <typename Operation>
    void User(Operation&& operation);
    bool TextKey(ui::TextInput& input, QWidget& rendered, QKeyEvent& event);
    bool ListEvent(ui::ListView& list, QEvent& event);
    bool TabEvent(ui::TabStrip& strip, QEvent& event);

    PelmoraWidget& owner_;
    ui::Screen& screen_;
    std::unordered_map<const ui::Widget*, QWidget*> rendered_;
    QHash<QString, QWidget*> by_name_;
    // Every Qt object whose events are forwarded (a combo box's line edit, a list's viewport too), to its model.
    QHash<QObject*, ui::Widget*> input_of_;
    std::unordered_map<const ui::ListView*, ListViewModel*> list_models_;
    std::vector<std::pair<ui::Widget*, int>> observers_;
    std::vector<const ui::ComboBox*> combos_to_refill_;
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

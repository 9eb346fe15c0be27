#pragma once
// The combo boxes on the Qt screen: an editable QComboBox whose line edit shows the model's text, caret and
// selection and edits them as a text box does, and whose drop-down list picks through the model. In the closed box
// Up and Down (and Page Up and Page Down, as Qt has them there) pick the item before or after the box's text
// through the model; a typed character the KeyPress handler refuses (the lookup boxes take text only from their
// lists) opens the list at the first item that starts with it, where Qt's search of the open list goes on with the
// next letters. F4 and Alt+Down open the list and Alt+Up closes it, as Qt does. The Qt box's current item is the
// one its text names, so the list opens there.

#include <pelmora/qt/text_input_binder.h>
#include <pelmora/ui/widgets/combo_box.h>

class QComboBox;

namespace pelmora::qt {

class ComboBoxBinder : public TextInputBinder {
public:
    ComboBoxBinder(ui::ComboBox& model, QWidget* parent, BinderContext& context);
    QWidget& widget() const override;

    void Show(const ui::Change& change) override;
    bool Input(QObject& watched, QEvent& event) override;
    void BatchEnded() override;

protected:
    QWidget& TextWidget() const override;
    QObject& MouseSurface() const override;
    void SetShownText(const QString& text) override;
    void SetShownSelection(int anchor, int caret, bool scroll) override;
    int ShownPositionAt(const QPoint& point) const override;
    void ShowLocked() override;
    bool KeyForTheList(const QKeyEvent& event) const override;

private:
    ui::ComboBox& box() const { return As<ui::ComboBox>(model()); }
    void ShowItems();
    // Opens the drop-down list with the first item that starts with `typed` current, Qt's search of the open list
    // started with it; with no such item, at the current item.
    void OpenListAt(const QString& typed);

    QComboBox* combo_;
    // The items changed inside a batch: they are shown once, when it ends.
    bool items_changed_in_batch_ = false;
};

}  // namespace pelmora::qt

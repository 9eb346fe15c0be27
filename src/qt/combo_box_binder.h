#pragma once
// The combo boxes on the Qt screen: an editable QComboBox whose line edit shows the model's text, caret and
// selection and edits them as a text box does, and whose drop-down list picks through the model. The list keys
// (Up, Down, Page Up, Page Down, F4, Alt+Down) and Qt's search of the open list by typed letters stay Qt's.

#include <pelmora/qt/text_input_binder.h>
#include <pelmora/ui/widgets/combo_box.h>

class QComboBox;

namespace pelmora::qt {

class ComboBoxBinder : public TextInputBinder {
public:
    ComboBoxBinder(ui::ComboBox& model, QWidget* parent, BinderContext& context);
    QWidget& widget() const override;

    void Show(const ui::Change& change) override;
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

    QComboBox* combo_;
    // The items changed inside a batch: they are shown once, when it ends.
    bool items_changed_in_batch_ = false;
};

}  // namespace pelmora::qt

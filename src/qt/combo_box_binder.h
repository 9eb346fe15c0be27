#pragma once
// The combo boxes on the Qt screen: an editable QComboBox whose line edit is where the user types, and whose
// drop-down list picks through the model.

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
    void ShowText() override;
    void ShowLocked() override;
    bool WholeTextSelected() const override;

private:
    ui::ComboBox& box() const { return As<ui::ComboBox>(model()); }
    void ShowItems();

    QComboBox* combo_;
    // The items changed inside a batch: they are shown once, when it ends.
    bool items_changed_in_batch_ = false;
};

}  // namespace pelmora::qt

#pragma once
// TextInputBinder: what text boxes and combo boxes share on the Qt screen: the text, the lock, the background
// colour, and real typing, which goes to the model's user operations (user_input.h) so that the KeyPress handler,
// the lock and the input limit decide what a key does, exactly as on the headless screen.

#include <pelmora/qt/widget_binder.h>
#include <pelmora/ui/widgets/text_input.h>

class QKeyEvent;

namespace pelmora::qt {

class TextInputBinder : public WidgetBinder {
public:
    TextInputBinder(ui::TextInput& model, BinderContext& context) : WidgetBinder(model, context) {}

    void Show(const ui::Change& change) override;
    bool Input(QObject& watched, QEvent& event) override;
    void PaletteChanged() override;

protected:
    ui::TextInput& input() const { return As<ui::TextInput>(model()); }
    // Applies the lock, the background and the text once the Qt widget is made.
    void ShowInitialState();
    // Copies the model's text into the Qt widget, unless it shows it already.
    virtual void ShowText() = 0;
    virtual void ShowLocked() = 0;
    // True when the Qt widget's selection covers its whole text (select all, then Delete empties the field).
    virtual bool WholeTextSelected() const = 0;

private:
    bool Key(QKeyEvent& event);
};

}  // namespace pelmora::qt

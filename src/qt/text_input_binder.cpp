#include <pelmora/qt/text_input_binder.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <pelmora/qt/system_colors.h>
#include <pelmora/qt/user_input.h>

namespace pelmora::qt {

void TextInputBinder::ShowInitialState() {
    ShowLocked();
    ApplySystemBackColor(widget(), input().BackColor(), context().Palette());
    ShowText();
}

void TextInputBinder::Show(const ui::Change& change) {
    switch (change.kind) {
        case ui::Change::kText: ShowText(); break;
        case ui::Change::kLocked: ShowLocked(); break;
        case ui::Change::kBackColor: ApplySystemBackColor(widget(), input().BackColor(), context().Palette()); break;
        default: break;
    }
}

void TextInputBinder::PaletteChanged() { ApplySystemBackColor(widget(), input().BackColor(), context().Palette()); }

bool TextInputBinder::Input(QObject&, QEvent& event) {
    switch (event.type()) {
        case QEvent::KeyPress:
            return Key(static_cast<QKeyEvent&>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // Pasting the selection with the middle button would edit behind the model's back.
            return static_cast<QMouseEvent&>(event).button() == Qt::MiddleButton;
        case QEvent::InputMethod: {
            const QString committed = static_cast<QInputMethodEvent&>(event).commitString();
            context().User([&] { TypeText(input(), committed); });
            ShowText();
            return true;
        }
        default:
            return false;
    }
}

bool TextInputBinder::Key(QKeyEvent& event) {
    const bool whole_text_selected = input().Text().empty() || WholeTextSelected();
    KeyRoute route = KeyRoute::kConsumed;
    context().User([&] { route = RouteKeyPress(input(), event, whole_text_selected); });
    if (route == KeyRoute::kPaste) {
        const QString pasted = QApplication::clipboard()->text();
        context().User([&] { TypeText(input(), pasted); });
    }
    if (route == KeyRoute::kPassOn) return false;
    ShowText();  // the model may have refused the key; the Qt widget shows only what the model holds
    return true;
}

}  // namespace pelmora::qt

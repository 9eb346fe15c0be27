#include <pelmora/qt/combo_box_binder.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>
#include <limits>
#include <utility>

#include <pelmora/qt/text_box_binder.h>

namespace pelmora::qt {

ComboBoxBinder::ComboBoxBinder(ui::ComboBox& model, QWidget* parent, BinderContext& context)
    : TextInputBinder(model, context), combo_(new QComboBox(parent)) {
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setCompleter(nullptr);  // completion would edit the text behind the model's back
    QLineEdit& line = *combo_->lineEdit();
    line.setMaxLength(std::numeric_limits<int>::max());  // never cut, as a line edit
    line.setAcceptDrops(false);
    context.WatchInput(line, model);  // where its mouse events and context menu go
    QObject::connect(&line, &QLineEdit::textEdited, this, [this] { ShowTextAgain(); });
    WatchLineEditSelection(line, *this, [this] { ShowCaretAgain(); });
    QObject::connect(combo_, &QComboBox::activated, this, [this](int index) {
        this->context().User([&] { box().UserPickIndex(index); });
        ShowTextAgain();  // a refused pick leaves the model's text, which Qt has already replaced
    });
    ShowItems();
    ShowInitialState();
}

QWidget& ComboBoxBinder::widget() const { return *combo_; }

void ComboBoxBinder::Show(const ui::Change& change) {
    switch (change.kind) {
        case ui::Change::kItemsCleared:
        case ui::Change::kItemAdded:
        case ui::Change::kItemRemoved:
        case ui::Change::kItemChanged:
            if (context().InBatch()) {
                items_changed_in_batch_ = true;
            } else if (change.kind == ui::Change::kItemAdded) {
                const QSignalBlocker blocker(combo_);
                combo_->addItem(QtText(box().Items()[static_cast<std::size_t>(change.index - 1)]));
                ShowTextAgain();  // the first item added to an empty Qt combo box becomes its text
            } else {
                ShowItems();
            }
            break;
        default:
            TextInputBinder::Show(change);
            break;
    }
}

void ComboBoxBinder::BatchEnded() {
    if (!std::exchange(items_changed_in_batch_, false)) return;
    ShowItems();
}

void ComboBoxBinder::ShowItems() {
    {
        const QSignalBlocker blocker(combo_);
        combo_->clear();
        QStringList items;
        items.reserve(static_cast<qsizetype>(box().Items().size()));
        for (const std::string& item : box().Items()) items.append(QtText(item));
        combo_->addItems(items);
    }
    ShowTextAgain();
}

QWidget& ComboBoxBinder::TextWidget() const { return *combo_->lineEdit(); }
QObject& ComboBoxBinder::MouseSurface() const { return *combo_->lineEdit(); }

void ComboBoxBinder::SetShownText(const QString& text) {
    if (combo_->currentText() == text) return;
    const QSignalBlocker blocker(combo_);
    const QSignalBlocker line_blocker(combo_->lineEdit());
    combo_->setEditText(text);
}

void ComboBoxBinder::SetShownSelection(int anchor, int caret, bool) {
    SetLineEditSelection(*combo_->lineEdit(), anchor, caret);
}

int ComboBoxBinder::ShownPositionAt(const QPoint& point) const { return combo_->lineEdit()->cursorPositionAt(point); }

void ComboBoxBinder::ShowLocked() { combo_->lineEdit()->setReadOnly(input().Locked()); }

bool ComboBoxBinder::KeyForTheList(const QKeyEvent& event) const {
    switch (event.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_F4:
            return true;
        default:
            return false;
    }
}

}  // namespace pelmora::qt

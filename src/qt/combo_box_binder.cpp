#include <pelmora/qt/combo_box_binder.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>
#include <limits>
#include <utility>

namespace pelmora::qt {

ComboBoxBinder::ComboBoxBinder(ui::ComboBox& model, QWidget* parent, BinderContext& context)
    : TextInputBinder(model, context), combo_(new QComboBox(parent)) {
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setCompleter(nullptr);  // completion would edit the text behind the model's back
    QLineEdit& line = *combo_->lineEdit();
    line.setMaxLength(std::numeric_limits<int>::max());  // never cut, as a line edit
    line.setContextMenuPolicy(Qt::NoContextMenu);
    line.setAcceptDrops(false);
    context.WatchInput(line, model);  // a combo box passes its keys on to its line edit
    QObject::connect(&line, &QLineEdit::textEdited, this, [this] { ShowText(); });
    QObject::connect(combo_, &QComboBox::activated, this, [this](int index) {
        this->context().User([&] { box().UserPickIndex(index); });
        ShowText();  // a refused pick leaves the model's text, which Qt has already replaced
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
                ShowText();  // the first item added to an empty Qt combo box becomes its text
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
    ShowText();
}

void ComboBoxBinder::ShowText() {
    const QString text = QtText(input().Text());
    if (combo_->currentText() == text) return;
    const QSignalBlocker blocker(combo_);
    const QSignalBlocker line_blocker(combo_->lineEdit());
    combo_->setEditText(text);
    if (!combo_->hasFocus()) combo_->lineEdit()->setCursorPosition(0);
}

void ComboBoxBinder::ShowLocked() { combo_->lineEdit()->setReadOnly(input().Locked()); }

bool ComboBoxBinder::WholeTextSelected() const {
    const QLineEdit& line = *combo_->lineEdit();
    return line.selectedText() == line.text();
}

}  // namespace pelmora::qt

#include <pelmora/qt/combo_box_binder.h>

#include <QAbstractItemView>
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
    default: TextInputBinder::Show(change); break;
    }
}

namespace {

// Up or Down in the closed list: -1 or 1; 0 for any other key. Alt+Up and Alt+Down close and open the list.
int StepOf(const QKeyEvent& event) {
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return 0;
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_PageUp: return -1;
    case Qt::Key_Down:
    case Qt::Key_PageDown: return 1;
    default: return 0;
    }
}

bool IsTypedCharacter(const QKeyEvent& event) {
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint() &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

}  // namespace

bool ComboBoxBinder::Input(QObject& watched, QEvent& event) {
    if (event.type() != QEvent::KeyPress) return TextInputBinder::Input(watched, event);
    auto& key = static_cast<QKeyEvent&>(event);
    if (const int step = StepOf(key); step != 0) {
        context().User([&] { box().UserPickNext(step); });
        return true;
    }
    const std::string before = box().Text();
    const bool consumed = TextInputBinder::Input(watched, key);
    if (IsTypedCharacter(key) && box().Text() == before && box().IsUsable() && !box().Locked() &&
        !box().Items().empty()) {
        OpenListAt(key.text());
    }
    return consumed;
}

void ComboBoxBinder::OpenListAt(const QString& typed) {
    combo_->showPopup();
    QAbstractItemView& list = *combo_->view();
    const int found = combo_->findText(typed, Qt::MatchStartsWith);
    if (found < 0) return;
    // Qt's search looks from the item after the current one: from the item before the first match, or from none
    // for the first item, it finds that match and keeps the typed text for the letters that follow.
    list.setCurrentIndex(found > 0 ? list.model()->index(found - 1, combo_->modelColumn(), list.rootIndex())
                                   : QModelIndex());
    list.keyboardSearch(typed);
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
    const QSignalBlocker blocker(combo_);
    const QSignalBlocker line_blocker(combo_->lineEdit());
    // The item the text names is the current one, where the opened list starts.
    const int current = combo_->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (combo_->currentIndex() != current) combo_->setCurrentIndex(current);
    if (combo_->currentText() != text) combo_->setEditText(text);
}

void ComboBoxBinder::SetShownSelection(int anchor, int caret, bool) {
    SetLineEditSelection(*combo_->lineEdit(), anchor, caret);
}

int ComboBoxBinder::ShownPositionAt(const QPoint& point) const { return combo_->lineEdit()->cursorPositionAt(point); }

void ComboBoxBinder::ShowLocked() { combo_->lineEdit()->setReadOnly(input().Locked()); }

bool ComboBoxBinder::KeyForTheList(const QKeyEvent& event) const {
    // The keys that open and close the list; Up and Down without Alt pick through the model (Input).
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_F4: return true;
    default: return false;
    }
}

}  // namespace pelmora::qt

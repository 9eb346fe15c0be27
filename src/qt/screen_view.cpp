#include <pelmora/qt/screen_view.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTextCursor>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include <pelmora/qt/list_view_model.h>
#include <pelmora/qt/system_colors.h>
#include <pelmora/qt/user_input.h>
#include <pelmora/control/status.h>

namespace pelmora::qt {
namespace {

constexpr double kTwipsPerPixel = 15.0;  // 1440 twips per inch at 96 dpi

int Pixels(int twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

QRect PixelRect(const ui::Geometry& place) {
    return {Pixels(place.left), Pixels(place.top), Pixels(place.width), Pixels(place.height)};
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A multi-line box keeps its line breaks as CR LF; Qt's text documents break lines at LF.
QString DisplayedMultiLine(const std::string& text) {
    QString shown = Text(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

// The name a screen reader announces for a field: its label's caption without the colon or mnemonic marker.
QString AccessibleNameOf(const std::string& caption) {
    QString name = Text(caption);
    name.remove(QLatin1Char('&'));
    name = name.trimmed();
    if (name.endsWith(QLatin1Char(':'))) name.chop(1);
    return name;
}

// The required-field marker: a small filled dot at the left of its square, which overlaps the start of its
// label's box, so the dot stays clear of the label's text.
QPixmap BulletPixmap(const QSize& size, const QColor& color) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const int diameter = std::clamp(size.height() / 2, 2, 6);
    painter.drawEllipse(QRect(1, (size.height() - diameter) / 2, diameter, diameter));
    return pixmap;
}

// Shows a caption in a label, in a smaller font when the design font does not fit the label's width (a host's
// or platform's font can be wider than the one the layout was designed for).
void ShowCaption(QLabel& label, const QString& caption) {
    label.setText(caption);
    const QFont inherited = label.parentWidget() != nullptr ? label.parentWidget()->font() : QApplication::font();
    QFont fitted = inherited;
    while (fitted.pointSizeF() > 6.0 && QFontMetrics(fitted).horizontalAdvance(caption) > label.width()) {
        fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
    }
    // A caption that fits keeps following the font of its container.
    label.setFont(fitted == inherited ? QFont() : fitted);
}

template <typename Model>
Model& As(ui::Widget& widget) {
    return static_cast<Model&>(widget);
}
template <typename Model>
const Model& As(const ui::Widget& widget) {
    return static_cast<const Model&>(widget);
}

}  // namespace

PelmoraWidget::View::View(PelmoraWidget& owner, ui::Screen& screen) : owner_(owner), screen_(screen) {
    // The form lists containers before what they hold, so every parent is made first.
    for (ui::Widget* widget : screen_.form.Widgets()) {
        QWidget* parent = widget->Parent() != nullptr ? rendered_.at(widget->Parent()) : &owner_;
        QWidget* rendered = Make(*widget, parent);
        rendered->setObjectName(Text(widget->Name()));
        rendered->setEnabled(widget->Enabled());
        rendered_[widget] = rendered;
        by_name_.insert(rendered->objectName(), rendered);
        if (widget->Kind() == ui::WidgetKind::kComboBox) ShowComboItems(As<ui::ComboBox>(*widget));
        ConnectUserInput(*widget, *rendered);
        Observe(*widget);
    }
    SetBuddiesAndNames();
    SetTabOrder();
    owner_.installEventFilter(this);  // for palette changes
}

PelmoraWidget::View::~View() {
    for (const auto& [widget, id] : observers_) widget->RemoveObserver(id);
}

QWidget* PelmoraWidget::View::Make(ui::Widget& widget, QWidget* parent) {
    QWidget* rendered = nullptr;
    switch (widget.Kind()) {
        case ui::WidgetKind::kTextBox: {
            auto& box = As<ui::TextBox>(widget);
            if (box.MultiLine()) {
                auto* edit = new QPlainTextEdit(parent);
                edit->setVerticalScrollBarPolicy(box.VerticalScrollBar() ? Qt::ScrollBarAlwaysOn
                                                                         : Qt::ScrollBarAsNeeded);
                edit->setTabChangesFocus(true);
                edit->setPlainText(DisplayedMultiLine(box.Text()));
                edit->setReadOnly(box.Locked());
                rendered = edit;
            } else {
                // A line edit cuts its text at 32767 characters unless told otherwise; the control's text is never
                // cut (typing limits are the model's).
                auto* edit = new QLineEdit(parent);
                edit->setMaxLength(std::numeric_limits<int>::max());
                edit->setText(Text(box.Text()));
                edit->setReadOnly(box.Locked());
                rendered = edit;
            }
            rendered->setContextMenuPolicy(Qt::NoContextMenu);
            rendered->setAcceptDrops(false);
            ApplySystemBackColor(*rendered, box.BackColor(), owner_.palette());
            break;
        }
        case ui::WidgetKind::kComboBox: {
            auto& box = As<ui::ComboBox>(widget);
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCompleter(nullptr);  // completion would edit the text behind the model's back
            combo->lineEdit()->setMaxLength(std::numeric_limits<int>::max());  // never cut, as a line edit
            combo->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
            combo->lineEdit()->setAcceptDrops(false);
            rendered = combo;
            ApplySystemBackColor(*rendered, box.BackColor(), owner_.palette());
            combo->lineEdit()->setReadOnly(box.Locked());
            break;  // its items and text are shown once the view knows the combo box (ShowComboItems)
        }
        case ui::WidgetKind::kCommandButton: {
            auto* button = new QPushButton(Text(As<ui::CommandButton>(widget).Caption()), parent);
            button->setAutoDefault(false);
            rendered = button;
            break;
        }
        case ui::WidgetKind::kLabel: {
            auto* label = new QLabel(parent);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setGeometry(PixelRect(widget.Place()));
            ShowCaption(*label, Text(As<ui::Label>(widget).Caption()));
            rendered = label;
            break;
        }
        case ui::WidgetKind::kFrame: {
            const std::string& caption = As<ui::Frame>(widget).Caption();
            if (caption.empty()) {
                auto* frame = new QFrame(parent);
                frame->setFrameShape(QFrame::StyledPanel);
                rendered = frame;
            } else {
                rendered = new QGroupBox(Text(caption), parent);
            }
            break;
        }
        case ui::WidgetKind::kImage: {
            auto* image = new QLabel(parent);
            const QRect place = PixelRect(widget.Place());
            image->setPixmap(BulletPixmap(place.size(), image->palette().color(QPalette::WindowText)));
            image->setAccessibleName(QStringLiteral("Required"));
            rendered = image;
            break;
        }
        case ui::WidgetKind::kListView: {
            auto& list = As<ui::ListView>(widget);
            auto* view = new QTreeView(parent);
            auto* model = new ListViewModel(list, this);
            list_models_[&list] = model;
            view->setModel(model);
            view->setRootIsDecorated(false);
            view->setItemsExpandable(false);
            view->setUniformRowHeights(true);
            view->setAllColumnsShowFocus(true);
            view->setSelectionMode(QAbstractItemView::SingleSelection);
            view->setSelectionBehavior(QAbstractItemView::SelectRows);
            view->setEditTriggers(QAbstractItemView::NoEditTriggers);
            view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
            view->header()->setStretchLastSection(false);
            view->header()->setSectionsMovable(false);
            const auto& columns = list.Columns();
            for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
                view->header()->resizeSection(column, Pixels(columns[static_cast<std::size_t>(column)].width));
            }
            input_of_.insert(view->viewport(), &widget);
            view->viewport()->installEventFilter(this);
            rendered = view;
            break;
        }
        case ui::WidgetKind::kTabStrip: {
            auto& strip = As<ui::TabStrip>(widget);
            // The strip's area is the tab row over a pane; the pane is only drawn, the row is the widget.
            auto* pane = new QFrame(parent);
            pane->setFrameShape(QFrame::StyledPanel);
            auto* bar = new QTabBar(parent);
            bar->setFocusPolicy(Qt::StrongFocus);
            // Tabs keep their whole captions; those past the strip's width are reached with its scroll arrows
            // (or the arrow keys).
            bar->setExpanding(false);
            bar->setUsesScrollButtons(true);
            bar->setElideMode(Qt::ElideNone);
            bar->setDrawBase(false);
            for (const std::string& tab : strip.Tabs()) {
                const int index = bar->addTab(Text(tab));
                bar->setTabToolTip(index, Text(tab));
            }
            const QRect place = PixelRect(widget.Place());
            const int bar_height = bar->sizeHint().height();
            bar->setGeometry(place.left(), place.top(), place.width(), bar_height);
            pane->setGeometry(place.left(), place.top() + bar_height - 1, place.width(),
                              std::max(0, place.height() - bar_height + 1));
            pane->setObjectName(Text(widget.Name() + "Pane"));
            bar->setCurrentIndex(strip.SelectedIndex() - 1);
            return bar;
        }
    }
    rendered->setGeometry(PixelRect(widget.Place()));
    return rendered;
}

void PelmoraWidget::View::ConnectUserInput(ui::Widget& widget, QWidget& rendered) {
    if (!widget.TakesFocus()) {
        rendered.setFocusPolicy(Qt::NoFocus);
        return;
    }
    rendered.setFocusPolicy(Qt::StrongFocus);
    input_of_.insert(&rendered, &widget);
    rendered.installEventFilter(this);
    switch (widget.Kind()) {
        case ui::WidgetKind::kTextBox: {
            // Typing reaches the model through the event filter. Any edit that still gets past it (a platform's
            // own editing gesture) is undone at once: the field shows only what the model holds.
            auto& input = As<ui::TextInput>(widget);
            if (auto* line = qobject_cast<QLineEdit*>(&rendered)) {
                connect(line, &QLineEdit::textEdited, this, [this, &input] { ShowText(input); });
            } else if (auto* plain = qobject_cast<QPlainTextEdit*>(&rendered)) {
                input_of_.insert(plain->viewport(), &widget);  // where its mouse events go
                plain->viewport()->installEventFilter(this);
                connect(plain, &QPlainTextEdit::textChanged, this, [this, &input] { ShowText(input); });
            }
            break;
        }
        case ui::WidgetKind::kComboBox: {
            auto& combo = static_cast<QComboBox&>(rendered);
            input_of_.insert(combo.lineEdit(), &widget);
            combo.lineEdit()->installEventFilter(this);
            connect(combo.lineEdit(), &QLineEdit::textEdited, this,
                    [this, &input = As<ui::TextInput>(widget)] { ShowText(input); });
            auto& box = As<ui::ComboBox>(widget);
            connect(&combo, &QComboBox::activated, this, [this, &box](int index) {
                User([&] { box.UserPickIndex(index); });
                ShowText(box);  // a refused pick leaves the model's text, which Qt has already replaced
            });
            break;
        }
        case ui::WidgetKind::kCommandButton: {
            auto& button = As<ui::CommandButton>(widget);
            connect(&static_cast<QAbstractButton&>(rendered), &QAbstractButton::clicked, this,
                    [this, &button] { User([&] { button.UserClick(); }); });
            break;
        }
        default:
            break;
    }
}

void PelmoraWidget::View::SetBuddiesAndNames() {
    for (ui::Widget* widget : screen_.form.Widgets()) {
        if (widget->Kind() != ui::WidgetKind::kLabel) continue;
        const auto& label = As<ui::Label>(*widget);
        if (label.Buddy() == nullptr) continue;
        static_cast<QLabel*>(rendered_.at(&label))->setBuddy(rendered_.at(label.Buddy()));
        NameBuddy(label);
    }
    // The tab row has no label; its frame's caption names it.
    const ui::Widget* strip_frame = screen_.TabStrip1.Parent();
    if (strip_frame != nullptr && strip_frame->Kind() == ui::WidgetKind::kFrame) {
        rendered_.at(&screen_.TabStrip1)->setAccessibleName(AccessibleNameOf(As<ui::Frame>(*strip_frame).Caption()));
    }
}

void PelmoraWidget::View::NameBuddy(const ui::Label& label) {
    if (label.Buddy() == nullptr) return;
    rendered_.at(label.Buddy())->setAccessibleName(AccessibleNameOf(label.Caption()));
}

void PelmoraWidget::View::SetTabOrder() {
    const std::vector<ui::Widget*> order = screen_.form.TabOrder();
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(rendered_.at(order[i - 1]), rendered_.at(order[i]));
    }
}

void PelmoraWidget::View::Observe(ui::Widget& widget) {
    const int id = widget.AddObserver([this](const ui::Widget& changed, const ui::Change& change) {
        Changed(changed, change);
    });
    observers_.emplace_back(&widget, id);
}

void PelmoraWidget::View::BeginBatch() {
    if (batch_depth_++ == 0) {
        for (const auto& [list, model] : list_models_) model->BeginBatch();
    }
}

void PelmoraWidget::View::EndBatch() {
    if (batch_depth_ == 0 || --batch_depth_ > 0) return;
    const ApplyingModel applying(*this);
    for (const auto& [list, model] : list_models_) {
        model->EndBatch();
        ShowListSelection(*list);  // a reset forgets Qt's selection
    }
    const auto combos = std::exchange(combos_to_refill_, {});
    for (const ui::ComboBox* box : combos) ShowComboItems(*box);
}

// ---- Model to Qt ----

void PelmoraWidget::View::Changed(const ui::Widget& widget, const ui::Change& change) {
    const ApplyingModel applying(*this);
    QWidget* rendered = rendered_.at(&widget);
    switch (change.kind) {
        case ui::Change::kText:
            ShowText(As<ui::TextInput>(widget));
            break;
        case ui::Change::kLocked:
            ShowLocked(As<ui::TextInput>(widget));
            break;
        case ui::Change::kBackColor:
            ApplySystemBackColor(*rendered, As<ui::TextInput>(widget).BackColor(), owner_.palette());
            break;
        case ui::Change::kEnabled: {
            // Qt moves the focus off a widget it disables, to the next one in the tab order, and the model would take
            // that for the user's move; the control keeps the focus on the disabled widget. So the Qt focus leaves
            // quietly first, and comes back once the widget that has the control's focus is usable again.
            QWidget* qt_focus = rendered->window()->focusWidget();
            const bool holds_focus = qt_focus != nullptr && (qt_focus == rendered || rendered->isAncestorOf(qt_focus));
            if (!widget.Enabled() && holds_focus) qt_focus->clearFocus();
            rendered->setEnabled(widget.Enabled());
            const ui::Widget* focused = screen_.form.Focused();
            if (widget.Enabled() && focused != nullptr && focused->IsUsable()) ShowFocus(*focused);
            break;
        }
        case ui::Change::kFocus:
            ShowFocus(widget);
            break;
        case ui::Change::kCaption:
            if (widget.Kind() == ui::WidgetKind::kLabel) {
                ShowCaption(*static_cast<QLabel*>(rendered), Text(As<ui::Label>(widget).Caption()));
                NameBuddy(As<ui::Label>(widget));
            } else if (widget.Kind() == ui::WidgetKind::kCommandButton) {
                static_cast<QAbstractButton*>(rendered)->setText(Text(As<ui::CommandButton>(widget).Caption()));
            }
            break;
        case ui::Change::kItemsCleared:
        case ui::Change::kItemAdded:
        case ui::Change::kItemRemoved:
        case ui::Change::kItemChanged:
            if (widget.Kind() == ui::WidgetKind::kListView) {
                list_models_.at(&As<ui::ListView>(widget))->ItemsChanged(change);
            } else if (widget.Kind() == ui::WidgetKind::kComboBox) {
                const auto& box = As<ui::ComboBox>(widget);
                if (batch_depth_ > 0) {
                    if (std::find(combos_to_refill_.begin(), combos_to_refill_.end(), &box) == combos_to_refill_.end()) {
                        combos_to_refill_.push_back(&box);
                    }
                } else if (change.kind == ui::Change::kItemAdded) {
                    auto* combo = static_cast<QComboBox*>(rendered);
                    const QSignalBlocker blocker(combo);
                    combo->addItem(Text(box.Items()[static_cast<std::size_t>(change.index - 1)]));
                    ShowText(box);  // the first item added to an empty Qt combo box becomes its text
                } else {
                    ShowComboItems(box);
                }
            }
            break;
        case ui::Change::kSelection:
            if (widget.Kind() == ui::WidgetKind::kListView) {
                if (batch_depth_ == 0) ShowListSelection(As<ui::ListView>(widget));
            } else if (widget.Kind() == ui::WidgetKind::kTabStrip) {
                ShowTabSelection(As<ui::TabStrip>(widget));
            }
            break;
    }
}

void PelmoraWidget::View::ShowText(const ui::TextInput& input) {
    QWidget* rendered = rendered_.at(&input);
    const QSignalBlocker blocker(rendered);
    if (auto* line = qobject_cast<QLineEdit*>(rendered)) {
        const QString text = Text(input.Text());
        if (line->text() != text) {
            line->setText(text);
            // A value the control shows in a field the user is not in reads from its start, as a long e-mail
            // address should; while the user types, the cursor stays where the typing is.
            if (!line->hasFocus()) line->setCursorPosition(0);
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(rendered)) {
        const QString text = DisplayedMultiLine(input.Text());
        if (plain->toPlainText() != text) {
            plain->setPlainText(text);
            plain->moveCursor(QTextCursor::End);
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(rendered)) {
        const QString text = Text(input.Text());
        if (combo->currentText() != text) {
            const QSignalBlocker line_blocker(combo->lineEdit());
            combo->setEditText(text);
            if (!combo->hasFocus()) combo->lineEdit()->setCursorPosition(0);
        }
    }
}

void PelmoraWidget::View::ShowSystemColors() {
    for (const auto& [widget, rendered] : rendered_) {
        if (widget->Kind() == ui::WidgetKind::kTextBox || widget->Kind() == ui::WidgetKind::kComboBox) {
            ApplySystemBackColor(*rendered, As<ui::TextInput>(*widget).BackColor(), owner_.palette());
        }
    }
}

void PelmoraWidget::View::ShowLocked(const ui::TextInput& input) {
    QWidget* rendered = rendered_.at(&input);
    if (auto* line = qobject_cast<QLineEdit*>(rendered)) {
        line->setReadOnly(input.Locked());
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(rendered)) {
        plain->setReadOnly(input.Locked());
    } else if (auto* combo = qobject_cast<QComboBox*>(rendered)) {
        combo->lineEdit()->setReadOnly(input.Locked());
    }
}

void PelmoraWidget::View::ShowFocus(const ui::Widget& widget) {
    if (!widget.HasFocus()) return;  // the widget that gains the focus takes it from the Qt widget that had it
    QWidget* rendered = rendered_.at(&widget);
    if (!rendered->hasFocus()) rendered->setFocus(Qt::OtherFocusReason);
}

void PelmoraWidget::View::ShowComboItems(const ui::ComboBox& box) {
    auto* combo = static_cast<QComboBox*>(rendered_.at(&box));
    {
        const QSignalBlocker blocker(combo);
        combo->clear();
        QStringList items;
        items.reserve(static_cast<qsizetype>(box.Items().size()));
        for (const std::string& item : box.Items()) items.append(Text(item));
        combo->addItems(items);
    }
    ShowText(box);
}

void PelmoraWidget::View::ShowListSelection(const ui::ListView& list) {
    auto* view = static_cast<QTreeView*>(rendered_.at(&list));
    const int row = list.SelectedIndex() - 1;
    if (row < 0) {
        view->selectionModel()->clear();
        return;
    }
    // Shown already: the list stays scrolled where it is. Every batch ends here, and a click that takes the focus
    // runs one before Qt hands the press on; scrolling then would put another item under the mouse.
    const QModelIndexList shown = view->selectionModel()->selectedRows();
    if (shown.size() == 1 && shown.first().row() == row && view->currentIndex().row() == row) return;
    const QModelIndex index = view->model()->index(row, 0);
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
}

void PelmoraWidget::View::ShowTabSelection(const ui::TabStrip& strip) {
    auto* bar = static_cast<QTabBar*>(rendered_.at(&strip));
    const QSignalBlocker blocker(bar);
    bar->setCurrentIndex(strip.SelectedIndex() - 1);
}

// ---- Qt to model ----

template <typename Operation>
void PelmoraWidget::View::User(Operation&& operation) {
    const Batch batch(*this);
    // The handlers report their own errors; this catches what fails in the model's user operation around them.
    const Status status = Attempt(std::forward<Operation>(operation));
    if (!status.ok()) emit owner_.eventError(status.number, QString::fromStdString(status.description));
}

bool PelmoraWidget::View::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &owner_) {
        // A field's background is a copy of its system colour's role; a new palette (a host's, the platform's
        // dark mode) is copied again.
        if (event->type() == QEvent::PaletteChange) ShowSystemColors();
        return false;
    }
    ui::Widget* widget = input_of_.value(watched);
    if (widget == nullptr) return false;
    if (event->type() == QEvent::FocusIn) {
        if (applying_model_ == 0) User([&] { screen_.form.UserMoveFocus(*widget); });
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        // The focus going to a widget of the host's on the same window leaves the control's form, and the field
        // hears its LostFocus as when the focus moves inside the form. A message box or another window taking
        // the focus for a while does not.
        const QWidget* next = QApplication::focusWidget();
        if (applying_model_ == 0 && next != nullptr && next->window() == owner_.window() &&
            !owner_.isAncestorOf(next)) {
            User([&] { screen_.form.UserLeaveForm(); });
        }
        return false;
    }
    switch (widget->Kind()) {
        case ui::WidgetKind::kTextBox:
        case ui::WidgetKind::kComboBox: {
            auto& input = As<ui::TextInput>(*widget);
            if (event->type() == QEvent::KeyPress) {
                return TextKey(input, *static_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event));
            }
            const bool mouse = event->type() == QEvent::MouseButtonPress ||
                               event->type() == QEvent::MouseButtonRelease ||
                               event->type() == QEvent::MouseButtonDblClick;
            if (mouse && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
                return true;  // pasting the selection with the middle button would edit behind the model's back
            }
            if (event->type() == QEvent::InputMethod) {
                const QString committed = static_cast<QInputMethodEvent*>(event)->commitString();
                User([&] { TypeText(input, committed); });
                ShowText(input);
                return true;
            }
            return false;
        }
        case ui::WidgetKind::kListView:
            return ListEvent(As<ui::ListView>(*widget), *event);
        case ui::WidgetKind::kTabStrip:
            return TabEvent(As<ui::TabStrip>(*widget), *event);
        default:
            return false;
    }
}

bool PelmoraWidget::View::TextKey(ui::TextInput& input, QWidget& rendered, QKeyEvent& event) {
    // A combo box passes its keys on to its line edit, which is where the selection is.
    QWidget* editor = &rendered;
    if (auto* combo = qobject_cast<QComboBox*>(&rendered)) editor = combo->lineEdit();
    bool whole_text_selected = input.Text().empty();
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        whole_text_selected = whole_text_selected || line->selectedText() == line->text();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) {
        const QTextCursor cursor = plain->textCursor();
        whole_text_selected = whole_text_selected ||
                              (cursor.selectionStart() == 0 &&
                               cursor.selectionEnd() == plain->document()->characterCount() - 1);
    }
    KeyRoute route = KeyRoute::kConsumed;
    User([&] { route = RouteKeyPress(input, event, whole_text_selected); });
    if (route == KeyRoute::kPaste) {
        const QString pasted = QApplication::clipboard()->text();
        User([&] { TypeText(input, pasted); });
    }
    if (route == KeyRoute::kPassOn) return false;
    ShowText(input);  // the model may have refused the key; the Qt widget shows only what the model holds
    return true;
}

bool PelmoraWidget::View::ListEvent(ui::ListView& list, QEvent& event) {
    auto* view = static_cast<QTreeView*>(rendered_.at(&list));
    switch (event.type()) {
        case QEvent::MouseButtonPress: {
            const auto& mouse = static_cast<QMouseEvent&>(event);
            if (mouse.button() != Qt::LeftButton) return true;
            if (!view->hasFocus()) view->setFocus(Qt::MouseFocusReason);
            const QModelIndex index = view->indexAt(mouse.position().toPoint());
            const int item = index.isValid() && index.row() < list.Count() ? index.row() + 1 : 0;
            User([&] { list.UserClickItem(item); });
            return true;
        }
        case QEvent::MouseButtonDblClick:  // its first press has clicked already
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            return true;  // Qt's own selection by mouse would bypass the model
        case QEvent::KeyPress: {
            const auto& key = static_cast<QKeyEvent&>(event);
            const int count = list.Count();
            const int selected = list.SelectedIndex();
            const int page = std::max(1, view->viewport()->height() / std::max(1, view->sizeHintForRow(0)));
            int target = -1;
            switch (key.key()) {
                case Qt::Key_Tab:
                case Qt::Key_Backtab:
                    return false;
                case Qt::Key_Up: target = selected > 1 ? selected - 1 : (count > 0 ? 1 : 0); break;
                case Qt::Key_Down: target = std::min(count, selected + 1); break;
                case Qt::Key_Home: target = count > 0 ? 1 : 0; break;
                case Qt::Key_End: target = count; break;
                case Qt::Key_PageUp: target = count > 0 ? std::max(1, selected - page) : 0; break;
                case Qt::Key_PageDown: target = std::min(count, selected + page); break;
                case Qt::Key_Space:
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    // The keyboard's click: shows the item the arrows selected.
                    if (selected > 0) User([&] { list.UserClickItem(selected); });
                    return true;
                default:
                    return true;
            }
            if (target != selected) User([&] { list.UserSelect(target); });
            return true;
        }
        default:
            return false;
    }
}

bool PelmoraWidget::View::TabEvent(ui::TabStrip& strip, QEvent& event) {
    auto* bar = static_cast<QTabBar*>(rendered_.at(&strip));
    const int count = static_cast<int>(strip.Tabs().size());
    switch (event.type()) {
        case QEvent::MouseButtonPress: {
            const auto& mouse = static_cast<QMouseEvent&>(event);
            const int tab = bar->tabAt(mouse.position().toPoint());
            if (mouse.button() != Qt::LeftButton || tab < 0) return true;
            if (!bar->hasFocus()) bar->setFocus(Qt::MouseFocusReason);
            User([&] { strip.UserClickTab(tab + 1); });
            return true;
        }
        case QEvent::MouseButtonDblClick:  // its first press has clicked already
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
            return true;
        case QEvent::KeyPress: {
            const int selected = strip.SelectedIndex();
            int target = 0;
            switch (static_cast<QKeyEvent&>(event).key()) {
                case Qt::Key_Tab:
                case Qt::Key_Backtab:
                    return false;
                case Qt::Key_Left: target = selected - 1; break;
                case Qt::Key_Right: target = selected + 1; break;
                case Qt::Key_Home: target = 1; break;
                case Qt::Key_End: target = count; break;
                default:
                    return true;
            }
            if (target >= 1 && target <= count && target != selected) User([&] { strip.UserClickTab(target); });
            return true;
        }
        default:
            return false;
    }
}

}  // namespace pelmora::qt

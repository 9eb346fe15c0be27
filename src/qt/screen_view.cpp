#include <pelmora/qt/screen_view.h>

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QStringList>

#include <pelmora/control/status.h>
#include <pelmora/qt/combo_box_binder.h>
#include <pelmora/qt/command_button_binder.h>
#include <pelmora/qt/display_binders.h>
#include <pelmora/qt/list_view_binder.h>
#include <pelmora/qt/pick_only_accessibility.h>
#include <pelmora/qt/tab_strip_binder.h>
#include <pelmora/qt/text_box_binder.h>

namespace pelmora::qt {

PelmoraWidget::View::View(PelmoraWidget& owner, QWidget& canvas, ui::Screen& screen)
    : owner_(owner),
      canvas_(canvas),
      screen_(screen),
      mnemonics_(screen, [this](const ui::Widget& widget) -> QWidget& { return Rendered(widget); }),
      control_keys_(screen, mnemonics_, [this](const std::function<void()>& operation) { User(operation); }) {
    // The form lists containers before what they hold, so every parent is made first.
    for (ui::Widget* widget : screen_.form.Widgets()) {
        QWidget* parent = widget->Parent() != nullptr ? &Rendered(*widget->Parent()) : &canvas_;
        std::unique_ptr<WidgetBinder> binder = MakeBinder(*widget, parent);
        QWidget& rendered = binder->widget();
        rendered.setObjectName(QtText(widget->Name()));
        rendered.setEnabled(widget->Enabled());
        by_name_.insert(rendered.objectName(), &rendered);
        if (widget->TakesFocus()) {
            rendered.setFocusPolicy(Qt::StrongFocus);
            WatchInput(rendered, *widget);
        } else {
            rendered.setFocusPolicy(Qt::NoFocus);
        }
        binder_of_[widget] = binder.get();
        binders_.push_back(std::move(binder));
        Observe(*widget);
    }
    // The screen's combo boxes are picked from: their KeyPress handlers discard every typed key.
    for (ui::Widget* widget : screen_.form.Widgets()) {
        if (widget->Kind() == ui::WidgetKind::kComboBox) MarkPickOnly(static_cast<QComboBox&>(Rendered(*widget)));
    }
    SetBuddiesAndNames();
    mnemonics_.ShowAll();
    SetTabOrder();
    Relayout();
    owner_.installEventFilter(this);   // for palette and font changes
    canvas_.installEventFilter(this);  // for its size
}

PelmoraWidget::View::~View() {
    for (const auto& [widget, id] : observers_) widget->RemoveObserver(id);
    // The Qt widgets outlive the view, and a binder going away may still stir events on them.
    owner_.removeEventFilter(this);
    canvas_.removeEventFilter(this);
    for (QObject* watched : input_of_.keys()) watched->removeEventFilter(this);
    binders_.clear();
}

ListViewBinder& PelmoraWidget::View::FacilityList() const {
    return static_cast<ListViewBinder&>(*binder_of_.at(&screen_.lstVendorFacility));
}

std::unique_ptr<WidgetBinder> PelmoraWidget::View::MakeBinder(ui::Widget& widget, QWidget* parent) {
    BinderContext& context = *this;
    switch (widget.Kind()) {
    case ui::WidgetKind::kTextBox: {
        auto& box = As<ui::TextBox>(widget);
        if (box.MultiLine()) return std::make_unique<MultiLineBinder>(box, parent, context);
        return std::make_unique<LineEditBinder>(box, parent, context);
    }
    case ui::WidgetKind::kComboBox: return std::make_unique<ComboBoxBinder>(As<ui::ComboBox>(widget), parent, context);
    case ui::WidgetKind::kCommandButton:
        return std::make_unique<CommandButtonBinder>(As<ui::CommandButton>(widget), parent, context);
    case ui::WidgetKind::kLabel: return std::make_unique<LabelBinder>(As<ui::Label>(widget), parent, context);
    case ui::WidgetKind::kFrame: return std::make_unique<FrameBinder>(As<ui::Frame>(widget), parent, context);
    case ui::WidgetKind::kImage: return std::make_unique<ImageBinder>(As<ui::Image>(widget), parent, context);
    case ui::WidgetKind::kListView: return std::make_unique<ListViewBinder>(As<ui::ListView>(widget), parent, context);
    case ui::WidgetKind::kTabStrip: return std::make_unique<TabStripBinder>(As<ui::TabStrip>(widget), parent, context);
    }
    throw ControlError(ControlError::kInvalidArgument, "a widget of no known kind: " + widget.Name());
}

namespace {

// The names of the control and of its frames, for a screen reader's overview.
struct FrameName {
    ui::Frame ui::Screen::*frame;
    const char* name;
};
// clang-format off
constexpr FrameName kFrameNames[] = {
    {&ui::Screen::Frame1, "Facilities and contacts"}, {&ui::Screen::Frame2, "Contacts"},
    {&ui::Screen::fraContact, "Contact"},             {&ui::Screen::Frame3, "Facility"},
    {&ui::Screen::fraAddress, "Address"},
};
// clang-format on

// The word that tells a frame's fields and buttons from those of the same caption in another frame. The contacts'
// own are named by the contact type of the tab they show (AccessibleNameIn).
struct GroupWord {
    ui::Frame ui::Screen::*frame;
    const char* word;
};
constexpr GroupWord kGroupWords[] = {
    {&ui::Screen::Frame3, "Facility"},
    {&ui::Screen::fraAddress, "Address"},
};

// "Postal Code" after a group word reads "postal code"; a word in capitals ("FAX") keeps them.
QString InSentence(const QString& caption) {
    QStringList words = caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& word : words) {
        if (word != word.toUpper()) word = word.toLower();
    }
    return words.join(QLatin1Char(' '));
}

}  // namespace

QString PelmoraWidget::View::AccessibleNameIn(const ui::Widget& widget, const std::string& caption) const {
    QString name = AccessibleNameOf(caption);
    for (const ui::Widget* container = widget.Parent(); container != nullptr; container = container->Parent()) {
        if (container == &screen_.Frame2 && !name.isEmpty()) {
            // "Primary contact: Name": one set of fields serves every tab, so the name says whose they are now.
            const std::vector<std::string>& tabs = screen_.TabStrip1.Tabs();
            const auto tab = static_cast<std::size_t>(screen_.TabStrip1.SelectedIndex() - 1);
            return (tab < tabs.size() ? QtText(tabs[tab]) + QLatin1Char(' ') : QString()) +
                   QStringLiteral("contact: ") + name;
        }
        for (const GroupWord& group : kGroupWords) {
            if (container == &(screen_.*group.frame)) {
                return name.isEmpty() ? name : QLatin1String(group.word) + QLatin1Char(' ') + InSentence(name);
            }
        }
    }
    return name;
}

void PelmoraWidget::View::SetBuddiesAndNames() {
    for (ui::Widget* widget : screen_.form.Widgets()) {
        if (widget->Kind() != ui::WidgetKind::kLabel) continue;
        const auto& label = As<ui::Label>(*widget);
        if (label.Buddy() != nullptr) static_cast<QLabel&>(Rendered(label)).setBuddy(&Rendered(*label.Buddy()));
    }
    NameFieldsAndButtons();
    // The tab row is named by its current tab (Qt's tab row says so itself); its frame's caption, "Contacts",
    // names the group around it.
    if (owner_.accessibleName().isEmpty()) owner_.setAccessibleName(QStringLiteral("Vendor facilities"));
    for (const FrameName& frame : kFrameNames) {
        Rendered(screen_.*frame.frame).setAccessibleName(QLatin1String(frame.name));
    }
    // A required field says so itself, not only through the bullet beside its label.
    for (ui::Widget* widget : screen_.form.Widgets()) {
        if (widget->Kind() != ui::WidgetKind::kImage) continue;
        const ui::Label* label = LabelBeside(As<ui::Image>(*widget));
        if (label != nullptr && label->Buddy() != nullptr) {
            Rendered(*label->Buddy()).setAccessibleDescription(QStringLiteral("Required"));
        }
    }
}

void PelmoraWidget::View::NameFieldsAndButtons() {
    for (ui::Widget* widget : screen_.form.Widgets()) {
        if (widget->Kind() == ui::WidgetKind::kCommandButton) NameButton(As<ui::CommandButton>(*widget));
        if (widget->Kind() == ui::WidgetKind::kLabel) NameBuddy(As<ui::Label>(*widget));
    }
}

void PelmoraWidget::View::NameBuddy(const ui::Label& label) {
    if (label.Buddy() == nullptr) return;
    Rendered(*label.Buddy()).setAccessibleName(AccessibleNameIn(*label.Buddy(), label.Caption()));
}

void PelmoraWidget::View::NameButton(const ui::CommandButton& button) {
    Rendered(button).setAccessibleName(AccessibleNameIn(button, button.Caption()));
}

void PelmoraWidget::View::SetTabOrder() {
    const std::vector<ui::Widget*> order = screen_.form.TabOrder();
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(&Rendered(*order[i - 1]), &Rendered(*order[i]));
}

void PelmoraWidget::View::Relayout() {
    ScreenLayout::Measures measures;
    measures.minimum = [this](const ui::Widget& widget) {
        const WidgetBinder& binder = *binder_of_.at(&widget);
        binder.widget().ensurePolished();
        return binder.MinimumSize();
    };
    measures.caption_height = [this](const ui::Frame& frame) {
        return static_cast<const FrameBinder&>(*binder_of_.at(&frame)).CaptionHeight();
    };
    measures.tab_row_height = [this](const ui::TabStrip& strip, int width) {
        return static_cast<const TabStripBinder&>(*binder_of_.at(&strip)).RowHeightAt(width);
    };
    measures.lines_height = [this](const ui::TextBox& box, int lines) {
        return static_cast<const MultiLineBinder&>(*binder_of_.at(&box)).HeightForLines(lines);
    };
    layout_ = std::make_unique<ScreenLayout>(screen_, owner_.font(), measures);
    if (canvas_.minimumSize() != layout_->Minimum()) {
        canvas_.setMinimumSize(layout_->Minimum());
        owner_.updateGeometry();
    }
    Arrange();
}

void PelmoraWidget::View::Arrange() {
    for (const auto& [widget, place] : layout_->Arrange(canvas_.size())) binder_of_.at(widget)->Place(place);
}

void PelmoraWidget::View::Observe(ui::Widget& widget) {
    const int id =
        widget.AddObserver([this](const ui::Widget& changed, const ui::Change& change) { Changed(changed, change); });
    observers_.emplace_back(&widget, id);
}

void PelmoraWidget::View::BeginBatch() {
    if (batch_depth_++ > 0) return;
    for (const auto& binder : binders_) binder->BatchBegan();
}

void PelmoraWidget::View::EndBatch() {
    if (batch_depth_ == 0 || --batch_depth_ > 0) return;
    const ApplyingModel applying(*this);
    for (const auto& binder : binders_) binder->BatchEnded();
}

const QPalette& PelmoraWidget::View::Palette() const { return owner_.palette(); }

void PelmoraWidget::View::WatchInput(QObject& object, ui::Widget& widget) {
    input_of_.insert(&object, &widget);
    object.installEventFilter(this);
}

// ---- Model to Qt ----

void PelmoraWidget::View::Changed(const ui::Widget& widget, const ui::Change& change) {
    const ApplyingModel applying(*this);
    switch (change.kind) {
    case ui::Change::kEnabled: ShowEnabled(widget); break;
    case ui::Change::kFocus: ShowFocus(widget); break;
    default:
        binder_of_.at(&widget)->Show(change);
        // The contact fields and buttons say whose contact they show.
        if (&widget == &screen_.TabStrip1 && change.kind == ui::Change::kSelection) NameFieldsAndButtons();
        if (change.kind == ui::Change::kCaption) {
            if (widget.Kind() == ui::WidgetKind::kLabel) NameBuddy(As<ui::Label>(widget));
            if (widget.Kind() == ui::WidgetKind::kCommandButton) NameButton(As<ui::CommandButton>(widget));
            Relayout();  // a longer caption may need a larger scale
        }
        if (change.kind == ui::Change::kCaption) mnemonics_.CaptionChanged(widget);
        break;
    }
}

void PelmoraWidget::View::ShowEnabled(const ui::Widget& widget) {
    // Qt moves the focus off a widget it disables, to the next one in the tab order, and the model would take that
    // for the user's move; the control keeps the focus on the disabled widget. So the Qt focus leaves quietly
    // first, and comes back once the widget that has the control's focus is usable again.
    QWidget& rendered = Rendered(widget);
    QWidget* qt_focus = rendered.window()->focusWidget();
    const bool holds_focus = qt_focus != nullptr && (qt_focus == &rendered || rendered.isAncestorOf(qt_focus));
    if (!widget.Enabled() && holds_focus) qt_focus->clearFocus();
    rendered.setEnabled(widget.Enabled());
    const ui::Widget* focused = screen_.form.Focused();
    if (widget.Enabled() && focused != nullptr && focused->IsUsable()) ShowFocus(*focused);
}

void PelmoraWidget::View::ShowFocus(const ui::Widget& widget) {
    if (!widget.HasFocus()) return;  // the widget that gains the focus takes it from the Qt widget that had it
    QWidget& rendered = Rendered(widget);
    if (!rendered.hasFocus()) rendered.setFocus(Qt::OtherFocusReason);
}

// ---- Qt to model ----

void PelmoraWidget::View::User(const std::function<void()>& operation) {
    const Batch batch(*this);
    // The handlers report their own errors; this catches what fails in the model's user operation around them.
    const Status status = Attempt(operation);
    if (!status.ok()) emit owner_.eventError(status.number, QString::fromStdString(status.description));
}

bool PelmoraWidget::View::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &owner_) {
        // A field's background is a copy of its system colour's role; a new palette (a host's, the platform's
        // dark mode) is copied again.
        if (event->type() == QEvent::PaletteChange) {
            for (const auto& binder : binders_) binder->PaletteChanged();
        }
        // The widgets have their new font or style by now: the screen is measured again.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) Relayout();
        return false;
    }
    if (watched == &canvas_) {
        if (event->type() == QEvent::Resize) Arrange();
        return false;
    }
    ui::Widget* widget = input_of_.value(watched);
    if (widget == nullptr) return false;
    // A binder watches parts of its widget while it is being made, before the view knows it.
    const auto binder = binder_of_.find(widget);
    if (binder == binder_of_.end()) return false;
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        binder->second->Input(*watched, *event);  // a field shows its caret while it has the focus
    }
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
    if (event->type() == QEvent::ShortcutOverride && control_keys_.TakesShortcut(static_cast<QKeyEvent&>(*event))) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && control_keys_.Key(*widget, static_cast<QKeyEvent&>(*event))) return true;
    return binder->second->Input(*watched, *event);
}

}  // namespace pelmora::qt

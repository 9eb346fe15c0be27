/*
 * Filters the control's facility list from a tool-bar field and shows how many facilities remain
 * beside it. Typing sets the control's filter, and the control's filter and count signals update
 * the field and the count label in turn, so a filter set anywhere shows here. The Find action puts
 * the focus in the field and selects its text, and an event filter sends Escape, Return, Enter and
 * Down from the field to the list. The label keeps one width for the current total, recomputed
 * whenever the count, the filter or the font changes.
 */
#include "facility_search.h"

#include <QAction>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>

#include <pelmora/qt/pelmora_widget.h>

namespace pelmora::demo {
namespace {

// Room for a name or two of typing, before the field grows no more; on a narrow window (a large scale factor) it
// gives way down to a word's room rather than leave the tool bar for its overflow, where Ctrl+F cannot reach it.
constexpr int kFieldCharacters = 24;
constexpr int kNarrowFieldCharacters = 8;

}  // namespace

FacilitySearch::FacilitySearch(qt::PelmoraWidget& control, QWidget* parent)
    : QWidget(parent),
      control_(control),
      field_(new QLineEdit(this)),
      count_(new QLabel(this)),
      find_(new QAction(this)) {
    setObjectName(QStringLiteral("facilitySearch"));
    field_->setObjectName(QStringLiteral("facilityFilter"));
    field_->setPlaceholderText(tr("Find a facility"));
    field_->setClearButtonEnabled(true);
    field_->setToolTip(
        tr("Shows only the facilities whose name, type, status or comment holds this text, letter "
           "case and accents aside. The facility selected stays in the list."));
    field_->setAccessibleName(tr("Find a facility"));
    field_->setMinimumWidth(field_->fontMetrics().averageCharWidth() * kNarrowFieldCharacters);
    // The filter sees the field's key presses before the line edit handles them.
    field_->installEventFilter(this);
    count_->setObjectName(QStringLiteral("facilityCount"));
    count_->setAccessibleName(tr("Facilities shown"));
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field_, 1);
    layout->addWidget(count_);

    find_->setText(tr("&Find facility"));
    find_->setObjectName(QStringLiteral("findFacility"));
    find_->setShortcut(QKeySequence::Find);
    find_->setToolTip(tr("Goes to the search field above the list"));
    connect(find_, &QAction::triggered, this, [this] {
        field_->setFocus(Qt::ShortcutFocusReason);
        field_->selectAll();
    });

    connect(field_, &QLineEdit::textChanged, &control_, &qt::PelmoraWidget::setFacilityFilter);
    // A filter set elsewhere shows here too.
    connect(&control_, &qt::PelmoraWidget::facilityFilterChanged, this, [this](const QString& filter) {
        // Equal text is not set again, so while the user types the field's own change coming back
        // leaves the cursor and undo history alone.
        if (field_->text() != filter) field_->setText(filter);
        ShowCount();
    });
    connect(&control_, &qt::PelmoraWidget::facilityCountsChanged, this, &FacilitySearch::ShowCount);
    ShowCount();
}

QSize FacilitySearch::sizeHint() const {
    QSize hint = QWidget::sizeHint();
    const int comfortable = field_->fontMetrics().averageCharWidth() * kFieldCharacters;
    // Only the shortfall is added: at an average character width of 7 pixels the field wants 168;
    // with a field hint of 120 the widget's hint grows by 48.
    hint.setWidth(hint.width() + std::max(0, comfortable - field_->sizeHint().width()));
    return hint;
}

QString FacilitySearch::CountText(bool filtered, int shown, int count) {
    const QLocale locale;
    // Filtered reads like "3 of 40"; unfiltered reads "1 facility" or "40 facilities".
    if (filtered) return tr("%1 of %2").arg(locale.toString(shown), locale.toString(count));
    return count == 1 ? tr("1 facility") : tr("%1 facilities").arg(locale.toString(count));
}

void FacilitySearch::ShowCount() {
    const int count = control_.facilityCount();
    count_->setText(CountText(!control_.facilityFilter().isEmpty(), control_.shownFacilityCount(), count));
    // As wide as the longest it can say for this list, so the field does not move while the user types.
    const QFontMetrics metrics(count_->font());
    // For 40 facilities the label is set to the wider of "40 of 40" and "40 facilities".
    count_->setMinimumWidth(std::max(metrics.horizontalAdvance(CountText(true, count, count)),
                                     metrics.horizontalAdvance(CountText(false, count, count))));
}

void FacilitySearch::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // New font metrics change the label's widest text, so its width is measured again.
    if (event->type() == QEvent::FontChange) ShowCount();
}

bool FacilitySearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only plain keys are taken (keypad Enter carries the keypad modifier); Shift+Down and the
        // like still select text in the field.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            switch (key->key()) {
            case Qt::Key_Escape:
                // A first Escape empties the field; a second, on an empty field, leaves for the
                // list.
                if (field_->text().isEmpty()) {
                    GoToList();
                } else {
                    field_->clear();
                }
                // Returning true keeps the line edit from handling the key as well.
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Down: GoToList(); return true;
            default: break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FacilitySearch::GoToList() {
    // Without a list of that name the focus stays in the field.
    if (QWidget* list = control_.widgetNamed(QStringLiteral("lstVendorFacility"))) list->setFocus(Qt::OtherFocusReason);
}

}  // namespace pelmora::demo

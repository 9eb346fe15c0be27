/*
 * Shows each conflict of a VendorMerge as one line with a choice between their value and the
 * user's, with lines grouped under facility titles, and writes the choices back into the merge
 * when accepted. The constructor adds one exclusive button group per conflict, in the order of
 * merge.conflicts, so accept maps a group's index straight to its conflict. Column headings sit in
 * a widget of their own above the scroll area. PlaceHeadings lines them up with the first line's
 * widgets whenever the lines resize, move or lay out again. The event filter also turns a click on
 * a value into a click on its radio button, and Combine stays disabled until every line has a
 * choice.
 */
#include "merge_dialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>
#include <utility>

#include "facility_store.h"
#include "field_words.h"
#include "stored_tables.h"

namespace pelmora::demo {
namespace {

// Button ids within each line's group; a group with neither checked reports -1.
constexpr int kTheirs = 0;
// Between a column heading and the next.
constexpr int kHeadingGap = 8;
constexpr int kMine = 1;

// The facility's name as the user has it (else as stored, else as loaded), with its key.
QString FacilityTitle(const VendorMerge& merge, const QString& key) {
    // Tables are searched in the order mine, theirs, base, so the user's version of the name wins;
    // column 2 is read as the name.
    for (const HostTable* table : {&merge.mine.facilities, &merge.theirs.facilities, &merge.base.facilities}) {
        for (const QStringList& row : table->rows) {
            if (row[0] == key)
                return QObject::tr("%1 (%2)").arg(row[2].isEmpty() ? QObject::tr("no name") : row[2], key);
        }
    }
    return QObject::tr("Facility %1").arg(key);
}

// What a line is about: the field, or the whole row for a row they deleted.
QString Caption(const MergeConflict& conflict) {
    // value() gives an empty type when the row is shorter than three columns.
    const QString type = conflict.mine_row.value(2);
    if (conflict.kind == MergeConflict::Kind::kField) return FieldCaption(*conflict.table, conflict.column, type);
    if (conflict.table == &FacilityTable()) return QObject::tr("The whole facility");
    if (conflict.table == &AddressTable()) return QObject::tr("Address");
    // Any table other than the facility and address tables is captioned as a contact.
    return QObject::tr("%1 contact").arg(ContactTab(type));
}

// What the user changed in `mine` against `base` (empty for a row the user added), each as "Field: value".
QStringList ChangedFields(const StoredTable& table, const QStringList& base, const QStringList& mine,
                          const Lookups& lookups) {
    QStringList changed;
    // Past the key and what the row belongs to (a facility's vendor; an address's or contact's facility and Type).
    const int first = &table == &FacilityTable() ? 2 : 3;
    for (int column = first; column < mine.size(); ++column) {
        // base.value() gives empty text past the end of base, so against an empty base only the
        // user's non-empty fields are listed.
        if (mine[column] == base.value(column)) continue;
        changed.append(QObject::tr("%1: %2").arg(FieldCaption(table, column, mine.value(2)),
                                                 ShownValue(lookups, table, column, mine[column])));
    }
    return changed;
}

// The user's side of a row they deleted: kept, and what the user changed in it (for a facility, in its address and
// contacts too), so that nothing typed goes unseen.
QString KeptRow(const VendorMerge& merge, const MergeConflict& conflict, const Lookups& lookups) {
    QStringList changed = ChangedFields(*conflict.table, conflict.base_row, conflict.mine_row, lookups);
    if (conflict.table == &FacilityTable()) {
        for (const auto& [table, base, mine] :
             {std::tuple{&AddressTable(), &merge.base.addresses, &merge.mine.addresses},
              std::tuple{&ContactTable(), &merge.base.contacts, &merge.mine.contacts}}) {
            // Address and contact rows are matched to the deleted facility by their column 1.
            for (const QStringList& row : mine->rows) {
                if (row[1] != conflict.key) continue;
                QStringList loaded;
                for (const QStringList& candidate : base->rows) {
                    // Without a break the last base row with that key is the one compared.
                    if (candidate[0] == row[0]) loaded = candidate;
                }
                // A row missing from the base is compared with a list of row.size() empty strings,
                // so every non-empty field it holds is listed.
                changed += ChangedFields(*table, loaded.isEmpty() ? QStringList(row.size()) : loaded, row, lookups);
            }
        }
    }
    if (changed.isEmpty()) return QObject::tr("Keep it as you have it");
    return QObject::tr("Keep it, with your changes:\n%1").arg(changed.join(QLatin1Char('\n')));
}

QLabel* ValueLabel(const QString& value, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Plain text, so a value containing markup characters is shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (value.isEmpty()) {
        label->setText(QObject::tr("(empty)"));
        label->setEnabled(false);  // drawn as the palette draws text that is not there
    } else {
        label->setText(value);
    }
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

}  // namespace

// merge_ is a reference: the merge must outlive the dialog, since accept writes the choices into
// it.
MergeDialog::MergeDialog(VendorMerge& merge, const Lookups& lookups, const QString& vendor_name,
                         const QString& stored_by, const QString& stored_at, QWidget* parent)
    : QDialog(parent), merge_(merge) {
    setObjectName(QStringLiteral("mergeDialog"));
    setWindowTitle(tr("Combine your changes to %1").arg(vendor_name));

    QString intro = tr("%1 stored %2 at %3 while you were changing it.").arg(stored_by, vendor_name, stored_at);
    if (merge.taken_from_theirs > 0 && merge.kept_from_mine > 0) {
        intro += QLatin1Char(' ') + tr("%n of their changes", nullptr, merge.taken_from_theirs) + QLatin1Char(' ') +
                 tr("and %n of yours combine by themselves.", nullptr, merge.kept_from_mine);
    } else if (merge.taken_from_theirs > 0) {
        intro += QLatin1Char(' ') +
                 tr("%n of their changes combine with yours by themselves.", nullptr, merge.taken_from_theirs);
    } else if (merge.kept_from_mine > 0) {
        intro += QLatin1Char(' ') +
                 tr("%n of your changes combine with theirs by themselves.", nullptr, merge.kept_from_mine);
    }
    intro += QStringLiteral("\n\n") +
             tr("You both changed what is listed below. Choose for each line what to keep; then Combine puts the "
                "result on the screen, and Store stores it.");
    auto* intro_label = new QLabel(intro, this);
    intro_label->setWordWrap(true);
    intro_label->setObjectName(QStringLiteral("mergeIntro"));

    auto* lines = new QWidget;
    auto* grid = new QGridLayout(lines);
    // Grid columns: 0 field caption, 1 and 2 their radio button and value, 3 and 4 the user's;
    // only the two value columns take spare width.
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(4, 1);
    grid->setHorizontalSpacing(kHeadingGap);
    lines_ = lines;
    // The column headings stay above the lines as they scroll, each over its column (PlaceHeadings).
    headings_ = new QWidget(this);
    QList<QLabel*> headings;
    const auto heading = [&](const QString& text, const char* name) {
        auto* label = new QLabel(text, headings_);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextFormat(Qt::PlainText);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        // The headings are placed by hand rather than by a layout, so their widget's height must
        // be raised to the tallest label here.
        headings_->setMinimumHeight(std::max(headings_->minimumHeight(), label->sizeHint().height()));
        headings.append(label);
    };
    heading(tr("Field"), "headingField");
    heading(tr("Stored by %1").arg(stored_by), "headingTheirs");
    heading(tr("Yours"), "headingMine");

    int row = 0;
    QString facility_shown;
    QWidget* previous = nullptr;
    for (int index = 0; index < merge.conflicts.size(); ++index) {
        const MergeConflict& conflict = merge.conflicts[index];
        // A title is added whenever the facility differs from the previous line's, so consecutive
        // conflicts of one facility share one title.
        if (conflict.facility != facility_shown) {
            facility_shown = conflict.facility;
            auto* title = new QLabel(FacilityTitle(merge, conflict.facility), lines);
            title->setTextFormat(Qt::PlainText);
            QFont bold = title->font();
            bold.setBold(true);
            title->setFont(bold);
            // A gap of 12 separates every facility title from the line above it, except the first.
            title->setContentsMargins(0, row == 0 ? 0 : 12, 0, 0);
            grid->addWidget(title, row++, 0, 1, 5);
        }
        const QString caption = Caption(conflict);
        auto* field = new QLabel(caption, lines);
        field->setTextFormat(Qt::PlainText);
        field->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        field->setContentsMargins(12, 0, 0, 0);
        QString theirs_text;
        QString mine_text;
        if (conflict.kind == MergeConflict::Kind::kField) {
            theirs_text = ShownValue(lookups, *conflict.table, conflict.column, conflict.theirs);
            mine_text = ShownValue(lookups, *conflict.table, conflict.column, conflict.mine);
            field->setToolTip(tr("When you opened it: %1")
                                  .arg(conflict.base.isEmpty()
                                           ? tr("(empty)")
                                           : ShownValue(lookups, *conflict.table, conflict.column, conflict.base)));
        } else {
            // A row conflict: they deleted the row; the user's side lists what keeping it would
            // keep.
            theirs_text = tr("Deleted");
            mine_text = KeptRow(merge, conflict, lookups);
        }
        // No button is checked at first, so every line starts undecided.
        auto* group = new QButtonGroup(this);
        group->setExclusive(true);
        const struct {
            int id;
            int column;
            QString value;
            QString side;
        } sides[] = {{kTheirs, 1, theirs_text, tr("stored by %1").arg(stored_by)}, {kMine, 3, mine_text, tr("yours")}};
        for (const auto& side : sides) {
            auto* button = new QRadioButton(lines);
            // Gives names such as "choice0Theirs", and "choice0TheirsValue" for its value label.
            button->setObjectName(QStringLiteral("choice%1%2").arg(index).arg(side.id == kTheirs ? "Theirs" : "Mine"));
            button->setAccessibleName(
                tr("%1, %2: %3").arg(caption, side.side, side.value.isEmpty() ? tr("(empty)") : side.value));
            group->addButton(button, side.id);
            QLabel* value = ValueLabel(side.value, lines);
            value->setObjectName(button->objectName() + QStringLiteral("Value"));
            // The event filter follows this property from a clicked value label to its radio
            // button.
            value->setProperty("choice", QVariant::fromValue(static_cast<QObject*>(button)));
            value->installEventFilter(this);
            grid->addWidget(button, row, side.column, Qt::AlignTop);
            // Only the first line's widgets anchor the headings. Theirs and mine are appended here
            // and the field is prepended below, giving the left-to-right order PlaceHeadings needs
            // to end each heading at the next.
            if (index == 0) heading_anchors_.append({headings[side.id == kTheirs ? 1 : 2], button});
            grid->addWidget(value, row, side.column + 1);
            // Tab moves through the radio buttons line by line, theirs before mine.
            if (previous != nullptr) setTabOrder(previous, button);
            previous = button;
        }
        grid->addWidget(field, row++, 0);
        if (index == 0) heading_anchors_.prepend({headings[0], field});
        connect(group, &QButtonGroup::idClicked, this, [this] { UpdateCombine(); });
        groups_.append(group);
    }
    // A stretch after the last row keeps the lines at the top when they are shorter than the
    // scroll area.
    grid->setRowStretch(row, 1);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("mergeLines"));
    scroll->setWidget(lines);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The lines move (a scroll sideways) and resize (the dialog's width): the headings follow.
    lines->installEventFilter(this);

    auto* buttons = new QDialogButtonBox(this);
    combine_ = buttons->addButton(tr("&Combine"), QDialogButtonBox::AcceptRole);
    combine_->setObjectName(QStringLiteral("combine"));
    buttons->addButton(QDialogButtonBox::Cancel);
    QPushButton* all_theirs = buttons->addButton(tr("Keep all &theirs"), QDialogButtonBox::ActionRole);
    QPushButton* all_mine = buttons->addButton(tr("Keep all &mine"), QDialogButtonBox::ActionRole);
    all_theirs->setObjectName(QStringLiteral("keepAllTheirs"));
    all_mine->setObjectName(QStringLiteral("keepAllMine"));
    // Without auto-default these buttons would take Enter whenever they have focus; Enter is meant
    // for Combine.
    all_theirs->setAutoDefault(false);
    all_mine->setAutoDefault(false);
    combine_->setDefault(true);
    connect(all_theirs, &QPushButton::clicked, this, [this] { ChooseAll(MergeConflict::Choice::kTheirs); });
    connect(all_mine, &QPushButton::clicked, this, [this] { ChooseAll(MergeConflict::Choice::kMine); });
    // QDialog::accept is virtual, so this connection runs MergeDialog::accept and its check.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro_label);
    layout->addWidget(headings_);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);

    // As large as the lines need (values wrap at about fifty characters a side), within most of the screen; the
    // lines scroll beyond that.
    lines->adjustSize();
    const QRect screen = (parent ? parent->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    const int readable = fontMetrics().averageCharWidth() * 110;
    const int width = std::min(std::max({lines->sizeHint().width() + 48, readable, 640}), screen.width() * 9 / 10);
    const int height =
        std::min(lines->sizeHint().height() + intro_label->sizeHint().height() + 120, screen.height() * 8 / 10);
    resize(width, std::max(height, 320));
    // Combine starts disabled unless there are no conflicts at all.
    UpdateCombine();
    if (!groups_.isEmpty()) groups_.first()->button(kTheirs)->setFocus();
}

bool MergeDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lines_ &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::LayoutRequest)) {
        PlaceHeadings();
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        // An object without the "choice" property yields a null QObject, so the cast fails and the
        // event goes on as usual.
        if (auto* button = qobject_cast<QAbstractButton*>(watched->property("choice").value<QObject*>())) {
            button->click();
            button->setFocus(Qt::MouseFocusReason);
            // Consuming the release keeps the label from handling the click as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void MergeDialog::PlaceHeadings() {
    // Layout is forced first so the anchors' positions are current before they are mapped.
    lines_->layout()->activate();
    // Each heading from the left edge of its column's first widget to the next heading, in the headings' place.
    const auto left = [this](const QWidget* anchor) { return anchor->mapTo(this, QPoint()).x() - headings_->x(); };
    for (qsizetype i = 0; i < heading_anchors_.size(); ++i) {
        const auto& [label, anchor] = heading_anchors_[i];
        const int x = left(anchor);
        // The last heading runs to the right edge of the headings widget.
        const int end = i + 1 < heading_anchors_.size() ? left(heading_anchors_[i + 1].second) : headings_->width();
        // The gap is taken off each heading's width, clamped at zero so a narrow column never
        // gives a negative width.
        label->setGeometry(x, 0, std::max(0, end - x - kHeadingGap), headings_->height());
    }
}

void MergeDialog::ChooseAll(MergeConflict::Choice choice) {
    for (QButtonGroup* group : groups_)
        group->button(choice == MergeConflict::Choice::kTheirs ? kTheirs : kMine)->setChecked(true);
    UpdateCombine();
}

void MergeDialog::UpdateCombine() {
    int undecided = 0;
    for (QButtonGroup* group : groups_) {
        if (group->checkedId() < 0) ++undecided;
    }
    // Combine stays off while any group has checkedId -1.
    combine_->setEnabled(undecided == 0);
    combine_->setToolTip(undecided == 0 ? tr("Puts the combined rows on the screen; Store then stores them")
                                        : tr("%n line(s) still without a choice", nullptr, undecided));
}

void MergeDialog::accept() {
    for (int index = 0; index < groups_.size(); ++index) {
        // Groups were appended in conflict order, so index is also the conflict's index.
        const int id = groups_[index]->checkedId();
        if (id < 0) return;  // Combine is off until every line is chosen; Enter must not slip past that
        merge_.conflicts[index].choice = id == kTheirs ? MergeConflict::Choice::kTheirs : MergeConflict::Choice::kMine;
    }
    QDialog::accept();
}

}  // namespace pelmora::demo

/*
 * Fills a dialog with one read-only table row per FieldChange, in the order given, then sizes the
 * dialog to the screen. When a change names a stored table and column, its caption and values go
 * through FieldCaption and ShownValue, so keys show as names. Otherwise the raw field name and
 * values stand. Column widths are settled first and the window size is derived from them. A second
 * pass narrows the value columns when the screen is too narrow for them.
 */
#include "history_view.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "facility_store.h"
#include "field_words.h"

namespace pelmora::demo {
namespace {

QTableWidgetItem* Cell(const QString& text, bool quiet = false) {
    auto* item = new QTableWidgetItem(text);
    // Cells can be enabled and selected but never edited, so the history can be selected but not
    // changed.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // The tooltip repeats the text, whole even when the cell cuts it off.
    item->setToolTip(text);
    // Quiet cells are set in italics, to mark placeholder text such as "(added)" apart from real
    // values.
    if (quiet) {
        QFont italic = item->font();
        italic.setItalic(true);
        item->setFont(italic);
    }
    return item;
}

}  // namespace

HistoryView::HistoryView(const QString& facility_title, const QList<FieldChange>& changes, const Lookups& lookups,
                         QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("historyView"));
    setWindowTitle(tr("History of %1").arg(facility_title));

    auto* summary = new QLabel(this);
    summary->setObjectName(QStringLiteral("historySummary"));
    summary->setTextFormat(Qt::PlainText);
    summary->setWordWrap(true);
    // %n picks the plural form from the number of changes. With no changes, a sentence is shown
    // instead of a count of zero.
    summary->setText(changes.isEmpty() ? tr("No Store has changed %1 since its history is kept.").arg(facility_title)
                                       : tr("%n change(s) to %1, its address and its contacts, the newest first.",
                                            nullptr, static_cast<int>(changes.size()))
                                             .arg(facility_title));

    table_ = new QTableWidget(static_cast<int>(changes.size()), 5, this);
    table_->setObjectName(QStringLiteral("historyTable"));
    table_->setHorizontalHeaderLabels({tr("Time"), tr("Person"), tr("Field"), tr("Old value"), tr("New value")});
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setWordWrap(true);
    table_->setTabKeyNavigation(false);  // Tab leaves the table for the Close button
    for (int row = 0; row < changes.size(); ++row) {
        const FieldChange& change = changes[row];
        // Stamps are parsed as ISO dates and shown in the user's locale and time zone. A stamp
        // that does not parse is shown as stored.
        const QDateTime when = QDateTime::fromString(change.stamp.stored_at, Qt::ISODate);
        const QString time =
            when.isValid() ? QLocale().toString(when.toLocalTime(), QLocale::ShortFormat) : change.stamp.stored_at;
        // A change with no table, or with a negative column, is shown by its raw field name and
        // raw values.
        const bool known = change.table != nullptr && change.column >= 0;
        const QString field = known ? FieldCaption(*change.table, change.column, change.row_type) : change.field;
        const auto shown = [&](const QString& value) {
            return known ? ShownValue(lookups, *change.table, change.column, value) : value;
        };
        table_->setItem(row, 0, Cell(time));
        table_->setItem(row, 1, Cell(change.stamp.stored_by));
        table_->setItem(row, 2, Cell(field));
        // An added row has no old value, so that cell says "(added)" in italics instead.
        table_->setItem(row, 3, change.added ? Cell(tr("(added)"), true) : Cell(shown(change.old_value)));
        table_->setItem(row, 4, Cell(shown(change.new_value)));
    }
    // Time, person and field as wide as they need; the values share the rest, at least about thirty characters
    // each, and wrap; the user may resize any column.
    QHeaderView* header = table_->horizontalHeader();
    table_->resizeColumnsToContents();
    // Each value column gets at least thirty average characters, for example 240 pixels at 8 per
    // character.
    const int value_width = fontMetrics().averageCharWidth() * 30;
    int width = 0;
    // `width` sums the first three columns as measured to their contents. It is taken before the
    // value columns change.
    for (int column : {0, 1, 2}) width += table_->columnWidth(column);
    for (int column : {3, 4}) table_->setColumnWidth(column, std::max(table_->columnWidth(column), value_width));
    header->setStretchLastSection(true);
    // Row heights follow the wrapped values, so they are measured only after the widths are set.
    table_->resizeRowsToContents();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(table_, 1);
    layout->addWidget(buttons);
    // On a small screen the values give up room first, down to a dozen characters each.
    const QRect screen = (parent ? parent->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    // This is the horizontal overhead beyond the columns: the table frame, the vertical scroll bar
    // and the layout margins.
    const int frame = 2 * table_->frameWidth() + table_->verticalScrollBar()->sizeHint().width() +
                      layout->contentsMargins().left() + layout->contentsMargins().right();
    const int most = screen.width() * 9 / 10;
    int values = table_->columnWidth(3) + table_->columnWidth(4);
    if (width + values + frame > most) {
        // The values shrink to whatever the screen leaves, but never below 24 characters together.
        // With `most` 1728, `width` 900 and `frame` 60, they get 768, which is 384 each. Rows are
        // measured again, since narrower cells wrap more.
        values = std::max(most - width - frame, fontMetrics().averageCharWidth() * 24);
        table_->setColumnWidth(3, values / 2);
        table_->setColumnWidth(4, values / 2);
        table_->resizeRowsToContents();
    }
    // The window is at most nine tenths of the screen wide. Its height is 24 lines, capped at
    // eight tenths of the screen height.
    resize(std::min(width + values + frame, most), std::min(fontMetrics().height() * 24, screen.height() * 8 / 10));
    table_->setFocus();
    // Row 0 is the first change given, and it is selected so the arrow keys act at once.
    if (table_->rowCount() > 0) table_->selectRow(0);
}

}  // namespace pelmora::demo

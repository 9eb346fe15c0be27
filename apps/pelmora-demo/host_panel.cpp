/*
 * Lays out the developer panel in three boxes: host context controls, table read-back buttons with
 * a view, and a log. It turns user actions into its three signals and leaves the work to whatever
 * connects to them. The host answers through ShowContext, ShowTable and the two log methods, which
 * only change what is shown. ShowContext blocks the widgets' signals, so echoing the host's own
 * state back does not emit a fresh request.
 */
#include "host_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTime>
#include <QVBoxLayout>

#include "stored_tables.h"

namespace pelmora::demo {
namespace {

// A table read back keeps one record a line, so its columns line up; the log wraps its lines, so a long one never
// turns the view sideways.
QPlainTextEdit* ReadOnlyView(QWidget* parent, QPlainTextEdit::LineWrapMode wrap) {
    auto* view = new QPlainTextEdit(parent);
    view->setReadOnly(true);
    view->setLineWrapMode(wrap);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return view;
}

}  // namespace

HostPanel::HostPanel(QWidget* parent) : QWidget(parent) {
    auto* context = new QGroupBox(tr("Host context"), this);
    mode_box_ = new QComboBox(context);
    // Each item keeps its mode as item data. modeChosen and ShowContext use that data, not the
    // item's position.
    mode_box_->addItem(tr("0 - view only"), 0);
    mode_box_->addItem(tr("1 - edit"), 1);
    mode_box_->addItem(tr("2 - commands only"), 2);
    screen_enabled_box_ = new QCheckBox(tr("screen usable"), context);
    // Names for tests and accessibility tools, as the control's widgets have.
    mode_box_->setObjectName(QStringLiteral("mode"));
    screen_enabled_box_->setObjectName(QStringLiteral("vendorCenterFlag"));
    auto* context_layout = new QFormLayout(context);
    context_layout->addRow(tr("Mode"), mode_box_);
    context_layout->addRow(tr("VendorCenterFlag"), screen_enabled_box_);

    auto* tables = new QGroupBox(tr("Tables read back"), this);
    auto* tables_layout = new QGridLayout(tables);
    int column = 0;
    for (const StoredTable* stored : FacilityTables()) {
        // There is one button per table that FacilityTables returns, laid left to right in the
        // first grid row. The caption goes through tr at run time.
        auto* read = new QPushButton(tr(stored->caption.toUtf8().constData()), tables);
        const QString table = stored->property;
        read->setObjectName(QStringLiteral("read") + table);
        read->setToolTip(tr("Reads %1 back from the control").arg(table));
        // Each button emits its table's property name, which also ends its object name; a property
        // "X" names the button "readX".
        connect(read, &QPushButton::clicked, this, [this, table] { emit readBackRequested(table); });
        tables_layout->addWidget(read, 0, column++);
    }
    table_title_ = new QLabel(tr("No table read yet"), tables);
    table_view_ = ReadOnlyView(tables, QPlainTextEdit::NoWrap);
    table_view_->setObjectName(QStringLiteral("tableReadBack"));
    // `column` now holds the number of buttons, so the title and the view span all of them.
    tables_layout->addWidget(table_title_, 1, 0, 1, column);
    tables_layout->addWidget(table_view_, 2, 0, 1, column);

    auto* log = new QGroupBox(tr("Notifications and errors"), this);
    log_view_ = ReadOnlyView(log, QPlainTextEdit::WidgetWidth);
    log_view_->setObjectName(QStringLiteral("log"));
    // Past 500 lines the oldest are dropped, so a long session does not grow the log without end.
    log_view_->setMaximumBlockCount(500);
    auto* log_layout = new QVBoxLayout(log);
    log_layout->addWidget(log_view_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(context);
    layout->addWidget(tables, 3);
    // Spare height is split 3:2 between the tables box and the log.
    layout->addWidget(log, 2);

    // activated fires only on a user's choice, and clicked only on a user's click, so setting
    // either widget in code does not emit these signals.
    connect(mode_box_, &QComboBox::activated, this,
            [this](int index) { emit modeChosen(mode_box_->itemData(index).toInt()); });
    connect(screen_enabled_box_, &QCheckBox::clicked, this, &HostPanel::screenEnabledToggled);
}

void HostPanel::ShowContext(int mode, bool screen_enabled) {
    const QSignalBlocker mode_blocker(mode_box_);
    const QSignalBlocker flag_blocker(screen_enabled_box_);
    const int index = mode_box_->findData(mode);
    // A mode with no item yet, such as 5, is added under the label "5" before it is selected.
    if (index < 0) mode_box_->addItem(QString::number(mode), mode);
    mode_box_->setCurrentIndex(mode_box_->findData(mode));
    screen_enabled_box_->setChecked(screen_enabled);
}

void HostPanel::ShowTable(const QString& title, const QString& text) {
    table_title_->setText(title);
    table_view_->setPlainText(text);
}

// Notifications are logged in blue, errors in red, and the time stamp in grey.
void HostPanel::LogNotification(const QString& text) { AppendLog(tr("notified"), text, QStringLiteral("#1f5f99")); }

void HostPanel::LogError(const QString& text) { AppendLog(tr("error"), text, QStringLiteral("#b3261e")); }

void HostPanel::AppendLog(const QString& kind, const QString& text, const QString& color) {
    // Kind and text are HTML-escaped, so text containing < or & shows literally instead of as
    // markup.
    log_view_->appendHtml(QStringLiteral("<span style=\"color:gray\">%1</span> <span style=\"color:%2\">%3</span> %4")
                              .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), color,
                                   kind.toHtmlEscaped(), text.toHtmlEscaped()));
    // The newest line is the one the developer wants to see, wherever the view was scrolled to.
    log_view_->verticalScrollBar()->setValue(log_view_->verticalScrollBar()->maximum());
}

}  // namespace pelmora::demo

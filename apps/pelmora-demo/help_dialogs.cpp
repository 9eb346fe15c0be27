/*
 * Builds the Help menu's key lists and its two windows. ApplicationKeys reads the menu bar's
 * actions, while ControlKeys returns a fixed list. OpenKeyboardShortcuts lays either list out in a
 * two-column tree, and OpenAbout shows the version, the database and the licence text. Both
 * windows first go through RaiseOpen, which finds a visible child dialog of the parent by object
 * name and brings it forward, so a second request focuses the open window instead of adding
 * another. Only when none is found does OpenHelpWindow create a non-blocking dialog under that
 * name, one that deletes itself when closed.
 */
#include "help_dialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <pelmora/control/version.h>

namespace pelmora::demo {
namespace {

// Every string of this file is translated under one fixed context, whichever function asks for it.
QString tr(const char* text) { return QCoreApplication::translate("pelmora::demo::Help", text); }

// A menu's or action's text as a person reads it: without the "&" that marks its letter.
QString Plain(const QString& text) {
    QString plain = text;
    // A doubled "&&" stands for a literal ampersand. It is parked as \x01 while the lone markers
    // are removed, then restored, so "Save && &Quit" becomes "Save & Quit".
    plain.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
    return plain.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// The three version numbers joined with dots; for example, 2, 1 and 0 give "2.1.0".
QString Version() { return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision); }

// `wanted`, as far as the screen of `window` leaves room for it.
QSize FitScreen(const QWidget* window, const QSize& wanted) {
    const QScreen* screen = window->screen();
    // With no screen, the wanted size is returned unbounded.
    if (screen == nullptr) return wanted;
    const QSize room = screen->availableGeometry().size();
    // Each side is capped at nine tenths of the available area. On an available 1920×1040, a wish
    // of 2000×600 becomes 1728×600.
    return wanted.boundedTo(QSize(room.width() * 9 / 10, room.height() * 9 / 10));
}

// The window of that name already open over `parent`, brought to the front; else null.
QDialog* RaiseOpen(QWidget* parent, const QString& name) {
    // Only direct children are searched, which is where OpenHelpWindow puts its dialogs. A null
    // parent never finds one.
    auto* open = parent != nullptr ? parent->findChild<QDialog*>(name, Qt::FindDirectChildrenOnly) : nullptr;
    // A dialog that is closed but not yet deleted is hidden, so it is passed over and a new one
    // opens.
    if (open != nullptr && open->isVisible()) {
        open->raise();
        open->activateWindow();
        return open;
    }
    return nullptr;
}

// A window of the Help menu: `contents` above a Close button, over `parent` without blocking it.
QDialog* OpenHelpWindow(QWidget* parent, const QString& name, const QString& title, QWidget* contents) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(name);
    dialog->setWindowTitle(title);
    // Closing deletes the dialog together with its contents, so RaiseOpen cannot find a stale one
    // later.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    // The Close button carries the box's reject role. Reject, like Escape, ends the dialog, and
    // with WA_DeleteOnClose set it is then deleted.
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(dialog);
    // The dialog takes ownership of `contents`, which both callers create without a parent.
    contents->setParent(dialog);
    layout->addWidget(contents);
    layout->addWidget(buttons);
    // The dialog is shown with show rather than exec, so the main window stays usable while it is
    // open.
    dialog->show();
    return dialog;
}

}  // namespace

QList<KeyHelpGroup> ApplicationKeys(const QMenuBar& menus, const QList<QAction*>& menu_keys) {
    KeyHelpGroup reach{tr("Menus"), {}};
    // Each given action is listed with its own shortcuts and no descriptive words.
    for (const QAction* key : menu_keys) reach.keys.append({key->shortcuts(), {}, Plain(key->text())});
    reach.keys.append(
        {{}, tr("Alt (pressed alone)"), tr("Moves to the menu bar; a menu's underlined letter opens it")});
    QList<KeyHelpGroup> groups;
    QList<QKeySequence> letters;
    QStringList names;
    QList<const QAction*> listed;
    // Only menu bar entries that open a menu count. Their mnemonic letters and plain names are
    // collected for the Alt line added after the loop.
    for (QAction* opener : menus.actions()) {
        const QMenu* menu = opener->menu();
        if (menu == nullptr) continue;
        const QKeySequence letter = QKeySequence::mnemonic(opener->text());
        if (!letter.isEmpty()) letters.append(letter);
        names.append(Plain(opener->text()));
        KeyHelpGroup group{tr("%1 menu").arg(Plain(opener->text())), {}};
        for (const QAction* action : menu->actions()) {
            // Separators and actions without a key are left out. `listed` keeps an action that
            // sits in several menus from appearing twice.
            if (action->isSeparator() || action->shortcuts().isEmpty() || listed.contains(action)) continue;
            listed.append(action);  // an action in two menus (Store) is listed under the first
            QString does = Plain(action->text());
            // An action scoped to a widget and its children fires only there, so its line says
            // where.
            if (action->shortcutContext() == Qt::WidgetWithChildrenShortcut)
                does = tr("%1 (in the facility list)").arg(does);
            group.keys.append({action->shortcuts(), {}, does});
        }
        // A menu with no keyed action gets no heading at all.
        if (!group.keys.isEmpty()) groups.append(group);
    }
    // In the facilities Alt+letter belongs to their fields and buttons.
    reach.keys.append(
        {letters, {}, tr("Open the %1 menus, outside the facilities").arg(names.join(QStringLiteral(", ")))});
    // The reach group goes first. The final order is Menus, then each menu in menu bar order, then
    // the search field.
    groups.prepend(reach);
    groups.append(
        {tr("Search field"),
         {{{QKeySequence(Qt::Key_Escape)}, {}, tr("Empties the search field; when empty, goes to the list")},
          {{QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Down)}, {}, tr("Goes to the facility list")}}});
    return groups;
}

QList<KeyHelpGroup> ControlKeys() {
    return {
        {tr("Anywhere in the facilities"),
         {{{QKeySequence(Qt::Key_Tab), QKeySequence(Qt::SHIFT | Qt::Key_Tab)},
           {},
           tr("Goes to the next field or button, or the one before")},
          {{}, tr("Alt+underlined letter"), tr("Goes to the field a label names, or presses the button")},
          {{QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Space)},
           {},
           tr("Presses the button that has the focus")},
          {{QKeySequence(Qt::Key_Escape)}, {}, tr("Cancels the facility or contact edit that is open")},
          {{QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
           {},
           tr("Shows the next contact tab")},
          {{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
           {},
           tr("Shows the contact tab before")}}},
        {tr("Facility list"),
         {{{QKeySequence(Qt::Key_Up), QKeySequence(Qt::Key_Down), QKeySequence(Qt::Key_PageUp),
            QKeySequence(Qt::Key_PageDown), QKeySequence(Qt::Key_Home), QKeySequence(Qt::Key_End)},
           {},
           tr("Shows the facility it moves to")},
          {{}, tr("Letters"), tr("Shows the next facility whose name begins with them")}}},
        {tr("Pick lists (type, status, country, state)"),
         {{{QKeySequence(Qt::Key_Up), QKeySequence(Qt::Key_Down)},
           {},
           tr("Picks the item before or after the one shown")},
          {{}, tr("A letter"), tr("Opens the list at the first item it begins")}}},
        {tr("Text fields"),
         {{{QKeySequence(QKeySequence::Undo), QKeySequence(QKeySequence::Redo)}, {}, tr("Undoes or redoes typing")},
          {{QKeySequence(QKeySequence::Cut), QKeySequence(QKeySequence::Copy), QKeySequence(QKeySequence::Paste)},
           {},
           tr("Cuts, copies or pastes")},
          {{QKeySequence(QKeySequence::SelectAll)}, {}, tr("Selects the whole text")},
          {{QKeySequence(Qt::Key_Backspace), QKeySequence(Qt::Key_Delete)},
           {},
           tr("Deletes the character before or after the caret, or the selection")},
          {{QKeySequence(Qt::Key_Home), QKeySequence(Qt::Key_End)},
           tr("Shift+arrow keys"),
           tr("Move the caret; with Shift, select")}}},
    };
}

QDialog* OpenKeyboardShortcuts(QWidget* parent, const QList<KeyHelpGroup>& groups) {
    // When the window is already open, it is raised and returned, and `groups` is ignored.
    if (QDialog* open = RaiseOpen(parent, QStringLiteral("keyboardShortcuts"))) return open;
    auto* table = new QTreeWidget;
    table->setObjectName(QStringLiteral("keys"));
    table->setColumnCount(2);
    table->setHeaderLabels({tr("Keys"), tr("What they do")});
    // Headings are top-level items and key lines are their children, so the expand arrows are
    // hidden; further down, expansion is locked open.
    table->setRootIsDecorated(false);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    for (const KeyHelpGroup& group : groups) {
        auto* heading = new QTreeWidgetItem(table, {group.title});
        // The group title spans both columns and is set in bold, so it stands as a heading row.
        heading->setFirstColumnSpanned(true);
        QFont bold = table->font();
        bold.setBold(true);
        heading->setFont(0, bold);
        for (const KeyHelp& key : group.keys) {
            QStringList shown;
            // Keys are written in the platform's native text and joined with any words into one
            // cell. For example, Tab and Shift+Tab give "Tab, Shift+Tab".
            for (const QKeySequence& sequence : key.keys) shown.append(sequence.toString(QKeySequence::NativeText));
            if (!key.words.isEmpty()) shown.append(key.words);
            auto* line = new QTreeWidgetItem(heading, {shown.join(QStringLiteral(", ")), key.does});
            line->setToolTip(1, key.does);  // whole, should a small screen cut the line
        }
    }
    // The tree is expanded before the columns are measured, because measuring takes in only
    // visible lines.
    table->expandAll();
    table->setItemsExpandable(false);
    table->resizeColumnToContents(0);
    table->resizeColumnToContents(1);
    // Stretch is set only after measuring, so the measured widths drive the window size computed
    // below.
    table->header()->setStretchLastSection(true);
    QDialog* dialog = OpenHelpWindow(parent, QStringLiteral("keyboardShortcuts"), tr("Keyboard shortcuts"), table);
    // As big as the table, every line whole, as far as the screen allows (then it scrolls).
    int rows = 0;
    // There is one row per heading plus one per key line, each taken as tall as the first row. For
    // example, three groups of four lines give 15 rows.
    for (const KeyHelpGroup& group : groups) rows += 1 + static_cast<int>(group.keys.size());
    const int frame = 2 * table->frameWidth();
    const QSize wanted(
        table->columnWidth(0) + table->columnWidth(1) + frame + table->style()->pixelMetric(QStyle::PM_ScrollBarExtent),
        table->header()->sizeHint().height() + rows * table->sizeHintForRow(0) + frame);
    // This is what the dialog adds around the table, its margins and the Close button. It is found
    // as the difference of the two size hints.
    const QSize around = dialog->sizeHint() - table->sizeHint();
    dialog->resize(FitScreen(dialog, wanted + around));
    return dialog;
}

QDialog* OpenAbout(QWidget* parent, const QString& database) {
    if (QDialog* open = RaiseOpen(parent, QStringLiteral("about"))) return open;
    auto* contents = new QWidget;
    auto* heading = new QLabel(contents);
    heading->setObjectName(QStringLiteral("aboutHeading"));
    heading->setTextFormat(Qt::RichText);
    heading->setWordWrap(true);
    heading->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The heading is rich text, so the database string is escaped; a path holding < or & would
    // otherwise be read as markup.
    heading->setText(tr("<h3>Pelmora facilities %1</h3>"
                        "<p>Maintains the facilities of vendors, their addresses and contacts, with the Pelmora "
                        "control %1, on Qt %2.</p>"
                        "<p>Database: %3</p>")
                         .arg(Version(), QString::fromLatin1(qVersion()), database.toHtmlEscaped()));
    auto* licences = new QTextBrowser(contents);
    licences->setObjectName(QStringLiteral("licences"));
    // Links in the licence text are not followed, so clicking one never replaces the text in the
    // browser.
    licences->setOpenLinks(false);
    licences->setHtml(
        tr("<p><b>Built on</b></p>"
           "<p><b>Qt</b> %1, the user interface and database access: Copyright (C) The Qt Company Ltd. Used under the "
           "GNU Lesser General Public License version 3 (LGPL-3; Qt may also be used under the GNU General Public "
           "License version 2). On Debian the licence text is in /usr/share/common-licenses/LGPL-3, and the "
           "source of the Qt libraries is in Debian's qt6-base source package.</p>"
           "<p><b>SQLite</b>, the database file: D. Richard Hipp. In the public domain.</p>"
           "<p><b>libpq</b>, PostgreSQL's client library, which reaches a PostgreSQL server:<br>"
           "Portions Copyright (c) 1996-2019, PostgreSQL Global Development Group<br>"
           "Portions Copyright (c) 1994, The Regents of the University of California</p>"
           "<p>Permission to use, copy, modify, and distribute this software and its documentation for any purpose, "
           "without fee, and without a written agreement is hereby granted, provided that the above copyright notice "
           "and this paragraph and the following two paragraphs appear in all copies.</p>"
           "<p>IN NO EVENT SHALL THE UNIVERSITY OF CALIFORNIA BE LIABLE TO ANY PARTY FOR DIRECT, INDIRECT, SPECIAL, "
           "INCIDENTAL, OR CONSEQUENTIAL DAMAGES, INCLUDING LOST PROFITS, ARISING OUT OF THE USE OF THIS SOFTWARE AND "
           "ITS DOCUMENTATION, EVEN IF THE UNIVERSITY OF CALIFORNIA HAS BEEN ADVISED OF THE POSSIBILITY OF SUCH "
           "DAMAGE.</p>"
           "<p>THE UNIVERSITY OF CALIFORNIA SPECIFICALLY DISCLAIMS ANY WARRANTIES, INCLUDING, BUT NOT LIMITED TO, THE "
           "IMPLIED WARRANTIES OF MERCHANTABILITY AND FITNESS FOR A PARTICULAR PURPOSE. THE SOFTWARE PROVIDED "
           "HEREUNDER IS ON AN \"AS IS\" BASIS, AND THE UNIVERSITY OF CALIFORNIA HAS NO OBLIGATIONS TO PROVIDE "
           "MAINTENANCE, SUPPORT, UPDATES, ENHANCEMENTS, OR MODIFICATIONS.</p>"
           "<p><b>iso-codes</b>, the names of the countries and their subdivisions: Copyright (C) 2001-2008 Alastair "
           "McKinstry, (C) 2004-2016 Christian Perrier, (C) 2005-2023 Dr. Tobias Quathamer. Used under the GNU "
           "Lesser General Public License version 2.1 or later (LGPL-2.1+); on Debian the licence text is in "
           "/usr/share/common-licenses/LGPL-2.1.</p>")
            .arg(QString::fromLatin1(qVersion())));
    auto* layout = new QVBoxLayout(contents);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading);
    // The licence text takes all spare height, while the heading keeps its natural size.
    layout->addWidget(licences, 1);
    QDialog* dialog = OpenHelpWindow(parent, QStringLiteral("about"), tr("About Pelmora facilities"), contents);
    const QFontMetrics metrics(licences->font());
    // The window aims for about 90 average characters wide and 36 lines tall in the browser's
    // font, then is bounded by the screen.
    dialog->resize(FitScreen(dialog, QSize(metrics.averageCharWidth() * 90, metrics.height() * 36)));
    return dialog;
}

}  // namespace pelmora::demo

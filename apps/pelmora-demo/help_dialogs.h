#pragma once
// The Help menu's two windows: Keyboard shortcuts, every key of the application and of the control, and About,
// the version, the database open and the licences of what the application is built on. Both open beside the main
// window (not blocking it) and close with Escape.

#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QDialog;
class QMenuBar;
class QWidget;

namespace pelmora::demo {

// One line of the shortcuts list: the keys, or words for a kind of key ("Alt+underlined letter"), and what they do.
struct KeyHelp {
    QList<QKeySequence> keys;
    QString words;
    QString does;
};
struct KeyHelpGroup {
    QString title;
    QList<KeyHelp> keys;
};

// The application's keys: how to reach the menus (`menu_keys`, the window's actions that open them, and each
// menu's Alt+letter); for each menu of `menus`, every action in it that has a key, with the action's own keys;
// then the search field's keys.
QList<KeyHelpGroup> ApplicationKeys(const QMenuBar& menus, const QList<QAction*>& menu_keys);
// The control's own keys, as it handles them in its fields, buttons, list and tabs.
QList<KeyHelpGroup> ControlKeys();

// Opens the Keyboard shortcuts window (objectName "keyboardShortcuts") over `parent`: a table of the keys of
// `groups`, shown in the platform's words ("Ctrl+PgDown").
QDialog* OpenKeyboardShortcuts(QWidget* parent, const QList<KeyHelpGroup>& groups);

// Opens the About window (objectName "about") over `parent`: the application's name and version, the Qt it runs
// on, `database` (where its data is), and the licences of Qt, SQLite, libpq and iso-codes.
QDialog* OpenAbout(QWidget* parent, const QString& database);

}  // namespace pelmora::demo

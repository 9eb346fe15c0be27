// DemoWindow: the Edit and Help menus and the tool bar's search field (demo_window.h).
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "control_commands.h"
#include "demo_window.h"
#include "facility_search.h"
#include "help_dialogs.h"

namespace pelmora::demo {

void DemoWindow::CreateEditMenu() {
    commands_ = std::make_unique<ControlCommands>(*control_);
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("editMenu"));
    // The tooltips say what a greyed command waits for (Delete: which facilities can be deleted).
    edit->setToolTipsVisible(true);
    edit->addAction(commands_->Add());
    edit->addAction(commands_->Edit());
    edit->addAction(commands_->Delete());
    edit->addSeparator();
    edit->addAction(search_->FindAction());
    edit->addSeparator();
    edit->addAction(store_action_);
}

void DemoWindow::AddFacilitySearch(QToolBar& tools) {
    // At the bar's far end, above the list it filters.
    auto* gap = new QWidget(&tools);
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tools.addWidget(gap);
    search_ = new FacilitySearch(*control_, &tools);
    tools.addWidget(search_);
}

void DemoWindow::CreateMenuBarKey() {
    // F10 opens the menu bar, as on the desktops; Alt pressed alone moves to it too. Alt with a menu's letter
    // opens that menu only where the focus is outside the control, whose fields and buttons take their letters.
    menu_bar_key_ = new QAction(tr("Opens the menu bar"), this);
    menu_bar_key_->setObjectName(QStringLiteral("openMenuBar"));
    menu_bar_key_->setShortcut(QKeySequence(Qt::Key_F10));
    connect(menu_bar_key_, &QAction::triggered, this, [this] {
        const QList<QAction*> menus = menuBar()->actions();
        if (!menus.isEmpty()) menuBar()->setActiveAction(menus.first());
    });
    addAction(menu_bar_key_);
}

void DemoWindow::CreateHelpMenu() {
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    auto* keys = help->addAction(tr("&Keyboard shortcuts"));
    keys->setObjectName(QStringLiteral("keyboardShortcutsAction"));
    keys->setShortcut(QKeySequence::HelpContents);
    connect(keys, &QAction::triggered, this,
            [this] { OpenKeyboardShortcuts(this, ApplicationKeys(*menuBar(), {menu_bar_key_}) + ControlKeys()); });
    auto* about = help->addAction(tr("&About Pelmora facilities"));
    about->setObjectName(QStringLiteral("aboutAction"));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, [this] {
        const QString engine = location_.engine == Engine::kPostgresql ? tr("PostgreSQL") : tr("SQLite");
        OpenAbout(this, tr("%1 (%2)").arg(location_.Display(), engine));
    });
}

}  // namespace pelmora::demo

#include "control_commands.h"

#include <QAction>
#include <algorithm>

#include <pelmora/control/pelmora.h>
#include <pelmora/qt/pelmora_widget.h>
#include <pelmora/ui/screen.h>

namespace pelmora::demo {

ControlCommands::ControlCommands(qt::PelmoraWidget& control, QObject* parent) : QObject(parent), control_(control) {
    ui::Screen& screen = control_.control().screen();
    add_ = MakeCommand(screen.cmdAdd, "Add", tr("&Add facility"), QKeySequence(Qt::CTRL | Qt::Key_N));
    edit_ = MakeCommand(screen.cmdEdit, "Edit", tr("&Edit facility"), QKeySequence(Qt::CTRL | Qt::Key_E));
    delete_ = MakeCommand(screen.cmdDelete, "Delete", tr("&Delete facility"), QKeySequence(Qt::Key_Delete));
    add_.action->setToolTip(tr("Adds a facility, as the Add button does"));
    edit_.action->setToolTip(tr("Edits the selected facility, as the Edit button does"));
    delete_.action->setToolTip(DeleteExplained());
    // Del deletes only from the facility list: in a field (even a locked one) or the search field it is the
    // field's own key, and the vendor box has nothing to do with facilities.
    delete_.action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    if (QWidget* list = control_.widgetNamed(QStringLiteral("lstVendorFacility"))) list->addAction(delete_.action);
    // The button says it too, the first place a user looks when it is greyed.
    if (QWidget* button = control_.widgetNamed(QStringLiteral("cmdDelete"))) button->setToolTip(DeleteExplained());
    for (ui::CommandButton* button : {&screen.cmdAdd, &screen.cmdEdit, &screen.cmdDelete}) Watch(*button);
    UpdateCommands();
}

ControlCommands::~ControlCommands() {
    for (const auto& [widget, id] : observers_) widget->RemoveObserver(id);
}

QString ControlCommands::DeleteExplained() {
    return tr(
        "Deletes the selected facility, after asking.\nOnly a facility you added and have not stored yet can be "
        "deleted. A stored facility is kept, so that nothing the database holds about it is lost: to retire "
        "one, change its Status.");
}

ControlCommands::Command ControlCommands::MakeCommand(ui::CommandButton& button, const char* caption,
                                                      const QString& text, const QKeySequence& key) {
    Command command{new QAction(text, this), &button, caption};
    command.action->setShortcut(key);
    command.action->setObjectName(QString::fromStdString(button.Name()));
    connect(command.action, &QAction::triggered, this, [this, command] { Press(command); });
    return command;
}

void ControlCommands::Watch(ui::CommandButton& button) {
    for (ui::Widget* widget = &button; widget != nullptr; widget = widget->Parent()) {
        const bool watched = std::any_of(observers_.begin(), observers_.end(),
                                         [widget](const auto& observer) { return observer.first == widget; });
        if (watched) continue;
        const int id = widget->AddObserver([this](const ui::Widget&, const ui::Change& change) {
            if (change.kind == ui::Change::kEnabled || change.kind == ui::Change::kCaption) UpdateCommands();
        });
        observers_.emplace_back(widget, id);
    }
}

bool ControlCommands::Usable(const Command& command) const {
    return command.button->IsUsable() && command.button->Caption() == command.caption;
}

void ControlCommands::Press(const Command& command) {
    // A key may still arrive in the instant between a change and its menu update: the button decides again.
    if (!Usable(command)) return;
    ui::Form& form = command.button->OwnerForm();
    if (form.UserMoveFocus(*command.button)) command.button->UserClick();
}

void ControlCommands::UpdateCommands() {
    for (const Command* command : {&add_, &edit_, &delete_}) command->action->setEnabled(Usable(*command));
}

}  // namespace pelmora::demo

#pragma once
// ControlCommands: the menu commands that press the control's own facility buttons, Add facility (Ctrl+N), Edit
// facility (Ctrl+E) and Delete facility (Del), exactly as a click on the button does: the focus moves to the button
// first (so the field it leaves finishes as it would), and the button's own handler runs, with its checks and its
// questions. A command is usable only while its button is, and only while the button means that command (Add
// reads "Save" while an add is open, Edit reads "Cancel" while an edit is open: then the button, not the menu,
// finishes the edit).
//
// A field that uses one of the keys keeps it: Ctrl+E in a text box moves to the line's end (as on X11 desktops);
// Ctrl+N and Ctrl+E work wherever no field wants them. Del deletes only from the facility list, so in a field it
// always deletes a character.

#include <QKeySequence>
#include <QObject>
#include <string>
#include <utility>
#include <vector>

class QAction;

namespace pelmora::qt {
class PelmoraWidget;
}
namespace pelmora::ui {
class CommandButton;
class Widget;
}  // namespace pelmora::ui

namespace pelmora::demo {

class ControlCommands : public QObject {
    Q_OBJECT

public:
    // The commands act on `control`'s buttons; the control must outlive this object.
    explicit ControlCommands(qt::PelmoraWidget& control, QObject* parent = nullptr);
    ~ControlCommands() override;

    QAction* Add() const { return add_.action; }
    QAction* Edit() const { return edit_.action; }
    QAction* Delete() const { return delete_.action; }

    // What Delete's tooltip says: which facilities can be deleted, and why the others cannot.
    static QString DeleteExplained();

private:
    struct Command {
        QAction* action = nullptr;
        ui::CommandButton* button = nullptr;
        std::string caption;  // what the button reads while it does this command
    };

    Command MakeCommand(ui::CommandButton& button, const char* caption, const QString& text, const QKeySequence& key);
    // Follows the button and every frame around it, whose state decides whether the user can press it.
    void Watch(ui::CommandButton& button);
    void Press(const Command& command);
    bool Usable(const Command& command) const;
    void UpdateCommands();

    qt::PelmoraWidget& control_;
    Command add_;
    Command edit_;
    Command delete_;
    std::vector<std::pair<ui::Widget*, int>> observers_;
};

}  // namespace pelmora::demo

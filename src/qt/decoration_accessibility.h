#pragma once
// What is only drawn stays out of the accessibility tree: the required-field bullets (each required field says
// "Required" as its description, once) and the pane under the tab row.

class QWidget;

namespace pelmora::qt {

// Marks `widget` as drawn only: the containers below leave it out of their accessible children.
void MarkDecoration(QWidget& widget);
bool IsDecoration(const QWidget& widget);

// Gives `container` (a QGroupBox or QFrame, before anything has asked for its accessible interface) an interface
// whose children are its child widgets less the decorations; otherwise it is what Qt gives such a container (a
// grouping named by its caption, which labels what it holds; or a border).
void LeaveDecorationsOut(QWidget& container);

}  // namespace pelmora::qt

#pragma once
// Combo boxes whose items are picked, never typed: the line edit inside such a box (it stays, as the box shows
// texts its list does not hold) is told to a screen reader as the read-only text of the pick, not as a field to
// type in.

class QComboBox;

namespace pelmora::qt {

// Makes the box's line edit tell itself as the read-only text of the pick. Call it before anything asks for the
// line edit's accessible interface.
void MarkPickOnly(QComboBox& combo);

}  // namespace pelmora::qt

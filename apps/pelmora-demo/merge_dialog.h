#pragma once
// MergeDialog: where the user decides the fields that both they and someone else changed, before the combined
// rows go to the control. Each conflicting field is a line of its own, grouped by facility: the field's name, the
// value stored by the other person and the user's own, each beside a radio button; nothing is chosen until the
// user chooses. A row the other person deleted and the user changed offers the deletion or keeping the row. The
// column headings (whose value is whose) stay above the lines as they scroll.
// "Keep all theirs" and "Keep all mine" choose for every line; Combine is on once every line has a choice.
//
// Keyboard: Tab moves from line to line, the arrow keys choose within a line, Enter combines, Escape cancels. A
// click on a value chooses it, as a click on its button does.
//
//   MergeDialog dialog(merge, lookups, QStringLiteral("Acme"), QStringLiteral("alice"), stored_at, this);
//   if (dialog.exec() == QDialog::Accepted) UseCombined(merge.Combined());  // merge's choices are set

#include <QDialog>
#include <QList>
#include <utility>

#include "vendor_merge.h"

class QButtonGroup;
class QLabel;
class QPushButton;

namespace pelmora::demo {

struct Lookups;

class MergeDialog : public QDialog {
    Q_OBJECT

public:
    // `merge` outlives the dialog and gets the choices when the user combines. `stored_by` and `stored_at` (local
    // time, as shown) say whose Store the user's edits meet.
    MergeDialog(VendorMerge& merge, const Lookups& lookups, const QString& vendor_name, const QString& stored_by,
                const QString& stored_at, QWidget* parent = nullptr);

    // The buttons of conflict `index`: [0] theirs, [1] mine.
    QButtonGroup* ChoiceGroup(int index) const { return groups_.value(index); }
    QPushButton* CombineButton() const { return combine_; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ChooseAll(MergeConflict::Choice choice);
    void UpdateCombine();
    // Puts each column heading over its column of the lines.
    void PlaceHeadings();

    VendorMerge& merge_;
    QWidget* lines_ = nullptr;
    QWidget* headings_ = nullptr;
    // Each column heading and the first line's widget in its column, whose left edge it keeps.
    QList<std::pair<QLabel*, QWidget*>> heading_anchors_;
    QList<QButtonGroup*> groups_;  // one per conflict, in the merge's order
    QPushButton* combine_ = nullptr;
};

}  // namespace pelmora::demo

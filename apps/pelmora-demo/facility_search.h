#pragma once
// FacilitySearch: the tool bar's search field over the control's facility list, and its count. What the user types
// becomes the control's facility filter (view only: no table changes); the count beside it says how many
// facilities the list shows of how many it holds ("12 of 32,766", in the user's own digit grouping). Ctrl+F (the
// Find action) goes to the field with its text selected; in the field, Escape empties it, and Escape in an empty
// field, Return or Down go on to the list.

#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;

namespace pelmora::qt {
class PelmoraWidget;
}

namespace pelmora::demo {

class FacilitySearch : public QWidget {
    Q_OBJECT

public:
    // Filters `control`'s list, which must outlive this widget.
    explicit FacilitySearch(qt::PelmoraWidget& control, QWidget* parent = nullptr);

    // The Find action (Ctrl+F) for a menu; it works wherever the window has the focus.
    QAction* FindAction() const { return find_; }

    // What the count says: `shown` of `count` facilities while a filter is set, else how many there are.
    static QString CountText(bool filtered, int shown, int count);

protected:
    // The field at a comfortable width beside the count; the least size lets it give way on a narrow window.
    QSize sizeHint() const override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void GoToList();
    void ShowCount();

    qt::PelmoraWidget& control_;
    QLineEdit* field_;
    QLabel* count_;
    QAction* find_;
};

}  // namespace pelmora::demo

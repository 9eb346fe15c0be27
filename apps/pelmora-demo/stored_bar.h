#pragma once
// StoredBar: the strip above the control that tells the user of someone else's Store of the vendor on screen while
// they have work of their own ("Acme was stored by alice at 14:02 ..."), with Review (combine that Store with the
// user's work) and Reload (take that Store, dropping the user's work, after a question); after a merge, that the
// combined rows are not stored yet, with Store; and that the vendor was deleted. Hidden otherwise.

#include <QFrame>

class QLabel;
class QPushButton;

namespace pelmora::demo {

class StoredBar : public QFrame {
    Q_OBJECT

public:
    explicit StoredBar(QWidget* parent = nullptr);

    // Someone stored the vendor: Review and Reload.
    void ShowStored(const QString& text);
    // The user's work is combined with theirs: Store.
    void ShowCombined(const QString& text);
    // Nothing the user can do here: the text alone.
    void ShowNotice(const QString& text);
    QString Text() const;

signals:
    void reviewClicked();
    void reloadClicked();
    void storeClicked();

private:
    void Show(const QString& text, bool stored, bool combined);

    QLabel* icon_ = nullptr;
    QLabel* text_ = nullptr;
    QPushButton* review_ = nullptr;
    QPushButton* reload_ = nullptr;
    QPushButton* store_ = nullptr;
};

}  // namespace pelmora::demo

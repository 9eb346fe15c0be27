#pragma once
// CaptionTabBar: a tab row whose captions always show whole.
//
// A row too narrow for every caption on one line wraps captions of several words onto two lines, each at the
// break between its words that leaves its longer line shortest: as few captions as the width allows, those whose
// wrapping saves the most width first. A row that shows a wrapped caption is two lines high. Captions are never
// elided; a row narrower than its narrowest form (every caption that can be wrapped wrapped) lets its last tabs
// run past its edge, which the screen's layout never asks of it.

#include <QStringList>
#include <QStyleOptionTab>
#include <QTabBar>
#include <vector>

namespace pelmora::qt {

class CaptionTabBar : public QTabBar {
public:
    explicit CaptionTabBar(QWidget* parent);

    // Appends a tab showing `caption`; its accessible name is the caption on one line.
    void AddCaption(const QString& caption);
    // The width of the row with every caption of several words wrapped.
    int NarrowestWidth() const;
    // The height of the row when it is `width` pixels wide.
    int HeightAt(int width) const;
    // How tab `index` is drawn: its place, and its caption as shown (wrapped or not, never elided).
    QStyleOptionTab StyleOptionOf(int index) const;

protected:
    QSize tabSizeHint(int index) const override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // For each tab, whether its caption is wrapped in a row `width` pixels wide.
    std::vector<bool> WrappedAt(int width) const;
    // Shows each caption on one line or wrapped, as a row `width` pixels wide needs.
    void ShowCaptionsFor(int width);
    // The caption broken onto two lines at its best break; the caption itself when it is one word.
    QString Wrapped(const QString& caption) const;
    int TextWidth(const QString& text) const;
    // The width of tab `index` beyond its text (its frame and padding).
    int Padding(int index) const;
    // The row's height for one line of text.
    int OneLineHeight() const;

    QStringList captions_;
    int lines_ = 1;
};

}  // namespace pelmora::qt

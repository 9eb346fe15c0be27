/*
 * Keeps a tab row's captions whole by choosing, for the row's width, which captions of several
 * words to break onto two lines. captions_ holds every caption on one line, in tab order.
 * ShowCaptionsFor rebuilds the shown texts and lines_ from WrappedAt whenever a caption is added,
 * the bar is resized, or its font or style changes. tabSizeHint then adds one line spacing to
 * every tab while lines_ is 2. NarrowestWidth and HeightAt answer the same width questions for a
 * layout without changing the row.
 */
#include <pelmora/qt/caption_tab_bar.h>

#include <QEvent>
#include <QFontMetrics>
#include <QResizeEvent>
#include <algorithm>

namespace pelmora::qt {

CaptionTabBar::CaptionTabBar(QWidget* parent) : QTabBar(parent) {
    // With elision off a caption is never shortened; without expanding, tabs keep their hinted
    // widths, which is the width that WrappedAt adds up.
    setElideMode(Qt::ElideNone);
    setExpanding(false);
}

void CaptionTabBar::AddCaption(const QString& caption) {
    // The caption is appended before the tab so that captions_ and the tab indexes stay in step;
    // the new tab is rewrapped for the current width at once.
    captions_.push_back(caption);
    const int index = addTab(caption);
    setAccessibleTabName(index, caption);
    ShowCaptionsFor(width());
}

int CaptionTabBar::TextWidth(const QString& text) const {
    return fontMetrics().size(Qt::TextShowMnemonic, text).width();
}

int CaptionTabBar::Padding(int index) const { return QTabBar::tabSizeHint(index).width() - TextWidth(tabText(index)); }

// Uses the base hint of tab 0 because every tab shares the one-line height; with no tabs the
// result is 0.
int CaptionTabBar::OneLineHeight() const { return count() > 0 ? QTabBar::tabSizeHint(0).height() : 0; }

QString CaptionTabBar::Wrapped(const QString& caption) const {
    QString best = caption;
    // Every space after the first character is tried as the break; a split is kept only when its
    // longer line is narrower than the best so far. For example, "Contact name" becomes
    // "Contact\nname". A caption with no space stays whole, and so does one that starts with a
    // space, because a match at 0 ends the loop.
    int best_width = TextWidth(caption);
    for (qsizetype at = caption.indexOf(QLatin1Char(' ')); at > 0; at = caption.indexOf(QLatin1Char(' '), at + 1)) {
        const QString first = caption.left(at);
        const QString second = caption.mid(at + 1);
        const int longer = std::max(TextWidth(first), TextWidth(second));
        if (longer < best_width) {
            best_width = longer;
            best = first + QLatin1Char('\n') + second;
        }
    }
    return best;
}

std::vector<bool> CaptionTabBar::WrappedAt(int width) const {
    const int tabs = static_cast<int>(captions_.size());
    std::vector<int> saving(static_cast<std::size_t>(tabs));
    int total = 0;
    for (int tab = 0; tab < tabs; ++tab) {
        const QString& caption = captions_[tab];
        const int whole = TextWidth(caption);
        // total is the whole row's width with every caption on one line.
        total += Padding(tab) + whole;
        // A one-word caption comes back unchanged from Wrapped, so its saving is 0 and it is never
        // chosen.
        saving[static_cast<std::size_t>(tab)] = whole - TextWidth(Wrapped(caption));
    }
    std::vector<bool> wrapped(static_cast<std::size_t>(tabs), false);
    // The tab with the biggest saving is wrapped first, until the row fits. For example, width
    // 300, total 360 and savings {40, 30, 0} wrap tab 0 (320) and then tab 1 (290). When no saving
    // is left, the row stays wider than width.
    while (total > width) {
        const auto most = std::max_element(saving.begin(), saving.end());
        if (most == saving.end() || *most <= 0) break;
        // Zeroing the saving stops the same tab from being picked a second time.
        wrapped[static_cast<std::size_t>(most - saving.begin())] = true;
        total -= *most;
        *most = 0;
    }
    return wrapped;
}

int CaptionTabBar::NarrowestWidth() const {
    int total = 0;
    for (int tab = 0; tab < count(); ++tab) total += Padding(tab) + TextWidth(Wrapped(captions_[tab]));
    return total;
}

int CaptionTabBar::HeightAt(int width) const {
    const std::vector<bool> wrapped = WrappedAt(width);
    // One wrapped caption is enough to make the whole row one line spacing taller.
    const bool two_lines = std::find(wrapped.begin(), wrapped.end(), true) != wrapped.end();
    return OneLineHeight() + (two_lines ? fontMetrics().lineSpacing() : 0);
}

QStyleOptionTab CaptionTabBar::StyleOptionOf(int index) const {
    QStyleOptionTab option;
    initStyleOption(&option, index);
    return option;
}

void CaptionTabBar::ShowCaptionsFor(int width) {
    const std::vector<bool> wrapped = WrappedAt(width);
    // lines_ has to be set before updateGeometry, because tabSizeHint reads it when the layout
    // asks again.
    lines_ = std::find(wrapped.begin(), wrapped.end(), true) != wrapped.end() ? 2 : 1;
    for (int tab = 0; tab < count(); ++tab) {
        const QString& caption = captions_[tab];
        const QString shown = wrapped[static_cast<std::size_t>(tab)] ? Wrapped(caption) : caption;
        if (tabText(tab) != shown) setTabText(tab, shown);
    }
    updateGeometry();
}

// Qt measures a tab for one line of text whatever its caption holds; a wrapped row is a line higher.
QSize CaptionTabBar::tabSizeHint(int index) const {
    QSize hint = QTabBar::tabSizeHint(index);
    // With lines_ at 1 the hint is Qt's own; at 2 it grows by one line spacing.
    hint.setHeight(hint.height() + (lines_ - 1) * fontMetrics().lineSpacing());
    return hint;
}

void CaptionTabBar::resizeEvent(QResizeEvent* event) {
    // The captions are rewrapped for the new width before QTabBar handles the resize.
    ShowCaptionsFor(event->size().width());
    QTabBar::resizeEvent(event);
}

void CaptionTabBar::changeEvent(QEvent* event) {
    QTabBar::changeEvent(event);
    // A new font or style changes the text widths and the padding, so the row is rewrapped at its
    // current width.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) ShowCaptionsFor(width());
}

}  // namespace pelmora::qt

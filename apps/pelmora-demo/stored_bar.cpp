/*
 * A framed strip that shows plain, wrapping text beside an information icon, with up to three
 * buttons whose clicks it passes on as its own signals. The bar starts hidden; the three public
 * Show variants all go through Show, which replaces the text, picks which buttons are visible and
 * shows the bar. Text reports what the bar says only while it is visible.
 */
#include "stored_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace pelmora::demo {

StoredBar::StoredBar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("storedBar"));
    setFrameShape(QFrame::StyledPanel);
    // The palette's tooltip colours: a note that stands out from the window in light and dark themes alike.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    setPalette(colours);

    icon_ = new QLabel(this);
    // The icon is sized by the style's small-icon metric, so it matches the other small icons at
    // the current scale.
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    icon_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(size, size));
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("storedBarText"));
    // Plain text: a vendor or user name with markup characters in it is shown as typed, not read
    // as rich text.
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    review_ = new QPushButton(tr("Review"), this);
    review_->setObjectName(QStringLiteral("storedBarReview"));
    review_->setToolTip(tr("Combines their Store with your changes; where you both changed a field, you choose"));
    reload_ = new QPushButton(tr("Reload"), this);
    reload_->setObjectName(QStringLiteral("storedBarReload"));
    reload_->setToolTip(tr("Shows the vendor as it is stored now; asks first what to do with your changes"));
    store_ = new QPushButton(tr("Store"), this);
    store_->setObjectName(QStringLiteral("storedBarStore"));
    store_->setToolTip(tr("Stores the combined changes"));
    // The bar acts on none of its buttons itself; each click only reaches whoever connects to
    // these signals.
    connect(review_, &QPushButton::clicked, this, &StoredBar::reviewClicked);
    connect(reload_, &QPushButton::clicked, this, &StoredBar::reloadClicked);
    connect(store_, &QPushButton::clicked, this, &StoredBar::storeClicked);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(icon_, 0, Qt::AlignTop);
    layout->addWidget(text_, 1);
    layout->addWidget(review_);
    layout->addWidget(reload_);
    layout->addWidget(store_);
    // Hidden until a Show method is called; it is never hidden here again.
    hide();
}

// Review and Reload are shown or hidden together, Store on its own. A later call replaces both the
// text and the set of buttons, so the last call alone decides what is shown.
void StoredBar::Show(const QString& text, bool stored, bool combined) {
    text_->setText(text);
    review_->setVisible(stored);
    reload_->setVisible(stored);
    store_->setVisible(combined);
    show();
}

void StoredBar::ShowStored(const QString& text) { Show(text, true, false); }

void StoredBar::ShowCombined(const QString& text) { Show(text, false, true); }

void StoredBar::ShowNotice(const QString& text) { Show(text, false, false); }

// A hidden bar keeps its last text in the label; returning the empty string keeps that stale
// message from being reported.
QString StoredBar::Text() const { return isHidden() ? QString() : text_->text(); }

}  // namespace pelmora::demo

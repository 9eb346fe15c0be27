// DemoWindow: what the window remembers between starts (demo_window.h).
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <algorithm>

#include <pelmora/qt/pelmora_widget.h>

#include "demo_window.h"

namespace pelmora::demo {
namespace {

const QString kGeometryKey = QStringLiteral("window/geometry");
const QString kStateKey = QStringLiteral("window/state");  // the developer view and the tool bar
const QString kVendorKey = QStringLiteral("window/vendor");
const QString kColumnsKey = QStringLiteral("window/listColumns");  // only while the user has sized them
// Raised when the window's docks and bars change so much that an older state no longer fits them.
constexpr int kStateVersion = 1;
// On a first start the window takes most of its screen, but no more than a person reads comfortably at once.
constexpr int kFirstStartPercentWide = 80;
constexpr int kFirstStartPercentHigh = 85;
constexpr QSize kMostComfortable(1500, 1050);

// The screen the user is looking at: the one under the pointer.
QScreen* ScreenInUse() {
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

}  // namespace

QString DemoWindow::RememberedVendor() const { return settings_ ? settings_->value(kVendorKey).toString() : QString(); }

void DemoWindow::RestoreWindow() {
    if (!settings_) return;
    if (const QScreen* screen = ScreenInUse()) FitMinimumToScreen(screen->availableGeometry().size());
    if (!restoreGeometry(settings_->value(kGeometryKey).toByteArray())) PlaceOnFirstStart();
    restoreState(settings_->value(kStateKey).toByteArray(), kStateVersion);
    // Widths that are not four whole numbers (an older or hand-edited file) leave the columns following their
    // contents.
    QList<int> widths;
    for (const QString& width : settings_->value(kColumnsKey).toStringList()) {
        bool number = false;
        widths.append(width.trimmed().toInt(&number));
        if (!number) return;
    }
    control_->setFacilityColumnWidths(widths);
}

void DemoWindow::FitMinimumToScreen(const QSize& room) {
    // On a screen smaller than the window's least size (a laptop at a large scale factor) the control gives way and
    // scrolls, so the whole window, its bars and the control's buttons among them, stays on the screen.
    const QSize least = minimumSizeHint();
    const int wider = std::max(0, least.width() - room.width());
    const int higher = std::max(0, least.height() - room.height());
    if (wider == 0 && higher == 0) return;
    const QSize control = control_->minimumSizeHint();
    control_->setMinimumSize(std::max(1, control.width() - wider), std::max(1, control.height() - higher));
    // The layouts between the control and the window (the one that puts the stored bar above it among them) keep
    // the sizes they measured until told; without this the window's least size stays the old one.
    for (QWidget* widget = control_->parentWidget(); widget != nullptr; widget = widget->parentWidget()) {
        if (QLayout* layout = widget->layout()) layout->activate();
        if (widget == this) break;
    }
}

void DemoWindow::PlaceOnFirstStart() {
    QScreen* screen = ScreenInUse();
    if (screen == nullptr) return;
    const QRect room = screen->availableGeometry();
    const QSize comfortable(std::min(room.width() * kFirstStartPercentWide / 100, kMostComfortable.width()),
                            std::min(room.height() * kFirstStartPercentHigh / 100, kMostComfortable.height()));
    const QSize size = comfortable.expandedTo(minimumSizeHint()).boundedTo(room.size());
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, room));
}

void DemoWindow::SaveWindow() {
    if (!settings_) return;
    settings_->setValue(kGeometryKey, saveGeometry());
    settings_->setValue(kStateKey, saveState(kStateVersion));
    if (!snapshot_.vendor.isEmpty()) settings_->setValue(kVendorKey, snapshot_.vendor);
    QStringList widths;
    for (const int width : control_->facilityColumnWidths()) widths.append(QString::number(width));
    if (widths.isEmpty()) {
        settings_->remove(kColumnsKey);
    } else {
        settings_->setValue(kColumnsKey, widths);
    }
    settings_->sync();
    // Only the window's looks are lost: said, and the window closes all the same.
    if (settings_->status() != QSettings::NoError) {
        qWarning("pelmora-demo: the window's size and place could not be saved in %s",
                 qPrintable(settings_->fileName()));
    }
}

}  // namespace pelmora::demo

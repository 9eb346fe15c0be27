// DemoWindow: what the window remembers between starts (demo_window.h).
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <algorithm>

#include "demo_window.h"

namespace pelmora::demo {
namespace {

const QString kGeometryKey = QStringLiteral("window/geometry");
const QString kStateKey = QStringLiteral("window/state");  // the developer view and the tool bar
const QString kVendorKey = QStringLiteral("window/vendor");
// Raised when the window's docks and bars change so much that an older state no longer fits them.
constexpr int kStateVersion = 1;
// On a first start the window takes most of its screen, but no more than a person reads comfortably at once.
constexpr int kFirstStartPercentWide = 80;
constexpr int kFirstStartPercentHigh = 85;
constexpr QSize kMostComfortable(1500, 1050);

}  // namespace

QString DemoWindow::RememberedVendor() const {
    return settings_ ? settings_->value(kVendorKey).toString() : QString();
}

void DemoWindow::RestoreWindow() {
    if (!settings_) return;
    if (!restoreGeometry(settings_->value(kGeometryKey).toByteArray())) PlaceOnFirstStart();
    restoreState(settings_->value(kStateKey).toByteArray(), kStateVersion);
}

void DemoWindow::PlaceOnFirstStart() {
    // The screen the user is looking at: the one under the pointer.
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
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
    settings_->sync();
    // Only the window's looks are lost: said, and the window closes all the same.
    if (settings_->status() != QSettings::NoError) {
        qWarning("pelmora-demo: the window's size and place could not be saved in %s", qPrintable(settings_->fileName()));
    }
}

}  // namespace pelmora::demo

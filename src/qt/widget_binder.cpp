#include <pelmora/qt/widget_binder.h>

#include <QWidget>

#include <pelmora/qt/geometry.h>

namespace pelmora::qt {

void WidgetBinder::Place() { widget().setGeometry(PixelRect(model().Place())); }

}  // namespace pelmora::qt

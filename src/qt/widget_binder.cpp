/*
 * Default placement and minimum size, for binders that do not override them.
 */
#include <pelmora/qt/widget_binder.h>

#include <QWidget>

namespace pelmora::qt {

void WidgetBinder::Place(const QRect& place) { widget().setGeometry(place); }

QSize WidgetBinder::MinimumSize() const { return {0, widget().minimumSizeHint().height()}; }

}  // namespace pelmora::qt

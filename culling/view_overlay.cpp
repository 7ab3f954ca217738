#include "culling/view_overlay.h"

#include <QAbstractScrollArea>
#include <QEvent>

namespace picsort::culling {

namespace {
// The gap between the panel and the view's edge.
constexpr int kMargin = 6;
}  // namespace

ViewOverlay::ViewOverlay(QAbstractScrollArea& view, Qt::Alignment place, const QString& objectName)
    : QFrame(&view), view_(view), viewport_(view.viewport()), place_(place) {
  setObjectName(objectName);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(0, 0, 0, 160));
  colours.setColor(QPalette::WindowText, Qt::white);
  setPalette(colours);
  hide();
  view_.viewport()->installEventFilter(this);
}

void ViewOverlay::place() {
  adjustSize();
  const QRect area = view_.viewport()->geometry();
  const int x = (place_ & Qt::AlignRight)     ? area.right() - width() - kMargin + 1
                : (place_ & Qt::AlignHCenter) ? area.left() + (area.width() - width()) / 2
                                              : area.left() + kMargin;
  // Made after the viewport, the panel stays above it without being raised,
  // so a view laid over the whole picture area (compare mode) covers it.
  move(x, (place_ & Qt::AlignBottom) ? area.bottom() - height() - kMargin + 1 : area.top() + kMargin);
}

bool ViewOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport_ && event->type() == QEvent::Resize) place();
  return QFrame::eventFilter(watched, event);
}

}  // namespace picsort::culling

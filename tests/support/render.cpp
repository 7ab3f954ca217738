#include "tests/support/render.h"

#include <QPixmap>
#include <QWidget>

namespace picsort::testing {

QImage renderedImage(QWidget& widget) { return widget.grab().toImage(); }

bool renderToPng(QWidget& widget, const QString& path) {
  const QImage picture = renderedImage(widget);
  return !picture.isNull() && picture.save(path, "PNG");
}

}  // namespace picsort::testing

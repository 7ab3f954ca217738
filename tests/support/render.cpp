#include "tests/support/render.h"

#include <QPixmap>
#include <QWidget>

namespace picsort::testing {

bool renderToPng(QWidget& widget, const QString& path) {
  const QPixmap picture = widget.grab();
  return !picture.isNull() && picture.save(path, "PNG");
}

}  // namespace picsort::testing

// The shooting data of the picture on show, over the picture's bottom-left corner.
#pragma once

#include <QStringList>

#include "culling/view_overlay.h"

class QLabel;

namespace picsort::culling {

class ShootingOverlay final : public ViewOverlay {
  Q_OBJECT

 public:
  explicit ShootingOverlay(QAbstractScrollArea& view);
  void setLines(const QStringList& lines);
  QString text() const;

 private:
  QLabel* text_;
};

}  // namespace picsort::culling

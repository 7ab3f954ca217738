// The shooting data as lines of text in the window's language.
#pragma once

#include <QCoreApplication>
#include <QSize>
#include <QStringList>

#include "shooting/shooting_data.h"

namespace picsort::culling {

class ShootingText {
  Q_DECLARE_TR_FUNCTIONS(ShootingText)

 public:
  // The lines for `data` of a picture shown at `shown` pixels: the camera,
  // the lens, the exposure, the focal length, the date, the size; a line
  // whose values are all missing is left out.
  static QStringList lines(const shooting::ShootingData& data, QSize shown);
};

}  // namespace picsort::culling

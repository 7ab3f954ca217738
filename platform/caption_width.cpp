#include "platform/caption_width.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QWidget>

namespace picsort::platform {

int captionWidth(const QWidget& window) {
  const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
  return title.horizontalAdvance(window.windowTitle()) + kTitleBarControlsWidth;
}

}  // namespace picsort::platform

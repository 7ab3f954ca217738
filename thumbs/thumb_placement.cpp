#include "thumbs/thumb_placement.h"

#include <cstdint>

namespace picsort::thumbs {

settings::ScreenRect besideMainWindow(const settings::ScreenRect& mainFrame, int top, int width, int height,
                                      const settings::ScreenRect& area) {
  // 64-bit sums: the settings may put the main window anywhere.
  const std::int64_t areaRight = std::int64_t{area.left} + area.width;
  const std::int64_t leftOfMain = std::int64_t{mainFrame.left} - width;
  const std::int64_t rightOfMain = std::int64_t{mainFrame.left} + mainFrame.width;
  std::int64_t left = areaRight - width;
  if (leftOfMain >= area.left) {
    left = leftOfMain;
  } else if (rightOfMain + width <= areaRight) {
    left = rightOfMain;
  }
  const settings::ScreenRect wanted{static_cast<int>(left), top, width, height};
  return settings::boundWindow(wanted, {area}, width, height);
}

}  // namespace picsort::thumbs

// A window's frame where the settings put it. Before its first show the frame
// is unknown on X11 (the window manager adds it when it maps the window), so a
// size or place set then is the client's; once the frame is known the window
// is corrected so that its frame has the wanted size and place.
#pragma once

#include <QPoint>
#include <QSize>
#include <optional>

class QWidget;

namespace picsort::platform {

// After `window` is shown: once its frame is known, its frame gets
// `frameSize` (when given) and its top-left corner `framePosition` (when
// given). Nothing happens where the window never gets a frame (offscreen),
// nor while it is maximized or full-screen.
void keepFrame(QWidget& window, std::optional<QSize> frameSize, std::optional<QPoint> framePosition);

}  // namespace picsort::platform

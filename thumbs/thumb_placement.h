// Where the thumbnail window first opens: beside the main window on the
// screen that holds it, never over the main window's file list.
#pragma once

#include "settings/window_bounds.h"

namespace picsort::thumbs {

// The place for a thumbnail window of `width` x `height` beside `mainFrame` (the
// main window's outer rectangle) at the height `top` (the folder panel's top):
// left of the main window where `area` (the available area of its screen) has
// room, else right of it, else at the area's right edge, away from the folder
// panel on the left; in each case moved inside `area`.
settings::ScreenRect besideMainWindow(const settings::ScreenRect& mainFrame, int top, int width, int height,
                                      const settings::ScreenRect& area);

}  // namespace picsort::thumbs

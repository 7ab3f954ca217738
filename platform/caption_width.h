// The width a window needs so that its title bar shows its caption whole:
// window managers cut a long caption, often without an ellipsis.
#pragma once

class QWidget;

namespace picsort::platform {

// Room a title bar takes besides its caption: the window's icon and its
// close, minimise and maximise buttons, with their margins.
inline constexpr int kTitleBarControlsWidth = 120;

// The least outer width at which `window`'s caption shows whole in its title bar.
int captionWidth(const QWidget& window);

}  // namespace picsort::platform

// PICSORT's own icon, as the window icon (the same pictures the desktop's
// icon theme gets at install).
#pragma once

#include <QIcon>

namespace picsort::app {

// The program icon in every size rendered from its SVG at build time.
QIcon programIcon();

}  // namespace picsort::app

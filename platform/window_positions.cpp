#include "platform/window_positions.h"

#include <QGuiApplication>

namespace picsort::platform {

bool windowPositionsSettable() { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace picsort::platform

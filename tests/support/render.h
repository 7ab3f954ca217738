// Renders a window to a PNG file (works on the offscreen platform).
#pragma once

#include <QString>

class QWidget;

namespace picsort::testing {

// Grabs `widget` with all its children and saves it as PNG; false on failure.
bool renderToPng(QWidget& widget, const QString& path);

}  // namespace picsort::testing

// Renders a window to a PNG file (works on the offscreen platform).
#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace picsort::testing {

// `widget` with all its children as drawn on screen, at device resolution.
QImage renderedImage(QWidget& widget);

// Grabs `widget` with all its children and saves it as PNG; false on failure.
bool renderToPng(QWidget& widget, const QString& path);

}  // namespace picsort::testing

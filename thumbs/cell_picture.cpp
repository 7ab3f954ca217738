#include "thumbs/cell_picture.h"

#include <algorithm>

#include "graphics/dib.h"

namespace picsort::thumbs {

namespace {

// The picture as a 32-bit image of any depth, taking every `step`-th pixel
// of every `step`-th row, so a large bitmap is cut down before it is smoothed.
QImage toImage(const graphics::Dib& dib, int step) {
  QImage image(dib.width() / step, dib.height() / step, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) line[x] = 0xFF000000u | dib.pixel(x * step, y * step);
  }
  return image;
}

// The picture reduced (or enlarged) to `size`.
QImage scaledTo(const graphics::Dib& dib, CellSize size) {
  if (size.width <= 0 || size.height <= 0) return {};
  // Twice the cell's size is left for the smoothing, which keeps it sharp.
  const int step = std::max(1, std::min(dib.width() / (2 * size.width), dib.height() / (2 * size.height)));
  return toImage(dib, step).scaled(size.width, size.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

CellPicture makeCellPicture(const std::string& path, const plugins::PluginHost& plugins) {
  graphics::Dib picture;
  CellPicture cell;
  cell.outcome = loadThumbnail(path, plugins, picture);
  if (cell.outcome == ThumbnailOutcome::Picture) {
    cell.size = fitCell(picture.width(), picture.height());
    cell.image = scaledTo(picture, cell.size);
  }
  return cell;
}

}  // namespace picsort::thumbs

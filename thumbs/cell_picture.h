// A thumbnail cell's picture made from one file: decoded reduced, then cut
// down and smoothed to the cell's size. Touches no widget, so it runs on any thread.
#pragma once

#include <QImage>
#include <string>

#include "thumbs/thumb_paging.h"
#include "thumbs/thumbnail_source.h"

namespace picsort::plugins {
class PluginHost;
}  // namespace picsort::plugins

namespace picsort::thumbs {

// What a cell shows for a file; `size` and `image` only for a Picture.
struct CellPicture {
  ThumbnailOutcome outcome = ThumbnailOutcome::Empty;
  CellSize size;  // the cell fitted to the picture
  QImage image;   // the picture at that size
};

// Decodes `path` and fits it into a cell.
CellPicture makeCellPicture(const std::string& path, const plugins::PluginHost& plugins);

}  // namespace picsort::thumbs

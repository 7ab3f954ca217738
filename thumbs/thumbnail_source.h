// Decoding one file of the main window's list for a thumbnail cell: PNG and
// GIF through the plug-ins, BMP by the program, JPEG reduced and fast.
#pragma once

#include <string>

#include "graphics/dib.h"

namespace picsort::plugins {
class PluginHost;
}  // namespace picsort::plugins

namespace picsort::thumbs {

// What a cell shows for a file.
enum class ThumbnailOutcome {
  Picture,      // `out` holds the picture
  Placeholder,  // undecodable, or a PNG/GIF that no plug-in accepts
  Empty,        // a plug-in accepted the file but failed to decode it
};

// Decodes the file at `path` into `out` (cleared unless the outcome is Picture).
// Safe on any thread: it shares nothing with other decodes but the host.
ThumbnailOutcome loadThumbnail(const std::string& path, const plugins::PluginHost& plugins, graphics::Dib& out);

}  // namespace picsort::thumbs

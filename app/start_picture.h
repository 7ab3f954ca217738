// The picture named on the command line, decoded on a worker thread from the
// moment the single-instance check has passed, while the window is being
// built: the window's first open takes the decode over, so the picture is on
// show about one decode after the start and is never decoded twice.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "graphics/jpeg_codec.h"
#include "plugins/plugin_host.h"
#include "view/read_ahead.h"

namespace picsort::app {

class StartPicture {
 public:
  // Starts decoding the file `parameters` name (the command line, program
  // name excluded) with the decoder options of the settings file at
  // `settingsPath`: a JPEG or a BMP at once, any other file through the
  // plug-ins, which the worker loads first. A folder or a missing file starts
  // nothing: the window opens those as it opens any.
  StartPicture(const std::vector<std::string>& parameters, const std::string& settingsPath);
  StartPicture(const StartPicture&) = delete;
  StartPicture& operator=(const StartPicture&) = delete;

  // The decode for the window's first open; null when none was started.
  view::ReadAhead* decode() { return decode_ ? &*decode_ : nullptr; }

 private:
  // JPEG and BMP need no plug-in: their decode asks a host without any.
  const plugins::PluginHost noPlugins_{std::string()};
  // The plug-ins of any other file, loaded by the worker (and used only there).
  std::unique_ptr<plugins::PluginHost> plugins_;
  // Last member: its worker ends before the host it decodes with goes.
  std::optional<view::ReadAhead> decode_;
};

}  // namespace picsort::app

// The Susie plug-in host: loads the *.spi modules of one folder once, finds
// the first one that accepts a file and lets it decode into the plug-in bitmap.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "graphics/dib.h"
#include "plugins/shared_library.h"
#include "plugins/susie_api.h"

namespace picsort::plugins {

// What became of one *.spi file found in the plug-in folder.
enum class ModuleState {
  Loaded,         // in the plug-in list
  LoadFailed,     // the loader refused it (not a module, unresolved symbols)
  MissingExport,  // IsSupported or GetPicture is absent; unloaded again
};

// One *.spi file of the plug-in folder, in the order the host asks them.
struct PluginModule {
  std::string path;
  ModuleState state = ModuleState::LoadFailed;
  std::string detail;                   // the loader's message or the missing export's name
  bool hasPictureInfo = false;          // GetPictureInfo exported (without it every decode fails)
  std::vector<std::string> extensions;  // announced by GetPluginInfo, lower case with the dot (".heic")
};

// Outcome of a decode.
enum class DecodeStatus {
  Ok,
  NoPlugin,       // no plug-in accepted the file (or the file could not be opened)
  NoPictureInfo,  // the accepting plug-in has no GetPictureInfo
  InfoFailed,     // GetPictureInfo returned an error code
  PictureFailed,  // GetPicture returned an error code
  Canceled,       // the progress callback stopped the decode
  Refused,        // the plug-in's blocks were inconsistent or out of range
  OutOfMemory,    // the bitmap could not be allocated
  TooLarge,       // the size GetPictureInfo gave is above the picture memory budget; GetPicture was not called
};

// A decode's status and, for the plug-in failures, the plug-in's result code.
struct DecodeResult {
  DecodeStatus status = DecodeStatus::NoPlugin;
  int pluginCode = SPI_ALL_RIGHT;
  bool ok() const { return status == DecodeStatus::Ok; }
};

// Called by a decoding plug-in with the work done so far; answer false to stop.
// The window lets pending messages run in here.
using ProgressFn = std::function<bool(int done, int total)>;

class PluginHost {
 public:
  // Loads every *.spi (extension in any letter case) of `folder`, in name order
  // without regard to case. Nothing is reported; see modules().
  explicit PluginHost(const std::string& folder);
  PluginHost(const PluginHost&) = delete;
  PluginHost& operator=(const PluginHost&) = delete;

  // Every *.spi file found, with its state, in the order the host asks them.
  const std::vector<PluginModule>& modules() const { return modules_; }
  // The file extensions the loaded plug-ins announce (".heic"), each once, in
  // the order the host asks the plug-ins.
  const std::vector<std::string>& extensions() const { return extensions_; }

  // Asks the plug-ins in order whether they accept the file; the first that
  // does becomes the current plug-in. False (and no current plug-in) when none
  // does or the file cannot be opened; then no plug-in was asked.
  bool canDecode(const std::string& path);

  // Decodes the file of the last canDecode() with the current plug-in into
  // bitmap(), which is empty whenever the result is not Ok.
  DecodeResult decode(const ProgressFn& progress = {});

  // canDecode(path) then decode(); `out` receives a copy of bitmap().
  DecodeResult decode(const std::string& path, graphics::Dib& out, const ProgressFn& progress = {});

  // The plug-in bitmap: the picture of the last decode.
  const graphics::Dib& bitmap() const { return bitmap_; }
  // The module of the current plug-in, or null.
  const PluginModule* currentPlugin() const;
  // The path the last canDecode() was asked about.
  const std::string& pluginPath() const { return path_; }
  // errno-style code of the last failed conversion of a decoded picture
  // (EINVAL: refused blocks, ENOMEM: no memory); 0 until one fails, then kept.
  int conversionError() const { return conversionError_; }

 private:
  struct Plugin {
    SharedLibrary library;
    std::size_t module = 0;  // index into modules_
    SusieIsSupported isSupported = nullptr;
    SusieGetPictureInfo getPictureInfo = nullptr;
    SusieGetPicture getPicture = nullptr;
  };

  void load(const std::string& path);
  DecodeResult convert(const PictureInfo& info, void* infoBlock, void* pixelBlock);

  std::vector<PluginModule> modules_;
  std::vector<Plugin> plugins_;
  std::vector<std::string> extensions_;
  const Plugin* current_ = nullptr;
  std::string path_;
  graphics::Dib bitmap_;
  int conversionError_ = 0;
};

}  // namespace picsort::plugins

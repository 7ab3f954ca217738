// The Susie plug-in host: loads the *.spi modules of one folder once, finds
// the first one that accepts a file and lets it decode into the caller's bitmap.
// Decodes may run on several threads at once, through one host or several;
// each module runs one call at a time.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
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

// A decode's status, the module that accepted the file (null when none did)
// and, for the plug-in failures, the plug-in's result code.
struct DecodeResult {
  DecodeStatus status = DecodeStatus::NoPlugin;
  int pluginCode = SPI_ALL_RIGHT;
  const PluginModule* plugin = nullptr;
  // Ok, but the plug-in said the file ended or broke before the picture did (SPI_PICTURE_INCOMPLETE).
  bool incomplete = false;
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

  // Asks the plug-ins in order whether they accept the file: the module of
  // the first that does, or null when none does or the file cannot be opened
  // (then no plug-in was asked).
  const PluginModule* pluginFor(const std::string& path) const;

  // Decodes the file with the first plug-in that accepts it into `out`, which
  // is empty whenever the result is not Ok. Callable from several threads at
  // once; a decode started from `progress` on the same thread may use the
  // module that is running.
  DecodeResult decode(const std::string& path, graphics::Dib& out, const ProgressFn& progress = {}) const;

  // errno-style code of the last failed conversion of a decoded picture
  // (EINVAL: refused blocks, ENOMEM: no memory); 0 until one fails, then kept.
  int conversionError() const { return conversionError_.load(); }

 private:
  struct Plugin {
    SharedLibrary library;
    std::size_t module = 0;  // index into modules_
    SusieIsSupported isSupported = nullptr;
    SusieGetPictureInfo getPictureInfo = nullptr;
    SusieGetPicture getPicture = nullptr;
    // Held around every call into the module, which need not be thread-safe;
    // one lock per loaded module in the process, shared by every host that
    // loaded it (the start decode's and the window's). Recursive: a progress
    // callback may start a decode on the same thread.
    std::shared_ptr<std::recursive_mutex> busy;
  };

  void load(const std::string& path);
  const Plugin* accepting(const std::string& path) const;
  DecodeResult run(const Plugin& plugin, const std::string& file, graphics::Dib& out, const ProgressFn& progress) const;
  DecodeResult convert(const PictureInfo& info, void* infoBlock, void* pixelBlock, graphics::Dib& out) const;

  std::vector<PluginModule> modules_;
  std::vector<Plugin> plugins_;
  std::vector<std::string> extensions_;
  mutable std::atomic<int> conversionError_ = 0;
};

}  // namespace picsort::plugins

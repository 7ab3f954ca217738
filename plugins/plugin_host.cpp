#include "plugins/plugin_host.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "graphics/picture_budget.h"
#include "platform/ascii_case.h"
#include "platform/fd_io.h"
#include "plugins/dib_import.h"
#include "plugins/plugin_extensions.h"

namespace picsort::plugins {

namespace {

// The lock of the module whose GetPicture is at `entry`: the same for every
// host that loaded the module, while any of them holds it.
std::shared_ptr<std::recursive_mutex> moduleLock(const void* entry) {
  static std::mutex registryLock;
  static std::map<const void*, std::weak_ptr<std::recursive_mutex>> registry;
  const std::lock_guard hold(registryLock);
  std::weak_ptr<std::recursive_mutex>& slot = registry[entry];
  std::shared_ptr<std::recursive_mutex> lock = slot.lock();
  if (!lock) {
    lock = std::make_shared<std::recursive_mutex>();
    slot = lock;
  }
  return lock;
}

bool hasSpiExtension(const std::string& name) {
  static constexpr char kExtension[] = ".spi";
  constexpr std::size_t length = sizeof kExtension - 1;
  if (name.size() <= length) return false;
  return platform::equalIgnoringAsciiCase(std::string_view(name).substr(name.size() - length), kExtension);
}

std::vector<std::string> spiFiles(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::error_code statError;
    if (hasSpiExtension(name) && it->is_regular_file(statError)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), platform::listsBefore);
  return names;
}

std::string joinPath(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// The file as IsSupported receives it: opened for reading, closed when the
// object goes. Only regular files open, so a FIFO cannot block the window.
class ProbeFile {
 public:
  explicit ProbeFile(const std::string& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)) {
    struct stat st;
    if (fd_ >= 0 && (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~ProbeFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  ProbeFile(const ProbeFile&) = delete;
  ProbeFile& operator=(const ProbeFile&) = delete;

  bool opened() const { return fd_ >= 0; }

  // Asks the plug-in. A descriptor above what the interface can tell from an
  // address is handed over as the buffer of the file's first bytes instead.
  int ask(SusieIsSupported isSupported, const std::string& path) {
    if (static_cast<unsigned>(fd_) <= SPI_MAX_FILE_HANDLE) {
      return isSupported(path.c_str(), static_cast<std::uintptr_t>(fd_));
    }
    // What cannot be read stays zero.
    unsigned char head[SPI_PROBE_BYTES] = {};
    platform::readUpTo(fd_, head, sizeof head, 0);
    return isSupported(path.c_str(), reinterpret_cast<std::uintptr_t>(head));
  }

 private:
  int fd_;
};

// Passes a plug-in's progress reports on to the caller's callback.
int forwardProgress(int num, int denom, std::intptr_t data) {
  const auto* progress = reinterpret_cast<const ProgressFn*>(data);
  try {
    return (*progress)(num, denom) ? 0 : 1;
  } catch (...) {
    return 1;  // an exception must not unwind through the plug-in's C frames
  }
}

// True when the plug-in's pixel block and the bitmap converted from it, both
// held at once, fit the picture budget; an unknown depth counts as 32 bits.
bool withinBudget(const PictureInfo& info) {
  const int depth = info.colorDepth >= 1 && info.colorDepth <= 32 ? info.colorDepth : 32;
  const auto side = [](std::int32_t v) { return v < 0 ? -static_cast<std::int64_t>(v) : std::int64_t{v}; };
  return graphics::fitsPictureBudget(graphics::pictureBytes(side(info.width), side(info.height), depth, 2));
}

struct FreeBlock {
  void operator()(void* block) const { std::free(block); }
};
using Block = std::unique_ptr<void, FreeBlock>;

}  // namespace

PluginHost::PluginHost(const std::string& folder) {
  for (const std::string& name : spiFiles(folder)) load(joinPath(folder, name));
}

void PluginHost::load(const std::string& path) {
  PluginModule& module = modules_.emplace_back();
  module.path = path;
  SharedLibrary library = SharedLibrary::open(path, module.detail);
  if (!library.loaded()) return;

  Plugin plugin;
  plugin.isSupported = reinterpret_cast<SusieIsSupported>(library.symbol("IsSupported"));
  plugin.getPictureInfo = reinterpret_cast<SusieGetPictureInfo>(library.symbol("GetPictureInfo"));
  plugin.getPicture = reinterpret_cast<SusieGetPicture>(library.symbol("GetPicture"));
  plugin.busy = moduleLock(reinterpret_cast<const void*>(plugin.getPicture));
  if (!plugin.isSupported || !plugin.getPicture) {
    module.state = ModuleState::MissingExport;
    module.detail = plugin.isSupported ? "GetPicture" : "IsSupported";
    return;  // `library` closes the module here
  }
  module.state = ModuleState::Loaded;
  module.hasPictureInfo = plugin.getPictureInfo != nullptr;
  module.extensions = announcedExtensions(reinterpret_cast<SusieGetPluginInfo>(library.symbol("GetPluginInfo")));
  for (const std::string& extension : module.extensions) {
    if (std::find(extensions_.begin(), extensions_.end(), extension) == extensions_.end()) {
      extensions_.push_back(extension);
    }
  }
  plugin.module = modules_.size() - 1;
  plugin.library = std::move(library);
  plugins_.push_back(std::move(plugin));
}

const PluginHost::Plugin* PluginHost::accepting(const std::string& path) const {
  for (const Plugin& plugin : plugins_) {
    ProbeFile file(path);
    if (!file.opened()) return nullptr;
    const std::lock_guard lock(*plugin.busy);
    if (file.ask(plugin.isSupported, path) != 0) return &plugin;
  }
  return nullptr;
}

const PluginModule* PluginHost::pluginFor(const std::string& path) const {
  const Plugin* plugin = accepting(path);
  return plugin ? &modules_[plugin->module] : nullptr;
}

DecodeResult PluginHost::decode(const std::string& path, graphics::Dib& out, const ProgressFn& progress) const {
  out.clear();
  const Plugin* plugin = accepting(path);
  if (!plugin) return {DecodeStatus::NoPlugin, SPI_ALL_RIGHT};
  DecodeResult result = run(*plugin, path, out, progress);
  result.plugin = &modules_[plugin->module];
  return result;
}

DecodeResult PluginHost::run(const Plugin& plugin, const std::string& file, graphics::Dib& out,
                             const ProgressFn& progress) const {
  if (!plugin.getPictureInfo) return {DecodeStatus::NoPictureInfo, SPI_NO_FUNCTION};
  // A copy: the progress callback may run window messages that change the caller's string.
  const std::string path = file;
  const std::lock_guard lock(*plugin.busy);

  PictureInfo info{};
  int code = plugin.getPictureInfo(path.c_str(), 0, SPI_INPUT_FILE, &info);
  if (code != SPI_ALL_RIGHT) return {DecodeStatus::InfoFailed, code};
  std::free(info.hInfo);
  info.hInfo = nullptr;
  if (!withinBudget(info)) return {DecodeStatus::TooLarge, SPI_ALL_RIGHT};

  void* infoBlock = nullptr;
  void* pixelBlock = nullptr;
  code =
      plugin.getPicture(path.c_str(), 0, SPI_INPUT_FILE, &infoBlock, &pixelBlock, progress ? forwardProgress : nullptr,
                        progress ? reinterpret_cast<std::intptr_t>(&progress) : 0);
  // On an error code the plug-in owns whatever it may have left in the handles.
  if (code == SPI_ABORT) return {DecodeStatus::Canceled, code};
  if (code != SPI_ALL_RIGHT && code != SPI_PICTURE_INCOMPLETE) return {DecodeStatus::PictureFailed, code};
  DecodeResult result = convert(info, infoBlock, pixelBlock, out);
  result.incomplete = result.ok() && code == SPI_PICTURE_INCOMPLETE;
  return result;
}

DecodeResult PluginHost::convert(const PictureInfo& info, void* infoBlock, void* pixelBlock, graphics::Dib& out) const {
  // Declared so that the pixel block is freed first, then the information block.
  const Block header(infoBlock);
  const Block pixels(pixelBlock);
  // The blocks come from the plug-in's malloc; their usable size bounds every read.
  const ImportStatus status = importDib(info, header.get(), header ? malloc_usable_size(header.get()) : 0, pixels.get(),
                                        pixels ? malloc_usable_size(pixels.get()) : 0, out);
  if (status == ImportStatus::Refused) {
    conversionError_ = EINVAL;
    return {DecodeStatus::Refused, SPI_ALL_RIGHT};
  }
  if (status == ImportStatus::OutOfMemory) {
    conversionError_ = ENOMEM;
    return {DecodeStatus::OutOfMemory, SPI_ALL_RIGHT};
  }
  return {DecodeStatus::Ok, SPI_ALL_RIGHT};
}

}  // namespace picsort::plugins

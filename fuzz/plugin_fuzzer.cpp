// One of PICSORT's plug-ins through the plug-in host, as the viewer calls it
// (load by path) and as the thumbnail window calls it: the input is written
// to a file named with PICSORT_FUZZ_EXTENSION; the host loads the plug-ins
// beside the fuzzer. Viewer and thumbnail must agree on the outcome and size.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "fuzz/picture_invariants.h"
#include "plugins/plugin_host.h"
#include "thumbs/thumbnail_source.h"
#include "view/picture_loader.h"

namespace {

// The input file in a private folder of /dev/shm (or the temporary folder), removed at exit.
class InputFile {
 public:
  InputFile() {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path(ec);
    folder_ = base / ("picsort-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_, ec);
    path_ = (folder_ / ("input" PICSORT_FUZZ_EXTENSION)).string();
  }
  ~InputFile() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  const std::string& write(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path_.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
    return path_;
  }

 private:
  std::filesystem::path folder_;
  std::string path_;
};

std::string programFolder() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static InputFile input;
  static picsort::plugins::PluginHost host(programFolder());
  const std::string& path = input.write(data, size);

  picsort::graphics::Dib shown;
  const picsort::view::LoadResult viewed = picsort::view::loadPicture(path, {}, host, shown);
  picsort::fuzz::checkOutcome(viewed.loaded(), shown);

  picsort::graphics::Dib cell;
  const picsort::thumbs::ThumbnailOutcome outcome = picsort::thumbs::loadThumbnail(path, host, cell);
  const bool pictured = outcome == picsort::thumbs::ThumbnailOutcome::Picture;
  picsort::fuzz::checkOutcome(pictured, cell);
#ifndef PICSORT_FUZZ_DECODES_MAY_DIFFER
  if (pictured != viewed.loaded()) std::abort();
  if (pictured && (cell.width() != shown.width() || cell.height() != shown.height())) std::abort();
#endif
  return 0;
}

#include "app/start_picture.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <memory>
#include <new>
#include <vector>

#include "app/command_line.h"
#include "graphics/dib.h"
#include "graphics/jpeg_markers.h"
#include "graphics/picture_budget.h"
#include "listing/picture_kind.h"
#include "platform/fd_io.h"
#include "platform/file_ops.h"
#include "platform/qt_text.h"
#include "platform/unique_fd.h"
#include "rotateimage/row_split.h"
#include "settings/data_folder.h"
#include "settings/install_layout.h"
#include "settings/settings_file.h"
#include "settings/settings_table.h"
#include "view/picture_loader.h"

namespace picsort::app {

namespace {

// Room beyond the pixels: the picture's own block (guard bytes, the allocator's
// header) and the decoder's small blocks then fit into the memory faulted in.
constexpr std::size_t kHeapSlack = std::size_t{1} << 20;

// The heap a decode of the JPEG at `path` with `options` takes for its
// picture, with the slack; 0 when the file's head (where the frame header
// follows the metadata segments) holds no frame size.
std::size_t heapForPicture(const std::string& path, const graphics::JpegOptions& options) {
  std::vector<std::uint8_t> head(256 * 1024);
  const platform::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return 0;
  const ssize_t got = platform::readUpTo(fd.get(), head.data(), head.size());
  if (got <= 0) return 0;
  const auto frame = graphics::jpeg::findFrameSize({head.data(), static_cast<std::size_t>(got)});
  if (!frame) return 0;
  // 8 bits for the quantised and the grey pictures, 24 for the rest.
  const std::uint64_t bytes =
      graphics::pictureBytes(frame->width, frame->height, options.eightBit || frame->components == 1 ? 8 : 24);
  // A picture the decoder refuses gets no memory here either.
  if (std::uint64_t{frame->width} * frame->height > graphics::kMaxPixels || !graphics::fitsPictureBudget(bytes))
    return 0;
  return static_cast<std::size_t>(bytes) + kHeapSlack;
}

// Faults `bytes` of fresh heap in on a few threads at once and gives them
// back. The process keeps freed picture memory in its heap, so the picture
// allocated next takes these pages instead of faulting in each of them on the
// decoding thread (about a third of a 24 MP decode's time).
void faultInHeap(std::size_t bytes) {
  if (bytes == 0) return;
  const std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[bytes]);
  if (!block) return;
  constexpr std::size_t kPage = 4096;
  const auto pages = static_cast<std::int64_t>((bytes + kPage - 1) / kPage);
  rotateimage::splitRows(pages, bytes, [&block](std::int64_t first, std::int64_t end) {
    volatile std::uint8_t* const memory = block.get();
    for (std::int64_t page = first; page < end; ++page) memory[static_cast<std::size_t>(page) * kPage] = 0;
  });
}

}  // namespace

StartPicture::StartPicture(const std::vector<std::string>& parameters, const std::string& settingsPath) {
  const CommandLine line = parseCommandLine(parameters);
  // The path as the file list names it once it shows the file's folder.
  const std::string path = platform::bytes(QDir::cleanPath(platform::qs(line.path)));
  if (line.path.empty() || !platform::isFile(path)) return;
  const listing::PictureKind kind = listing::pictureKind(path, {});
  const bool withoutPlugins = kind == listing::PictureKind::Jpeg || kind == listing::PictureKind::Bitmap;
  const settings::SettingsList settings = settings::SettingsFile(settingsPath).peek();
  const auto decode = [this, withoutPlugins](const std::string& file, const graphics::JpegOptions& options,
                                             graphics::Dib& out) {
    if (!withoutPlugins) {
      // Loaded here, on the worker, while the window is built; the decode runs the plug-ins' claim checks and the
      // host's budget as every open does.
      if (!plugins_) plugins_ = settings::loadPlugins(settings::programFolder());
      return view::loadPicture(file, options, *plugins_, out);
    }
    // Only once the decoder's claim checks and the budget have passed: a file claiming a huge frame costs nothing.
    const auto accepted = [&file, &options](graphics::JpegStage stage, int) {
      if (stage == graphics::JpegStage::Accepted) faultInHeap(heapForPicture(file, options));
    };
    return view::loadPicture(file, options, noPlugins_, out, accepted);
  };
  // A library that forks while the window is built (D-Bus starting its bus) goes on at once when no plug-in, whose
  // locks a child could want, is at work.
  decode_.emplace(decode, withoutPlugins ? view::ReadAhead::AtFork::Proceed : view::ReadAhead::AtFork::FinishDecode);
  decode_->request(path, graphics::jpegOptionsOf(settings.integerOr(settings::line::jpegPixelFormat, 0),
                                                 settings.integerOr(settings::line::jpegPerformance, 0)));
}

}  // namespace picsort::app

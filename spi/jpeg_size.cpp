#include "spi/jpeg_size.h"

#include <optional>

#include "graphics/jpeg_markers.h"

namespace picsort::spi {

bool readJpegSize(std::span<const std::uint8_t> bytes, JpegSize& size) {
  if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xD8) return false;
  const std::optional<graphics::jpeg::FrameSize> frame = graphics::jpeg::findFrameSize(bytes);
  if (!frame || frame->width == 0 || frame->height == 0) return false;
  size.width = static_cast<int>(frame->width);
  size.height = static_cast<int>(frame->height);
  return true;
}

}  // namespace picsort::spi

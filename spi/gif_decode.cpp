#include "spi/gif_decode.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "graphics/dib.h"

namespace picsort::spi {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kTableSize = 256;
// One 12-bit LZW code stands for at most 4096 pixels: 8192 pixels per 3 bytes.
constexpr std::uint64_t kMaxLzwPixels = 8192;
constexpr std::uint64_t kMinLzwBytes = 3;

struct CloseGif {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};
using GifPtr = std::unique_ptr<GifFileType, CloseGif>;

// The first frame and the screen it is drawn on.
struct Frame {
  int screenWidth = 0;
  int screenHeight = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool interlaced = false;
  int transparent = NO_TRANSPARENT_COLOR;
  const ColorMapObject* colours = nullptr;
};

int readInput(GifFileType* gif, GifByteType* data, int length) {
  return static_cast<int>(static_cast<ByteSource*>(gif->UserData)->read(data, static_cast<std::size_t>(length)));
}

int openCode(int error) {
  if (error == D_GIF_ERR_NOT_GIF_FILE) return SPI_NOT_SUPPORT;
  if (error == D_GIF_ERR_NOT_ENOUGH_MEM) return SPI_NO_MEMORY;
  return SPI_OUT_OF_ORDER;
}

// Skips one extension; a graphic control block sets the frame's transparent index.
bool readExtension(GifFileType* gif, Frame& frame) {
  int code = 0;
  GifByteType* data = nullptr;
  if (DGifGetExtension(gif, &code, &data) == GIF_ERROR) return false;
  GraphicsControlBlock control;
  if (code == GRAPHICS_EXT_FUNC_CODE && data && DGifExtensionToGCB(data[0], data + 1, &control) == GIF_OK) {
    frame.transparent = control.TransparentColor;
  }
  while (data) {
    if (DGifGetExtensionNext(gif, &data) == GIF_ERROR) return false;
  }
  return true;
}

// Reads the records up to the first image descriptor; a Susie code.
int readFirstFrame(GifFileType* gif, Frame& frame) {
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) return SPI_OUT_OF_ORDER;
    if (type == EXTENSION_RECORD_TYPE) {
      if (!readExtension(gif, frame)) return SPI_OUT_OF_ORDER;
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) == GIF_ERROR) return SPI_OUT_OF_ORDER;
    const GifImageDesc& image = gif->Image;
    frame.left = image.Left;
    frame.top = image.Top;
    frame.width = image.Width;
    frame.height = image.Height;
    frame.interlaced = image.Interlace;
    frame.colours = image.ColorMap ? image.ColorMap : gif->SColorMap;
    // A first frame larger than the screen grows the screen, as browsers do.
    frame.screenWidth = std::max(gif->SWidth, frame.left + frame.width);
    frame.screenHeight = std::max(gif->SHeight, frame.top + frame.height);
    if (!frame.colours || frame.screenWidth <= 0 || frame.screenHeight <= 0) return SPI_OUT_OF_ORDER;
    const std::uint64_t pixels = std::uint64_t(frame.screenWidth) * std::uint64_t(frame.screenHeight);
    if (pixels > graphics::kMaxPixels) return SPI_NO_MEMORY;
    // The screen is painted whole, so the data left must be able to hold that many pixels.
    if (static_cast<ByteSource*>(gif->UserData)->remaining() * kMaxLzwPixels < pixels * kMinLzwBytes) {
      return SPI_OUT_OF_ORDER;
    }
    return SPI_ALL_RIGHT;
  }
}

// Opens the GIF and reads up to its first frame; a Susie code.
int start(ByteSource& source, GifPtr& gif, Frame& frame) {
  int error = 0;
  gif.reset(DGifOpen(&source, readInput, &error));
  if (!gif) return openCode(error);
  return readFirstFrame(gif.get(), frame);
}

std::uint32_t rgb(const GifColorType& c) {
  return (std::uint32_t{c.Red} << 16) | (std::uint32_t{c.Green} << 8) | c.Blue;
}

// The index painted where the frame leaves the screen uncovered: the
// transparent index (so transparent pixels match) or a free table entry, made
// white; else a white entry of a full table; else the screen's background
// colour, the file's own choice.
int fillIndex(const Frame& frame, int background, DibBlocks& blocks) {
  const int count = std::min(frame.colours->ColorCount, kTableSize);
  int index = frame.transparent >= 0 && frame.transparent < kTableSize ? frame.transparent : -1;
  if (index < 0 && count < kTableSize) index = count;
  if (index >= 0) {
    blocks.setColour(index, kWhite);
    return index;
  }
  for (int i = 0; i < count; ++i) {
    if (rgb(frame.colours->Colors[i]) == kWhite) return i;
  }
  return std::clamp(background, 0, kTableSize - 1);
}

}  // namespace

bool isGif(const unsigned char* head, std::size_t size) {
  return size >= 6 && (std::memcmp(head, "GIF87a", 6) == 0 || std::memcmp(head, "GIF89a", 6) == 0);
}

int readGifInfo(ByteSource& source, PictureInfo& info) {
  GifPtr gif;
  Frame frame;
  const int code = start(source, gif, frame);
  if (code != SPI_ALL_RIGHT) return code;
  info.width = frame.screenWidth;
  info.height = frame.screenHeight;
  info.colorDepth = 8;
  return SPI_ALL_RIGHT;
}

int decodeGif(ByteSource& source, DibBlocks& blocks, const Progress& progress) {
  GifPtr gif;
  Frame frame;
  const int code = start(source, gif, frame);
  if (code != SPI_ALL_RIGHT) return code;
  if (!blocks.allocate(frame.screenWidth, frame.screenHeight, 8, kTableSize)) return SPI_NO_MEMORY;
  const int count = std::min(frame.colours->ColorCount, kTableSize);
  for (int i = 0; i < count; ++i) blocks.setColour(i, rgb(frame.colours->Colors[i]));
  const int fill = fillIndex(frame, gif->SBackGroundColor, blocks);
  for (int y = 0; y < frame.screenHeight; ++y)
    std::memset(blocks.row(y), fill, static_cast<std::size_t>(frame.screenWidth));

  // Interlaced rows arrive in four passes: every 8th from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
  static constexpr int kFirst[] = {0, 4, 2, 1};
  static constexpr int kStep[] = {8, 8, 4, 2};
  const int passes = frame.interlaced ? 4 : 1;
  const int step = frame.height / 100 + 1;
  int done = 0;
  for (int pass = 0; pass < passes && frame.width > 0; ++pass) {
    const int first = frame.interlaced ? kFirst[pass] : 0;
    const int stride = frame.interlaced ? kStep[pass] : 1;
    for (int y = first; y < frame.height; y += stride) {
      if (DGifGetLine(gif.get(), blocks.row(frame.top + y) + frame.left, frame.width) == GIF_ERROR) {
        return SPI_OUT_OF_ORDER;
      }
      if (++done % step == 0 && !progress.keepGoing(done, frame.height)) return SPI_ABORT;
    }
  }
  return progress.keepGoing(frame.height, frame.height) ? SPI_ALL_RIGHT : SPI_ABORT;
}

}  // namespace picsort::spi

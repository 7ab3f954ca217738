// PICSORT's WebP plug-in (ifwebp.spi) on libwebp: still pictures, and the
// first frame of an animation, upright by the EXIF orientation and with the
// ICCP profile converted to sRGB; alpha is composited on white.
#include <webp/decode.h>
#include <webp/demux.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

#include "graphics/exif_block.h"
#include "spi/format_plugin.h"
#include "spi/srgb_copy.h"
#include "spi/whole_input.h"
#include "spi/working_budget.h"

namespace picsort::spi {

namespace {

constexpr const char* kTexts[] = {"00IN", "PICSORT WebP plug-in (libwebp)", "*.webp", "WebP"};

bool isWebp(const char* /*filename*/, const unsigned char* head, std::size_t size) {
  return size >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WEBP", 4) == 0;
}

// The input and its bitstream features.
struct WebpInput {
  std::vector<std::uint8_t> bytes;
  WebPBitstreamFeatures features{};
};

struct DeleteDemux {
  void operator()(WebPDemuxer* demux) const { WebPDemuxDelete(demux); }
};

// A canvas up to this size is taken as it claims; a larger one must be covered by its frames.
constexpr std::uint64_t kUncheckedCanvasPixels = std::uint64_t{4} << 20;

// Refuses an animation whose canvas its frames do not back: a canvas above
// kUncheckedCanvasPixels of which the frames' bounding box covers less than
// a quarter (a few bytes of small frames claiming a huge canvas), and one
// whose two canvases (libwebp composes on one and keeps the previous) do not
// fit the budget beside the picture.
int checkAnimation(const WebpInput& input) {
  const WebPData data{input.bytes.data(), input.bytes.size()};
  const std::unique_ptr<WebPDemuxer, DeleteDemux> demux(WebPDemux(&data));
  if (!demux) return SPI_OUT_OF_ORDER;
  const std::uint64_t width = WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_WIDTH);
  const std::uint64_t height = WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_HEIGHT);
  WebPIterator frame;
  if (!WebPDemuxGetFrame(demux.get(), 1, &frame)) return SPI_OUT_OF_ORDER;
  std::uint64_t left = UINT64_MAX;
  std::uint64_t top = UINT64_MAX;
  std::uint64_t right = 0;
  std::uint64_t bottom = 0;
  do {
    left = std::min<std::uint64_t>(left, static_cast<std::uint64_t>(frame.x_offset));
    top = std::min<std::uint64_t>(top, static_cast<std::uint64_t>(frame.y_offset));
    right = std::max<std::uint64_t>(right, static_cast<std::uint64_t>(frame.x_offset) + frame.width);
    bottom = std::max<std::uint64_t>(bottom, static_cast<std::uint64_t>(frame.y_offset) + frame.height);
  } while (WebPDemuxNextFrame(&frame));
  WebPDemuxReleaseIterator(&frame);
  const std::uint64_t canvas = width * height;
  const std::uint64_t covered =
      (std::min(right, width) - std::min(left, width)) * (std::min(bottom, height) - std::min(top, height));
  if (canvas > kUncheckedCanvasPixels && covered * 4 < canvas) return SPI_OUT_OF_ORDER;
  if (!fitsWorkingBudget(
          graphics::pictureBytes(static_cast<std::int64_t>(width), static_cast<std::int64_t>(height), 32, 2),
          static_cast<std::int64_t>(width), static_cast<std::int64_t>(height))) {
    return SPI_NO_MEMORY;
  }
  return SPI_ALL_RIGHT;
}

int readInput(ByteSource& source, WebpInput& input) {
  const int code = readWholeInput(source, input.bytes);
  if (code != SPI_ALL_RIGHT) return code;
  if (WebPGetFeatures(input.bytes.data(), input.bytes.size(), &input.features) != VP8_STATUS_OK) {
    return SPI_OUT_OF_ORDER;
  }
  return input.features.has_animation ? checkAnimation(input) : SPI_ALL_RIGHT;
}

// The metadata the picture is shown by: its ICC profile and its EXIF orientation.
struct WebpMetadata {
  std::vector<std::uint8_t> profile;
  int orientation = 1;
};

// The chunk named `name`, or empty (also when it is larger than any real profile or EXIF block).
std::vector<std::uint8_t> chunkBytes(WebPDemuxer* demux, const char* name) {
  WebPChunkIterator chunk;
  if (!WebPDemuxGetChunk(demux, name, 1, &chunk)) return {};
  std::vector<std::uint8_t> bytes;
  if (chunk.chunk.size <= kMaxProfileBytes) bytes.assign(chunk.chunk.bytes, chunk.chunk.bytes + chunk.chunk.size);
  WebPDemuxReleaseChunkIterator(&chunk);
  return bytes;
}

WebpMetadata readMetadata(const WebpInput& input) {
  WebpMetadata metadata;
  const WebPData data{input.bytes.data(), input.bytes.size()};
  const std::unique_ptr<WebPDemuxer, DeleteDemux> demux(WebPDemux(&data));
  if (!demux) return metadata;
  // The chunks count even when the header's flags do not announce them, as other readers take them.
  metadata.profile = chunkBytes(demux.get(), "ICCP");
  std::vector<std::uint8_t> exif = chunkBytes(demux.get(), "EXIF");
  // WebP stores the TIFF block alone, but some writers keep the JPEG's "Exif\0\0" in front of it;
  // the engine reads the block as a JPEG's APP1 body.
  static constexpr std::uint8_t kExifPrefix[] = {'E', 'x', 'i', 'f', 0, 0};
  if (!exif.empty() && !std::equal(std::begin(kExifPrefix), std::end(kExifPrefix), exif.begin(),
                                   exif.begin() + std::min(exif.size(), sizeof kExifPrefix))) {
    exif.insert(exif.begin(), std::begin(kExifPrefix), std::end(kExifPrefix));
  }
  metadata.orientation = graphics::exifOrientation(exif);
  return metadata;
}

int readWebpInfo(ByteSource& source, PictureInfo& info) {
  WebpInput input;
  const int code = readInput(source, input);
  if (code != SPI_ALL_RIGHT) return code;
  return reportUprightSize(input.features.width, input.features.height, readMetadata(input).orientation, info);
}

struct FreeWebp {
  void operator()(std::uint8_t* pixels) const { WebPFree(pixels); }
};
struct DeleteAnimDecoder {
  void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};

// The first frame of an animation, composed on its canvas.
int decodeFirstFrame(const WebpInput& input, const WebpMetadata& metadata, DibBlocks& blocks) {
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) return SPI_OTHER_ERROR;
  options.color_mode = MODE_RGBA;
  options.use_threads = 0;
  const WebPData data{input.bytes.data(), input.bytes.size()};
  const std::unique_ptr<WebPAnimDecoder, DeleteAnimDecoder> decoder(WebPAnimDecoderNew(&data, &options));
  WebPAnimInfo animation{};
  if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &animation)) return SPI_OUT_OF_ORDER;
  std::uint8_t* canvas = nullptr;  // owned by the decoder
  int timestamp = 0;
  if (!WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp)) return SPI_OUT_OF_ORDER;
  const int width = static_cast<int>(animation.canvas_width);
  const int height = static_cast<int>(animation.canvas_height);
  return copyUprightInSrgb({canvas, width, height, std::ptrdiff_t{width} * 4, SampleOrder::Rgba}, metadata.orientation,
                           metadata.profile, blocks);
}

int decodeWebp(ByteSource& source, DibBlocks& blocks, const Progress& progress) {
  WebpInput input;
  int code = readInput(source, input);
  if (code != SPI_ALL_RIGHT) return code;
  PictureInfo size{};
  const WebpMetadata metadata = readMetadata(input);
  code = reportUprightSize(input.features.width, input.features.height, metadata.orientation, size);
  if (code != SPI_ALL_RIGHT) return code;
  if (!progress.keepGoing(0, 1)) return SPI_ABORT;

  if (input.features.has_animation) {
    code = decodeFirstFrame(input, metadata, blocks);
  } else {
    const bool alpha = input.features.has_alpha != 0;
    int width = 0;
    int height = 0;
    const std::unique_ptr<std::uint8_t, FreeWebp> pixels(
        alpha ? WebPDecodeRGBA(input.bytes.data(), input.bytes.size(), &width, &height)
              : WebPDecodeRGB(input.bytes.data(), input.bytes.size(), &width, &height));
    if (!pixels) return SPI_OUT_OF_ORDER;
    const int channels = alpha ? 4 : 3;
    code = copyUprightInSrgb(
        {pixels.get(), width, height, std::ptrdiff_t{width} * channels, alpha ? SampleOrder::Rgba : SampleOrder::Rgb},
        metadata.orientation, metadata.profile, blocks);
  }
  if (code == SPI_ALL_RIGHT && !progress.keepGoing(1, 1)) return SPI_ABORT;
  return code;
}

}  // namespace

const FormatPlugin kFormat = {kTexts, 4, 12, isWebp, readWebpInfo, decodeWebp};

}  // namespace picsort::spi

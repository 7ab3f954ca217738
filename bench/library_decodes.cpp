#include "bench/library_decodes.h"

#include <benchmark/benchmark.h>
#include <libheif/heif.h>
#include <libraw/libraw.h>
#include <webp/decode.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/camera_jpeg.h"

namespace picsort::bench {

namespace {

struct FreeContext {
  void operator()(heif_context* context) const { heif_context_free(context); }
};
struct ReleaseHandle {
  void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ReleaseImage {
  void operator()(heif_image* image) const { heif_image_release(image); }
};
struct FreeWebp {
  void operator()(std::uint8_t* pixels) const { WebPFree(pixels); }
};

}  // namespace

bool libheifDecode(const std::string& path) {
  const std::unique_ptr<heif_context, FreeContext> context(heif_context_alloc());
  if (heif_context_read_from_file(context.get(), path.c_str(), nullptr).code != heif_error_Ok) return false;
  heif_image_handle* handle = nullptr;
  if (heif_context_get_primary_image_handle(context.get(), &handle).code != heif_error_Ok) return false;
  const std::unique_ptr<heif_image_handle, ReleaseHandle> primary(handle);
  heif_image* image = nullptr;
  if (heif_decode_image(primary.get(), &image, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr).code !=
      heif_error_Ok) {
    return false;
  }
  const std::unique_ptr<heif_image, ReleaseImage> decoded(image);
  int stride = 0;
  benchmark::DoNotOptimize(heif_image_get_plane_readonly(decoded.get(), heif_channel_interleaved, &stride));
  return true;
}

bool libwebpDecode(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (!readWhole(path, bytes)) return false;
  int width = 0, height = 0;
  const std::unique_ptr<std::uint8_t, FreeWebp> pixels(WebPDecodeRGB(bytes.data(), bytes.size(), &width, &height));
  benchmark::DoNotOptimize(pixels.get());
  return pixels != nullptr;
}

bool librawPreviewDecode(const std::string& path) {
  const auto raw = std::make_unique<LibRaw>();
  if (raw->open_file(path.c_str()) != LIBRAW_SUCCESS || raw->unpack_thumb() != LIBRAW_SUCCESS) return false;
  const libraw_thumbnail_t& thumb = raw->imgdata.thumbnail;
  if (thumb.tformat != LIBRAW_THUMBNAIL_JPEG || !thumb.thumb) return false;
  const std::vector<std::uint8_t> jpeg(thumb.thumb, thumb.thumb + thumb.tlength);
  std::vector<std::uint8_t> pixels;
  bareDecode(jpeg, pixels);
  benchmark::DoNotOptimize(pixels.data());
  return !pixels.empty();
}

}  // namespace picsort::bench

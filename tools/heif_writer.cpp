#include "tools/heif_writer.h"

#include <libheif/heif.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace picsort::testing {

namespace {

struct FreeContext {
  void operator()(heif_context* context) const { heif_context_free(context); }
};
struct ReleaseEncoder {
  void operator()(heif_encoder* encoder) const { heif_encoder_release(encoder); }
};
struct ReleaseImage {
  void operator()(heif_image* image) const { heif_image_release(image); }
};
struct FreeOptions {
  void operator()(heif_encoding_options* options) const { heif_encoding_options_free(options); }
};

// Writes four letters at the major brand of the file type box (bytes 8 to 11).
bool overwriteMajorBrand(const std::string& path, const char* brand) {
  std::FILE* file = std::fopen(path.c_str(), "r+b");
  if (!file) return false;
  const bool written = std::fseek(file, 8, SEEK_SET) == 0 && std::fwrite(brand, 1, 4, file) == 4;
  return std::fclose(file) == 0 && written;
}

}  // namespace

bool writeHeic(const std::string& path, const HeicPicture& picture) {
  const std::unique_ptr<heif_context, FreeContext> context(heif_context_alloc());
  heif_encoder* rawEncoder = nullptr;
  if (!context || heif_context_get_encoder_for_format(
                      context.get(), picture.av1 ? heif_compression_AV1 : heif_compression_HEVC, &rawEncoder)
                          .code != heif_error_Ok) {
    return false;
  }
  const std::unique_ptr<heif_encoder, ReleaseEncoder> encoder(rawEncoder);
  heif_encoder_set_lossy_quality(encoder.get(), picture.quality);

  heif_image* rawImage = nullptr;
  const heif_chroma chroma = picture.alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB;
  if (heif_image_create(picture.width, picture.height, heif_colorspace_RGB, chroma, &rawImage).code != heif_error_Ok) {
    return false;
  }
  const std::unique_ptr<heif_image, ReleaseImage> image(rawImage);
  if (heif_image_add_plane(image.get(), heif_channel_interleaved, picture.width, picture.height, 8).code !=
      heif_error_Ok) {
    return false;
  }
  int stride = 0;
  std::uint8_t* plane = heif_image_get_plane(image.get(), heif_channel_interleaved, &stride);
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * (picture.alpha ? 4 : 3);
  for (int y = 0; y < picture.height; ++y) {
    std::memcpy(plane + static_cast<std::size_t>(y) * stride, picture.samples.data() + y * rowBytes, rowBytes);
  }
  if (!picture.iccProfile.empty() &&
      heif_image_set_raw_color_profile(image.get(), "prof", picture.iccProfile.data(), picture.iccProfile.size())
              .code != heif_error_Ok) {
    return false;
  }
  const std::unique_ptr<heif_encoding_options, FreeOptions> options(heif_encoding_options_alloc());
  if (!options) return false;
  options->image_orientation = static_cast<heif_orientation>(picture.orientation);
  if (heif_context_encode_image(context.get(), image.get(), encoder.get(), options.get(), nullptr).code !=
      heif_error_Ok) {
    return false;
  }
  if (heif_context_write_to_file(context.get(), path.c_str()).code != heif_error_Ok) return false;
  return !picture.majorBrand || overwriteMajorBrand(path, picture.majorBrand);
}

}  // namespace picsort::testing

// PICSORT's HEIC/HEIF plug-in (ifheif.spi) on libheif: the primary picture,
// with the file's rotation, mirroring and crop applied by libheif and its ICC
// profile converted to sRGB; alpha is composited on white.
#include <libheif/heif.h>

#include <memory>
#include <vector>

#include "spi/format_plugin.h"
#include "spi/srgb_copy.h"
#include "spi/whole_input.h"

namespace picsort::spi {

namespace {

constexpr const char* kTexts[] = {"00IN", "PICSORT HEIF plug-in (libheif)", "*.heic;*.heif;*.hif;*.avif", "HEIF"};
// The ftyp box with its brand list lies at the start of the file.
constexpr std::size_t kProbeBytes = 512;
// The longest side libheif may decode: the side of the largest square the pixel cap allows.
constexpr int kMaxSide = 1 << 14;

struct FreeContext {
  void operator()(heif_context* context) const { heif_context_free(context); }
};

// True when libheif parses the file named `filename` (else the head it was
// probed by) and finds its primary picture.
bool parsesWithPrimary(const char* filename, const unsigned char* head, std::size_t size) {
  const std::unique_ptr<heif_context, FreeContext> context(heif_context_alloc());
  if (!context) return false;
  heif_context_set_maximum_image_size_limit(context.get(), kMaxSide);
  const heif_error read = filename ? heif_context_read_from_file(context.get(), filename, nullptr)
                                   : heif_context_read_from_memory_without_copy(context.get(), head, size, nullptr);
  heif_image_handle* primary = nullptr;
  if (read.code != heif_error_Ok ||
      heif_context_get_primary_image_handle(context.get(), &primary).code != heif_error_Ok)
    return false;
  heif_image_handle_release(primary);
  return true;
}

bool isHeif(const char* filename, const unsigned char* head, std::size_t size) {
  const int length = static_cast<int>(size);
  switch (heif_check_filetype(head, length)) {
    case heif_filetype_yes_supported:
      // AVIF needs one of libheif's AV1 decoders, which a build may lack.
      return heif_read_main_brand(head, length) != heif_fourcc_to_brand("avif") ||
             heif_have_decoder_for_format(heif_compression_AV1);
    case heif_filetype_maybe:
      // The general brands (mif1, mif2) say only that pictures follow; libheif itself tells.
      return parsesWithPrimary(filename, head, size);
    default:
      return false;
  }
}
struct ReleaseHandle {
  void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ReleaseImage {
  void operator()(heif_image* image) const { heif_image_release(image); }
};

// The parsed file: libheif reads from `bytes` without a copy, so they live as long.
struct HeifFile {
  std::vector<std::uint8_t> bytes;
  std::unique_ptr<heif_context, FreeContext> context;
  std::unique_ptr<heif_image_handle, ReleaseHandle> primary;
};

int openHeif(ByteSource& source, HeifFile& file) {
  const int code = readWholeInput(source, file.bytes);
  if (code != SPI_ALL_RIGHT) return code;
  file.context.reset(heif_context_alloc());
  if (!file.context) return SPI_NO_MEMORY;
  // The limit holds for every picture of the file, the alpha and depth planes
  // included, whose sizes the primary picture's size check does not see.
  heif_context_set_maximum_image_size_limit(file.context.get(), kMaxSide);
  if (heif_context_read_from_memory_without_copy(file.context.get(), file.bytes.data(), file.bytes.size(), nullptr)
          .code != heif_error_Ok) {
    return SPI_OUT_OF_ORDER;
  }
  heif_image_handle* primary = nullptr;
  if (heif_context_get_primary_image_handle(file.context.get(), &primary).code != heif_error_Ok) {
    return SPI_OUT_OF_ORDER;
  }
  file.primary.reset(primary);
  return SPI_ALL_RIGHT;
}

// The primary picture's size as displayed (libheif swaps it for a quarter turn).
int reportSize(const HeifFile& file, PictureInfo& info) {
  return reportUprightSize(heif_image_handle_get_width(file.primary.get()),
                           heif_image_handle_get_height(file.primary.get()), 1, info);
}

// The picture's ICC profile, or empty (also for colours given as nclx values, taken as sRGB).
std::vector<std::uint8_t> iccProfile(const heif_image_handle* handle) {
  const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
  if (type != heif_color_profile_type_prof && type != heif_color_profile_type_rICC) return {};
  const std::size_t size = heif_image_handle_get_raw_color_profile_size(handle);
  if (size == 0 || size > kMaxProfileBytes) return {};
  std::vector<std::uint8_t> profile(size);
  if (heif_image_handle_get_raw_color_profile(handle, profile.data()).code != heif_error_Ok) return {};
  return profile;
}

int readHeifInfo(ByteSource& source, PictureInfo& info) {
  HeifFile file;
  const int code = openHeif(source, file);
  return code != SPI_ALL_RIGHT ? code : reportSize(file, info);
}

int decodeHeif(ByteSource& source, DibBlocks& blocks, const Progress& progress) {
  HeifFile file;
  int code = openHeif(source, file);
  PictureInfo size{};
  if (code == SPI_ALL_RIGHT) code = reportSize(file, size);
  if (code != SPI_ALL_RIGHT) return code;
  if (!progress.keepGoing(0, 1)) return SPI_ABORT;

  const bool alpha = heif_image_handle_has_alpha_channel(file.primary.get()) != 0;
  heif_image* decoded = nullptr;
  const heif_error error =
      heif_decode_image(file.primary.get(), &decoded, heif_colorspace_RGB,
                        alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr);
  const std::unique_ptr<heif_image, ReleaseImage> image(decoded);
  if (error.code != heif_error_Ok || !image)
    return error.code == heif_error_Memory_allocation_error ? SPI_NO_MEMORY : SPI_OUT_OF_ORDER;
  int stride = 0;
  const std::uint8_t* pixels = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
  const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
  const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
  // The header promised the size GetPictureInfo reported; a picture of another size is damaged.
  if (!pixels || width != size.width || height != size.height) return SPI_OUT_OF_ORDER;
  code = copyUprightInSrgb({pixels, width, height, stride, alpha ? SampleOrder::Rgba : SampleOrder::Rgb}, 1,
                           iccProfile(file.primary.get()), blocks);
  if (code == SPI_ALL_RIGHT && !progress.keepGoing(1, 1)) return SPI_ABORT;
  return code;
}

}  // namespace

const FormatPlugin kFormat = {kTexts, 4, kProbeBytes, isHeif, readHeifInfo, decodeHeif};

}  // namespace picsort::spi

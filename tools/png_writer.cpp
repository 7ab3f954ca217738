#include "tools/png_writer.h"

namespace picsort::testing {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
void flushNothing(png_structp) {}
[[noreturn]] void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onWarning(png_structp, png_const_charp) {}

// All libpng calls, with the error return armed; trivial locals only.
bool writeAll(png_structp png, png_infop info, const PngPicture& p, std::string* out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, appendBytes, flushNothing);
  png_set_IHDR(png, info, p.width, p.height, p.bitDepth, p.colourType,
               p.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!p.palette.empty()) png_set_PLTE(png, info, p.palette.data(), static_cast<int>(p.palette.size()));
  if (!p.paletteAlpha.empty()) {
    png_set_tRNS(png, info, p.paletteAlpha.data(), static_cast<int>(p.paletteAlpha.size()), nullptr);
  }
  if (p.transparentGrey >= 0) {
    png_color_16 grey{};
    grey.gray = static_cast<png_uint_16>(p.transparentGrey);
    png_set_tRNS(png, info, nullptr, 0, &grey);
  }
  if (p.gamma > 0) png_set_gAMA(png, info, p.gamma);
  if (p.chromaticities.size() == 8) {
    const std::vector<double>& c = p.chromaticities;
    png_set_cHRM(png, info, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
  }
  if (p.srgb) png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  if (!p.iccProfile.empty()) {
    png_set_iCCP(png, info, "test", PNG_COMPRESSION_TYPE_BASE, p.iccProfile.data(),
                 static_cast<png_uint_32>(p.iccProfile.size()));
  }
  png_write_info(png, info);
  const int passes = png_set_interlace_handling(png);
  const std::size_t rowBytes = p.rows.size() / static_cast<std::size_t>(p.height);
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < p.height; ++y) png_write_row(png, p.rows.data() + static_cast<std::size_t>(y) * rowBytes);
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

std::string encodePng(const PngPicture& picture) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool written = info && writeAll(png, info, picture, &out);
  png_destroy_write_struct(&png, &info);
  return written ? out : std::string();
}

}  // namespace picsort::testing

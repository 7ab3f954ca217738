#include "bench/camera_jpeg.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
// jpeglib.h expects size_t and FILE to be declared already.
#include <jpeglib.h>

#include "graphics/dib.h"
#include "graphics/jpeg_codec.h"

namespace picsort::bench {

std::vector<std::uint8_t> cameraJpeg(int width, int height, std::uint32_t seed) {
  graphics::Dib picture;
  picture.create(width, height, 24);
  for (int y = 0; y < picture.height(); ++y) {
    std::uint8_t* row = picture.mutableRow(y);
    for (int x = 0; x < picture.width(); ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int noise = static_cast<int>(seed >> 28) - 8;
      row[3 * x] = static_cast<std::uint8_t>(std::clamp(x / 24 + noise, 0, 255));
      row[3 * x + 1] = static_cast<std::uint8_t>(std::clamp(y / 16 + noise, 0, 255));
      row[3 * x + 2] = static_cast<std::uint8_t>(std::clamp((x + y) / 40 + noise, 0, 255));
    }
  }
  std::vector<std::uint8_t> bytes;
  graphics::encodeJpeg(picture, 90, bytes);
  return bytes;
}

bool readWhole(const std::string& path, std::vector<std::uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0;
  if (ok) {
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
      const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
      ok = got > 0;
      if (ok) done += static_cast<std::size_t>(got);
    }
  }
  ::close(fd);
  return ok;
}

void bareDecode(const std::vector<std::uint8_t>& bytes, std::vector<std::uint8_t>& pixels, unsigned denominator) {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGR;
  if (denominator > 1) {
    info.scale_num = 1;
    info.scale_denom = denominator;
    info.dct_method = JDCT_IFAST;
  }
  jpeg_start_decompress(&info);
  const std::size_t stride = std::size_t{info.output_width} * 3;
  pixels.resize(stride * info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels.data() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
}

std::vector<std::uint8_t> rgbRows(const std::vector<std::uint8_t>& jpeg) {
  graphics::Dib photo;
  std::vector<std::uint8_t> rgb;
  if (!graphics::decodeJpeg(jpeg, {}, photo).ok()) return rgb;
  rgb.reserve(static_cast<std::size_t>(photo.width()) * photo.height() * 3);
  for (int y = 0; y < photo.height(); ++y) {
    const std::uint8_t* row = photo.row(y);
    for (int x = 0; x < photo.width(); ++x) rgb.insert(rgb.end(), {row[3 * x + 2], row[3 * x + 1], row[3 * x]});
  }
  return rgb;
}

}  // namespace picsort::bench

#include "tools/hostile_files.h"

#include <fcntl.h>
#include <unistd.h>

#include "tools/flat_jpeg.h"
#include "tools/gif_writer.h"
#include "tools/png_writer.h"
#include "tools/zero_png.h"

namespace picsort::testing {

namespace {

constexpr int kHugeSide = 16384;

void put16le(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

void put32le(std::string& out, std::uint32_t v) {
  put16le(out, v & 0xFFFF);
  put16le(out, v >> 16);
}

// A 35-byte GIF: a 16384² screen around one pixel.
std::string hugeScreenGif() {
  std::string out("GIF89a");
  put16le(out, kHugeSide);
  put16le(out, kHugeSide);
  out += std::string("\x80\x00\x00", 3);              // a global table of two colours
  out += std::string("\x00\x00\x00\xFF\xFF\xFF", 6);  // black, white
  out += '\x2C';                                      // image descriptor: 1 × 1 at 0, 0
  put16le(out, 0);
  put16le(out, 0);
  put16le(out, 1);
  put16le(out, 1);
  out += '\0';
  out += std::string("\x02\x02\x44\x01\x00", 5);  // LZW: clear, index 0, end
  out += '\x3B';
  return out;
}

// An RLE8 BMP of `side`² pixels and two colours whose data is `runs` runs of
// 255 pixels and an end-of-bitmap code.
std::string rleBmp(int side, int runs) {
  std::string data;
  for (int i = 0; i < runs; ++i) data += std::string("\xFF\x01", 2);
  data += std::string("\x00\x01", 2);
  constexpr std::uint32_t kOffset = 14 + 40 + 8;
  std::string out("BM");
  put32le(out, kOffset + static_cast<std::uint32_t>(data.size()));
  put32le(out, 0);
  put32le(out, kOffset);
  put32le(out, 40);
  put32le(out, static_cast<std::uint32_t>(side));
  put32le(out, static_cast<std::uint32_t>(side));
  put16le(out, 1);
  put16le(out, 8);
  put32le(out, 1);  // BI_RLE8
  put32le(out, static_cast<std::uint32_t>(data.size()));
  put32le(out, 2835);
  put32le(out, 2835);
  put32le(out, 2);
  put32le(out, 0);
  out += std::string("\x00\x00\x00\x00\xFF\xFF\xFF\x00", 8);
  return out + data;
}

std::string smallPng() {
  PngPicture p;
  p.width = 8;
  p.height = 8;
  p.rows.assign(8 * 8 * 3, 0x80);
  return encodePng(p);
}

std::string smallGif() {
  GifPicture p;
  p.width = 8;
  p.height = 8;
  p.colours = {0x000000, 0xFFFFFF};
  GifFrame f;
  f.width = 8;
  f.height = 8;
  f.indices.assign(64, 1);
  p.frames.push_back(f);
  return encodeGif(p);
}

}  // namespace

std::vector<HostileFile> hostileFiles() {
  const auto jpeg = [](FlatJpeg shape) { return [shape] { return flatJpeg(shape); }; };
  const auto png = [](ZeroPng shape) { return [shape] { return zeroPng(shape); }; };
  const auto claiming = [](const char* type, bool afterData) {
    return [type, afterData] { return withClaimingChunk(smallPng(), type, 0x71C71C71u, 20, afterData); };
  };
  const auto text = [](const char* bytes, std::size_t size) { return [=] { return std::string(bytes, size); }; };
  return {
      {"progressive_claim.jpg", jpeg({kHugeSide, true, 0, 100, 3})},
      {"truncated_claim.jpg", jpeg({kHugeSide, false, 0, 570, 3})},
      {"many_scans.jpg", jpeg({kHugeSide, true, 2111, 0})},
      {"huge_rgb.png", png({kHugeSide, kHugeSide, 2, false, 0})},
      {"interlaced_claim.png", png({kHugeSide, kHugeSide, 2, true, 522 * 1024})},
      {"text_claim.png", claiming("zTXt", false)},
      {"text_after_data.png", claiming("tEXt", true)},
      {"huge_screen.gif", hugeScreenGif},
      {"rle_claim.bmp", [] { return rleBmp(kHugeSide, 470); }},
      {"x.jpg", text("", 0), std::uint64_t{1} << 30},
      {"start_marker.jpg", text("\xFF\xD8\xFF\xE0", 4), std::uint64_t{1} << 30},
      {"x.bmp", text("", 0), std::uint64_t{1} << 30},
      {"padded.jpg", jpeg({640, false, 0, 0}), std::uint64_t{512} << 20},
      {"padded.bmp", [] { return rleBmp(64, 17); }, std::uint64_t{1} << 30},
      {"normal.jpg", jpeg({640, false, 0, 0}), 0, true},
      {"normal_progressive.jpg", jpeg({640, true, 9, 0, 3}), 0, true},
      {"normal.png", smallPng, 0, true},
      {"normal.gif", smallGif, 0, true},
      {"normal_rle.bmp", [] { return rleBmp(64, 17); }, 0, true},
  };
}

std::string writeHostileFile(const std::string& folder, const HostileFile& file) {
  const std::string path = folder + "/" + file.name;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return {};
  const std::string bytes = file.bytes();
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  if (ok && file.size > bytes.size()) ok = ::ftruncate(fd, static_cast<off_t>(file.size)) == 0;
  ok = ::close(fd) == 0 && ok;
  return ok ? path : std::string();
}

}  // namespace picsort::testing

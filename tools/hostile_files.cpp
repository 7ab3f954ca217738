#include "tools/hostile_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tools/flat_jpeg.h"
#include "tools/gif_writer.h"
#include "tools/png_writer.h"
#include "tools/tiff_writer.h"
#include "tools/webp_writer.h"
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

std::uint32_t get16le(const std::string& in, std::size_t at) {
  return static_cast<std::uint8_t>(in[at]) | static_cast<std::uint32_t>(static_cast<std::uint8_t>(in[at + 1])) << 8;
}

std::uint32_t get32le(const std::string& in, std::size_t at) { return get16le(in, at) | get16le(in, at + 2) << 16; }

// The bytes a writer put into a temporary file.
std::string writtenBy(const std::function<bool(const std::string& path)>& write) {
  char path[] = "/tmp/picsort-hostile-XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd < 0) return {};
  ::close(fd);
  std::string bytes;
  if (write(path)) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ::unlink(path);
  return bytes;
}

// Where the entry of `tag` lies in the little-endian TIFF directory at `ifd`; 0 when it has none.
std::size_t entryOf(const std::string& tiff, std::uint32_t ifd, std::uint32_t tag) {
  if (ifd == 0 || ifd + 2 > tiff.size()) return 0;
  const std::uint32_t count = get16le(tiff, ifd);
  for (std::uint32_t i = 0; i < count && ifd + 2 + 12 * (i + 1) <= tiff.size(); ++i) {
    const std::size_t entry = ifd + 2 + 12 * i;
    if (get16le(tiff, entry) == tag) return entry;
  }
  return 0;
}

// Sets the width and height tags (256, 257) of the directory at `ifd` to `width` and `height`.
void claimSize(std::string& tiff, std::uint32_t ifd, std::uint32_t width, std::uint32_t height) {
  for (const std::uint32_t tag : {256u, 257u}) {
    const std::size_t entry = entryOf(tiff, ifd, tag);
    if (entry == 0) continue;
    std::string value;
    put16le(value, 4);  // LONG, one of them
    put32le(value, 1);
    put32le(value, tag == 256 ? width : height);
    tiff.replace(entry + 2, value.size(), value);
  }
}

// A DNG of a 32 × 24 raw whose raw directory claims 16384² samples; its small
// preview leaves the picture to the development.
std::string rawClaimDng() {
  DngPicture p;
  p.rawWidth = 32;
  p.rawHeight = 24;
  const std::string preview = flatJpeg({64, false, 0, 0, 3});
  p.previewJpeg.assign(preview.begin(), preview.end());
  p.previewWidth = 64;
  p.previewHeight = 64;
  std::string dng = writtenBy([&p](const std::string& path) { return writeDng(path, p); });
  if (dng.size() < 8) return dng;
  const std::size_t subIfd = entryOf(dng, get32le(dng, 4), 330);
  if (subIfd != 0) {
    const std::uint32_t raw = get32le(dng, subIfd + 8);
    claimSize(dng, raw, kHugeSide, kHugeSide);
    // Lossless JPEG (7) instead of plain samples: LibRaw takes a strip whose
    // JPEG header it cannot read as an empty one and goes on.
    if (const std::size_t compression = entryOf(dng, raw, 259)) dng[compression + 8] = 7;
  }
  return dng;
}

// A 33 × 3 TIFF whose header claims 33 × 4194305 pixels in its one strip.
std::string stripClaimTiff() {
  TiffPicture p;
  p.width = 33;
  p.height = 3;  // one strip of 3 rows
  p.sample = [](int x, int y, int c) { return static_cast<unsigned>((x + y + c) * 40 % 256); };
  std::string tiff = writtenBy([&p](const std::string& path) { return writeTiff(path, p); });
  if (tiff.size() < 8) return tiff;
  const std::uint32_t ifd = get32le(tiff, 4);
  claimSize(tiff, ifd, 33, 4194305);
  // All rows in the one strip there is, so that the directory itself is consistent.
  if (const std::size_t rows = entryOf(tiff, ifd, 278)) {
    std::string value;
    put16le(value, 4);
    put32le(value, 1);
    put32le(value, 4194305);
    tiff.replace(rows + 2, value.size(), value);
  }
  return tiff;
}

// An animation of two 1 × 1 frames (of two colours, so that the encoder keeps
// both) whose canvas claims 11585² pixels.
std::string canvasClaimWebp() {
  std::string webp = encodeWebpAnimation({{1, 1, {255, 0, 0, 255}}, {1, 1, {0, 0, 255, 255}}});
  // RIFF header (12), "VP8X" and its size (8), flags and reserved (4), then the canvas size less one, 24 bits each.
  if (webp.size() < 30 || webp.compare(12, 4, "VP8X") != 0) return webp;
  constexpr std::uint32_t kSide = 11585 - 1;
  for (const std::size_t at : {std::size_t{24}, std::size_t{27}}) {
    webp[at] = static_cast<char>(kSide & 0xFF);
    webp[at + 1] = static_cast<char>((kSide >> 8) & 0xFF);
    webp[at + 2] = static_cast<char>((kSide >> 16) & 0xFF);
  }
  return webp;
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
      {"scal_claim.png", claiming("sCAL", false)},
      {"pcal_claim.png", claiming("pCAL", false)},
      {"canvas_claim.webp", canvasClaimWebp},
      {"raw_claim.dng", rawClaimDng},
      {"strip_claim.tif", stripClaimTiff},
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

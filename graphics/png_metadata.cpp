#include "graphics/png_metadata.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "graphics/file_head.h"

namespace picsort::graphics {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int kMaxChunks = 1024;
// A compressed profile never needs more room than the inflated limit allows.
constexpr std::uint32_t kMaxCompressedBytes = kMaxPngProfileBytes;
constexpr std::size_t kMaxNameBytes = 79;

// Inflates a zlib stream, refusing output above kMaxPngProfileBytes.
std::vector<std::uint8_t> inflateBounded(std::span<const std::uint8_t> packed) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return {};
  std::vector<std::uint8_t> out;
  std::array<std::uint8_t, 16384> block{};
  stream.next_in = const_cast<Bytef*>(packed.data());  // zlib does not write its input
  stream.avail_in = static_cast<uInt>(packed.size());
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = block.data();
    stream.avail_out = block.size();
    status = inflate(&stream, Z_NO_FLUSH);
    const std::size_t produced = block.size() - stream.avail_out;
    if ((status != Z_OK && status != Z_STREAM_END) || out.size() + produced > kMaxPngProfileBytes ||
        (status == Z_OK && produced == 0 && stream.avail_in == 0)) {
      status = Z_DATA_ERROR;
      break;
    }
    out.insert(out.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(produced));
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END) out.clear();
  return out;
}

// The profile inside an iCCP chunk body: a name of 1..79 bytes, NUL, method 0, zlib data.
std::vector<std::uint8_t> profileFromChunk(std::span<const std::uint8_t> body) {
  const auto nul = std::find(body.begin(), body.begin() + std::min(body.size(), kMaxNameBytes + 1), 0);
  const auto nameBytes = static_cast<std::size_t>(nul - body.begin());
  if (nameBytes == 0 || nameBytes > kMaxNameBytes || nameBytes + 2 > body.size() || body[nameBytes + 1] != 0) return {};
  return inflateBounded(body.subspan(nameBytes + 2));
}

// A gAMA or cHRM value: an unsigned 32-bit number of 1/100000 steps.
double fixedPoint(const std::uint8_t* bytes) { return bigEndian32(bytes) / 100000.0; }

// Gamma exponents outside this range are no real encoding (libpng's own limits, about 1/100 to 100).
constexpr double kMinGamma = 0.01;
constexpr double kMaxGamma = 100.0;

std::optional<PngChromaticities> chromaticitiesFrom(std::span<const std::uint8_t> body) {
  if (body.size() != 32) return std::nullopt;
  double v[8];
  for (int i = 0; i < 8; ++i) v[i] = fixedPoint(body.data() + 4 * i);
  // Each point must be a colour: x and y positive, x + y at most 1.
  for (int i = 0; i < 8; i += 2) {
    if (v[i] <= 0 || v[i + 1] <= 0 || v[i] + v[i + 1] > 1) return std::nullopt;
  }
  return PngChromaticities{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
}

// Chunks whose bodies are read; any larger one is skipped unread.
constexpr std::uint32_t kMaxSmallChunk = 32;

}  // namespace

PngColour readPngColour(const std::string& path) {
  PngColour colour;
  const FileHead file(path);
  std::array<std::uint8_t, 8> head{};
  if (!file.readAt(0, head) || head != kSignature) return colour;
  std::uint64_t offset = kSignature.size();
  for (int chunk = 0; chunk < kMaxChunks; ++chunk) {
    if (!file.readAt(offset, head)) return colour;
    const std::uint32_t length = bigEndian32(head.data());
    if (length > 0x7FFFFFFFu) return colour;
    const auto named = [&head](const char* name) { return std::memcmp(&head[4], name, 4) == 0; };
    if (named("IDAT") || named("IEND")) return colour;
    if (named("iCCP") && colour.icc.empty() && length <= kMaxCompressedBytes) {
      std::vector<std::uint8_t> body(length);
      if (file.readAt(offset + 8, body)) colour.icc = profileFromChunk(body);
    } else if ((named("sRGB") || named("gAMA") || named("cHRM")) && length <= kMaxSmallChunk) {
      std::vector<std::uint8_t> body(length);
      if (!file.readAt(offset + 8, body)) return colour;
      if (named("sRGB")) {
        colour.srgb = length == 1;
      } else if (named("gAMA")) {
        const double gamma = length == 4 ? fixedPoint(body.data()) : 0;
        colour.gamma = gamma >= kMinGamma && gamma <= kMaxGamma ? gamma : 0;
      } else {
        colour.chromaticities = chromaticitiesFrom(body);
      }
    }
    offset += std::uint64_t{12} + length;  // length, type, data, CRC
  }
  return colour;
}

}  // namespace picsort::graphics

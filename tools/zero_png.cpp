#include "tools/zero_png.h"

#include <zlib.h>

#include <vector>

namespace picsort::testing {

namespace {

void put32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void chunk(std::string& out, const char* type, const std::string& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.append(type, 4);
  out += data;
  const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
  put32(out, static_cast<std::uint32_t>(crc32(0, bytes, static_cast<uInt>(out.size() - start))));
}

int channels(int colourType) { return colourType == 2 ? 3 : colourType == 6 ? 4 : 1; }

// Bytes of the filtered rows (a filter byte each), pass by pass for Adam7.
std::uint64_t rawBytes(const ZeroPng& shape) {
  const std::uint64_t pixelBytes = static_cast<std::uint64_t>(channels(shape.colourType));
  if (!shape.interlaced) return shape.height * (1 + shape.width * pixelBytes);
  static constexpr int kStart[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
  static constexpr int kStep[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
  std::uint64_t total = 0;
  for (int p = 0; p < 7; ++p) {
    const std::uint64_t w =
        shape.width > std::uint32_t(kStart[p][0]) ? (shape.width - kStart[p][0] + kStep[p][0] - 1) / kStep[p][0] : 0;
    const std::uint64_t h =
        shape.height > std::uint32_t(kStart[p][1]) ? (shape.height - kStart[p][1] + kStep[p][1] - 1) / kStep[p][1] : 0;
    if (w > 0) total += h * (1 + w * pixelBytes);
  }
  return total;
}

// Deflates `raw` zero bytes with run-length matching (zlib's best case for
// zeros), stopping once `limit` compressed bytes exist (0: no limit).
std::string deflateZeros(std::uint64_t raw, std::size_t limit) {
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, 15, 9, Z_RLE);
  const std::vector<Bytef> zeros(std::size_t{1} << 20, 0);
  std::vector<Bytef> buffer(std::size_t{1} << 16);
  std::string out;
  int flush = Z_NO_FLUSH;
  do {
    if (z.avail_in == 0 && raw > 0) {
      const std::uint64_t n = raw < zeros.size() ? raw : zeros.size();
      z.next_in = const_cast<Bytef*>(zeros.data());
      z.avail_in = static_cast<uInt>(n);
      raw -= n;
    }
    flush = raw == 0 ? Z_FINISH : Z_NO_FLUSH;
    z.next_out = buffer.data();
    z.avail_out = static_cast<uInt>(buffer.size());
    const int code = deflate(&z, flush);
    out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - z.avail_out);
    if (code == Z_STREAM_END || (limit != 0 && out.size() >= limit)) break;
  } while (true);
  deflateEnd(&z);
  if (limit != 0 && out.size() > limit) out.resize(limit);
  return out;
}

}  // namespace

std::string zeroPng(const ZeroPng& shape) {
  std::string out("\x89PNG\r\n\x1A\n", 8);
  std::string header;
  put32(header, shape.width);
  put32(header, shape.height);
  header += '\x08';
  header += static_cast<char>(shape.colourType);
  header += '\0';
  header += '\0';
  header += static_cast<char>(shape.interlaced ? 1 : 0);
  chunk(out, "IHDR", header);
  const std::string data = deflateZeros(rawBytes(shape), shape.maxDataBytes);
  constexpr std::size_t kChunkBytes = std::size_t{1} << 20;
  for (std::size_t at = 0; at < data.size(); at += kChunkBytes) chunk(out, "IDAT", data.substr(at, kChunkBytes));
  if (shape.maxDataBytes == 0) chunk(out, "IEND", {});
  return out;
}

std::string withClaimingChunk(const std::string& png, const char* type, std::uint32_t claimedLength,
                              std::size_t heldBytes, bool afterData) {
  const std::size_t at = png.find(afterData ? "IEND" : "IDAT");
  if (at == std::string::npos || at < 4) return png;
  std::string claim;
  put32(claim, claimedLength);
  claim.append(type, 4);
  claim.append(heldBytes, 'x');
  return png.substr(0, at - 4) + claim + png.substr(at - 4);
}

}  // namespace picsort::testing

#include "rotateimage/sketch.h"

#include <cmath>
#include <vector>

namespace picsort::rotateimage {

namespace {

constexpr int kThreshold = 120;
constexpr int kDivisor = 5;
constexpr int kOffset = 128;
constexpr std::size_t kSketchOffset = bmp::kHeaderSize + 4 * 256;

// Colour line of a source row: the first pixel, the W pixels, the last again.
void fillLine(const BmpView& src, const std::vector<std::uint32_t>& table, int row, std::vector<std::uint32_t>& line) {
  if (row >= src.height) row = src.height - 1;
  const std::uint8_t* p = src.pixels + src.rowSize * static_cast<std::size_t>(row);
  for (int x = 0; x < src.width; ++x) {
    line[static_cast<std::size_t>(x) + 1] =
        src.bitCount == 8 ? table[p[x]]
                          : (std::uint32_t{p[3 * x + 2]} << 16) | (std::uint32_t{p[3 * x + 1]} << 8) | p[3 * x];
  }
  line[0] = line[1];
  line[static_cast<std::size_t>(src.width) + 1] = line[static_cast<std::size_t>(src.width)];
}

int distance2(std::uint32_t a, std::uint32_t b) {
  const int dr = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
  const int dg = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
  const int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
  return dr * dr + dg * dg + db * db;
}

std::uint8_t greyLevel(int s) {
  // Ties to even, as every float-to-integer conversion of the control.
  const int v = static_cast<int>(std::nearbyint(std::sqrt(static_cast<double>(s) / 3 / 2)));
  const int base = 510 - 510 / kDivisor;
  const int q =
      v > kThreshold ? base + v / kDivisor - kOffset : (base + kThreshold / kDivisor - kOffset) * v / kThreshold;
  return static_cast<std::uint8_t>(255 - q / 2);
}

}  // namespace

bool makeSketch(const BmpView& src, BmpBuffer& sketch) {
  if (src.empty()) return false;
  const std::vector<std::uint32_t> table = src.bitCount == 8 ? colourTable(src) : std::vector<std::uint32_t>{};
  const std::size_t rowSize = (static_cast<std::size_t>(src.width) + 3) & ~std::size_t{3};
  const std::size_t total = kSketchOffset + rowSize * static_cast<std::size_t>(src.height);
  resizeDiscarding(sketch, total);
  std::uint8_t* out = sketch.data();
  std::memset(out, 0, total);
  writeHeaders(out, static_cast<std::uint32_t>(total), src.width, src.height, 8, 256);
  for (std::uint32_t i = 0; i < 256; ++i) putU32(out, bmp::kHeaderSize + 4 * i, i << 16 | i << 8 | i);

  const std::size_t n = static_cast<std::size_t>(src.width) + 2;
  std::vector<std::uint32_t> previous(n), current(n), next(n);
  fillLine(src, table, 0, previous);
  current = previous;
  for (int y = 0; y < src.height; ++y) {
    fillLine(src, table, y + 1, next);
    std::uint8_t* dst = out + kSketchOffset + rowSize * static_cast<std::size_t>(y);
    for (std::size_t x = 1; x <= static_cast<std::size_t>(src.width); ++x) {
      const std::uint32_t c = current[x];
      const int s = distance2(c, previous[x - 1]) + distance2(c, previous[x]) + distance2(c, previous[x + 1]) +
                    distance2(c, current[x - 1]) + distance2(c, current[x + 1]) + distance2(c, next[x - 1]) +
                    distance2(c, next[x]) + distance2(c, next[x + 1]);
      dst[x - 1] = greyLevel(s);
    }
    std::swap(previous, current);
    std::swap(current, next);
  }
  return true;
}

}  // namespace picsort::rotateimage

#include "rotateimage/render.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "rotateimage/pixel_runs.h"
#include "rotateimage/row_split.h"

namespace picsort::rotateimage {

namespace {

// Output rows rendered together, and output columns per tile within them:
// a turned picture walks the source by columns, so a tile keeps the source
// rows it touches in cache.
constexpr int kBandRows = 256;
constexpr std::int64_t kTileColumns = 32;
// Outputs from this size on are written past the cache.
constexpr std::size_t kStreamBytes = std::size_t{16} << 20;
constexpr long double kFixedOne = 65536.0L;
// Bound on any fixed-point position of the walk, far inside int64.
constexpr long double kFixedLimit = 4.0e18L;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if (a % b != 0 && a < 0) --q;
  return q;
}
std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return -floorDiv(-a, b); }

// Columns [lo, hi) of 0..w-1 whose sample s + k·d lies in [0, limit).
struct Interval {
  std::int64_t lo, hi;
};
Interval axisSpan(std::int64_t s, std::int64_t d, std::int64_t limit, std::int64_t w) {
  std::int64_t lo, hi;
  if (d == 0) {
    if (s < 0 || s >= limit) return {0, 0};
    lo = 0;
    hi = w - 1;
  } else if (d > 0) {
    lo = ceilDiv(-s, d);
    hi = floorDiv(limit - 1 - s, d);
  } else {
    lo = ceilDiv(s - (limit - 1), -d);
    hi = floorDiv(s, -d);
  }
  lo = std::max<std::int64_t>(lo, 0);
  hi = std::min<std::int64_t>(hi, w - 1);
  return lo > hi ? Interval{0, 0} : Interval{lo, hi + 1};
}

struct Source {
  const std::uint8_t* pixels;
  std::size_t rowSize;
};

const std::uint8_t* sample(const Source& s, std::int64_t x, std::int64_t y, int bpp) {
  return s.pixels + static_cast<std::size_t>(y >> 16) * s.rowSize + static_cast<std::size_t>(x >> 16) * bpp;
}

// What every run of one render shares.
struct RunContext {
  Source source;
  const ColourStage* stage;  // null when the pixels are copied untouched
  const PixelRuns* runs;
  bool stream;  // output far bigger than the cache: stores bypass it
};

// Copies output columns [a, b) of one row, the sample starting at (x, y).
// A 24-bit pixel moves as a 4-byte word (the guard byte makes the read safe);
// the last pixel of the run is written as 3 bytes so nothing past it changes.
template <int Bpp, bool Tune>
void copyRun(const RunContext& c, std::uint8_t* out, std::int64_t a, std::int64_t b, std::int64_t x, std::int64_t y,
             std::int64_t dx, std::int64_t dy) {
  const Source& s = c.source;
  // Unit steps along a row or a column: straight, mirrored or quarter-turned runs.
  const bool alongRow = dy == 0 && (dx == 65536 || dx == -65536);
  const bool alongColumn = dx == 0 && (dy == 65536 || dy == -65536);
  if (alongRow || alongColumn) {
    const std::uint8_t* p = sample(s, x, y, Bpp);
    const auto row = static_cast<std::ptrdiff_t>(s.rowSize);
    const std::ptrdiff_t step = alongRow ? (dx > 0 ? Bpp : -Bpp) : (dy > 0 ? row : -row);
    std::uint8_t* o = out + a * Bpp;
    const std::int64_t n = b - a;
    if constexpr (Bpp == 1) {
      if (step == 1) {
        std::memcpy(o, p, static_cast<std::size_t>(n));
      } else {
        for (std::int64_t i = 0; i < n; ++i, p += step) o[i] = *p;
      }
    } else {
      c.runs->strided(p, step, o, static_cast<std::size_t>(n), c.stage, c.stream);
    }
    return;
  }
  if constexpr (Bpp == 1) {
    for (std::int64_t k = a; k < b; ++k, x += dx, y += dy) out[k] = *sample(s, x, y, 1);
  } else {
    // Every pixel but the last moves as a word; the last as its 3 bytes.
    std::uint32_t px = 0;
    for (std::int64_t k = a; k < b; ++k, x += dx, y += dy) {
      std::memcpy(&px, sample(s, x, y, 3), 4);
      if constexpr (Tune) px = c.stage->apply(px & 0x00FFFFFFu);
      if (k + 1 == b) break;
      std::memcpy(out + 3 * k, &px, 4);
    }
    std::memcpy(out + 3 * (b - 1), &px, 3);
  }
}

using RunFn = void (*)(const RunContext&, std::uint8_t*, std::int64_t, std::int64_t, std::int64_t, std::int64_t,
                       std::int64_t, std::int64_t);

struct RowSpan {
  std::int64_t x, y, lo, hi;
};

// True when the kTurnedRows spans from `first` on share their columns.
bool sameSpan(const RowSpan* first) {
  for (int i = 1; i < kTurnedRows; ++i) {
    if (first[i].lo != first[0].lo || first[i].hi != first[0].hi) return false;
  }
  return true;
}

}  // namespace

Forward forwardOf(const Matrix& m) {
  const float det = m.a * m.d - m.b * m.c;
  if (det == 0) return {m.a, m.b, m.c, m.d};
  return {m.d / det, -m.c / det, -m.b / det, m.a / det};
}

bool samplingGrid(int sourceWidth, int sourceHeight, const Matrix& m, SamplingGrid& grid) {
  const Forward f = forwardOf(m);
  const long double W = sourceWidth, H = sourceHeight;
  const long double wf = std::fabs(W * f.p) + std::fabs(H * f.r);
  const long double vf = std::fabs(W * f.q) + std::fabs(H * f.s);
  if (!std::isfinite(wf) || !std::isfinite(vf) || wf > 2.0e9L || vf > 2.0e9L) return false;
  const std::int64_t w = std::llrint(wf);
  const std::int64_t v = std::llrint(vf);
  if (static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(v) > kMaxOutputPixels) return false;

  const float x0 = static_cast<float>(W / 2 - (w / 2.0L - 0.5L) * m.a - (v / 2.0L - 0.5L) * m.c);
  const float y0 = static_cast<float>(H / 2 - (w / 2.0L - 0.5L) * m.b - (v / 2.0L - 0.5L) * m.d);
  const long double reachX =
      std::fabs(x0 * kFixedOne) + w * std::fabs(m.a * kFixedOne) + v * std::fabs(m.c * kFixedOne);
  const long double reachY =
      std::fabs(y0 * kFixedOne) + w * std::fabs(m.b * kFixedOne) + v * std::fabs(m.d * kFixedOne);
  if (!std::isfinite(reachX) || !std::isfinite(reachY) || reachX > kFixedLimit || reachY > kFixedLimit) return false;

  grid.width = static_cast<int>(w);
  grid.height = static_cast<int>(v);
  grid.x0 = std::llrint(x0 * kFixedOne);
  grid.y0 = std::llrint(y0 * kFixedOne);
  grid.dxc = std::llrint(m.a * kFixedOne);
  grid.dyc = std::llrint(m.b * kFixedOne);
  grid.dxr = std::llrint(m.c * kFixedOne);
  grid.dyr = std::llrint(m.d * kFixedOne);
  return true;
}

RenderResult renderImage(const BmpView& src, const Matrix& m, const Effects& effects, BmpBuffer& output,
                         BmpBuffer& mask) {
  if (src.empty() || (src.bitCount != 8 && src.bitCount != 24)) return RenderResult::kUnsupported;
  SamplingGrid g;
  if (!samplingGrid(src.width, src.height, m, g)) {
    output.clear();
    mask.clear();
    return RenderResult::kTooLarge;
  }
  const int bpp = src.bitCount / 8;
  const std::int64_t w = g.width, v = g.height;
  const std::size_t headerLength = bmp::kHeaderSize + 4 * static_cast<std::size_t>(src.colourCount);
  const std::size_t outRow = static_cast<std::size_t>(bmpRowSize(static_cast<std::uint64_t>(w), src.bitCount));
  const std::size_t outSize = headerLength + outRow * static_cast<std::size_t>(v);
  resizeDiscarding(output, outSize + (bpp == 3 ? 1 : 0));
  // A file image's header goes on with its render; a picture in memory gets a plain one.
  if (src.header) {
    std::memcpy(output.data(), src.header, bmp::kHeaderSize);
  } else {
    writeHeaders(output.data(), 0, 0, 0, src.bitCount, src.colourCount);
  }
  if (src.colourCount > 0) std::memcpy(output.data() + bmp::kHeaderSize, src.table, headerLength - bmp::kHeaderSize);
  putU32(output.data(), bmp::kFileSize, static_cast<std::uint32_t>(outSize));
  putU32(output.data(), bmp::kOffBits, static_cast<std::uint32_t>(headerLength));
  putU32(output.data(), bmp::kWidth, static_cast<std::uint32_t>(w));
  putU32(output.data(), bmp::kHeight, static_cast<std::uint32_t>(v));
  putU32(output.data(), bmp::kImageSize, 0);
  if (bpp == 3) output[outSize] = 0;

  const std::size_t maskRow = static_cast<std::size_t>(bmpRowSize(static_cast<std::uint64_t>(w), 8));
  const std::size_t maskOffset = bmp::kHeaderSize + 8;
  const std::size_t maskSize = maskOffset + maskRow * static_cast<std::size_t>(v);
  resizeDiscarding(mask, maskSize);
  writeHeaders(mask.data(), static_cast<std::uint32_t>(maskSize), static_cast<int>(w), static_cast<int>(v), 8, 2);
  putU32(mask.data(), bmp::kHeaderSize, 0x00000000);
  putU32(mask.data(), bmp::kHeaderSize + 4, 0x00FFFFFF);

  const bool tune = bpp == 3 && (effects.tune != kNormalTune || effects.negative);
  const ColourStage stage(effects.tune, effects.negative);
  const RunFn run = bpp == 1 ? copyRun<1, false> : tune ? copyRun<3, true> : copyRun<3, false>;
  const RunContext context{{src.pixels, src.rowSize}, tune ? &stage : nullptr, &pixelRuns(), outSize >= kStreamBytes};
  // A quarter turn at 100 %: neighbouring output rows read neighbouring
  // source columns, so groups of rows are copied as transposed blocks.
  const bool turned = bpp == 3 && g.dxc == 0 && (g.dyc == 65536 || g.dyc == -65536) &&
                      (g.dxr == 65536 || g.dxr == -65536) && g.dyr == 0;
  const std::ptrdiff_t turnedStep =
      g.dyc > 0 ? static_cast<std::ptrdiff_t>(src.rowSize) : -static_cast<std::ptrdiff_t>(src.rowSize);
  const std::int64_t limitX = static_cast<std::int64_t>(src.width) << 16;
  const std::int64_t limitY = static_cast<std::int64_t>(src.height) << 16;
  const std::int64_t tile = g.dyc == 0 ? std::max<std::int64_t>(w, 1) : turned ? context.runs->turnedRun : kTileColumns;
  std::uint8_t* outPixels = output.data() + headerLength;
  std::uint8_t* maskPixels = mask.data() + maskOffset;

  // Output rows depend on nothing but the source, so big renders share them out.
  const auto renderRows = [&](std::int64_t begin, std::int64_t end) {
    RowSpan spans[kBandRows];
    for (std::int64_t r0 = begin; r0 < end; r0 += kBandRows) {
      const int rows = static_cast<int>(std::min<std::int64_t>(kBandRows, end - r0));
      std::int64_t first = w, last = 0;
      for (int i = 0; i < rows; ++i) {
        const std::int64_t r = r0 + i;
        RowSpan& sp = spans[i];
        sp.x = g.x0 + r * g.dxr;
        sp.y = g.y0 + r * g.dyr;
        const Interval ix = axisSpan(sp.x, g.dxc, limitX, w);
        const Interval iy = axisSpan(sp.y, g.dyc, limitY, w);
        sp.lo = std::max(ix.lo, iy.lo);
        sp.hi = std::min(ix.hi, iy.hi);
        if (sp.lo >= sp.hi) sp.lo = sp.hi = 0;
        std::uint8_t* o = outPixels + outRow * static_cast<std::size_t>(r);
        std::uint8_t* mk = maskPixels + maskRow * static_cast<std::size_t>(r);
        const auto lo = static_cast<std::size_t>(sp.lo), hi = static_cast<std::size_t>(sp.hi);
        std::memset(o, 0, lo * bpp);
        std::memset(o + hi * bpp, 0, outRow - hi * bpp);
        std::memset(mk, 1, lo);
        std::memset(mk + lo, 0, hi - lo);
        std::memset(mk + hi, 1, static_cast<std::size_t>(w) - hi);
        std::memset(mk + w, 0, maskRow - static_cast<std::size_t>(w));
        if (sp.lo < sp.hi) {
          first = std::min(first, sp.lo);
          last = std::max(last, sp.hi);
        }
      }
      for (std::int64_t k0 = first; k0 < last; k0 += tile) {
        for (int i = 0; i < rows;) {
          const RowSpan& sp = spans[i];
          const std::int64_t a = std::max(sp.lo, k0), b = std::min(sp.hi, k0 + tile);
          const std::int64_t r = r0 + i;
          if (turned && i + kTurnedRows <= rows && sameSpan(spans + i)) {
            if (a < b) {
              context.runs->turned(sample(context.source, sp.x + a * g.dxc, sp.y + a * g.dyc, 3), turnedStep,
                                   g.dxr > 0 ? 3 : -3, outPixels + outRow * static_cast<std::size_t>(r) + a * 3,
                                   static_cast<std::ptrdiff_t>(outRow), static_cast<std::size_t>(b - a), context.stage);
            }
            i += kTurnedRows;
            continue;
          }
          if (a < b) {
            run(context, outPixels + outRow * static_cast<std::size_t>(r), a, b, sp.x + a * g.dxc, sp.y + a * g.dyc,
                g.dxc, g.dyc);
          }
          ++i;
        }
      }
    }
  };
  splitRows(v, static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(v), renderRows);

  if (bpp == 1 && (effects.tune != kNormalTune || effects.negative)) {
    const int count = src.colourCount == 0 || src.colourCount > 256 ? 256 : src.colourCount;
    std::uint8_t* table = output.data() + bmp::kHeaderSize;
    for (int i = 0; i < count; ++i) {
      const std::size_t at = 4 * static_cast<std::size_t>(i);
      putU32(table, at, stage.apply(getU32(table, at) & 0x00FFFFFFu));
    }
  }
  return RenderResult::kRendered;
}

}  // namespace picsort::rotateimage

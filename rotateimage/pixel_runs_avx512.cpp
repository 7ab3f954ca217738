// The AVX-512 pixel runs: sixteen pixels at a time, each in a 32-bit lane as
// blue, green, red, spare. The colour stage is the same integer arithmetic as
// ColourStage::apply, with its 256-entry curves looked up by byte permutes.
#include "rotateimage/pixel_runs.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstring>
#include <limits>

// GCC 12 reports its own intrinsics' "undefined" vectors as uninitialised.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#define PICSORT_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi")))
// The per-vector steps must melt into their loops, tables in registers.
#define PICSORT_AVX512_INLINE inline __attribute__((target("avx512f,avx512bw,avx512vbmi"), always_inline))

namespace picsort::rotateimage {

namespace {

constexpr std::size_t kLanes = 16;
// Bytes of the lanes that hold green and red.
constexpr __mmask64 kGreenBytes = 0x2222222222222222ull;
constexpr __mmask64 kRedBytes = 0x4444444444444444ull;
constexpr __mmask64 kColourBytes = 0x7777777777777777ull;

// What the colour stage does; the loop is compiled once per kind.
enum Kind : int {
  kCopy = 0,
  kCurves = 1,     // three curves
  kOneCurve = 2,   // three equal curves
  kMix = 4,        // grey mix before the curves
  kSharedMix = 8,  // grey mix whose channels all equal (R + G + B) · g div 510
};

struct Stage {
  __m512i curve[3][4];                         // blue, green, red: entries 0-63, 64-127, 128-191, 192-255
  __m512i weightBlue, weightGreen, weightRed;  // (blue, red) word weights of each channel's sum
  __m512i greenGray, greenKeep;                // the green weight g, or 510 - 2g
};

PICSORT_AVX512_INLINE __m512i lookup(__m512i x, const __m512i* t) {
  const __m512i low = _mm512_permutex2var_epi8(t[0], x, t[1]);
  const __m512i high = _mm512_permutex2var_epi8(t[2], x, t[3]);
  return _mm512_mask_blend_epi8(_mm512_movepi8_mask(x), low, high);
}

// num div 510 for 0 ≤ num < 131072: (num div 2) div 255, as a 16-bit multiply-high.
PICSORT_AVX512_INLINE __m512i div510(__m512i num) {
  const __m512i half = _mm512_srli_epi32(num, 1);
  return _mm512_srli_epi16(_mm512_mulhi_epu16(half, _mm512_set1_epi16(static_cast<short>(0x8081))), 7);
}

template <int K>
PICSORT_AVX512_INLINE __m512i applyStage(__m512i x, const Stage& s) {
  if constexpr ((K & (kMix | kSharedMix)) != 0) {
    // Words (blue, red) and (green, 0) of each lane: madd gives each channel's weighted sum.
    const __m512i br = _mm512_and_si512(x, _mm512_set1_epi32(0x00FF00FF));
    const __m512i g = _mm512_and_si512(_mm512_srli_epi32(x, 8), _mm512_set1_epi32(0xFF));
    const __m512i gGray = _mm512_madd_epi16(g, s.greenGray);
    if constexpr ((K & kSharedMix) != 0) {
      const __m512i q = div510(_mm512_add_epi32(_mm512_madd_epi16(br, s.weightGreen), gGray));
      x = _mm512_ternarylogic_epi32(q, _mm512_slli_epi32(q, 8), _mm512_slli_epi32(q, 16), 0xFE);
    } else {
      const __m512i qb = div510(_mm512_add_epi32(_mm512_madd_epi16(br, s.weightBlue), gGray));
      const __m512i qg =
          div510(_mm512_add_epi32(_mm512_madd_epi16(br, s.weightGreen), _mm512_madd_epi16(g, s.greenKeep)));
      const __m512i qr = div510(_mm512_add_epi32(_mm512_madd_epi16(br, s.weightRed), gGray));
      x = _mm512_ternarylogic_epi32(qb, _mm512_slli_epi32(qg, 8), _mm512_slli_epi32(qr, 16), 0xFE);
    }
  }
  if constexpr ((K & kOneCurve) != 0) return lookup(x, s.curve[0]);
  if constexpr ((K & kCurves) != 0) {
    __m512i r = lookup(x, s.curve[0]);
    r = _mm512_mask_blend_epi8(kGreenBytes, r, lookup(x, s.curve[1]));
    return _mm512_mask_blend_epi8(kRedBytes, r, lookup(x, s.curve[2]));
  }
  return x;
}

// Byte permutes between packed 3-byte pixels and lanes: 16 pixels into
// lanes, forward and reversed; lanes back to 16 pixels; and four lane
// vectors (64 pixels) into three 64-byte stores.
struct alignas(64) Permute {
  std::uint8_t index[64];
};
constexpr Permute expandIndex(bool reversed) {
  Permute p{};
  for (int i = 0; i < 16; ++i) {
    const int from = reversed ? 45 - 3 * i : 3 * i;
    for (int k = 0; k < 4; ++k) p.index[4 * i + k] = static_cast<std::uint8_t>(from + (k < 3 ? k : 0));
  }
  return p;
}
constexpr Permute packIndex(int part) {
  // Output byte j of the 192 bytes of 64 pixels is byte j % 3 of pixel j / 3,
  // which lies in lane (j / 3) % 16 of vector (j / 3) / 16. Part p of the
  // three stores draws on vectors p and p + 1 (the second as index + 64).
  Permute p{};
  for (int j = 0; j < 64; ++j) {
    const int byte = 64 * part + j;
    const int pixel = byte / 3;
    const int vector = pixel / 16 - part;
    p.index[j] = static_cast<std::uint8_t>(64 * vector + 4 * (pixel % 16) + byte % 3);
  }
  return p;
}
constexpr Permute kExpand = expandIndex(false);
constexpr Permute kExpandReversed = expandIndex(true);
constexpr Permute kPack[3] = {packIndex(0), packIndex(1), packIndex(2)};

enum Walk { kForward, kBackward, kGather };

// Everything one walk keeps in registers beside the stage.
struct Walker {
  __m512i expand, expandReversed, pack, pack1, pack2, offsets;
};

PICSORT_AVX512_INLINE void initWalker(Walker& w, std::ptrdiff_t step) {
  w.expand = _mm512_load_si512(kExpand.index);
  w.expandReversed = _mm512_load_si512(kExpandReversed.index);
  w.pack = _mm512_load_si512(kPack[0].index);
  w.pack1 = _mm512_load_si512(kPack[1].index);
  w.pack2 = _mm512_load_si512(kPack[2].index);
  w.offsets = _mm512_mullo_epi32(_mm512_set_epi32(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0),
                                 _mm512_set1_epi32(static_cast<int>(step)));
}

PICSORT_AVX512_INLINE __mmask64 byteMask(std::size_t pixels) { return (__mmask64{1} << (3 * pixels)) - 1; }

// `count` ≤ 16 pixels from `from` (then from + step, ...) into lanes; lanes past count are junk.
template <Walk W>
PICSORT_AVX512_INLINE __m512i loadLanes(const std::uint8_t* from, std::size_t count, const Walker& w) {
  if constexpr (W == kForward) {
    return _mm512_maskz_permutexvar_epi8(kColourBytes, w.expand, _mm512_maskz_loadu_epi8(byteMask(count), from));
  } else if constexpr (W == kBackward) {
    // The run's pixels end at from + 3; read them from their first byte on
    // and shift the reversed permute down by the missing pixels.
    const std::uint8_t* first = from - 3 * (count - 1);
    const __m512i index = _mm512_sub_epi8(w.expandReversed, _mm512_set1_epi8(static_cast<char>(3 * (kLanes - count))));
    return _mm512_maskz_permutexvar_epi8(kColourBytes, index, _mm512_maskz_loadu_epi8(byteMask(count), first));
  } else {
    const auto lanes = static_cast<__mmask16>((1u << count) - 1);
    return _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), lanes, w.offsets, from, 1);
  }
}

PICSORT_AVX512_INLINE void storeLanes(std::uint8_t* to, std::size_t count, __m512i x, const Walker& w) {
  _mm512_mask_storeu_epi8(to, byteMask(count), _mm512_permutexvar_epi8(w.pack, x));
}

template <int K, Walk W>
PICSORT_AVX512 void runLoop(const std::uint8_t* from, std::ptrdiff_t step, std::uint8_t* to, std::size_t n,
                            const Stage& s, bool stream) {
  Walker w;
  initWalker(w, step);
  std::size_t done = 0;
  auto sixteens = [&](std::size_t until) __attribute__((target("avx512f,avx512bw,avx512vbmi"), always_inline)) {
    while (done < until) {
      const std::size_t count = until - done < kLanes ? until - done : kLanes;
      storeLanes(to, count, applyStage<K>(loadLanes<W>(from, count, w), s), w);
      done += count;
      from += static_cast<std::ptrdiff_t>(count) * step;
      to += 3 * count;
    }
  };
  if (stream) {
    // Up to the first 64-byte boundary of the output (3 · head ≡ -to mod 64;
    // 43 is the inverse of 3 mod 64), then 64 pixels to three whole lines.
    const std::size_t head = (static_cast<std::size_t>(-reinterpret_cast<std::uintptr_t>(to)) % 64) * 43 % 64;
    sixteens(head < n ? head : n);
    for (; n - done >= 4 * kLanes; done += 4 * kLanes, from += 4 * kLanes * step, to += 12 * kLanes) {
      const __m512i x0 = applyStage<K>(loadLanes<W>(from, kLanes, w), s);
      const __m512i x1 = applyStage<K>(loadLanes<W>(from + kLanes * step, kLanes, w), s);
      const __m512i x2 = applyStage<K>(loadLanes<W>(from + 2 * kLanes * step, kLanes, w), s);
      const __m512i x3 = applyStage<K>(loadLanes<W>(from + 3 * kLanes * step, kLanes, w), s);
      _mm512_stream_si512(reinterpret_cast<__m512i*>(to), _mm512_permutex2var_epi8(x0, w.pack, x1));
      _mm512_stream_si512(reinterpret_cast<__m512i*>(to + 64), _mm512_permutex2var_epi8(x1, w.pack1, x2));
      _mm512_stream_si512(reinterpret_cast<__m512i*>(to + 128), _mm512_permutex2var_epi8(x2, w.pack2, x3));
    }
    _mm_sfence();
  }
  sixteens(n);
}

// Transposes 16 lane vectors: out[j] lane i = in[i] lane j.
PICSORT_AVX512_INLINE void transpose16(__m512i* r) {
  __m512i t[16];
  for (int i = 0; i < 16; i += 2) {
    t[i] = _mm512_unpacklo_epi32(r[i], r[i + 1]);
    t[i + 1] = _mm512_unpackhi_epi32(r[i], r[i + 1]);
  }
  for (int i = 0; i < 16; i += 4) {
    r[i] = _mm512_unpacklo_epi64(t[i], t[i + 2]);
    r[i + 1] = _mm512_unpackhi_epi64(t[i], t[i + 2]);
    r[i + 2] = _mm512_unpacklo_epi64(t[i + 1], t[i + 3]);
    r[i + 3] = _mm512_unpackhi_epi64(t[i + 1], t[i + 3]);
  }
  for (int i = 0; i < 16; i += 8) {
    for (int k = 0; k < 4; ++k) {
      t[i + k] = _mm512_shuffle_i32x4(r[i + k], r[i + k + 4], 0x88);
      t[i + k + 4] = _mm512_shuffle_i32x4(r[i + k], r[i + k + 4], 0xDD);
    }
  }
  for (int k = 0; k < 8; ++k) {
    r[k] = _mm512_shuffle_i32x4(t[k], t[k + 8], 0x88);
    r[k + 8] = _mm512_shuffle_i32x4(t[k], t[k + 8], 0xDD);
  }
}

template <int K, Walk W>
PICSORT_AVX512 void turnedLoop(const std::uint8_t* from, std::ptrdiff_t step, std::ptrdiff_t toNext, std::uint8_t* to,
                               std::size_t n, const Stage& s) {
  Walker w;
  initWalker(w, 0);
  for (std::size_t done = 0; done < n; done += kLanes, from += kLanes * step, to += 3 * kLanes) {
    const std::size_t count = n - done < kLanes ? n - done : kLanes;
    // Vector i holds pixel i of the 16 rows; transposed, vector j holds row j.
    __m512i v[16];
    for (std::size_t i = 0; i < kLanes; ++i) {
      v[i] = i < count ? loadLanes<W>(from + static_cast<std::ptrdiff_t>(i) * step, kLanes, w) : _mm512_setzero_si512();
    }
    transpose16(v);
    for (int j = 0; j < kTurnedRows; ++j) storeLanes(to + j * toNext, count, applyStage<K>(v[j], s), w);
  }
}

template <Walk W>
PICSORT_AVX512 void dispatchStrided(int kind, const std::uint8_t* from, std::ptrdiff_t step, std::uint8_t* to,
                                    std::size_t n, const Stage& s, bool stream) {
  switch (kind) {
    case kCurves:
      return runLoop<kCurves, W>(from, step, to, n, s, stream);
    case kOneCurve:
      return runLoop<kOneCurve, W>(from, step, to, n, s, stream);
    case kMix | kCurves:
      return runLoop<kMix | kCurves, W>(from, step, to, n, s, stream);
    case kMix | kOneCurve:
      return runLoop<kMix | kOneCurve, W>(from, step, to, n, s, stream);
    case kSharedMix | kCurves:
      return runLoop<kSharedMix | kCurves, W>(from, step, to, n, s, stream);
    case kSharedMix | kOneCurve:
      return runLoop<kSharedMix | kOneCurve, W>(from, step, to, n, s, stream);
    default:
      return runLoop<kCopy, W>(from, step, to, n, s, stream);
  }
}

template <Walk W>
PICSORT_AVX512 void dispatchTurned(int kind, const std::uint8_t* from, std::ptrdiff_t step, std::ptrdiff_t toNext,
                                   std::uint8_t* to, std::size_t n, const Stage& s) {
  switch (kind) {
    case kCurves:
      return turnedLoop<kCurves, W>(from, step, toNext, to, n, s);
    case kOneCurve:
      return turnedLoop<kOneCurve, W>(from, step, toNext, to, n, s);
    case kMix | kCurves:
      return turnedLoop<kMix | kCurves, W>(from, step, toNext, to, n, s);
    case kMix | kOneCurve:
      return turnedLoop<kMix | kOneCurve, W>(from, step, toNext, to, n, s);
    case kSharedMix | kCurves:
      return turnedLoop<kSharedMix | kCurves, W>(from, step, toNext, to, n, s);
    case kSharedMix | kOneCurve:
      return turnedLoop<kSharedMix | kOneCurve, W>(from, step, toNext, to, n, s);
    default:
      return turnedLoop<kCopy, W>(from, step, toNext, to, n, s);
  }
}

PICSORT_AVX512 int prepare(const ColourStage* stage, Stage& s) {
  if (!stage) return kCopy;
  for (int c = 0; c < 3; ++c) {
    for (int q = 0; q < 4; ++q) s.curve[c][q] = _mm512_loadu_si512(stage->curve(c) + 64 * q);
  }
  const bool same = std::memcmp(stage->curve(0), stage->curve(1), 256) == 0 &&
                    std::memcmp(stage->curve(0), stage->curve(2), 256) == 0;
  const int g = stage->gray();
  const int keep = 510 - 2 * g;
  auto pair = [](int low, int high) { return static_cast<int>((static_cast<unsigned>(high) << 16) | low); };
  s.weightBlue = _mm512_set1_epi32(pair(keep, g));
  s.weightGreen = _mm512_set1_epi32(pair(g, g));
  s.weightRed = _mm512_set1_epi32(pair(g, keep));
  s.greenGray = _mm512_set1_epi32(g);
  s.greenKeep = _mm512_set1_epi32(keep);
  const int mix = g == 0 ? 0 : keep == g ? kSharedMix : kMix;
  return mix | (same ? kOneCurve : kCurves);
}

// The gather takes 32-bit offsets of up to 15 steps.
constexpr std::ptrdiff_t kMaxGatherStep = std::numeric_limits<std::int32_t>::max() / 16;

PICSORT_AVX512 void avx512Strided(const std::uint8_t* from, std::ptrdiff_t step, std::uint8_t* to, std::size_t n,
                                  const ColourStage* stage, bool stream) {
  if (n == 0) return;
  if (!stage && step == 3) {
    std::memcpy(to, from, 3 * n);
    return;
  }
  if (step > kMaxGatherStep || step < -kMaxGatherStep) {
    portablePixelRuns().strided(from, step, to, n, stage, stream);
    return;
  }
  Stage s;
  const int kind = prepare(stage, s);
  if (step == 3) return dispatchStrided<kForward>(kind, from, step, to, n, s, stream);
  if (step == -3) return dispatchStrided<kBackward>(kind, from, step, to, n, s, stream);
  return dispatchStrided<kGather>(kind, from, step, to, n, s, false);
}

PICSORT_AVX512 void avx512Turned(const std::uint8_t* from, std::ptrdiff_t step, std::ptrdiff_t next, std::uint8_t* to,
                                 std::ptrdiff_t toNext, std::size_t n, const ColourStage* stage) {
  if (next != 3 && next != -3) {
    portablePixelRuns().turned(from, step, next, to, toNext, n, stage);
    return;
  }
  Stage s;
  const int kind = prepare(stage, s);
  if (next == 3) return dispatchTurned<kForward>(kind, from, step, toNext, to, n, s);
  return dispatchTurned<kBackward>(kind, from, step, toNext, to, n, s);
}

constexpr PixelRuns kAvx512{"avx512", avx512Strided, avx512Turned};

}  // namespace

const PixelRuns* avx512PixelRuns() {
  static const bool supported =
      __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
  return supported ? &kAvx512 : nullptr;
}

}  // namespace picsort::rotateimage

#else

namespace picsort::rotateimage {

const PixelRuns* avx512PixelRuns() { return nullptr; }

}  // namespace picsort::rotateimage

#endif

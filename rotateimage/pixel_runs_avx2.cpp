// The AVX2 pixel runs: eight pixels at a time in 32-bit lanes (blue, green,
// red, spare), loaded by byte shuffles along a row or gathered across rows,
// and quarter turns as 8 × 8 transposed blocks. The colour stage is the same
// integer arithmetic as ColourStage::apply; its curves are gathered from the
// stage's word tables.
#include "rotateimage/pixel_runs.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstring>
#include <limits>

#define PICSORT_AVX2 __attribute__((target("avx2")))
// The per-vector steps must melt into their loops.
#define PICSORT_AVX2_INLINE inline __attribute__((target("avx2"), always_inline))

namespace picsort::rotateimage {

namespace {

constexpr std::size_t kLanes = 8;

// How a run mixes grey into the channels before the curves.
enum Mix : int { kNoMix, kPartialMix, kFullMix };
// How a run finds its pixels.
enum Walk : int { kForward, kBackward, kGather };

struct Stage {
  const std::uint32_t* blue;
  const std::uint32_t* green;
  const std::uint32_t* red;
  __m256i gray, keep;
};

// num div 510 for 0 ≤ num < 131072: (num div 2) div 255, as a 16-bit multiply-high.
PICSORT_AVX2_INLINE __m256i div510(__m256i num) {
  const __m256i half = _mm256_srli_epi32(num, 1);
  return _mm256_srli_epi16(_mm256_mulhi_epu16(half, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

// s div 3 for 0 ≤ s < 32768 in the low word of each lane.
PICSORT_AVX2_INLINE __m256i div3(__m256i s) {
  return _mm256_srli_epi16(_mm256_mulhi_epu16(s, _mm256_set1_epi16(static_cast<short>(0xAAAB))), 1);
}

// The grey mix of each lane's pixel.
template <int M>
PICSORT_AVX2_INLINE __m256i mixGrey(__m256i x, const Stage& s) {
  if constexpr (M == kNoMix) return x;
  const __m256i byte = _mm256_set1_epi32(0xFF);
  __m256i b = _mm256_and_si256(x, byte);
  __m256i g = _mm256_and_si256(_mm256_srli_epi32(x, 8), byte);
  __m256i r = _mm256_and_si256(_mm256_srli_epi32(x, 16), byte);
  if constexpr (M == kFullMix) {
    b = g = r = div3(_mm256_add_epi32(_mm256_add_epi32(b, g), r));
  } else if constexpr (M == kPartialMix) {
    const __m256i r1 =
        div510(_mm256_add_epi32(_mm256_mullo_epi32(s.gray, _mm256_add_epi32(g, b)), _mm256_mullo_epi32(r, s.keep)));
    const __m256i g1 =
        div510(_mm256_add_epi32(_mm256_mullo_epi32(s.gray, _mm256_add_epi32(r, b)), _mm256_mullo_epi32(g, s.keep)));
    const __m256i b1 =
        div510(_mm256_add_epi32(_mm256_mullo_epi32(s.gray, _mm256_add_epi32(r, g)), _mm256_mullo_epi32(b, s.keep)));
    r = r1;
    g = g1;
    b = b1;
  }
  return _mm256_or_si256(_mm256_or_si256(b, _mm256_slli_epi32(g, 8)), _mm256_slli_epi32(r, 16));
}

// The curves of eight pixel words, gathered from the stage's word tables.
PICSORT_AVX2_INLINE __m256i curves(__m256i x, const Stage& s) {
  const __m256i byte = _mm256_set1_epi32(0xFF);
  const __m256i b = _mm256_and_si256(x, byte);
  const __m256i g = _mm256_and_si256(_mm256_srli_epi32(x, 8), byte);
  const __m256i r = _mm256_and_si256(_mm256_srli_epi32(x, 16), byte);
  const auto* blue = reinterpret_cast<const int*>(s.blue);
  const auto* green = reinterpret_cast<const int*>(s.green);
  const auto* red = reinterpret_cast<const int*>(s.red);
  return _mm256_or_si256(_mm256_or_si256(_mm256_i32gather_epi32(blue, b, 4), _mm256_i32gather_epi32(green, g, 4)),
                         _mm256_i32gather_epi32(red, r, 4));
}

// Bytes 0-11 of each 16-byte half spread over its four lanes, or in reverse lane order.
PICSORT_AVX2_INLINE __m256i expandIndex(bool reversed) {
  return reversed ? _mm256_setr_epi8(13, 14, 15, -1, 10, 11, 12, -1, 7, 8, 9, -1, 4, 5, 6, -1, 9, 10, 11, -1, 6, 7, 8,
                                     -1, 3, 4, 5, -1, 0, 1, 2, -1)
                  : _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 4, 5, 6, -1, 7, 8, 9, -1, 10,
                                     11, 12, -1, 13, 14, 15, -1);
}

// Eight neighbouring pixels from `p` on, read within their 24 bytes: bytes
// 0-15 hold pixels 0-3 and bytes 8-23 pixels 4-7 (at their bytes 4-15).
// Reversed, lane 0 gets the pixel at p + 21 and lane 7 the one at p.
template <bool Reversed>
PICSORT_AVX2_INLINE __m256i loadEight(const std::uint8_t* p) {
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
  const __m256i both = Reversed ? _mm256_set_m128i(low, high) : _mm256_set_m128i(high, low);
  return _mm256_shuffle_epi8(both, expandIndex(Reversed));
}

// Writes the eight lanes' pixels as 24 bytes and nothing else.
PICSORT_AVX2_INLINE void storeEight(std::uint8_t* to, __m256i x) {
  const __m256i packed =
      _mm256_shuffle_epi8(x, _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4, 5, 6,
                                              8, 9, 10, 12, 13, 14, -1, -1, -1, -1));
  const __m256i joined = _mm256_permutevar8x32_epi32(packed, _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm256_castsi256_si128(joined));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(to + 16), _mm256_extracti128_si256(joined, 1));
}

// The pixels out, through the curves when they change anything.
template <bool Curves>
PICSORT_AVX2_INLINE void put(std::uint8_t* to, __m256i x, const Stage& s) {
  storeEight(to, Curves ? curves(x, s) : x);
}

template <int W>
PICSORT_AVX2_INLINE __m256i loadRun(const std::uint8_t* from, std::ptrdiff_t step, __m256i offsets) {
  if constexpr (W == kForward) {
    return loadEight<false>(from);
  } else if constexpr (W == kBackward) {
    return loadEight<true>(from - 21);
  } else {
    // Each pixel as a word: its fourth byte is the next pixel's or the guard byte, and is masked off.
    (void)step;
    return _mm256_and_si256(_mm256_i32gather_epi32(reinterpret_cast<const int*>(from), offsets, 1),
                            _mm256_set1_epi32(0x00FFFFFF));
  }
}

template <int M, bool Curves, int W>
PICSORT_AVX2 void stridedLoop(const std::uint8_t* from, std::ptrdiff_t step, std::uint8_t* to, std::size_t n,
                              const Stage& s) {
  const __m256i offsets =
      _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(static_cast<int>(step)));
  for (std::size_t i = 0; i + kLanes <= n; i += kLanes, from += kLanes * step, to += 3 * kLanes) {
    __m256i x = loadRun<W>(from, step, offsets);
    put<Curves>(to, mixGrey<M>(x, s), s);
  }
}

// The pixels of a run that do not fill a vector, one at a time.
void tailRun(const std::uint8_t* from, std::ptrdiff_t step, std::uint8_t* to, std::size_t n, const ColourStage* stage) {
  portablePixelRuns().strided(from, step, to, n, stage, false);
}

template <int M, bool Curves>
PICSORT_AVX2 void stridedWalk(const std::uint8_t* from, std::ptrdiff_t step, std::uint8_t* to, std::size_t n,
                              const Stage& s, const ColourStage* stage) {
  const std::size_t whole = n / kLanes * kLanes;
  if (step == 3) {
    stridedLoop<M, Curves, kForward>(from, step, to, whole, s);
  } else if (step == -3) {
    stridedLoop<M, Curves, kBackward>(from, step, to, whole, s);
  } else {
    stridedLoop<M, Curves, kGather>(from, step, to, whole, s);
  }
  if (whole < n) tailRun(from + static_cast<std::ptrdiff_t>(whole) * step, step, to + 3 * whole, n - whole, stage);
}

// Transposes the 8 × 8 words of rows[0..7] in place.
PICSORT_AVX2_INLINE void transpose8(__m256i* v) {
  const __m256i t0 = _mm256_unpacklo_epi32(v[0], v[1]), t1 = _mm256_unpackhi_epi32(v[0], v[1]);
  const __m256i t2 = _mm256_unpacklo_epi32(v[2], v[3]), t3 = _mm256_unpackhi_epi32(v[2], v[3]);
  const __m256i t4 = _mm256_unpacklo_epi32(v[4], v[5]), t5 = _mm256_unpackhi_epi32(v[4], v[5]);
  const __m256i t6 = _mm256_unpacklo_epi32(v[6], v[7]), t7 = _mm256_unpackhi_epi32(v[6], v[7]);
  const __m256i u0 = _mm256_unpacklo_epi64(t0, t2), u1 = _mm256_unpackhi_epi64(t0, t2);
  const __m256i u2 = _mm256_unpacklo_epi64(t1, t3), u3 = _mm256_unpackhi_epi64(t1, t3);
  const __m256i u4 = _mm256_unpacklo_epi64(t4, t6), u5 = _mm256_unpackhi_epi64(t4, t6);
  const __m256i u6 = _mm256_unpacklo_epi64(t5, t7), u7 = _mm256_unpackhi_epi64(t5, t7);
  v[0] = _mm256_permute2x128_si256(u0, u4, 0x20);
  v[1] = _mm256_permute2x128_si256(u1, u5, 0x20);
  v[2] = _mm256_permute2x128_si256(u2, u6, 0x20);
  v[3] = _mm256_permute2x128_si256(u3, u7, 0x20);
  v[4] = _mm256_permute2x128_si256(u0, u4, 0x31);
  v[5] = _mm256_permute2x128_si256(u1, u5, 0x31);
  v[6] = _mm256_permute2x128_si256(u2, u6, 0x31);
  v[7] = _mm256_permute2x128_si256(u3, u7, 0x31);
}

// kTurnedRows output rows of n pixels: source row k (from + k·step) holds
// pixel k of every output row, output row j reading the pixel j·next bytes on.
template <int M, bool Curves, bool Reversed>
PICSORT_AVX2 void turnedLoop(const std::uint8_t* from, std::ptrdiff_t step, std::uint8_t* to, std::ptrdiff_t toNext,
                             std::size_t n, const Stage& s) {
  for (int j0 = 0; j0 < kTurnedRows; j0 += static_cast<int>(kLanes)) {
    // The eight source pixels of output rows j0..j0+7 in one source row start here.
    const std::uint8_t* column = Reversed ? from - 3 * (j0 + 7) : from + 3 * j0;
    std::uint8_t* out = to + j0 * toNext;
    for (std::size_t k = 0; k + kLanes <= n; k += kLanes) {
      __m256i v[kLanes];
      for (std::size_t i = 0; i < kLanes; ++i) {
        v[i] = loadEight<Reversed>(column + static_cast<std::ptrdiff_t>(k + i) * step);
        v[i] = mixGrey<M>(v[i], s);
      }
      transpose8(v);
      for (std::size_t j = 0; j < kLanes; ++j)
        put<Curves>(out + static_cast<std::ptrdiff_t>(j) * toNext + 3 * k, v[j], s);
    }
  }
}

template <int M, bool Curves>
PICSORT_AVX2 void turnedWalk(const std::uint8_t* from, std::ptrdiff_t step, std::ptrdiff_t next, std::uint8_t* to,
                             std::ptrdiff_t toNext, std::size_t n, const Stage& s, const ColourStage* stage) {
  const std::size_t whole = n / kLanes * kLanes;
  if (next == 3) {
    turnedLoop<M, Curves, false>(from, step, to, toNext, whole, s);
  } else {
    turnedLoop<M, Curves, true>(from, step, to, toNext, whole, s);
  }
  if (whole == n) return;
  for (int j = 0; j < kTurnedRows; ++j) {
    tailRun(from + j * next + static_cast<std::ptrdiff_t>(whole) * step, step, to + j * toNext + 3 * whole, n - whole,
            stage);
  }
}

PICSORT_AVX2 Stage prepare(const ColourStage& stage) {
  return {stage.wideCurve(0), stage.wideCurve(1), stage.wideCurve(2), _mm256_set1_epi32(stage.gray()),
          _mm256_set1_epi32(510 - 2 * stage.gray())};
}

// The loop a stage takes: its mix · 2, plus 1 unless every curve is the identity.
int kindOf(const ColourStage& stage) {
  const int mix = stage.gray() == 0 ? kNoMix : stage.gray() == 170 ? kFullMix : kPartialMix;
  return mix * 2 + (stage.identityCurves() ? 0 : 1);
}

// The gather takes 32-bit offsets of up to 7 steps.
constexpr std::ptrdiff_t kMaxGatherStep = std::numeric_limits<std::int32_t>::max() / 8;

PICSORT_AVX2 void avx2Strided(const std::uint8_t* from, std::ptrdiff_t step, std::uint8_t* to, std::size_t n,
                              const ColourStage* stage, bool stream) {
  if (n == 0) return;
  if ((!stage && step == 3) || step > kMaxGatherStep || step < -kMaxGatherStep) {
    portablePixelRuns().strided(from, step, to, n, stage, stream);
    return;
  }
  if (!stage) return stridedWalk<kNoMix, false>(from, step, to, n, Stage{}, nullptr);
  const Stage s = prepare(*stage);
#define PICSORT_CASE(mix, curves) \
  case mix * 2 + curves:          \
    return stridedWalk<mix, curves>(from, step, to, n, s, stage);
  switch (kindOf(*stage)) {
    PICSORT_CASE(kNoMix, 0)
    PICSORT_CASE(kPartialMix, 0)
    PICSORT_CASE(kPartialMix, 1)
    PICSORT_CASE(kFullMix, 0)
    PICSORT_CASE(kFullMix, 1)
    default:
      // Curves alone: three scalar look-ups a pixel beat three gathers per eight.
      return portablePixelRuns().strided(from, step, to, n, stage, stream);
  }
#undef PICSORT_CASE
}

PICSORT_AVX2 void avx2Turned(const std::uint8_t* from, std::ptrdiff_t step, std::ptrdiff_t next, std::uint8_t* to,
                             std::ptrdiff_t toNext, std::size_t n, const ColourStage* stage) {
  if (next != 3 && next != -3) {
    portablePixelRuns().turned(from, step, next, to, toNext, n, stage);
    return;
  }
  if (!stage) return turnedWalk<kNoMix, false>(from, step, next, to, toNext, n, Stage{}, nullptr);
  const Stage s = prepare(*stage);
#define PICSORT_CASE(mix, curves) \
  case mix * 2 + curves:          \
    return turnedWalk<mix, curves>(from, step, next, to, toNext, n, s, stage);
  switch (kindOf(*stage)) {
    PICSORT_CASE(kNoMix, 0)
    PICSORT_CASE(kPartialMix, 0)
    PICSORT_CASE(kPartialMix, 1)
    PICSORT_CASE(kFullMix, 0)
    PICSORT_CASE(kFullMix, 1)
    default:
      return portablePixelRuns().turned(from, step, next, to, toNext, n, stage);
  }
#undef PICSORT_CASE
}

constexpr PixelRuns kAvx2{"avx2", avx2Strided, avx2Turned, 256};

}  // namespace

const PixelRuns* avx2PixelRuns() {
  static const bool supported = __builtin_cpu_supports("avx2");
  return supported ? &kAvx2 : nullptr;
}

}  // namespace picsort::rotateimage

#else

namespace picsort::rotateimage {

const PixelRuns* avx2PixelRuns() { return nullptr; }

}  // namespace picsort::rotateimage

#endif

// The AVX-512 pixel runs: sixteen pixels at a time in 32-bit lanes (blue,
// green, red, spare) for the ends of runs, gathers and transposed quarter
// turns; blocks of 64 pixels as three colour planes along rows. The colour
// stage is the same integer arithmetic as ColourStage::apply, with its
// 256-entry curves looked up by byte permutes.
#include "rotateimage/pixel_runs.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstring>
#include <limits>

// GCC 12 reports its own intrinsics' "undefined" vectors as uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#define PICSORT_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi")))
// The per-vector steps must melt into their loops, tables in registers.
#define PICSORT_AVX512_INLINE inline __attribute__((target("avx512f,avx512bw,avx512vbmi"), always_inline))

namespace picsort::rotateimage {

namespace {

constexpr std::size_t kLanes = 16;
// Pixels of one block along a row, signed for pointer steps backwards.
constexpr std::ptrdiff_t kBlock = 64;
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
  kOddGray = 16,   // with kMix: g is odd
};

struct Stage {
  __m512i curve[3][4];                         // blue, green, red: entries 0-63, 64-127, 128-191, 192-255
  __m512i weightBlue, weightGreen, weightRed;  // (blue, red) word weights of each channel's sum
  __m512i greenGray, greenKeep;                // the green weight g, or 510 - 2g
  __m512i halfGray, channelWeight;             // words g div 2 and 255 - g - g div 2, for the planar mix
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
// lanes, forward and reversed, and lanes back to 16 pixels.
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
constexpr Permute packIndex() {
  Permute p{};
  for (int j = 0; j < 48; ++j) p.index[j] = static_cast<std::uint8_t>(4 * (j / 3) + j % 3);
  return p;
}
constexpr Permute kExpand = expandIndex(false);
constexpr Permute kExpandReversed = expandIndex(true);
constexpr Permute kPack = packIndex();

enum Walk { kForward, kBackward, kGather };

// Everything one walk keeps in registers beside the stage.
struct Walker {
  __m512i expand, expandReversed, pack, offsets;
};

PICSORT_AVX512_INLINE void initWalker(Walker& w, std::ptrdiff_t step) {
  w.expand = _mm512_load_si512(kExpand.index);
  w.expandReversed = _mm512_load_si512(kExpandReversed.index);
  w.pack = _mm512_load_si512(kPack.index);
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
  // Along a row, whole blocks of 64 pixels go planar; with `stream` they
  // start at a 64-byte boundary of the output (3 · head ≡ -to mod 64; 43 is
  // the inverse of 3 mod 64) and fill whole lines.
  if constexpr (W != kGather) {
    const std::size_t head =
        stream ? (static_cast<std::size_t>(-reinterpret_cast<std::uintptr_t>(to)) % 64) * 43 % 64 : 0;
    sixteens(head < n ? head : n);
    for (; n - done >= kBlock; done += kBlock, from += kBlock * step, to += 3 * kBlock) {
      const std::uint8_t* first = W == kForward ? from : from - 189;
      const __m512i v[3] = {_mm512_loadu_si512(first), _mm512_loadu_si512(first + 64), _mm512_loadu_si512(first + 128)};
      __m512i out[3];
      planarBlock<K, W == kBackward>(v, s, out);
      for (int part = 0; part < 3; ++part) {
        auto* line = reinterpret_cast<__m512i*>(to + 64 * part);
        if (stream) {
          _mm512_stream_si512(line, out[part]);
        } else {
          _mm512_storeu_si512(line, out[part]);
        }
      }
    }
    if (stream) _mm_sfence();
  }
  sixteens(n);
}

// The planar form of 64 pixels: one vector of blue, one of green, one of
// red. A grey mix then works on 32 words per instruction and each curve is
// one look-up. Permutes from three loaded vectors into a plane take two
// steps: a two-source permute for what lies in the first two vectors, then
// a masked one for the third.
struct alignas(64) TwoStep {
  std::uint8_t first[64];
  std::uint8_t second[64];
  std::uint64_t mask;  // bytes taken in the second step
};
// Plane c of 64 pixels read forward or reversed from 192 loaded bytes.
constexpr TwoStep planeIndex(int c, bool reversed) {
  TwoStep t{};
  for (int i = 0; i < 64; ++i) {
    const int at = 3 * (reversed ? 63 - i : i) + c;
    if (at < 128) {
      t.first[i] = static_cast<std::uint8_t>(at);
    } else {
      t.second[i] = static_cast<std::uint8_t>(at - 128);
      t.mask |= std::uint64_t{1} << i;
    }
  }
  return t;
}
// Output bytes 64·part.. of 64 pixels from the blue and green planes (as
// index + 64), then red.
constexpr TwoStep interleaveIndex(int part) {
  TwoStep t{};
  for (int j = 0; j < 64; ++j) {
    const int byte = 64 * part + j, pixel = byte / 3, c = byte % 3;
    if (c < 2) {
      t.first[j] = static_cast<std::uint8_t>(64 * c + pixel);
    } else {
      t.second[j] = static_cast<std::uint8_t>(pixel);
      t.mask |= std::uint64_t{1} << j;
    }
  }
  return t;
}
constexpr TwoStep kPlanes[2][3] = {{planeIndex(0, false), planeIndex(1, false), planeIndex(2, false)},
                                   {planeIndex(0, true), planeIndex(1, true), planeIndex(2, true)}};
constexpr TwoStep kInterleave[3] = {interleaveIndex(0), interleaveIndex(1), interleaveIndex(2)};

PICSORT_AVX512_INLINE __m512i twoStep(const TwoStep& t, __m512i a, __m512i b, __m512i c) {
  const __m512i ab = _mm512_permutex2var_epi8(a, _mm512_load_si512(t.first), b);
  return _mm512_mask_permutexvar_epi8(ab, t.mask, _mm512_load_si512(t.second), c);
}

// (num div 2) div 255 = num div 510 of the channel with value c in pixels of
// sum `sum`, in words: (255 - g)·c + (g div 2)·(sum - c) (+ (sum - c) div 2
// for odd g), regrouped as `halfSum` = (g div 2)·sum plus (255 - g - g div 2)·c.
// halfSum overflows a word, but the total lies in 0..65025, so the
// arithmetic modulo 2^16 gives it exactly.
template <int K>
PICSORT_AVX512_INLINE __m512i mixWords(__m512i c, __m512i sum, __m512i halfSum, const Stage& s) {
  __m512i h = _mm512_add_epi16(halfSum, _mm512_mullo_epi16(c, s.channelWeight));
  if constexpr ((K & kOddGray) != 0) h = _mm512_add_epi16(h, _mm512_srli_epi16(_mm512_sub_epi16(sum, c), 1));
  return _mm512_mulhi_epu16(h, _mm512_set1_epi16(static_cast<short>(0x8081)));
}

// The channel bytes from mixWords of the even and odd pixels: each word's
// multiply-high shifted right by 7.
PICSORT_AVX512_INLINE __m512i joinMixed(__m512i even, __m512i odd) {
  return _mm512_ternarylogic_epi32(_mm512_srli_epi16(even, 7), _mm512_slli_epi16(odd, 1),
                                   _mm512_set1_epi16(static_cast<short>(0xFF00)), 0xF8);
}

// Bytes from the low bytes of even words and of odd words.
PICSORT_AVX512_INLINE __m512i joinBytes(__m512i even, __m512i odd) {
  return _mm512_or_si512(even, _mm512_slli_epi16(odd, 8));
}

// Plane c of four lane vectors (64 pixels): lanes of vectors 0 and 1 into
// bytes 0-31, the same of vectors 2 and 3 into bytes 32-63.
constexpr Permute lanePlaneIndex(int c) {
  Permute p{};
  for (int i = 0; i < 64; ++i) p.index[i] = static_cast<std::uint8_t>(64 * ((i % 32) / 16) + 4 * (i % 16) + c);
  return p;
}
constexpr Permute kLanePlanes[3] = {lanePlaneIndex(0), lanePlaneIndex(1), lanePlaneIndex(2)};

template <int K>
PICSORT_AVX512_INLINE void planarStage(__m512i* plane, const Stage& s, __m512i* out);

// 64 pixels, forward or reversed in `v`, through a colour stage into `out`.
template <int K, bool Reversed>
PICSORT_AVX512_INLINE void planarBlock(const __m512i* v, const Stage& s, __m512i* out) {
  __m512i plane[3];
  for (int c = 0; c < 3; ++c) plane[c] = twoStep(kPlanes[Reversed][c], v[0], v[1], v[2]);
  planarStage<K>(plane, s, out);
}

// 64 pixels in four lane vectors through a colour stage into `out`.
template <int K>
PICSORT_AVX512_INLINE void planarLanes(const __m512i* lanes, const Stage& s, __m512i* out) {
  __m512i plane[3];
  for (int c = 0; c < 3; ++c) {
    const __m512i index = _mm512_load_si512(kLanePlanes[c].index);
    plane[c] = _mm512_mask_blend_epi64(0xF0, _mm512_permutex2var_epi8(lanes[0], index, lanes[1]),
                                       _mm512_permutex2var_epi8(lanes[2], index, lanes[3]));
  }
  planarStage<K>(plane, s, out);
}

// The planes of 64 pixels, mixed and curved, interleaved into `out`.
template <int K>
PICSORT_AVX512_INLINE void planarStage(__m512i* plane, const Stage& s, __m512i* out) {
  const __m512i low = _mm512_set1_epi16(0xFF);
  __m512i even[3], odd[3];
  for (int c = 0; c < 3; ++c) {
    even[c] = _mm512_and_si512(plane[c], low);
    odd[c] = _mm512_srli_epi16(plane[c], 8);
  }
  const __m512i sumEven = _mm512_add_epi16(_mm512_add_epi16(even[0], even[1]), even[2]);
  const __m512i sumOdd = _mm512_add_epi16(_mm512_add_epi16(odd[0], odd[1]), odd[2]);
  if constexpr ((K & kSharedMix) != 0) {
    // g = 170: (R + G + B) · 170 div 510 = (R + G + B) div 3, as a multiply-high.
    const __m512i third = _mm512_set1_epi16(21846);
    const __m512i q = joinBytes(_mm512_mulhi_epu16(sumEven, third), _mm512_mulhi_epu16(sumOdd, third));
    if constexpr ((K & kCurves) == 0) {
      const __m512i grey = (K & kOneCurve) != 0 ? lookup(q, s.curve[0]) : q;
      for (int part = 0; part < 3; ++part) out[part] = twoStep(kInterleave[part], grey, grey, grey);
      return;
    }
    for (int c = 0; c < 3; ++c) plane[c] = q;
  } else if constexpr ((K & kMix) != 0) {
    const __m512i halfEven = _mm512_mullo_epi16(sumEven, s.halfGray);
    const __m512i halfOdd = _mm512_mullo_epi16(sumOdd, s.halfGray);
    for (int c = 0; c < 3; ++c) {
      plane[c] = joinMixed(mixWords<K>(even[c], sumEven, halfEven, s), mixWords<K>(odd[c], sumOdd, halfOdd, s));
    }
  }
  for (int c = 0; c < 3; ++c) {
    if constexpr ((K & kOneCurve) != 0) plane[c] = lookup(plane[c], s.curve[0]);
    if constexpr ((K & kCurves) != 0) plane[c] = lookup(plane[c], s.curve[c]);
  }
  for (int part = 0; part < 3; ++part) out[part] = twoStep(kInterleave[part], plane[0], plane[1], plane[2]);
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

// Bytes i + 0..63 for the two-source permutes that cut 64 bytes at any
// offset out of two adjacent vectors.
constexpr Permute iotaIndex() {
  Permute p{};
  for (int i = 0; i < 64; ++i) p.index[i] = static_cast<std::uint8_t>(i);
  return p;
}
constexpr Permute kIota = iotaIndex();

// One row's 192-byte pieces of the planar stage, written past the cache in
// whole 64-byte lines. The row's first `shift` bytes up to a line boundary
// go out with plain stores; after that every line is cut from the previous
// piece's last vector (`carry`) and this piece, and finish() stores what is
// left of the last line.
struct StreamedRow {
  __m512i carry;
  bool started = false;
};

PICSORT_AVX512_INLINE void streamPiece(std::uint8_t* to, const __m512i* out, StreamedRow& row) {
  const unsigned shift = static_cast<unsigned>(-reinterpret_cast<std::uintptr_t>(to)) % 64;
  if (shift == 0) {
    for (int part = 0; part < 3; ++part) _mm512_stream_si512(reinterpret_cast<__m512i*>(to + 64 * part), out[part]);
    return;
  }
  const __m512i index = _mm512_add_epi8(_mm512_load_si512(kIota.index), _mm512_set1_epi8(static_cast<char>(shift)));
  if (row.started) {
    _mm512_stream_si512(reinterpret_cast<__m512i*>(to + shift - 64),
                        _mm512_permutex2var_epi8(row.carry, index, out[0]));
  } else {
    _mm512_mask_storeu_epi8(to, (std::uint64_t{1} << shift) - 1, out[0]);
  }
  _mm512_stream_si512(reinterpret_cast<__m512i*>(to + shift), _mm512_permutex2var_epi8(out[0], index, out[1]));
  _mm512_stream_si512(reinterpret_cast<__m512i*>(to + shift + 64), _mm512_permutex2var_epi8(out[1], index, out[2]));
  row.carry = out[2];
  row.started = true;
}

// The rest of the last line after the pieces that end at `end`.
PICSORT_AVX512_INLINE void finishRow(std::uint8_t* end, StreamedRow& row) {
  const unsigned shift = static_cast<unsigned>(-reinterpret_cast<std::uintptr_t>(end)) % 64;
  if (row.started && shift != 0) _mm512_mask_storeu_epi8(end - 64, ~((std::uint64_t{1} << shift) - 1), row.carry);
  row.started = false;
}

template <int K, Walk W>
PICSORT_AVX512 void turnedLoop(const std::uint8_t* from, std::ptrdiff_t step, std::ptrdiff_t toNext, std::uint8_t* to,
                               std::size_t n, const Stage& s) {
  Walker w;
  initWalker(w, 0);
  // With a colour stage, 64 columns are transposed into rows of `staged`
  // (four lane vectors each) first and then go through the planar stage a
  // row at a time.
  alignas(64) std::uint8_t staged[kTurnedRows][256];
  StreamedRow streamed[kTurnedRows];
  bool streaming = false;
  for (std::size_t done = 0; done < n;) {
    const std::size_t count = n - done < kLanes ? n - done : kLanes;
    const bool planar = K != kCopy && n - done >= 4 * kLanes;
    if (!planar && streaming) {
      for (int j = 0; j < kTurnedRows; ++j) finishRow(to + j * toNext, streamed[j]);
      _mm_sfence();
      streaming = false;
    }
    for (std::size_t block = 0; block < (planar ? 4 : 1); ++block) {
      // Vector i holds pixel i of the 16 rows; transposed, vector j holds row j.
      __m512i v[16];
      for (std::size_t i = 0; i < kLanes; ++i) {
        // Each row lies on another page, out of the hardware prefetch's
        // reach: ask for the row 64 steps on. A hint only; the address may
        // lie past the picture, so it is formed as an integer.
        const std::uintptr_t ahead = reinterpret_cast<std::uintptr_t>(from) +
                                     static_cast<std::uintptr_t>(static_cast<std::ptrdiff_t>(i + 64) * step);
        _mm_prefetch(reinterpret_cast<const char*>(ahead), _MM_HINT_T0);
        v[i] =
            i < count ? loadLanes<W>(from + static_cast<std::ptrdiff_t>(i) * step, kLanes, w) : _mm512_setzero_si512();
      }
      transpose16(v);
      for (int j = 0; j < kTurnedRows; ++j) {
        if (planar) {
          _mm512_store_si512(staged[j] + 64 * block, v[j]);
        } else {
          storeLanes(to + j * toNext, count, applyStage<K>(v[j], s), w);
        }
      }
      from += static_cast<std::ptrdiff_t>(kLanes) * step;
    }
    if (planar) {
      streaming = true;
      for (int j = 0; j < kTurnedRows; j += 2) {
        __m512i out[2][3];
        for (int r = 0; r < 2; ++r) {
          const std::uint8_t* row = staged[j + r];
          const __m512i lanes[4] = {_mm512_load_si512(row), _mm512_load_si512(row + 64), _mm512_load_si512(row + 128),
                                    _mm512_load_si512(row + 192)};
          planarLanes<K>(lanes, s, out[r]);
        }
        for (int r = 0; r < 2; ++r) streamPiece(to + (j + r) * toNext, out[r], streamed[j + r]);
      }
    }
    const std::size_t moved = planar ? 4 * kLanes : count;
    done += moved;
    to += 3 * moved;
  }
  if (streaming) {
    for (int j = 0; j < kTurnedRows; ++j) finishRow(to + j * toNext, streamed[j]);
    _mm_sfence();
  }
}

// Every stage kind prepare() returns, for the dispatch switches.
#define PICSORT_STAGE_KINDS(X) \
  X(kCurves)                   \
  X(kOneCurve)                 \
  X(kMix)                      \
  X(kMix | kCurves)            \
  X(kMix | kOneCurve)          \
  X(kMix | kOddGray)           \
  X(kMix | kOddGray | kCurves) \
  X(kMix | kOddGray | kOneCurve) X(kSharedMix) X(kSharedMix | kCurves) X(kSharedMix | kOneCurve)

template <Walk W>
PICSORT_AVX512 void dispatchStrided(int kind, const std::uint8_t* from, std::ptrdiff_t step, std::uint8_t* to,
                                    std::size_t n, const Stage& s, bool stream) {
#define PICSORT_CASE(k) \
  case k:               \
    return runLoop<k, W>(from, step, to, n, s, stream);
  switch (kind) {
    PICSORT_STAGE_KINDS(PICSORT_CASE)
    default:
      return runLoop<kCopy, W>(from, step, to, n, s, stream);
  }
#undef PICSORT_CASE
}

template <Walk W>
PICSORT_AVX512 void dispatchTurned(int kind, const std::uint8_t* from, std::ptrdiff_t step, std::ptrdiff_t toNext,
                                   std::uint8_t* to, std::size_t n, const Stage& s) {
#define PICSORT_CASE(k) \
  case k:               \
    return turnedLoop<k, W>(from, step, toNext, to, n, s);
  switch (kind) {
    PICSORT_STAGE_KINDS(PICSORT_CASE)
    default:
      return turnedLoop<kCopy, W>(from, step, toNext, to, n, s);
  }
#undef PICSORT_CASE
}

PICSORT_AVX512 int prepare(const ColourStage* stage, Stage& s) {
  if (!stage) return kCopy;
  for (int c = 0; c < 3; ++c) {
    for (int q = 0; q < 4; ++q) s.curve[c][q] = _mm512_loadu_si512(stage->curve(c) + 64 * q);
  }
  const bool same = std::memcmp(stage->curve(0), stage->curve(1), 256) == 0 &&
                    std::memcmp(stage->curve(0), stage->curve(2), 256) == 0;
  bool identity = same;
  for (int x = 0; x < 256 && identity; ++x) identity = stage->curve(0)[x] == x;
  const int g = stage->gray();
  const int keep = 510 - 2 * g;
  auto pair = [](int low, int high) { return static_cast<int>((static_cast<unsigned>(high) << 16) | low); };
  s.weightBlue = _mm512_set1_epi32(pair(keep, g));
  s.weightGreen = _mm512_set1_epi32(pair(g, g));
  s.weightRed = _mm512_set1_epi32(pair(g, keep));
  s.greenGray = _mm512_set1_epi32(g);
  s.greenKeep = _mm512_set1_epi32(keep);
  s.halfGray = _mm512_set1_epi16(static_cast<short>(g / 2));
  s.channelWeight = _mm512_set1_epi16(static_cast<short>(255 - g - g / 2));
  const int mix = g == 0 ? 0 : keep == g ? kSharedMix : (g % 2 != 0 ? kMix | kOddGray : kMix);
  return mix | (identity ? 0 : same ? kOneCurve : kCurves);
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

constexpr PixelRuns kAvx512{"avx512", avx512Strided, avx512Turned, 1024};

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

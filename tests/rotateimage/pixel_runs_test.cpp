// Every set of pixel runs against the colour formula and a plain per-pixel
// walk: all 2^24 colours through the grey-mixing tunes, a dense sample through
// the others, and every walk, length, alignment and stream choice.
#include "rotateimage/pixel_runs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace picsort::rotateimage {
namespace {

std::vector<const PixelRuns*> runSets() {
  std::vector<const PixelRuns*> sets{&portablePixelRuns()};
  if (avx2PixelRuns()) sets.push_back(avx2PixelRuns());
  if (avx512PixelRuns()) sets.push_back(avx512PixelRuns());
  return sets;
}

std::uint32_t expected(std::uint32_t rgb, ColorTune tune, bool negative) {
  const std::uint32_t tuned = tuneColor(rgb, tune);
  return negative ? negativeColor(tuned) : tuned;
}

std::uint32_t pixelAt(const std::uint8_t* p) { return (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0]; }

// The named tunes, the brightness steps, and two with unequal curves: one
// with full grey (170) and one mixing past it (255, odd).
constexpr std::uint32_t kTunes[] = {0x00000000, 0xAA000000, 0x649C0A64, 0x00323232, 0x00646464,
                                    0x00CECECE, 0x329C9C9C, 0xAA9C0A64, 0xFF7F8001};

TEST(PixelRuns, TunesEqualTheFormula) {
  // Colours `stride` apart, packed as pixels, with the guard byte after them.
  auto colours = [](std::uint32_t stride) {
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t c = 0; c < (1u << 24); c += stride) {
      bytes.push_back(static_cast<std::uint8_t>(c));
      bytes.push_back(static_cast<std::uint8_t>(c >> 8));
      bytes.push_back(static_cast<std::uint8_t>(c >> 16));
    }
    bytes.push_back(0);
    return bytes;
  };
  const std::vector<std::uint8_t> every = colours(1), sample = colours(97);
  for (const PixelRuns* runs : runSets()) {
    for (std::uint32_t word : kTunes) {
      const ColorTune tune = ColorTune::fromWord(word);
      for (bool negative : {false, true}) {
        // Every colour through the mixing tunes without negative; a sample otherwise.
        const std::vector<std::uint8_t>& in = tune.gray != 0 && !negative ? every : sample;
        const std::size_t n = (in.size() - 1) / 3;
        std::vector<std::uint8_t> out(3 * n);
        const ColourStage stage(tune, negative);
        runs->strided(in.data(), 3, out.data(), n, &stage, true);
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < n; ++i) {
          wrong += pixelAt(&out[3 * i]) != expected(pixelAt(&in[3 * i]), tune, negative);
        }
        EXPECT_EQ(wrong, 0u) << runs->name << " tune " << std::hex << word << " negative " << negative;
      }
    }
  }
}

TEST(PixelRuns, EveryWalkWritesExactlyItsPixels) {
  // A source of 40 rows of 150 pixels (row size 452) with its guard byte:
  // rows long enough for whole 64-pixel blocks after an unaligned start.
  constexpr int kWidth = 150, kRows = 40;
  constexpr std::ptrdiff_t kRow = 452;
  std::mt19937 random(11);
  std::vector<std::uint8_t> source(kRow * kRows + 1);
  for (auto& b : source) b = static_cast<std::uint8_t>(random());
  const ColourStage sepia(kSepiaTune, false), bright(ColorTune::fromWord(0x00323232), true);
  const struct {
    const char* name;
    std::ptrdiff_t start, step;
    std::size_t most;  // pixels the walk can take from `start`
  } walks[] = {
      {"forward", 0, 3, 300},
      {"backward", kRow * (kRows - 1) + 3 * (kWidth - 1), -3, kWidth},
      {"down", 3 * 5, kRow, kRows},
      {"up", kRow * (kRows - 1) + 3 * 9, -kRow, kRows},
      {"skipping", 3 * 2, 3 * 5 + kRow, 35},
  };
  for (const PixelRuns* runs : runSets()) {
    for (const auto& w : walks) {
      for (const ColourStage* stage : {static_cast<const ColourStage*>(nullptr), &sepia, &bright}) {
        for (std::size_t n = 1; n <= w.most; n += n < 20 ? 1 : 7) {
          for (std::size_t shift = 0; shift < 64; shift += 13) {
            for (bool stream : {false, true}) {
              std::vector<std::uint8_t> out(3 * n + 128, 0xA5);
              runs->strided(source.data() + w.start, w.step, out.data() + shift, n, stage, stream);
              std::size_t wrong = 0;
              for (std::size_t i = 0; i < n; ++i) {
                const std::uint32_t c = pixelAt(&source[w.start + static_cast<std::ptrdiff_t>(i) * w.step]);
                wrong += pixelAt(&out[shift + 3 * i]) != (stage ? stage->apply(c) : c);
              }
              for (std::size_t i = 0; i < out.size(); ++i) {
                if (i < shift || i >= shift + 3 * n) wrong += out[i] != 0xA5;
              }
              ASSERT_EQ(wrong, 0u) << runs->name << " " << w.name << " n " << n << " shift " << shift << " stream "
                                   << stream << " stage " << (stage ? "yes" : "no");
            }
          }
        }
      }
    }
  }
}

TEST(PixelRuns, TurnedRowsEqualSixteenStridedRuns) {
  constexpr int kWidth = 40, kRows = 140;
  constexpr std::ptrdiff_t kRow = 120, kOutRow = 3 * kRows + 8;
  std::mt19937 random(5);
  std::vector<std::uint8_t> source(kRow * kRows + 1);
  for (auto& b : source) b = static_cast<std::uint8_t>(random());
  const ColourStage mono(kMonochromeTune, false), sepia(kSepiaTune, true);
  const struct {
    const char* name;
    std::ptrdiff_t start, step, next;
    std::size_t most;  // pixels a row can take
  } walks[] = {
      {"quarter right", 3 * 2, kRow, 3, kRows},
      {"quarter left", kRow * (kRows - 1) + 3 * (kWidth - 1), -kRow, -3, kRows},
      {"up and right", kRow * (kRows - 1), -kRow, 3, kRows},
      {"rows apart", 0, 3, kRow, kWidth},
  };
  for (const PixelRuns* runs : runSets()) {
    for (const auto& w : walks) {
      for (const ColourStage* stage : {static_cast<const ColourStage*>(nullptr), &mono, &sepia}) {
        // Below and above the 64 columns that go through the planar stage at once.
        for (std::size_t n : {1u, 5u, 16u, 17u, 33u, 40u, 63u, 64u, 70u, 130u}) {
          if (n > w.most) continue;
          std::vector<std::uint8_t> got(kOutRow * kTurnedRows + 1, 0x5A), want(got);
          runs->turned(source.data() + w.start, w.step, w.next, got.data(), kOutRow, n, stage);
          for (int j = 0; j < kTurnedRows; ++j) {
            portablePixelRuns().strided(source.data() + w.start + j * w.next, w.step, want.data() + j * kOutRow, n,
                                        stage, false);
          }
          EXPECT_EQ(got, want) << runs->name << " " << w.name << " n " << n;
        }
      }
    }
  }
}

}  // namespace
}  // namespace picsort::rotateimage

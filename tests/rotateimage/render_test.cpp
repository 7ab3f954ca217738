// The renderer's tiled, fast-pathed walk (vector runs, transposed quarter
// turns) against a plain per-pixel walk over the same sampling grid: every
// output pixel and mask byte must agree.
#include "rotateimage/render.h"

#include <gtest/gtest.h>

#include <random>

#include "rotateimage/bmp_image.h"
#include "rotateimage/dib_bridge.h"
#include "rotateimage/row_split.h"
#include "tests/rotateimage/fixtures.h"

namespace picsort::rotateimage {
namespace {

using testing::imageIndex;
using testing::imagePixel;
using testing::imageTableEntry;

BmpBuffer sourceOf(const graphics::Dib& dib) {
  std::vector<std::uint8_t> bytes = encodeDib(dib);
  BmpBuffer image(bytes.begin(), bytes.end());
  if (dib.bitCount() == 24) image.push_back(0);
  return image;
}

BmpView viewOf(const BmpBuffer& image) {
  BmpView view;
  EXPECT_TRUE(viewImage(image, view));
  return view;
}

// Checks `output`/`mask` pixel by pixel against the per-pixel definition.
void expectMatchesReference(const BmpBuffer& source, const Matrix& m, const Effects& fx, const BmpBuffer& output,
                            const BmpBuffer& mask, const std::string& label) {
  BmpView src;
  ASSERT_TRUE(viewImage(source, src));
  SamplingGrid g;
  ASSERT_TRUE(samplingGrid(src.width, src.height, m, g));
  ASSERT_EQ(testing::imageWidth(output), g.width) << label;
  ASSERT_EQ(testing::imageHeight(output), g.height) << label;
  const bool effects = fx.tune != kNormalTune || fx.negative;
  auto effect = [&](std::uint32_t c) {
    const std::uint32_t tuned = fx.tune == kNormalTune ? c : tuneColor(c, fx.tune);
    return fx.negative ? negativeColor(tuned) : tuned;
  };
  int wrong = 0;
  for (int r = 0; r < g.height; ++r) {
    for (int k = 0; k < g.width; ++k) {
      const std::int64_t x = g.x0 + r * g.dxr + k * g.dxc;
      const std::int64_t y = g.y0 + r * g.dyr + k * g.dyc;
      const bool inside =
          x >= 0 && y >= 0 && x < (std::int64_t{src.width} << 16) && y < (std::int64_t{src.height} << 16);
      if (!inside) {
        wrong += imageIndex(mask, k, r) != 1;
        continue;
      }
      const int sx = static_cast<int>(x >> 16), sy = static_cast<int>(y >> 16);
      const std::uint8_t* p = src.pixels + src.rowSize * static_cast<std::size_t>(sy);
      if (src.bitCount == 8) {
        const std::uint8_t index = p[sx];
        wrong += imageIndex(output, k, r) != index;
        wrong += imageIndex(mask, k, r) != 0;
      } else {
        const std::uint32_t c = (std::uint32_t{p[3 * sx + 2]} << 16) | (std::uint32_t{p[3 * sx + 1]} << 8) | p[3 * sx];
        wrong += imagePixel(output, k, r) != (effects ? effect(c) : c);
        wrong += imageIndex(mask, k, r) != 0;
      }
    }
  }
  EXPECT_EQ(wrong, 0) << label;
  if (src.bitCount == 8) {
    for (int i = 0; i < src.colourCount; ++i) {
      const std::uint32_t c = getU32(src.table, 4 * static_cast<std::size_t>(i)) & 0x00FFFFFFu;
      EXPECT_EQ(imageTableEntry(output, i), effects ? effect(c) : c) << label << " entry " << i;
    }
  }
}

TEST(RenderImage, TiledWalkEqualsPerPixelWalk) {
  std::mt19937 random(7);
  auto colour = [&](int, int) { return static_cast<std::uint32_t>(random() % 5) * 0x00332211u; };
  const graphics::Dib dib24 = testing::makeDib24(301, 203, colour);
  std::vector<std::uint32_t> palette(200);
  for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<std::uint32_t>(i * 0x010203u);
  const graphics::Dib dib8 = testing::makeDib8(301, 203, palette, [&](int, int) { return random() % 7; });

  const struct {
    const char* name;
    Matrix m;
  } matrices[] = {
      {"0", {1, 0, 0, 1}},
      {"90", {0, 1, -1, 0}},
      {"180", {-1, 0, 0, -1}},
      {"270", {0, -1, 1, 0}},
      {"30 at 170%", {0.509427f, 0.294118f, -0.294118f, 0.509427f}},
      {"135 at 37%", {-1.911128f, 1.911128f, -1.911128f, -1.911128f}},
      {"half", {2, 0, 0, 2}},
      {"mirror", {-1, 0, 0, 1}},
      {"shear", {0.8f, 0.3f, -0.2f, 1.1f}},
      {"fit", {3.75f, 0, 0, 3.75f}},
  };
  const struct {
    const char* name;
    Effects fx;
  } variants[] = {
      {"plain", {kNormalTune, false}},
      {"sepia", {kSepiaTune, false}},
      {"sepia negative", {kSepiaTune, true}},
      {"negative", {kNormalTune, true}},
      {"monochrome", {kMonochromeTune, false}},
      {"brighter", {ColorTune::fromWord(0x00323232), false}},
      {"darker with grey mix", {ColorTune::fromWord(0x329C9C9C), false}},
  };
  for (const graphics::Dib* dib : {&dib24, &dib8}) {
    const BmpBuffer source = sourceOf(*dib);
    const bool eight = dib->bitCount() == 8;
    // The picture's own rows, as the control renders a loaded picture.
    ColourTableWords table;
    BmpView rows;
    ASSERT_TRUE(viewDib(*dib, table, rows));
    for (const auto& m : matrices) {
      for (const auto& v : variants) {
        const std::string name = std::string(eight ? "8-bit " : "24-bit ") + m.name + " " + v.name;
        BmpBuffer output, mask;
        ASSERT_EQ(renderImage(viewOf(source), m.m, v.fx, output, mask), RenderResult::kRendered);
        EXPECT_TRUE(isValidDib(output));
        EXPECT_TRUE(isValidDib(mask));
        expectMatchesReference(source, m.m, v.fx, output, mask, name);
        BmpBuffer fromRows, fromRowsMask;
        ASSERT_EQ(renderImage(rows, m.m, v.fx, fromRows, fromRowsMask), RenderResult::kRendered);
        EXPECT_TRUE(fromRows == output && fromRowsMask == mask) << name;
      }
    }
  }
}

// Outputs of a million pixels and more are shared out between threads: every
// row is still the one the per-pixel walk gives.
TEST(RenderImage, BigRendersSharedBetweenThreadsEqualThePerPixelWalk) {
  const graphics::Dib dib24 = testing::makeDib24(1100, 1000, testing::uniqueColour);
  std::vector<std::uint32_t> palette(256);
  for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<std::uint32_t>(i * 0x00010101u);
  const graphics::Dib dib8 = testing::makeDib8(1100, 1000, palette, [](int x, int row) { return (x ^ row) & 255; });
  const struct {
    const char* name;
    const graphics::Dib* picture;
    Matrix m;
  } cases[] = {
      {"24-bit at 100 %", &dib24, {1, 0, 0, 1}},
      {"24-bit turned 90", &dib24, {0, 1, -1, 0}},
      {"24-bit 30 at 170 %", &dib24, {0.509427f, 0.294118f, -0.294118f, 0.509427f}},
      {"8-bit mirrored", &dib8, {-1, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    const BmpBuffer source = sourceOf(*c.picture);
    BmpBuffer output, mask;
    ASSERT_EQ(renderImage(viewOf(source), c.m, {}, output, mask), RenderResult::kRendered);
    ASSERT_GE(static_cast<std::uint64_t>(testing::imageWidth(output)) * testing::imageHeight(output), kSplitPixels);
    expectMatchesReference(source, c.m, {}, output, mask, c.name);
  }
}

TEST(RenderImage, ReusedBuffersGiveTheSameResult) {
  const graphics::Dib dib = testing::makeDib24(97, 61, testing::uniqueColour);
  const BmpBuffer source = sourceOf(dib);
  BmpBuffer fresh, freshMask, reused(500000, 0xAB), reusedMask(500000, 0xCD);
  const Matrix m{0.6f, 0.2f, -0.2f, 0.6f};
  renderImage(viewOf(source), m, {}, fresh, freshMask);
  renderImage(viewOf(source), m, {}, reused, reusedMask);
  EXPECT_EQ(fresh, reused);
  EXPECT_EQ(freshMask, reusedMask);
}

TEST(RenderImage, OnlyEightAndTwentyFourBitsRender) {
  graphics::Dib dib;
  dib.create(4, 4, 16);
  ColourTableWords table;
  BmpView view;
  EXPECT_FALSE(viewDib(dib, table, view));
  BmpBuffer output{1, 2, 3}, mask;
  EXPECT_EQ(renderImage(view, {}, {}, output, mask), RenderResult::kUnsupported);
  EXPECT_EQ(output, (BmpBuffer{1, 2, 3}));
}

}  // namespace
}  // namespace picsort::rotateimage

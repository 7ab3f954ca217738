// PICSORT's HEIF plug-in as the viewer opens a file: HEIC pictures of odd
// size with and without alpha (HEVC is lossy: compared within a tolerance),
// and damaged files.
#include <gtest/gtest.h>
#include <libheif/heif.h>

#include "plugins/plugin_host.h"
#include "tests/plugins/picture_check.h"
#include "tests/plugins/profile_check.h"
#include "tests/plugins/stored_position.h"
#include "tests/support/temp_dir.h"
#include "tools/heif_writer.h"
#include "view/picture_loader.h"

// x265, the HEVC encoder behind the fixtures, keeps a few blocks for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libx265\n"; }

namespace picsort::testing {
namespace {

using plugins::PluginHost;

constexpr int kWidth = 63;  // odd: HEVC codes whole blocks and libheif crops them
constexpr int kHeight = 47;
// What HEVC at quality 90 and 4:2:0 chroma may move a smooth picture's samples.
constexpr int kTolerance = 12;

// Smooth, so that the codec's error stays small everywhere.
unsigned colourSample(int x, int y, int c) { return c == 0 ? 20u + x * 3u : c == 1 ? 30u + y * 4u : 128u; }
unsigned alphaSample(int x, int /*y*/) { return x < kWidth / 2 ? 255u : 0u; }
std::uint32_t colourOf(int x, int y) {
  return rgb(colourSample(x, y, 0), colourSample(x, y, 1), colourSample(x, y, 2));
}

HeicPicture heic(bool alpha) {
  HeicPicture p;
  p.width = kWidth;
  p.height = kHeight;
  p.alpha = alpha;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      for (int c = 0; c < 3; ++c) p.samples.push_back(static_cast<std::uint8_t>(colourSample(x, y, c)));
      if (alpha) p.samples.push_back(static_cast<std::uint8_t>(alphaSample(x, y)));
    }
  }
  return p;
}

TEST(HeifPlugin, OpensHeicWithAndWithoutAlpha) {
  TempDir dir;
  PluginHost host(spiFolder());
  for (const bool alpha : {false, true}) {
    SCOPED_TRACE(alpha ? "with alpha" : "opaque");
    const std::string path = dir.file("IMG_0001.HEIC");
    ASSERT_TRUE(writeHeic(path, heic(alpha)));
    graphics::Dib out;
    ASSERT_TRUE(view::loadPicture(path, {}, host, out).loaded());
    EXPECT_TRUE(host.pluginFor(path)->path.ends_with("/ifheif.spi"));
    ASSERT_EQ(out.width(), kWidth);
    ASSERT_EQ(out.height(), kHeight);
    // Alpha is coded lossily too: the two columns at its edge are left out.
    EXPECT_TRUE(pixelsNear(out, kTolerance, [&](int x, int y) {
      if (!alpha || x < kWidth / 2 - 1) return colourOf(x, y);
      return x > kWidth / 2 ? 0xFFFFFFu : out.pixel(x, y);
    }));
  }
}

// Quadrants in four colours, each far from the others after a lossy coding.
constexpr std::uint32_t kQuadrants[4] = {0xE02020, 0x20C020, 0x2020E0, 0xE0E0E0};
constexpr int kQuadrantWidth = 64;
constexpr int kQuadrantHeight = 48;

std::uint32_t quadrantOf(int x, int y) {
  return kQuadrants[(y >= kQuadrantHeight / 2 ? 2 : 0) + (x >= kQuadrantWidth / 2 ? 1 : 0)];
}

HeicPicture quadrants() {
  HeicPicture p;
  p.width = kQuadrantWidth;
  p.height = kQuadrantHeight;
  for (int y = 0; y < kQuadrantHeight; ++y) {
    for (int x = 0; x < kQuadrantWidth; ++x) {
      const std::uint32_t c = quadrantOf(x, y);
      p.samples.insert(p.samples.end(), {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                                         static_cast<std::uint8_t>(c)});
    }
  }
  return p;
}

// The centre of each upright quadrant shows the stored quadrant it came from.
::testing::AssertionResult quadrantsUpright(const graphics::Dib& out, int orientation) {
  for (const auto& [fx, fy] : {std::pair{1, 1}, std::pair{3, 1}, std::pair{1, 3}, std::pair{3, 3}}) {
    const int x = out.width() * fx / 4;
    const int y = out.height() * fy / 4;
    const auto [sx, sy] = storedPosition(orientation, x, y, kQuadrantWidth, kQuadrantHeight);
    const std::uint32_t want = quadrantOf(sx, sy);
    const std::uint32_t got = out.pixel(x, y);
    for (int shift = 0; shift <= 16; shift += 8) {
      if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) > kTolerance) {
        return ::testing::AssertionFailure()
               << "at (" << x << ", " << y << "): " << std::hex << got << ", expected " << want;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(HeifPlugin, OpensTheGeneralBrandAndAvif) {
  HeicPicture general = quadrants();
  general.majorBrand = "mif1";  // libheif's file check answers only "maybe" for it
  HeicPicture avif = quadrants();
  avif.av1 = true;
  const struct {
    const char* name;
    const char* file;
    HeicPicture picture;
    bool needsAv1;
  } cases[] = {
      {"major brand mif1", "IMG_0001.HEIC", general, false},
      {"AVIF", "IMG_0002.avif", avif, true},
  };
  TempDir dir;
  PluginHost host(spiFolder());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsAv1 &&
        !(heif_have_encoder_for_format(heif_compression_AV1) && heif_have_decoder_for_format(heif_compression_AV1))) {
      continue;  // a libheif without AV1 codecs cannot make or read the file
    }
    const std::string path = dir.file(c.file);
    ASSERT_TRUE(writeHeic(path, c.picture));
    graphics::Dib out;
    ASSERT_TRUE(view::loadPicture(path, {}, host, out).loaded());
    EXPECT_TRUE(host.pluginFor(path)->path.ends_with("/ifheif.spi"));
    ASSERT_EQ(out.width(), kQuadrantWidth);
    ASSERT_EQ(out.height(), kQuadrantHeight);
    EXPECT_TRUE(quadrantsUpright(out, 1));
  }
}

TEST(HeifPlugin, TurnsUprightByTheFilesTransforms) {
  TempDir dir;
  PluginHost host(spiFolder());
  for (int orientation = 1; orientation <= 8; ++orientation) {
    SCOPED_TRACE(orientation);
    HeicPicture picture = quadrants();
    picture.orientation = orientation;
    const std::string path = dir.file("turned.heic");
    ASSERT_TRUE(writeHeic(path, picture));
    graphics::Dib out;
    ASSERT_TRUE(view::loadPicture(path, {}, host, out).loaded());
    const bool quarterTurn = orientation >= 5;
    ASSERT_EQ(out.width(), quarterTurn ? kQuadrantHeight : kQuadrantWidth);
    ASSERT_EQ(out.height(), quarterTurn ? kQuadrantWidth : kQuadrantHeight);
    EXPECT_TRUE(quadrantsUpright(out, orientation));
  }
}

TEST(HeifPlugin, ConvertsAnEmbeddedProfileToSrgb) {
  const graphics::Dib adobe = blockPicture({0xC08040, 0x40A060, 0x3060C0, 0xE0D0B0}, 2, 32);
  HeicPicture picture;
  picture.width = adobe.width();
  picture.height = adobe.height();
  picture.samples = samplesOf(adobe, false);
  picture.iccProfile = adobeRgbProfile();
  TempDir dir;
  const std::string path = dir.file("adobe.heic");
  ASSERT_TRUE(writeHeic(path, picture));
  PluginHost host(spiFolder());
  graphics::Dib out;
  ASSERT_TRUE(view::loadPicture(path, {}, host, out).loaded());
  const graphics::Dib expected = inSrgb(adobe);
  // Block centres only: HEVC blurs the edges between blocks.
  for (const auto& [x, y] : {std::pair{16, 16}, std::pair{48, 16}, std::pair{16, 48}, std::pair{48, 48}}) {
    SCOPED_TRACE(::testing::Message() << x << ", " << y);
    for (int shift = 0; shift <= 16; shift += 8) {
      EXPECT_NEAR(static_cast<int>((out.pixel(x, y) >> shift) & 0xFF),
                  static_cast<int>((expected.pixel(x, y) >> shift) & 0xFF), kTolerance);
    }
  }
}

TEST(HeifPlugin, DamagedFilesOpenNothing) {
  TempDir dir;
  const std::string good = dir.file("good.heic");
  ASSERT_TRUE(writeHeic(good, heic(false)));
  std::FILE* file = std::fopen(good.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  std::string bytes(1 << 20, '\0');
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  std::fclose(file);
  ASSERT_GT(bytes.size(), 200u);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"file type box only", bytes.substr(0, 32)},
      {"cut in half", bytes.substr(0, bytes.size() / 2)},
      {"coded picture cut off", bytes.substr(0, bytes.size() - 40)},
  };
  PluginHost host(spiFolder());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    graphics::Dib out;
    EXPECT_FALSE(view::loadPicture(dir.write("bad.heic", c.bytes), {}, host, out).loaded());
    EXPECT_TRUE(out.empty());
  }
}

}  // namespace
}  // namespace picsort::testing

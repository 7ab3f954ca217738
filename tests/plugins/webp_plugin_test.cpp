// PICSORT's WebP plug-in as the viewer opens a file: lossless stills with and
// without alpha, the first frame of an animation, and damaged files.
#include <gtest/gtest.h>

#include "plugins/plugin_host.h"
#include "tests/plugins/picture_check.h"
#include "tests/plugins/profile_check.h"
#include "tests/plugins/stored_position.h"
#include "tests/support/temp_dir.h"
#include "tools/webp_writer.h"
#include "view/picture_loader.h"

namespace picsort::testing {
namespace {

using plugins::PluginHost;

constexpr int kWidth = 13;
constexpr int kHeight = 9;

unsigned colourSample(int x, int y, int c) { return c == 0 ? x * 19u : c == 1 ? y * 28u : (x * y * 5u) & 0xFFu; }
unsigned alphaSample(int x, int y) { return x == 0 ? 0u : x == kWidth - 1 ? 255u : (x * 20u + y) & 0xFFu; }
std::uint32_t colourOf(int x, int y) {
  return rgb(colourSample(x, y, 0), colourSample(x, y, 1), colourSample(x, y, 2));
}

WebpFrame frame(const std::function<unsigned(int, int, int)>& sample) {
  WebpFrame f{kWidth, kHeight, {}};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      for (int c = 0; c < 4; ++c) f.rgba.push_back(static_cast<std::uint8_t>(sample(x, y, c)));
    }
  }
  return f;
}

const auto kOpaque = [](int x, int y, int c) { return c == 3 ? 255u : colourSample(x, y, c); };
const auto kTranslucent = [](int x, int y, int c) { return c == 3 ? alphaSample(x, y) : colourSample(x, y, c); };

TEST(WebpPlugin, OpensStillsAndTheFirstFrameOfAnAnimation) {
  const auto onWhiteColour = [](int x, int y) {
    const unsigned a = alphaSample(x, y);
    return rgb(onWhite(colourSample(x, y, 0), a), onWhite(colourSample(x, y, 1), a), onWhite(colourSample(x, y, 2), a));
  };
  const WebpFrame second = frame([](int, int, int c) { return c == 3 ? 255u : 40u; });
  const struct {
    const char* name;
    std::string bytes;
    std::function<std::uint32_t(int, int)> expect;
  } cases[] = {
      {"lossless RGB", encodeWebp(frame(kOpaque), false), colourOf},
      {"lossless RGBA on white", encodeWebp(frame(kTranslucent), true), onWhiteColour},
      {"animation", encodeWebpAnimation({frame(kOpaque), second}), colourOf},
  };
  TempDir dir;
  PluginHost host(spiFolder());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.bytes.empty());
    graphics::Dib out;
    ASSERT_TRUE(view::loadPicture(dir.write("picture.WebP", c.bytes), {}, host, out).loaded());
    EXPECT_TRUE(host.pluginFor(dir.file("picture.WebP"))->path.ends_with("/ifwebp.spi"));
    ASSERT_EQ(out.width(), kWidth);
    ASSERT_EQ(out.height(), kHeight);
    EXPECT_TRUE(pixelsAre(out, c.expect));
  }
}

TEST(WebpPlugin, ConvertsAnEmbeddedProfileToSrgb) {
  const graphics::Dib adobe = adobeRgbBlocks();
  const WebpFrame frame{adobe.width(), adobe.height(), samplesOf(adobe, true)};
  TempDir dir;
  const std::string bytes = encodeWebp(frame, false, {adobeRgbProfile(), {}});
  ASSERT_FALSE(bytes.empty());
  PluginHost host(spiFolder());
  graphics::Dib out;
  ASSERT_TRUE(view::loadPicture(dir.write("adobe.webp", bytes), {}, host, out).loaded());
  const graphics::Dib expected = inSrgb(adobe);
  EXPECT_TRUE(pixelsAre(out, [&](int x, int y) { return expected.pixel(x, y); }));
}

TEST(WebpPlugin, TurnsUprightByTheExifOrientation) {
  TempDir dir;
  PluginHost host(spiFolder());
  for (const bool prefixed : {false, true}) {
    for (int orientation = 2; orientation <= 8; ++orientation) {
      SCOPED_TRACE(::testing::Message() << orientation << (prefixed ? " with" : " without") << " the Exif prefix");
      // "Exif\0\0" and the TIFF block: WebP keeps the block alone, some writers the whole APP1 body.
      const Bytes app1 = orientationExif(orientation);
      const Bytes chunk = prefixed ? app1 : Bytes(app1.begin() + 6, app1.end());
      const std::string bytes = encodeWebp(frame(kOpaque), false, {{}, chunk});
      ASSERT_FALSE(bytes.empty());
      graphics::Dib out;
      ASSERT_TRUE(view::loadPicture(dir.write("turned.webp", bytes), {}, host, out).loaded());
      const bool quarterTurn = orientation >= 5;
      ASSERT_EQ(out.width(), quarterTurn ? kHeight : kWidth);
      ASSERT_EQ(out.height(), quarterTurn ? kWidth : kHeight);
      EXPECT_TRUE(pixelsAre(out, [orientation](int x, int y) {
        const auto [sx, sy] = storedPosition(orientation, x, y, kWidth, kHeight);
        return colourOf(sx, sy);
      }));
    }
  }
}

TEST(WebpPlugin, DamagedFilesOpenNothing) {
  const std::string good = encodeWebp(frame(kOpaque), false);
  ASSERT_GT(good.size(), 40u);
  std::string wrongSize = good;
  wrongSize[4] = '\xFF';  // the RIFF size claims far more than the file holds
  wrongSize[5] = wrongSize[6] = '\x7F';
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"RIFF header only", good.substr(0, 12)},
      {"cut in half", good.substr(0, good.size() / 2)},
      {"RIFF size beyond the end", wrongSize.substr(0, good.size() - 4)},
  };
  TempDir dir;
  PluginHost host(spiFolder());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    graphics::Dib out;
    EXPECT_FALSE(view::loadPicture(dir.write("bad.webp", c.bytes), {}, host, out).loaded());
    EXPECT_TRUE(out.empty());
  }
}

}  // namespace
}  // namespace picsort::testing

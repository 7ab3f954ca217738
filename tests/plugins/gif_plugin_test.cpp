// PICSORT's GIF plug-in through the host: the first frame on its screen, interlacing, transparency, damaged files.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "plugins/plugin_host.h"
#include "tests/plugins/picture_check.h"
#include "tests/support/temp_dir.h"
#include "tools/gif_writer.h"

namespace picsort::testing {
namespace {

using plugins::DecodeStatus;
using plugins::PluginHost;

constexpr std::uint32_t kWhite = 0xFFFFFF;
const std::vector<std::uint32_t> kEight = {0xFF0000, 0x00FF00, 0x0000FF, 0x000000,
                                           0x808080, 0x123456, 0xABCDEF, 0x00FFFF};

GifFrame frame(int left, int top, int width, int height, std::uint8_t (*index)(int x, int y)) {
  GifFrame f;
  f.left = left;
  f.top = top;
  f.width = width;
  f.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) f.indices.push_back(index(x, y));
  }
  return f;
}

std::uint8_t diagonal(int x, int y) { return static_cast<std::uint8_t>((x + 2 * y) % 8); }
std::uint8_t fourColours(int x, int y) { return static_cast<std::uint8_t>((x + y) % 4); }

struct Case {
  const char* name;
  GifPicture gif;
  int width;
  int height;
  std::function<std::uint32_t(int, int)> expect;
};

GifPicture screen(int width, int height, std::vector<std::uint32_t> colours, std::vector<GifFrame> frames,
                  int background = 0) {
  return GifPicture{width, height, background, std::move(colours), std::move(frames)};
}

std::vector<Case> cases() {
  const auto whole = [](int x, int y) { return kEight[diagonal(x, y)]; };

  GifFrame interlaced = frame(0, 0, 7, 11, diagonal);
  interlaced.interlaced = true;

  GifFrame transparent = frame(2, 3, 5, 4, fourColours);
  transparent.transparent = 1;

  GifFrame local = frame(0, 0, 4, 3, fourColours);
  local.colours = {0x111111, 0x222222, 0x333333, 0x444444};

  GifFrame second = frame(0, 0, 8, 6, [](int, int) -> std::uint8_t { return 7; });

  std::vector<std::uint32_t> reds(256);  // 256 shades of red: no white, no free entry
  for (unsigned i = 0; i < 256; ++i) reds[i] = i << 16;
  std::vector<std::uint32_t> redsWithWhite = reds;
  redsWithWhite[200] = kWhite;

  return {
      {"frame covering the screen", screen(8, 6, kEight, {frame(0, 0, 8, 6, diagonal)}), 8, 6, whole},
      {"interlaced frame", screen(7, 11, kEight, {interlaced}), 7, 11, whole},
      {"frame inside the screen, with a transparent index", screen(10, 8, kEight, {transparent}), 10, 8,
       [](int x, int y) {
         const bool inside = x >= 2 && x < 7 && y >= 3 && y < 7;
         const std::uint8_t i = inside ? fourColours(x - 2, y - 3) : 1;
         return i == 1 ? kWhite : kEight[i];
       }},
      {"local table over the global one", screen(4, 3, kEight, {local}), 4, 3,
       [](int x, int y) { return 0x111111u * (fourColours(x, y) + 1u); }},
      {"only the first frame", screen(8, 6, kEight, {frame(0, 0, 8, 6, diagonal), second}), 8, 6, whole},
      {"first frame larger than the screen", screen(4, 4, kEight, {frame(1, 1, 6, 5, diagonal)}), 7, 6,
       [](int x, int y) { return x >= 1 && y >= 1 ? kEight[diagonal(x - 1, y - 1)] : kWhite; }},
      {"full table without white: background colour", screen(4, 4, reds, {frame(0, 0, 2, 2, fourColours)}, 5), 4, 4,
       [reds](int x, int y) { return x < 2 && y < 2 ? reds[fourColours(x, y)] : reds[5]; }},
      {"full table with white", screen(4, 4, redsWithWhite, {frame(0, 0, 2, 2, fourColours)}, 5), 4, 4,
       [reds](int x, int y) { return x < 2 && y < 2 ? reds[fourColours(x, y)] : kWhite; }},
  };
}

TEST(GifPlugin, DecodesTheFirstFrameOnItsScreen) {
  TempDir dir;
  PluginHost host(spiFolder());
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const std::string bytes = encodeGif(c.gif);
    ASSERT_FALSE(bytes.empty());
    graphics::Dib out;
    const plugins::DecodeResult result = host.decode(dir.write("picture.gif", bytes), out);
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result.plugin->path.ends_with("/ifgif.spi"));
    EXPECT_EQ(out.width(), c.width);
    EXPECT_EQ(out.height(), c.height);
    EXPECT_EQ(out.bitCount(), 8);
    EXPECT_TRUE(pixelsAre(out, c.expect));
  }
}

// A 1 × 1 GIF with neither a global nor a local colour table (giflib will not write one).
constexpr char kWithoutColourTableBytes[] =
    ("GIF89a\x04\x00\x04\x00\x00\x00\x00"        // screen without a table
     "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00"  // frame without a table
     "\x02\x02\x44\x01\x00\x3B");                // clear, 0, end; trailer
const std::string kWithoutColourTable(kWithoutColourTableBytes, sizeof kWithoutColourTableBytes - 1);

TEST(GifPlugin, DamagedFilesFailWithoutAPicture) {
  TempDir dir;
  PluginHost host(spiFolder());
  std::uint32_t seed = 99;
  GifFrame noise = frame(0, 0, 40, 40, [](int, int) -> std::uint8_t { return 0; });
  for (auto& i : noise.indices) i = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 29);
  const std::string gif = encodeGif(screen(40, 40, kEight, {noise}));
  ASSERT_GT(gif.size(), 400u);

  const struct {
    const char* name;
    std::string bytes;
    DecodeStatus status;
  } cases[] = {
      {"cut inside the image data", gif.substr(0, gif.size() / 2), DecodeStatus::PictureFailed},
      {"cut inside the screen descriptor", gif.substr(0, 9), DecodeStatus::InfoFailed},
      {"no image at all", encodeGif(screen(4, 4, kEight, {})), DecodeStatus::InfoFailed},
      {"no colour table at all", kWithoutColourTable, DecodeStatus::InfoFailed},
      {"screen of 65535 x 65535", encodeGif(screen(65535, 65535, kEight, {frame(0, 0, 1, 1, fourColours)})),
       DecodeStatus::InfoFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.bytes.empty());
    graphics::Dib out;
    ASSERT_TRUE(out.create(2, 2, 24));
    EXPECT_EQ(host.decode(dir.write("bad.gif", c.bytes), out).status, c.status);
    EXPECT_TRUE(out.empty());
  }
}

}  // namespace
}  // namespace picsort::testing

// PICSORT's PNG plug-in through the host: every colour type and depth, interlacing, and damaged files.
#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <vector>

#include "plugins/plugin_host.h"
#include "tests/plugins/picture_check.h"
#include "tests/support/temp_dir.h"
#include "tools/png_writer.h"

namespace picsort::testing {
namespace {

using plugins::DecodeStatus;
using plugins::PluginHost;

constexpr int kWidth = 9;  // odd, so 24-bit rows carry padding
constexpr int kHeight = 7;

using Sample = std::function<unsigned(int x, int y, int channel)>;

// Rows of kWidth × kHeight samples packed as PNG stores them.
std::vector<std::uint8_t> pack(int channels, int depth, const Sample& sample) {
  std::vector<std::uint8_t> rows;
  for (int y = 0; y < kHeight; ++y) {
    unsigned bits = 0, filled = 0;
    for (int x = 0; x < kWidth; ++x) {
      for (int c = 0; c < channels; ++c) {
        const unsigned v = sample(x, y, c);
        if (depth == 16) {
          rows.push_back(static_cast<std::uint8_t>(v >> 8));
          rows.push_back(static_cast<std::uint8_t>(v));
        } else if (depth == 8) {
          rows.push_back(static_cast<std::uint8_t>(v));
        } else {
          bits = (bits << depth) | v;
          if ((filled += depth) == 8) rows.push_back(static_cast<std::uint8_t>(bits)), bits = filled = 0;
        }
      }
    }
    if (filled) rows.push_back(static_cast<std::uint8_t>(bits << (8 - filled)));
  }
  return rows;
}

unsigned colourSample(int x, int y, int c) { return c == 0 ? x * 28u : c == 1 ? y * 36u : (x * y * 5u) & 0xFFu; }
unsigned alphaSample(int x, int y) { return x == 0 ? 0u : x == kWidth - 1 ? 255u : (x * 30u + y) & 0xFFu; }
unsigned wideSample(int x, int y, int c) { return colourSample(x, y, c) << 8 | 0xC0u; }  // not a multiple of 257
unsigned greySample(int x, int y) { return x * 28u + y; }
unsigned wideGrey(int x, int y) { return x * 7000u + y * 100u; }

std::uint32_t colourOf(int x, int y) {
  return rgb(colourSample(x, y, 0), colourSample(x, y, 1), colourSample(x, y, 2));
}

PngPicture picture(int colourType, int depth, std::vector<std::uint8_t> rows, bool interlaced = false) {
  PngPicture p;
  p.width = kWidth;
  p.height = kHeight;
  p.colourType = colourType;
  p.bitDepth = depth;
  p.rows = std::move(rows);
  p.interlaced = interlaced;
  return p;
}

const std::vector<png_color> kPalette = {{200, 100, 0}, {0, 50, 250}, {10, 20, 30}, {255, 0, 255}};

PngPicture paletted(int depth, bool interlaced, std::vector<std::uint8_t> alpha = {}) {
  PngPicture p = picture(PNG_COLOR_TYPE_PALETTE, depth, pack(1, depth, [](int x, int y, int) { return (x + y) % 4u; }),
                         interlaced);
  p.palette = kPalette;
  p.paletteAlpha = std::move(alpha);
  return p;
}

std::uint32_t paletteColour(int x, int y, const std::vector<std::uint8_t>& alpha = {}) {
  const std::size_t i = static_cast<std::size_t>((x + y) % 4);
  const unsigned a = i < alpha.size() ? alpha[i] : 255;
  return rgb(onWhite(kPalette[i].red, a), onWhite(kPalette[i].green, a), onWhite(kPalette[i].blue, a));
}

std::uint32_t rgbaOnWhite(int x, int y) {
  const unsigned a = alphaSample(x, y);
  return rgb(onWhite(colourSample(x, y, 0), a), onWhite(colourSample(x, y, 1), a), onWhite(colourSample(x, y, 2), a));
}

struct Case {
  const char* name;
  PngPicture png;
  int bitCount;
  std::function<std::uint32_t(int, int)> expect;
};

std::vector<Case> cases() {
  const Sample rgba = [](int x, int y, int c) { return c < 3 ? colourSample(x, y, c) : alphaSample(x, y); };
  const Sample greyAlpha = [](int x, int y, int c) { return c == 0 ? greySample(x, y) : alphaSample(x, y); };
  const std::vector<std::uint8_t> alpha = {0, 128, 255};
  PngPicture greyTransparent =
      picture(PNG_COLOR_TYPE_GRAY, 8, pack(1, 8, [](int x, int y, int) { return greySample(x, y); }));
  greyTransparent.transparentGrey = 28;
  PngPicture wideGreyTransparent =
      picture(PNG_COLOR_TYPE_GRAY, 16, pack(1, 16, [](int x, int y, int) { return wideGrey(x, y); }));
  wideGreyTransparent.transparentGrey = 7000;
  return {
      {"RGB", picture(PNG_COLOR_TYPE_RGB, 8, pack(3, 8, colourSample)), 24, colourOf},
      {"RGB interlaced", picture(PNG_COLOR_TYPE_RGB, 8, pack(3, 8, colourSample), true), 24, colourOf},
      {"RGB 16-bit", picture(PNG_COLOR_TYPE_RGB, 16, pack(3, 16, wideSample)), 24,
       [](int x, int y) { return rgb(to8(wideSample(x, y, 0)), to8(wideSample(x, y, 1)), to8(wideSample(x, y, 2))); }},
      {"RGBA on white", picture(PNG_COLOR_TYPE_RGBA, 8, pack(4, 8, rgba)), 24, rgbaOnWhite},
      {"RGBA interlaced", picture(PNG_COLOR_TYPE_RGBA, 8, pack(4, 8, rgba), true), 24, rgbaOnWhite},
      {"palette", paletted(8, false), 8, [](int x, int y) { return paletteColour(x, y); }},
      {"palette 2-bit interlaced", paletted(2, true), 8, [](int x, int y) { return paletteColour(x, y); }},
      {"palette with alpha", paletted(8, false, alpha), 8,
       [alpha](int x, int y) { return paletteColour(x, y, alpha); }},
      {"grey", picture(PNG_COLOR_TYPE_GRAY, 8, pack(1, 8, [](int x, int y, int) { return greySample(x, y); })), 8,
       [](int x, int y) { return grey(greySample(x, y)); }},
      {"grey 4-bit", picture(PNG_COLOR_TYPE_GRAY, 4, pack(1, 4, [](int x, int y, int) { return (x + y) % 16u; })), 8,
       [](int x, int y) { return grey((x + y) % 16u * 17u); }},
      {"grey 16-bit", picture(PNG_COLOR_TYPE_GRAY, 16, pack(1, 16, [](int x, int y, int) { return wideGrey(x, y); })),
       8, [](int x, int y) { return grey(to8(wideGrey(x, y))); }},
      {"grey with a transparent level", greyTransparent, 8,
       [](int x, int y) { return greySample(x, y) == 28 ? 0xFFFFFFu : grey(greySample(x, y)); }},
      {"grey 16-bit with a transparent level", wideGreyTransparent, 24,
       [](int x, int y) { return wideGrey(x, y) == 7000 ? 0xFFFFFFu : grey(to8(wideGrey(x, y))); }},
      {"grey with alpha", picture(PNG_COLOR_TYPE_GRAY_ALPHA, 8, pack(2, 8, greyAlpha)), 24,
       [](int x, int y) { return grey(onWhite(greySample(x, y), alphaSample(x, y))); }},
  };
}

TEST(PngPlugin, DecodesEveryKindOfPng) {
  TempDir dir;
  PluginHost host(spiFolder());
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const std::string bytes = encodePng(c.png);
    ASSERT_FALSE(bytes.empty());
    graphics::Dib out;
    const plugins::DecodeResult result = host.decode(dir.write("picture.png", bytes), out);
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result.plugin->path.ends_with("/ifpng.spi"));
    EXPECT_EQ(out.width(), kWidth);
    EXPECT_EQ(out.height(), kHeight);
    EXPECT_EQ(out.bitCount(), c.bitCount);
    EXPECT_TRUE(pixelsAre(out, c.expect));
  }
}

// A PNG whose header claims `width` × `height`, with the header's checksum right.
std::string withSize(std::string png, std::uint32_t width, std::uint32_t height) {
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
  }
  const auto crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17));
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
  return png;
}

TEST(PngPlugin, DamagedFilesFailWithoutAPicture) {
  TempDir dir;
  PluginHost host(spiFolder());
  // Noise does not compress, so the image data spans most of the file.
  std::uint32_t seed = 12345;
  const std::string png = encodePng(picture(PNG_COLOR_TYPE_RGB, 8, pack(3, 8, [&seed](int, int, int) {
                                              seed = seed * 1103515245u + 12345u;
                                              return seed >> 24;
                                            })));
  ASSERT_GT(png.size(), 150u);
  std::string flipped = png;
  flipped[flipped.size() - 20] ^= 0x55;  // inside the image data, before its checksum and the end chunk

  const struct {
    const char* name;
    std::string bytes;
    DecodeStatus status;
  } cases[] = {
      {"signature only", png.substr(0, 8), DecodeStatus::InfoFailed},
      {"cut inside the image data", png.substr(0, png.size() / 2), DecodeStatus::PictureFailed},
      {"image data with a wrong checksum", flipped, DecodeStatus::PictureFailed},
      {"header claiming 100000 x 100000", withSize(png, 100000, 100000), DecodeStatus::InfoFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    graphics::Dib out;
    ASSERT_TRUE(out.create(2, 2, 24));
    EXPECT_EQ(host.decode(dir.write("bad.png", c.bytes), out).status, c.status);
    EXPECT_TRUE(out.empty());
  }
}

TEST(PngPlugin, ReportsProgressUpToTheWholePictureAndStopsWhenAsked) {
  TempDir dir;
  PluginHost host(spiFolder());
  PngPicture tall = picture(PNG_COLOR_TYPE_RGB, 8, {});
  tall.height = 500;
  tall.width = 1;
  tall.rows.assign(500 * 3, 0x40);
  const std::string path = dir.write("tall.png", encodePng(tall));

  std::vector<int> done;
  graphics::Dib out;
  ASSERT_TRUE(host.decode(path, out,
                          [&](int n, int total) {
                            EXPECT_EQ(total, 500);
                            done.push_back(n);
                            return true;
                          })
                  .ok());
  ASSERT_GT(done.size(), 2u);
  EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
  EXPECT_EQ(done.back(), 500);

  int calls = 0;
  EXPECT_EQ(host.decode(path, out, [&](int, int) { return ++calls < 2; }).status, DecodeStatus::Canceled);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace picsort::testing

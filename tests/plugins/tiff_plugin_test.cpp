// PICSORT's TIFF plug-in as the viewer opens a file: every common sample
// layout, every orientation, the first page only, and damaged files.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "plugins/plugin_host.h"
#include "tests/plugins/picture_check.h"
#include "tests/plugins/profile_check.h"
#include "tests/plugins/stored_position.h"
#include "tests/support/temp_dir.h"
#include "tools/tiff_writer.h"
#include "view/picture_loader.h"

namespace picsort::testing {
namespace {

using plugins::PluginHost;

constexpr int kWidth = 21;  // odd, so 24-bit rows carry padding; two tiles across
constexpr int kHeight = 18;

unsigned colourSample(int x, int y, int c) { return c == 0 ? x * 12u : c == 1 ? y * 14u : (x * y * 5u) & 0xFFu; }
unsigned alphaSample(int x, int y) { return x == 0 ? 0u : x == kWidth - 1 ? 255u : (x * 13u + y) & 0xFFu; }
unsigned wideSample(int x, int y, int c) { return colourSample(x, y, c) << 8 | 0xC0u; }  // not a multiple of 257
std::uint32_t colourOf(int x, int y) {
  return rgb(colourSample(x, y, 0), colourSample(x, y, 1), colourSample(x, y, 2));
}

TiffPicture rgbPicture(int bits, bool planar, int tileSide) {
  TiffPicture p;
  p.width = kWidth;
  p.height = kHeight;
  p.bitsPerSample = bits;
  p.planar = planar;
  p.tileSide = tileSide;
  p.sample = bits == 16 ? TiffSample(wideSample) : TiffSample(colourSample);
  return p;
}

TiffPicture greyPicture(int bits) {
  TiffPicture p = rgbPicture(bits, false, 0);
  p.samplesPerPixel = 1;
  p.photometric = PHOTOMETRIC_MINISBLACK;
  const unsigned top = (1u << bits) - 1;
  p.sample = [bits, top](int x, int y, int) {
    const unsigned level = (x * 11u + y * 3u) % std::min(top + 1, 256u);
    return bits == 16 ? level * 257u + 0x80u : level;
  };
  return p;
}

std::uint32_t greyOf(int bits, int x, int y) {
  const unsigned top = (1u << bits) - 1;
  const unsigned level = (x * 11u + y * 3u) % std::min(top + 1, 256u);
  return grey(bits == 16 ? level : level * 255u / top);
}

// A palette picture whose entry i is (i·5, 255 − i, i·3 mod 256), 16 bits per channel as TIFF stores it.
TiffPicture palettePicture(int bits) {
  TiffPicture p = rgbPicture(bits, false, 0);
  p.samplesPerPixel = 1;
  p.photometric = PHOTOMETRIC_PALETTE;
  const std::size_t entries = std::size_t{1} << bits;
  p.colourMap.resize(3 * entries);
  for (std::size_t i = 0; i < entries; ++i) {
    p.colourMap[i] = static_cast<std::uint16_t>((i * 5 % 256) * 257);
    p.colourMap[entries + i] = static_cast<std::uint16_t>((255 - i % 256) * 257);
    p.colourMap[2 * entries + i] = static_cast<std::uint16_t>((i * 3 % 256) * 257);
  }
  p.sample = [entries](int x, int y, int) { return static_cast<unsigned>((x + 2 * y) % entries); };
  return p;
}

std::uint32_t paletteOf(int bits, int x, int y) {
  const unsigned i = static_cast<unsigned>((x + 2 * y) % (1 << bits));
  return rgb(i * 5 % 256, 255 - i % 256, i * 3 % 256);
}

TiffPicture rgbaPicture(int extraSample) {
  TiffPicture p = rgbPicture(8, false, 0);
  p.samplesPerPixel = 4;
  p.extraSample = extraSample;
  p.sample = [extraSample](int x, int y, int c) {
    const unsigned a = alphaSample(x, y);
    if (c == 3) return a;
    // Associated alpha stores the colour already multiplied by alpha.
    return extraSample == EXTRASAMPLE_ASSOCALPHA ? (colourSample(x, y, c) * a + 127) / 255 : colourSample(x, y, c);
  };
  return p;
}

struct Case {
  const char* name;
  TiffPicture tiff;
  std::function<std::uint32_t(int, int)> expect;
  int tolerance = 0;
};

std::vector<Case> layouts() {
  const auto wide = [](int x, int y) {
    return rgb(to8(wideSample(x, y, 0)), to8(wideSample(x, y, 1)), to8(wideSample(x, y, 2)));
  };
  const auto onWhiteColour = [](int x, int y) {
    const unsigned a = alphaSample(x, y);
    return rgb(onWhite(colourSample(x, y, 0), a), onWhite(colourSample(x, y, 1), a), onWhite(colourSample(x, y, 2), a));
  };
  TiffPicture twoPages = rgbPicture(8, false, 0);
  twoPages.secondPage = true;
  TiffPicture lzw = rgbPicture(8, false, 0);
  lzw.compression = COMPRESSION_LZW;
  TiffPicture deflate = rgbPicture(16, true, 16);
  deflate.compression = COMPRESSION_ADOBE_DEFLATE;
  return {
      {"RGB 8-bit contiguous strips", rgbPicture(8, false, 0), colourOf},
      {"RGB 8-bit planar strips", rgbPicture(8, true, 0), colourOf},
      {"RGB 8-bit contiguous tiles", rgbPicture(8, false, 16), colourOf},
      {"RGB 8-bit planar tiles", rgbPicture(8, true, 16), colourOf},
      {"RGB 16-bit contiguous strips", rgbPicture(16, false, 0), wide},
      {"RGB 16-bit planar tiles", rgbPicture(16, true, 16), wide},
      {"grey 8-bit", greyPicture(8), [](int x, int y) { return greyOf(8, x, y); }},
      // libtiff reduces 16-bit grey by dropping the low byte, not by rounding.
      {"grey 16-bit", greyPicture(16), [](int x, int y) { return greyOf(16, x, y); }, 1},
      {"grey 1-bit", greyPicture(1), [](int x, int y) { return greyOf(1, x, y); }},
      {"palette 8-bit", palettePicture(8), [](int x, int y) { return paletteOf(8, x, y); }},
      {"palette 4-bit", palettePicture(4), [](int x, int y) { return paletteOf(4, x, y); }},
      // libtiff premultiplies unassociated alpha with its own rounding: one level either way.
      {"RGBA unassociated alpha on white", rgbaPicture(EXTRASAMPLE_UNASSALPHA), onWhiteColour, 1},
      {"RGBA associated alpha on white", rgbaPicture(EXTRASAMPLE_ASSOCALPHA), onWhiteColour, 1},
      {"first of two pages", twoPages, colourOf},
      {"RGB 8-bit LZW strips", lzw, colourOf},
      {"RGB 16-bit Deflate planar tiles", deflate, wide},
  };
}

// The depths libtiff's RGBA reader does not show: every sample of 12 and 14
// bits scaled to 8 by the formula, floating point in 0..1 as it stands and
// beyond 1 scaled to the picture's own range.
std::vector<Case> deepLayouts() {
  const auto deep = [](int x, int y, int c) { return colourSample(x, y, c) * 16u + 9u; };
  TiffPicture twelve = rgbPicture(12, false, 0);
  twelve.sample = deep;
  TiffPicture twelveTiles = rgbPicture(12, true, 16);
  twelveTiles.sample = deep;
  TiffPicture fourteen = greyPicture(8);
  fourteen.bitsPerSample = 14;
  fourteen.tileSide = 16;
  fourteen.sample = [](int x, int y, int) { return (x * 11u + y * 3u) % 256u * 64u + 33u; };
  TiffPicture unitFloat = rgbPicture(32, false, 0);
  unitFloat.sampleFormat = SAMPLEFORMAT_IEEEFP;
  unitFloat.floatSample = [](int x, int y, int c) { return colourSample(x, y, c) / 255.0; };
  TiffPicture wideFloat = rgbPicture(64, true, 16);
  wideFloat.sampleFormat = SAMPLEFORMAT_IEEEFP;
  wideFloat.floatSample = [](int x, int y, int c) { return colourSample(x, y, c) * 4.0; };
  unsigned largest = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      for (int c = 0; c < 3; ++c) largest = std::max(largest, colourSample(x, y, c));
    }
  }
  TiffPicture ycbcr = rgbPicture(8, false, 16);
  ycbcr.photometric = PHOTOMETRIC_YCBCR;
  ycbcr.compression = COMPRESSION_JPEG;
  ycbcr.sample = [](int x, int y, int c) { return c == 0 ? 40u + x * 8u : c == 1 ? 60u + y * 6u : 128u; };
  const auto scaled = [](unsigned v, double top) { return static_cast<unsigned>(std::lround(v * 255.0 / top)); };
  const auto fromDeep = [deep, scaled](int x, int y) {
    return rgb(scaled(deep(x, y, 0), 4095), scaled(deep(x, y, 1), 4095), scaled(deep(x, y, 2), 4095));
  };
  return {
      {"RGB 12-bit contiguous strips", twelve, fromDeep},
      {"RGB 12-bit planar tiles", twelveTiles, fromDeep},
      {"grey 14-bit tiles", fourteen,
       [scaled](int x, int y) { return grey(scaled((x * 11u + y * 3u) % 256u * 64u + 33u, 16383)); }},
      {"RGB 32-bit float in 0..1", unitFloat, colourOf},
      // Lossy, and subsampled in colour: near the smooth picture it was made from.
      {"YCbCr in JPEG tiles", ycbcr, [](int x, int y) { return rgb(40u + x * 8u, 60u + y * 6u, 128u); }, 10},
      {"RGB 64-bit float beyond 1, planar tiles", wideFloat,
       [largest, scaled](int x, int y) {
         return rgb(scaled(colourSample(x, y, 0), largest), scaled(colourSample(x, y, 1), largest),
                    scaled(colourSample(x, y, 2), largest));
       }},
  };
}

TEST(TiffPlugin, OpensEverySampleLayout) {
  TempDir dir;
  PluginHost host(spiFolder());
  std::vector<Case> cases = layouts();
  for (Case& c : deepLayouts()) cases.push_back(std::move(c));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file("picture.tif");
    ASSERT_TRUE(writeTiff(path, c.tiff));
    graphics::Dib out;
    ASSERT_TRUE(view::loadPicture(path, {}, host, out).loaded());
    EXPECT_TRUE(host.pluginFor(path)->path.ends_with("/iftiff.spi"));
    ASSERT_EQ(out.width(), kWidth);
    ASSERT_EQ(out.height(), kHeight);
    EXPECT_TRUE(pixelsNear(out, c.tolerance, c.expect));
  }
}

// CIELab relative to its white point (D50 unless the page says otherwise)
// in sRGB: white is white (libtiff's own conversion shows it cream), the
// neutral axis follows L* by its formula, and a* and b* give their hues.
TEST(TiffPlugin, ConvertsCielabToSrgb) {
  // Columns of L* 0, 25 … 100 on the neutral axis, then a red (a* > 0) and a blue (b* < 0) patch.
  const auto lab = [](int x, int c) -> int {
    if (x < 5) return c == 0 ? x * 25 : 0;
    if (x == 5) return c == 0 ? 50 : c == 1 ? 60 : 0;
    return c == 0 ? 50 : c == 2 ? -60 : 0;
  };
  TempDir dir;
  PluginHost host(spiFolder());
  for (const int bits : {8, 16}) {
    SCOPED_TRACE(bits);
    TiffPicture tiff;
    tiff.width = 7;
    tiff.height = 2;
    tiff.photometric = PHOTOMETRIC_CIELAB;
    tiff.bitsPerSample = bits;
    tiff.sample = [lab, bits](int x, int, int c) {
      const int v = lab(x, c);
      // L* in steps of 100 / (2^bits - 1); a*, b* signed, 1 (8 bits) or 1/256 (16 bits) of a unit per step.
      if (c == 0) return static_cast<unsigned>(std::lround(v * ((1 << bits) - 1) / 100.0));
      return static_cast<unsigned>(v * (bits == 16 ? 256 : 1)) & ((1u << bits) - 1);
    };
    const std::string path = dir.file("lab.tif");
    ASSERT_TRUE(writeTiff(path, tiff));
    graphics::Dib out;
    ASSERT_TRUE(view::loadPicture(path, {}, host, out).loaded());
    for (int x = 0; x < 5; ++x) {
      const double l = x * 25.0;
      const double luminance = l > 8 ? std::pow((l + 16) / 116, 3) : l / 903.3;
      const double encoded = luminance <= 0.0031308 ? 12.92 * luminance : 1.055 * std::pow(luminance, 1 / 2.4) - 0.055;
      const auto level = static_cast<unsigned>(std::lround(255 * encoded));
      EXPECT_TRUE(pixelsNear(out, 2, [&](int px, int py) { return px == x ? grey(level) : out.pixel(px, py); }))
          << "L* " << l;
    }
    const std::uint32_t red = out.pixel(5, 0), blue = out.pixel(6, 0);
    EXPECT_GT(red >> 16, ((red >> 8) & 0xFF) + 60) << std::hex << red;
    EXPECT_GT(blue & 0xFF, (blue >> 16) + 60) << std::hex << blue;
  }
}

TEST(TiffPlugin, TurnsEveryOrientationUpright) {
  TempDir dir;
  PluginHost host(spiFolder());
  for (int orientation = 1; orientation <= 8; ++orientation) {
    SCOPED_TRACE(orientation);
    TiffPicture tiff = rgbPicture(8, false, 0);
    tiff.orientation = orientation;
    const std::string path = dir.file("turned.TIFF");
    ASSERT_TRUE(writeTiff(path, tiff));
    graphics::Dib out;
    ASSERT_TRUE(view::loadPicture(path, {}, host, out).loaded());
    const bool quarterTurn = orientation >= 5;
    ASSERT_EQ(out.width(), quarterTurn ? kHeight : kWidth);
    ASSERT_EQ(out.height(), quarterTurn ? kWidth : kHeight);
    EXPECT_TRUE(pixelsAre(out, [orientation](int x, int y) {
      const auto [sx, sy] = storedPosition(orientation, x, y, kWidth, kHeight);
      return colourOf(sx, sy);
    }));
  }
}

TEST(TiffPlugin, ConvertsAnEmbeddedProfileToSrgb) {
  const graphics::Dib adobe = adobeRgbBlocks();
  const std::vector<std::uint8_t> samples = samplesOf(adobe, false);
  TiffPicture tiff = rgbPicture(8, false, 0);
  tiff.width = adobe.width();
  tiff.height = adobe.height();
  tiff.sample = [&](int x, int y, int c) {
    return unsigned{samples[(static_cast<std::size_t>(y) * adobe.width() + x) * 3 + c]};
  };
  tiff.iccProfile = adobeRgbProfile();
  TempDir dir;
  const std::string path = dir.file("adobe.tif");
  ASSERT_TRUE(writeTiff(path, tiff));
  PluginHost host(spiFolder());
  graphics::Dib out;
  ASSERT_TRUE(view::loadPicture(path, {}, host, out).loaded());
  const graphics::Dib expected = inSrgb(adobe);
  EXPECT_TRUE(pixelsAre(out, [&](int x, int y) { return expected.pixel(x, y); }));
}

TEST(TiffPlugin, DamagedFilesOpenNothing) {
  TempDir dir;
  const std::string good = dir.file("good.tif");
  ASSERT_TRUE(writeTiff(good, rgbPicture(8, false, 0)));
  std::ifstream in(good, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The header says where the first directory lies; libtiff writes it after the pixels.
  std::string hugeDirectoryOffset = bytes;
  hugeDirectoryOffset[4] = hugeDirectoryOffset[5] = hugeDirectoryOffset[6] = hugeDirectoryOffset[7] = '\x7F';
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"magic only", bytes.substr(0, 4)},
      {"directory beyond the end", hugeDirectoryOffset},
      {"directory cut off", bytes.substr(0, bytes.size() - 10)},
  };
  PluginHost host(spiFolder());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    graphics::Dib out;
    EXPECT_FALSE(view::loadPicture(dir.write("bad.tif", c.bytes), {}, host, out).loaded());
    EXPECT_TRUE(out.empty());
  }
}

}  // namespace
}  // namespace picsort::testing

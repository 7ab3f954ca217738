// PICSORT's TIFF plug-in as the viewer opens a file: every common sample
// layout, every orientation, the first page only, and damaged files.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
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

TEST(TiffPlugin, OpensEverySampleLayout) {
  TempDir dir;
  PluginHost host(spiFolder());
  for (const Case& c : layouts()) {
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

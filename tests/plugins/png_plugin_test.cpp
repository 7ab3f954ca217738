// PICSORT's PNG plug-in through the host: every colour type and depth, interlacing, and damaged files.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "plugins/plugin_host.h"
#include "tests/plugins/picture_check.h"
#include "tests/support/metadata_pictures.h"
#include "tests/support/temp_dir.h"
#include "tools/png_writer.h"
#include "view/picture_loader.h"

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

// The reference of the colour chunks: a sample encoded with exponent `gamma`
// to linear light, and linear light to sRGB, by their formulas.
double linearOf(unsigned sample, double gamma) { return std::pow(sample / 255.0, 1 / gamma); }
unsigned srgbOf(double linear) {
  linear = std::clamp(linear, 0.0, 1.0);
  const double encoded = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
  return static_cast<unsigned>(std::lround(255 * encoded));
}
std::uint32_t gammaToSrgb(std::uint32_t c, double gamma) {
  return rgb(srgbOf(linearOf(c >> 16, gamma)), srgbOf(linearOf((c >> 8) & 0xFF, gamma)),
             srgbOf(linearOf(c & 0xFF, gamma)));
}

using Matrix = std::array<std::array<double, 3>, 3>;

Matrix inverse(const Matrix& m) {
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  Matrix r{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const int a = (j + 1) % 3, b = (j + 2) % 3, c = (i + 1) % 3, d = (i + 2) % 3;
      r[i][j] = (m[a][c] * m[b][d] - m[a][d] * m[b][c]) / det;
    }
  }
  return r;
}

// RGB to XYZ of a cHRM's white and primaries: the primaries' XYZ columns scaled so that RGB 1, 1, 1 is the white.
Matrix rgbToXyz(const std::vector<double>& c) {
  const auto xyz = [](double x, double y) { return std::array<double, 3>{x / y, 1.0, (1 - x - y) / y}; };
  const std::array<double, 3> white = xyz(c[0], c[1]);
  Matrix primaries{};
  for (int p = 0; p < 3; ++p) {
    const std::array<double, 3> column = xyz(c[2 + 2 * p], c[3 + 2 * p]);
    for (int i = 0; i < 3; ++i) primaries[i][p] = column[i];
  }
  const Matrix inv = inverse(primaries);
  Matrix m{};
  for (int p = 0; p < 3; ++p) {
    const double scale = inv[p][0] * white[0] + inv[p][1] * white[1] + inv[p][2] * white[2];
    for (int i = 0; i < 3; ++i) m[i][p] = primaries[i][p] * scale;
  }
  return m;
}

const std::vector<double> kSrgbChrm = {0.3127, 0.3290, 0.64, 0.33, 0.30, 0.60, 0.15, 0.06};
// Adobe RGB's primaries with sRGB's white (D65), so that no white adaptation enters the reference.
const std::vector<double> kAdobeChrm = {0.3127, 0.3290, 0.64, 0.33, 0.21, 0.71, 0.15, 0.06};

// A colour of the cHRM primaries, its samples encoded with `gamma`, in sRGB.
std::uint32_t chromaticitiesToSrgb(std::uint32_t c, double gamma, const std::vector<double>& chrm) {
  const Matrix from = rgbToXyz(chrm);
  const Matrix toSrgb = inverse(rgbToXyz(kSrgbChrm));
  const double linear[3] = {linearOf(c >> 16, gamma), linearOf((c >> 8) & 0xFF, gamma), linearOf(c & 0xFF, gamma)};
  unsigned out[3];
  for (int i = 0; i < 3; ++i) {
    double v = 0;
    for (int k = 0; k < 3; ++k) {
      double x = 0;
      for (int j = 0; j < 3; ++j) x += from[k][j] * linear[j];
      v += toSrgb[i][k] * x;
    }
    out[i] = srgbOf(v);
  }
  return rgb(out[0], out[1], out[2]);
}

// Every colour type and depth with a gAMA chunk shows the samples converted from that gamma to sRGB.
TEST(PngColour, GammaIsConvertedToSrgbForEveryKindOfPng) {
  TempDir dir;
  PluginHost host(spiFolder());
  for (const double gamma : {1.0, 0.7, 0.35}) {
    for (Case& c : cases()) {
      SCOPED_TRACE(::testing::Message() << c.name << ", gamma " << gamma);
      c.png.gamma = gamma;
      const std::string bytes = encodePng(c.png);
      ASSERT_FALSE(bytes.empty());
      graphics::Dib out;
      ASSERT_TRUE(view::loadPicture(dir.write("gamma.png", bytes), {}, host, out).loaded());
      EXPECT_TRUE(pixelsNear(out, 1, [&](int x, int y) { return gammaToSrgb(c.expect(x, y), gamma); }));
    }
  }
}

// `png` with a chunk inserted right after its header, as encoders libpng refuses write them.
std::string withChunkAfterHeader(const std::string& png, const char* type, const std::vector<std::uint8_t>& body) {
  std::string chunk(type, 4);
  chunk.append(body.begin(), body.end());
  const auto crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), chunk.size()));
  std::string bytes;
  for (const std::uint32_t v : {static_cast<std::uint32_t>(body.size())}) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (24 - 8 * i));
  }
  bytes += chunk;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(crc >> (24 - 8 * i));
  constexpr std::size_t kAfterHeader = 8 + 25;  // the signature and IHDR
  return png.substr(0, kAfterHeader) + bytes + png.substr(kAfterHeader);
}

// iCCP comes first, then sRGB, then gAMA with cHRM; sRGB's own values change nothing.
TEST(PngColour, ChunksCountInTheOrderBrowsersTakeThem) {
  const Case rgbCase = cases().front();
  const auto as = [&rgbCase](auto change) {
    PngPicture p = rgbCase.png;
    change(p);
    return p;
  };
  const auto stored = [&rgbCase](int x, int y) { return rgbCase.expect(x, y); };
  const std::vector<std::uint8_t> linearGamma = {0, 1, 0x86, 0xA0};  // gAMA 100000: 1.0
  const struct {
    const char* name;
    std::string png;
    int tolerance;
    std::function<std::uint32_t(int, int)> expect;
  } cases[] = {
      {"no colour chunk", encodePng(rgbCase.png), 0, stored},
      {"gAMA 1 under an sRGB chunk",
       withChunkAfterHeader(encodePng(as([](PngPicture& p) { p.srgb = true; })), "gAMA", linearGamma), 0, stored},
      {"gAMA 1 alone, written by hand", withChunkAfterHeader(encodePng(rgbCase.png), "gAMA", linearGamma), 1,
       [&](int x, int y) { return gammaToSrgb(stored(x, y), 1.0); }},
      {"gAMA 1/2.2, libpng's approximation of sRGB", encodePng(as([](PngPicture& p) { p.gamma = 1 / 2.2; })), 0,
       stored},
      {"gAMA 1 under an sRGB iCCP", encodePng(as([](PngPicture& p) { p.gamma = 1.0, p.iccProfile = srgbProfile(); })),
       0, stored},
      {"gAMA 1 with sRGB's cHRM", encodePng(as([](PngPicture& p) { p.gamma = 1.0, p.chromaticities = kSrgbChrm; })), 1,
       [&](int x, int y) { return gammaToSrgb(stored(x, y), 1.0); }},
      {"gAMA 1 with Adobe RGB's cHRM",
       encodePng(as([](PngPicture& p) { p.gamma = 1.0, p.chromaticities = kAdobeChrm; })), 2,
       [&](int x, int y) { return chromaticitiesToSrgb(stored(x, y), 1.0, kAdobeChrm); }},
      {"gAMA 1/2.2 with Adobe RGB's cHRM",
       encodePng(as([](PngPicture& p) { p.gamma = 1 / 2.2, p.chromaticities = kAdobeChrm; })), 2,
       [&](int x, int y) { return chromaticitiesToSrgb(stored(x, y), 1 / 2.2, kAdobeChrm); }},
  };
  TempDir dir;
  PluginHost host(spiFolder());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(c.png.size(), 33u);
    graphics::Dib out;
    ASSERT_TRUE(view::loadPicture(dir.write("colour.png", c.png), {}, host, out).loaded());
    EXPECT_TRUE(pixelsNear(out, c.tolerance, c.expect));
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
      {"cut before the first row", png.substr(0, 60), DecodeStatus::PictureFailed},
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

// A file cut inside its picture data shows the rows before the cut as the
// whole file does and grey below, marked incomplete; an interlaced one shows
// the passes it holds.
TEST(PngPlugin, ACutFileShowsTheRowsItHolds) {
  constexpr int kSide = 128;
  std::uint32_t seed = 99;
  const auto noise = [&seed](unsigned levels) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % levels;
  };
  const auto make = [&](int colourType, int channels, bool interlaced) {
    PngPicture p;
    p.width = p.height = kSide;
    p.colourType = colourType;
    p.interlaced = interlaced;
    const unsigned levels = colourType == PNG_COLOR_TYPE_PALETTE ? 16 : 256;
    for (int i = 0; i < kSide * kSide * channels; ++i) p.rows.push_back(static_cast<std::uint8_t>(noise(levels)));
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
      for (int i = 0; i < 16; ++i) {
        p.palette.push_back({static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 16), 7});
      }
    }
    return p;
  };
  const struct {
    const char* name;
    PngPicture png;
  } cases[] = {
      {"RGB", make(PNG_COLOR_TYPE_RGB, 3, false)},           {"RGBA", make(PNG_COLOR_TYPE_RGBA, 4, false)},
      {"palette", make(PNG_COLOR_TYPE_PALETTE, 1, false)},   {"grey", make(PNG_COLOR_TYPE_GRAY, 1, false)},
      {"RGB interlaced", make(PNG_COLOR_TYPE_RGB, 3, true)}, {"RGBA interlaced", make(PNG_COLOR_TYPE_RGBA, 4, true)},
  };
  TempDir dir;
  PluginHost host(spiFolder());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string whole = encodePng(c.png);
    ASSERT_GT(whole.size(), 2000u);
    graphics::Dib reference;
    ASSERT_TRUE(host.decode(dir.write("whole.png", whole), reference).ok());
    graphics::Dib out;
    const std::string cut = dir.write("cut.png", whole.substr(0, whole.size() / 2));
    const plugins::DecodeResult result = host.decode(cut, out);
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result.incomplete);
    graphics::Dib shown;
    const view::LoadResult viewed = view::loadPicture(cut, {}, host, shown);
    EXPECT_TRUE(viewed.loaded() && viewed.incomplete);
    ASSERT_EQ(out.width(), kSide);
    ASSERT_EQ(out.height(), kSide);
    if (c.png.interlaced) continue;
    for (int y = 0; y < kSide / 4; ++y) {
      for (int x = 0; x < kSide; ++x) ASSERT_EQ(out.pixel(x, y), reference.pixel(x, y)) << x << ", " << y;
    }
    for (int x = 0; x < kSide; ++x) ASSERT_EQ(out.pixel(x, kSide - 1), 0x808080u) << x;
  }
  graphics::Dib whole;
  EXPECT_FALSE(host.decode(dir.file("whole.png"), whole).incomplete);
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

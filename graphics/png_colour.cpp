#include "graphics/png_colour.h"

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "graphics/colour_profile.h"

namespace picsort::graphics {

namespace {

// sRGB's own chromaticities, as PNG writers store them (1/100000 steps).
constexpr PngChromaticities kSrgbChromaticities{0.3127, 0.3290, 0.64, 0.33, 0.30, 0.60, 0.15, 0.06};
constexpr double kChromaticityTolerance = 0.001;
// libpng leaves a file gamma alone when file gamma × display gamma is within this of 1.
constexpr double kGammaThreshold = 0.05;
constexpr double kSrgbApproximateGamma = 2.2;
// A table pass costs about a tenth of the PNG decode before it; below this
// many pixels per thread a thread's start costs more than it saves.
constexpr std::size_t kPixelsPerThread = std::size_t{1} << 20;
constexpr std::size_t kMaxThreads = 4;

bool sameChromaticities(const PngChromaticities& a, const PngChromaticities& b) {
  const double x[8] = {a.whiteX, a.whiteY, a.redX, a.redY, a.greenX, a.greenY, a.blueX, a.blueY};
  const double y[8] = {b.whiteX, b.whiteY, b.redX, b.redY, b.greenX, b.greenY, b.blueX, b.blueY};
  for (int i = 0; i < 8; ++i) {
    if (std::abs(x[i] - y[i]) > kChromaticityTolerance) return false;
  }
  return true;
}

// Linear light to an sRGB-encoded value, both 0..1.
double srgbEncoded(double linear) {
  return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

// Each 8-bit sample encoded with exponent `gamma` re-encoded for sRGB.
std::array<std::uint8_t, 256> gammaTable(double gamma) {
  std::array<std::uint8_t, 256> table{};
  for (int v = 0; v < 256; ++v) {
    const double linear = std::pow(v / 255.0, 1 / gamma);
    table[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(std::lround(255 * srgbEncoded(linear)));
  }
  return table;
}

void applyTable(const std::array<std::uint8_t, 256>& table, Dib& picture) {
  if (picture.bitCount() <= 8) {
    std::vector<std::uint32_t> colours = picture.palette();
    for (std::uint32_t& c : colours) {
      c = (std::uint32_t{table[(c >> 16) & 0xFF]} << 16) | (std::uint32_t{table[(c >> 8) & 0xFF]} << 8) |
          table[c & 0xFF];
    }
    picture.setPalette(std::move(colours));
    return;
  }
  const int bytesPerPixel = picture.bitCount() / 8;
  const auto width = static_cast<std::size_t>(picture.width());
  std::uint8_t* bits = picture.mutableBits();
  const std::size_t stride = picture.stride();
  const auto convertRows = [&table, bits, stride, width, bytesPerPixel](int first, int end) {
    for (int y = first; y < end; ++y) {
      std::uint8_t* p = bits + static_cast<std::size_t>(y) * stride;
      if (bytesPerPixel == 3) {
        for (std::uint8_t* last = p + 3 * width; p != last; ++p) *p = table[*p];
      } else {
        for (std::uint8_t* last = p + 4 * width; p != last; p += 4) {
          p[0] = table[p[0]], p[1] = table[p[1]], p[2] = table[p[2]];
        }
      }
    }
  };
  // A camera-sized picture is shared out between a few threads, the calling one among them.
  const int rows = picture.height();
  const std::size_t pixels = width * static_cast<std::size_t>(rows);
  const int threads = static_cast<int>(
      std::clamp<std::size_t>(pixels / kPixelsPerThread, 1,
                              std::min<std::size_t>(kMaxThreads, std::max(1u, std::thread::hardware_concurrency()))));
  std::vector<std::jthread> helpers;
  int first = 0;
  for (int part = 1; part < threads; ++part) {
    const int end = static_cast<int>(static_cast<std::int64_t>(rows) * part / threads);
    try {
      helpers.emplace_back(convertRows, first, end);
    } catch (const std::system_error&) {
      break;  // no thread to spare: the calling thread takes the rest
    }
    first = end;
  }
  convertRows(first, rows);
}

struct ProfileRelease {
  void operator()(void* profile) const { cmsCloseProfile(profile); }
};
struct CurveRelease {
  void operator()(cmsToneCurve* curve) const { cmsFreeToneCurve(curve); }
};

// A matrix-shaper profile of the cHRM primaries and white with the gAMA
// exponent's curve (sRGB's curve without a gamma), as ICC bytes.
std::vector<std::uint8_t> chromaticityProfile(const PngChromaticities& c, double gamma) {
  // sRGB's curve: Y = ((X + 0.055) / 1.055)^2.4 above 0.04045, X / 12.92 below.
  static constexpr double kSrgbCurve[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
  const std::unique_ptr<cmsToneCurve, CurveRelease> curve(
      gamma > 0 ? cmsBuildGamma(nullptr, 1 / gamma) : cmsBuildParametricToneCurve(nullptr, 4, kSrgbCurve));
  if (!curve) return {};
  const cmsCIExyY white{c.whiteX, c.whiteY, 1.0};
  const cmsCIExyYTRIPLE primaries{{c.redX, c.redY, 1.0}, {c.greenX, c.greenY, 1.0}, {c.blueX, c.blueY, 1.0}};
  cmsToneCurve* curves[3] = {curve.get(), curve.get(), curve.get()};
  const std::unique_ptr<void, ProfileRelease> profile(cmsCreateRGBProfile(&white, &primaries, curves));
  cmsUInt32Number size = 0;
  if (!profile || !cmsSaveProfileToMem(profile.get(), nullptr, &size) || size == 0) return {};
  std::vector<std::uint8_t> bytes(size);
  if (!cmsSaveProfileToMem(profile.get(), bytes.data(), &size)) return {};
  return bytes;
}

}  // namespace

bool convertPngColourToSrgb(const PngColour& colour, Dib& picture) {
  if (picture.empty() || picture.bits() == nullptr || picture.bitCount() == 16) return false;
  if (!colour.icc.empty()) return convertToSrgb(colour.icc, picture);
  if (colour.srgb) return false;
  const bool srgbPrimaries = !colour.chromaticities || sameChromaticities(*colour.chromaticities, kSrgbChromaticities);
  if (!srgbPrimaries) return convertToSrgb(chromaticityProfile(*colour.chromaticities, colour.gamma), picture);
  if (colour.gamma <= 0 || std::abs(colour.gamma * kSrgbApproximateGamma - 1) <= kGammaThreshold) return false;
  applyTable(gammaTable(colour.gamma), picture);
  return true;
}

}  // namespace picsort::graphics

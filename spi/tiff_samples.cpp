#include "spi/tiff_samples.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "plugins/susie_api.h"

namespace picsort::spi {

namespace {

// What the page's tags say about its samples.
struct Layout {
  std::uint32_t width = 0, height = 0;
  std::uint16_t bits = 0, format = SAMPLEFORMAT_UINT, samplesPerPixel = 0, photometric = 0, planar = 0;
  int colours = 0;  // 1 (grey) or 3 (RGB, CIELab)
};

bool readLayout(TIFF* tiff, Layout& layout) {
  if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &layout.width) ||
      !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &layout.height))
    return false;
  TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &layout.bits);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &layout.format);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &layout.samplesPerPixel);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &layout.planar);
  if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &layout.photometric)) return false;
  switch (layout.photometric) {
    case PHOTOMETRIC_MINISBLACK:
    case PHOTOMETRIC_MINISWHITE:
      layout.colours = 1;
      break;
    case PHOTOMETRIC_RGB:
    case PHOTOMETRIC_CIELAB:
      layout.colours = 3;
      break;
    default:
      return false;
  }
  return layout.samplesPerPixel >= layout.colours;
}

bool floating(const Layout& layout) { return layout.format == SAMPLEFORMAT_IEEEFP; }

// One sample of a row: the `index`th of `bits` bits each, as libtiff decoded it
// (whole-byte samples in native order, others packed from the top bit).
double sampleAt(const std::uint8_t* row, std::size_t index, const Layout& layout, bool isSigned) {
  const auto read = [row, index](auto type) {
    decltype(type) value;
    std::memcpy(&value, row + index * sizeof value, sizeof value);
    return static_cast<double>(value);
  };
  if (floating(layout)) return layout.bits == 64 ? read(double{}) : read(float{});
  switch (layout.bits) {
    case 8:
      return isSigned ? read(std::int8_t{}) : read(std::uint8_t{});
    case 16:
      return isSigned ? read(std::int16_t{}) : read(std::uint16_t{});
    case 32:
      return isSigned ? read(std::int32_t{}) : read(std::uint32_t{});
    default:
      break;
  }
  std::uint64_t value = 0;
  const std::size_t first = index * layout.bits;
  for (std::size_t bit = first; bit < first + layout.bits; ++bit) {
    value = (value << 1) | ((row[bit / 8] >> (7 - bit % 8)) & 1u);
  }
  if (isSigned && (value >> (layout.bits - 1)) != 0) return static_cast<double>(value) - std::ldexp(1.0, layout.bits);
  return static_cast<double>(value);
}

// Visits every colour sample of the page: visit(x, y, channel, value). False on damaged data.
template <typename Visit>
bool forEachSample(TIFF* tiff, const Layout& layout, const Visit& visit) {
  const bool tiled = TIFFIsTiled(tiff) != 0;
  std::uint32_t blockWidth = layout.width, blockHeight = layout.height;
  if (tiled) {
    TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &blockWidth);
    TIFFGetField(tiff, TIFFTAG_TILELENGTH, &blockHeight);
  } else {
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &blockHeight);
    blockHeight = std::min(blockHeight, layout.height);
  }
  if (blockWidth == 0 || blockHeight == 0) return false;
  const bool separate = layout.planar == PLANARCONFIG_SEPARATE;
  const int planes = separate ? layout.samplesPerPixel : 1;
  const std::size_t perPixel = separate ? 1 : layout.samplesPerPixel;
  const std::size_t rowBytes = (std::size_t{blockWidth} * perPixel * layout.bits + 7) / 8;
  const tmsize_t blockBytes = tiled ? TIFFTileSize(tiff) : TIFFStripSize(tiff);
  if (blockBytes <= 0 || static_cast<std::size_t>(blockBytes) < rowBytes) return false;
  const std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(blockBytes)]);
  if (!block) return false;
  const bool lab = layout.photometric == PHOTOMETRIC_CIELAB;
  for (int plane = 0; plane < planes; ++plane) {
    if (separate && plane >= layout.colours) break;  // extra samples
    for (std::uint32_t y0 = 0; y0 < layout.height; y0 += blockHeight) {
      for (std::uint32_t x0 = 0; x0 < layout.width; x0 += blockWidth) {
        const auto p = static_cast<std::uint16_t>(plane);
        const tmsize_t got =
            tiled ? TIFFReadEncodedTile(tiff, TIFFComputeTile(tiff, x0, y0, 0, p), block.get(), blockBytes)
                  : TIFFReadEncodedStrip(tiff, TIFFComputeStrip(tiff, y0, p), block.get(), blockBytes);
        const std::uint32_t rows = std::min(blockHeight, layout.height - y0);
        if (got < 0 || static_cast<std::size_t>(got) < rowBytes * (tiled ? blockHeight : rows)) return false;
        const std::uint32_t columns = std::min(blockWidth, layout.width - x0);
        for (std::uint32_t r = 0; r < rows; ++r) {
          const std::uint8_t* row = block.get() + r * rowBytes;
          for (std::uint32_t x = 0; x < columns; ++x) {
            for (std::size_t s = 0; s < perPixel; ++s) {
              const int channel = separate ? plane : static_cast<int>(s);
              if (channel >= layout.colours) continue;
              // CIELab's a* and b* are signed whatever the sample format says.
              const bool isSigned = layout.format == SAMPLEFORMAT_INT || (lab && channel > 0);
              visit(x0 + x, y0 + r, channel, sampleAt(row, x * perPixel + s, layout, isSigned));
            }
          }
        }
      }
    }
  }
  return true;
}

struct ProfileRelease {
  void operator()(void* profile) const { cmsCloseProfile(profile); }
};
struct TransformRelease {
  void operator()(void* transform) const { cmsDeleteTransform(transform); }
};

// Converts 8-bit L*, a* + 128, b* + 128 pixels in place to sRGB, relative to the page's white point.
bool labToSrgb(TIFF* tiff, std::vector<std::uint8_t>& pixels) {
  float* white = nullptr;
  cmsCIExyY whitePoint = *cmsD50_xyY();
  if (TIFFGetField(tiff, TIFFTAG_WHITEPOINT, &white) && white && white[0] > 0 && white[1] > 0 &&
      white[0] + white[1] < 1) {
    whitePoint = {white[0], white[1], 1.0};
  }
  const std::unique_ptr<void, ProfileRelease> lab(cmsCreateLab4Profile(&whitePoint));
  const std::unique_ptr<void, ProfileRelease> srgb(cmsCreate_sRGBProfile());
  if (!lab || !srgb) return false;
  const std::unique_ptr<void, TransformRelease> transform(
      cmsCreateTransform(lab.get(), TYPE_Lab_8, srgb.get(), TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, 0));
  if (!transform) return false;
  cmsDoTransform(transform.get(), pixels.data(), pixels.data(), static_cast<cmsUInt32Number>(pixels.size() / 3));
  return true;
}

std::uint8_t clamped8(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

}  // namespace

bool needsOwnSampleReader(TIFF* tiff) {
  Layout layout;
  if (!readLayout(tiff, layout)) return false;
  if (layout.photometric == PHOTOMETRIC_CIELAB || floating(layout)) return true;
  return layout.bits != 1 && layout.bits != 2 && layout.bits != 4 && layout.bits != 8 && layout.bits != 16;
}

int readOwnSamples(TIFF* tiff, std::vector<std::uint8_t>& rgb) {
  Layout layout;
  if (!readLayout(tiff, layout)) return SPI_NOT_SUPPORT;
  if (floating(layout) ? layout.bits != 32 && layout.bits != 64 : layout.bits < 1 || layout.bits > 32) {
    return SPI_NOT_SUPPORT;
  }
  const bool lab = layout.photometric == PHOTOMETRIC_CIELAB;
  if (lab && (floating(layout) || (layout.bits != 8 && layout.bits != 16))) return SPI_NOT_SUPPORT;
  const std::size_t pixels = std::size_t{layout.width} * layout.height;
  rgb.assign(pixels * 3, 0);

  // Floating point shows 0..1, or the page's own range when a sample lies outside it.
  double low = 0, high = 1;
  if (floating(layout)) {
    double least = std::numeric_limits<double>::infinity(), most = -least;
    const bool read = forEachSample(tiff, layout, [&](std::uint32_t, std::uint32_t, int, double v) {
      if (std::isfinite(v)) least = std::min(least, v), most = std::max(most, v);
    });
    if (!read) return SPI_OUT_OF_ORDER;
    if (least < 0 || most > 1) low = std::min(least, 0.0), high = most;
  }
  const double top = std::ldexp(1.0, layout.bits) - 1;
  const double half = std::ldexp(1.0, layout.bits - 1);
  const bool inverted = layout.photometric == PHOTOMETRIC_MINISWHITE;
  const bool read = forEachSample(tiff, layout, [&](std::uint32_t x, std::uint32_t y, int channel, double v) {
    double level = 0;
    if (floating(layout)) {
      level = std::isfinite(v) && high > low ? (v - low) / (high - low) * 255 : 0;
    } else if (lab && channel > 0) {
      level = v / std::ldexp(1.0, layout.bits - 8) + 128;  // a*, b*: signed, one step per 1/256 of a unit at 16 bits
    } else if (layout.format == SAMPLEFORMAT_INT) {
      level = (v + half) / top * 255;
    } else {
      level = v / top * 255;
    }
    if (inverted) level = 255 - level;
    std::uint8_t* pixel = rgb.data() + (std::size_t{y} * layout.width + x) * 3;
    if (layout.colours == 1) {
      pixel[0] = pixel[1] = pixel[2] = clamped8(level);
    } else {
      pixel[channel] = clamped8(level);
    }
  });
  if (!read) return SPI_OUT_OF_ORDER;
  if (lab && !labToSrgb(tiff, rgb)) return SPI_OTHER_ERROR;
  return SPI_ALL_RIGHT;
}

}  // namespace picsort::spi

#include "tools/tiff_writer.h"

#include <tiffio.h>

#include <algorithm>
#include <memory>

namespace picsort::testing {

namespace {

struct CloseTiff {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffFile = std::unique_ptr<TIFF, CloseTiff>;

// Samples of the block at (x0, y0), width × height, of `planes` planes (one
// plane of all samples when contiguous), packed as TIFF stores them, rows padded to a byte.
std::vector<std::uint8_t> packBlock(const TiffPicture& p, int plane, int x0, int y0, int width, int height) {
  const int first = p.planar ? plane : 0;
  const int count = p.planar ? 1 : p.samplesPerPixel;
  std::vector<std::uint8_t> bytes;
  // Whole-byte samples in native order, as libtiff expects them.
  const auto append = [&bytes](const auto value) {
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&value);
    bytes.insert(bytes.end(), raw, raw + sizeof value);
  };
  for (int y = y0; y < y0 + height; ++y) {
    std::uint64_t bits = 0;
    int filled = 0;
    for (int x = x0; x < x0 + width; ++x) {
      for (int c = first; c < first + count; ++c) {
        // Past the picture's edge a tile repeats the edge's pixels, as encoders pad: no edge for a codec to ring at.
        const int sx = std::min(x, p.width - 1);
        const int sy = std::min(y, p.height - 1);
        if (p.sampleFormat == 3) {
          const double v = p.floatSample(sx, sy, c);
          if (p.bitsPerSample == 64) {
            append(v);
          } else {
            append(static_cast<float>(v));
          }
          continue;
        }
        const unsigned v = p.sample(sx, sy, c);
        if (p.bitsPerSample == 16) {
          append(static_cast<std::uint16_t>(v));
        } else if (p.bitsPerSample == 8) {
          bytes.push_back(static_cast<std::uint8_t>(v));
        } else {
          // Packed from the most significant bit, across byte boundaries (12 bits: one and a half bytes).
          bits = (bits << p.bitsPerSample) | (v & ((1u << p.bitsPerSample) - 1));
          for (filled += p.bitsPerSample; filled >= 8; filled -= 8) {
            bytes.push_back(static_cast<std::uint8_t>(bits >> (filled - 8)));
          }
        }
      }
    }
    if (filled) bytes.push_back(static_cast<std::uint8_t>(bits << (8 - filled)));
  }
  return bytes;
}

bool writePage(TIFF* tiff, const TiffPicture& p) {
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, p.width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, p.height);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, p.samplesPerPixel);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, p.bitsPerSample);
  TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, p.sampleFormat);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, p.photometric);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, p.planar ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, p.compression);
  // YCbCr in JPEG, as cameras and scanners write it: libtiff takes R,G,B and lets libjpeg convert them.
  if (p.photometric == PHOTOMETRIC_YCBCR && p.compression == COMPRESSION_JPEG) {
    TIFFSetField(tiff, TIFFTAG_JPEGQUALITY, 95);
    TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
  }
  TIFFSetField(tiff, TIFFTAG_ORIENTATION, p.orientation);
  if (p.extraSample >= 0) {
    const std::uint16_t extra = static_cast<std::uint16_t>(p.extraSample);
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
  }
  if (!p.colourMap.empty()) {
    const std::size_t n = p.colourMap.size() / 3;
    std::vector<std::uint16_t> map = p.colourMap;
    TIFFSetField(tiff, TIFFTAG_COLORMAP, map.data(), map.data() + n, map.data() + 2 * n);
  }
  if (!p.iccProfile.empty()) {
    TIFFSetField(tiff, TIFFTAG_ICCPROFILE, static_cast<std::uint32_t>(p.iccProfile.size()), p.iccProfile.data());
  }
  const int planes = p.planar ? p.samplesPerPixel : 1;
  if (p.tileSide > 0) {
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, p.tileSide);
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, p.tileSide);
    for (int plane = 0; plane < planes; ++plane) {
      for (int y = 0; y < p.height; y += p.tileSide) {
        for (int x = 0; x < p.width; x += p.tileSide) {
          std::vector<std::uint8_t> tile = packBlock(p, plane, x, y, p.tileSide, p.tileSide);
          if (TIFFWriteTile(tiff, tile.data(), x, y, 0, static_cast<std::uint16_t>(plane)) < 0) return false;
        }
      }
    }
  } else {
    constexpr int kRowsPerStrip = 3;
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, kRowsPerStrip);
    const int strips = (p.height + kRowsPerStrip - 1) / kRowsPerStrip;
    for (int plane = 0; plane < planes; ++plane) {
      for (int s = 0; s < strips; ++s) {
        const int rows = std::min(kRowsPerStrip, p.height - s * kRowsPerStrip);
        std::vector<std::uint8_t> strip = packBlock(p, plane, 0, s * kRowsPerStrip, p.width, rows);
        if (TIFFWriteEncodedStrip(tiff, plane * strips + s, strip.data(), static_cast<tmsize_t>(strip.size())) < 0) {
          return false;
        }
      }
    }
  }
  return TIFFWriteDirectory(tiff) != 0;
}

}  // namespace

bool writeTiff(const std::string& path, const TiffPicture& picture) {
  const TiffFile tiff(TIFFOpen(path.c_str(), "w"));
  if (!tiff || !writePage(tiff.get(), picture)) return false;
  if (!picture.secondPage) return true;
  TiffPicture second = picture;
  second.sample = [](int, int, int) { return 1u; };
  return writePage(tiff.get(), second);
}

bool writeDng(const std::string& path, const DngPicture& picture) {
  const TiffFile tiff(TIFFOpen(path.c_str(), "w"));
  if (!tiff) return false;
  TIFF* t = tiff.get();
  // IFD 0: the preview as one JPEG strip, as cameras store it.
  static const std::uint8_t kDngVersion[4] = {1, 4, 0, 0};
  TIFFSetField(t, TIFFTAG_SUBFILETYPE, FILETYPE_REDUCEDIMAGE);
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, picture.previewWidth);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, picture.previewHeight);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
  const bool jpegPreview = !picture.previewJpeg.empty();
  if (jpegPreview) {
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_JPEG);
    TIFFSetField(t, TIFFTAG_JPEGTABLESMODE, 0);
  } else {
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
  }
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, picture.previewHeight);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_ORIENTATION, picture.orientation);
  TIFFSetField(t, TIFFTAG_MAKE, "PICSORT");
  TIFFSetField(t, TIFFTAG_MODEL, "Test camera");
  TIFFSetField(t, TIFFTAG_DNGVERSION, kDngVersion);
  TIFFSetField(t, TIFFTAG_UNIQUECAMERAMODEL, "PICSORT Test camera");
  std::uint64_t subIfd = 0;
  TIFFSetField(t, TIFFTAG_SUBIFD, 1, &subIfd);
  if (!picture.xmp.empty()) {
    TIFFSetField(t, TIFFTAG_XMLPACKET, static_cast<std::uint32_t>(picture.xmp.size()), picture.xmp.data());
  }
  std::vector<std::uint8_t> strip =
      jpegPreview
          ? picture.previewJpeg
          : std::vector<std::uint8_t>(static_cast<std::size_t>(picture.previewWidth) * picture.previewHeight * 3, 128);
  if (TIFFWriteRawStrip(t, 0, strip.data(), static_cast<tmsize_t>(strip.size())) < 0) return false;
  if (!TIFFWriteDirectory(t)) return false;

  // The SubIFD: the raw CFA samples, 16 bits, RGGB.
  static const std::uint16_t kPatternSize[2] = {2, 2};
  static const std::uint8_t kPattern[4] = {0, 1, 1, 2};
  const std::uint32_t whiteLevel = 4095;
  TIFFSetField(t, TIFFTAG_SUBFILETYPE, 0);
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, picture.rawWidth);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, picture.rawHeight);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 16);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_CFA);
  TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  constexpr int kRowsPerStrip = 64;
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, kRowsPerStrip);
  TIFFSetField(t, TIFFTAG_CFAREPEATPATTERNDIM, kPatternSize);
  TIFFSetField(t, TIFFTAG_CFAPATTERN, 4, kPattern);
  TIFFSetField(t, TIFFTAG_WHITELEVEL, 1, &whiteLevel);
  std::vector<std::uint16_t> rows(static_cast<std::size_t>(picture.rawWidth) * kRowsPerStrip);
  for (int y = 0, strip = 0; y < picture.rawHeight; y += kRowsPerStrip, ++strip) {
    const int count = std::min(kRowsPerStrip, picture.rawHeight - y);
    for (int r = 0; r < count; ++r) {
      for (int x = 0; x < picture.rawWidth; ++x) {
        rows[static_cast<std::size_t>(r) * picture.rawWidth + x] =
            picture.flatRaw ? 0 : static_cast<std::uint16_t>(((x + y + r) * 7) % 4096);
      }
    }
    const tmsize_t bytes = static_cast<tmsize_t>(count) * picture.rawWidth * 2;
    if (TIFFWriteEncodedStrip(t, strip, rows.data(), bytes) < 0) return false;
  }
  return TIFFWriteDirectory(t) != 0;
}

}  // namespace picsort::testing

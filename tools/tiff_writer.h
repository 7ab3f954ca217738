// Writes TIFF files in every common sample layout, and DNG files with an
// embedded JPEG preview, on libtiff: fixtures of the plug-in tests and benchmarks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace picsort::testing {

// Sample c of pixel (x, y) at the picture's bit depth.
using TiffSample = std::function<unsigned(int x, int y, int c)>;

struct TiffPicture {
  int width = 0;
  int height = 0;
  int samplesPerPixel = 3;
  int bitsPerSample = 8;
  int photometric = 2;  // PHOTOMETRIC_RGB; 1 grey (min-is-black), 3 palette
  int extraSample =
      -1;               // -1: none; else the ExtraSamples value of the last sample (1 associated, 2 unassociated alpha)
  bool planar = false;  // one plane per sample instead of contiguous pixels
  int tileSide = 0;     // tiles of tileSide × tileSide (a multiple of 16); 0: strips of 3 rows
  int orientation = 1;
  int compression = 1;                   // COMPRESSION_NONE; 5 LZW, 8 Deflate
  std::vector<std::uint16_t> colourMap;  // palette: red, green then blue entries, 16 bits each
  std::vector<std::uint8_t> iccProfile;  // the ICC profile tag, when not empty
  TiffSample sample;
  int sampleFormat = 1;  // SAMPLEFORMAT_UINT; 2 signed (two's complement), 3 IEEE floating point
  // Sample c of pixel (x, y) of a floating-point picture (32 or 64 bits).
  std::function<double(int x, int y, int c)> floatSample;
  bool secondPage = false;  // appends a second page in another colour
};

// Writes `picture` to `path`; false when libtiff refused it.
bool writeTiff(const std::string& path, const TiffPicture& picture);

struct DngPicture {
  int rawWidth = 0;  // the sensor's CFA samples, 16-bit, in an RGGB pattern
  int rawHeight = 0;
  std::vector<std::uint8_t> previewJpeg;  // a baseline JPEG, stored as the main page (IFD 0); empty: an
                                          // uncompressed previewWidth × previewHeight RGB page instead
  int previewWidth = 0;
  int previewHeight = 0;
  int orientation = 1;
  bool flatRaw = false;  // every raw sample 0, as a file whose image data was lost reads
  std::string xmp;       // an XMP packet in IFD 0, when not empty
};

// Writes a DNG whose IFD 0 holds the preview and whose SubIFD holds the raw samples.
bool writeDng(const std::string& path, const DngPicture& picture);

}  // namespace picsort::testing

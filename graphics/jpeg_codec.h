// JPEG decoding into and encoding from the in-memory picture, on libjpeg.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "graphics/dib.h"
#include "graphics/jpeg_metadata.h"

namespace picsort::graphics {

// Decoding options of the main view.
struct JpegOptions {
  bool eightBit = false;  // quantise to 236 colours into an 8-bit picture (else 24 bits)
  bool speed = false;     // fast DCT, one-pass quantiser, ordered dither (else accurate DCT, two-pass, Floyd-Steinberg)
  // The area a fitted view shows the picture in, in device pixels: the shown
  // decode may be reduced as far as it still covers the fit (see
  // jpegScaleForFit). 0 × 0 asks for the full size.
  int fitWidth = 0;
  int fitHeight = 0;
};

// The options the settings' two choices name (pixel format 1: 8-bit, performance 1: speed).
inline JpegOptions jpegOptionsOf(int pixelFormat, int performance) {
  return JpegOptions{pixelFormat == 1, performance == 1};
}

// Stage of a running decode, for a progress display.
enum class JpegStage { Start, Accepted, Running, End };

// Progress of a decode: Start once; Accepted once the header has passed the
// claim checks and the memory budget, before the picture is allocated (a
// caller may prepare the memory then); Running with a rising percentage (100
// last, on success only); then End once whatever the outcome. Must not throw.
using JpegProgress = std::function<void(JpegStage stage, int percent)>;

// Told on the decoding thread each time more rows of the picture are final:
// rows 0 .. rowsDone - 1. Must not throw.
using JpegRowsDecoded = std::function<void(int rowsDone)>;

// Told on the decoding thread once a file's header is read and the picture is
// about to be made: the file's metadata. Answers the EXIF orientation (1..8)
// the picture is to be written upright in; 1 keeps it as stored. Must not throw.
using JpegHeaderRead = std::function<int(const JpegMetadata& metadata)>;

// What a decode from a file tells along the way; each may be empty.
struct JpegFileHooks {
  JpegProgress progress;
  JpegHeaderRead headerRead;
  // Told only while the rows come out as stored (orientation 1).
  JpegRowsDecoded rowsDecoded;
};

// Why a JPEG decode or encode ended.
enum class JpegStatus {
  Ok,
  IoError,       // the file could not be opened, read or written (see sysError)
  Corrupt,       // libjpeg refused the data (not a JPEG, damaged markers or tables)
  Truncated,     // the data ends before the picture can start, or is too short for the frame it claims
  TooLarge,      // more than kMaxPixels pixels, or more memory than the picture budget
  TooManyScans,  // a progressive file with an absurd number of scans
  Unsupported,   // a colour space this decoder does not convert
  EmptyPicture,  // nothing to encode
  OutOfMemory,   // the pixel buffer could not be allocated
};

// Outcome of a JPEG operation: the status, the errno for IoError, and
// libjpeg's own English message (or a short detail) for logs.
struct JpegResult {
  JpegStatus status = JpegStatus::Ok;
  int sysError = 0;
  std::string detail;
  // A decode that is Ok but whose data ended early or broke: the rows after
  // the damage are libjpeg's flat grey.
  bool incomplete = false;
  // The reduction the decode ran at: the picture is the full size divided by
  // it, rounded up (1, 2, 4 or 8; 1 for a full-size decode).
  int denominator = 1;
  // The picture's size at full scale, upright as decoded (0 × 0 when the decode failed).
  int fullWidth = 0;
  int fullHeight = 0;
  bool ok() const { return status == JpegStatus::Ok; }
};

// Chooses the reduction 1/denominator (1, 2, 4 or 8) from the full picture
// size: upright when a header hook turns the picture, else as stored.
using JpegScaleRule = std::function<int(int fullWidth, int fullHeight)>;

// Decodes a whole JPEG at full size into `out`: 24 bits (B,G,R), 8 bits with a
// 236-colour table when `options.eightBit`, 8-bit grey for greyscale files;
// CMYK and YCCK become 24 bits. Reuses `out`'s pixel buffer when it is not
// shared; `out` is cleared on failure.
JpegResult decodeJpeg(std::span<const std::uint8_t> bytes, const JpegOptions& options, Dib& out,
                      const JpegProgress& progress = {});

// Decodes the file at `path` as above, reading it once in chunks: its bytes
// are never all in memory, and its metadata comes from the same read.
JpegResult decodeJpeg(const std::string& path, const JpegOptions& options, Dib& out, const JpegFileHooks& hooks = {});

// Decodes the file at `path` as above at the reduction `scale` chooses from
// the full size (an empty rule: full size), with libjpeg's scaled IDCT; the
// options and hooks hold as they do at full size.
JpegResult decodeJpegReduced(const std::string& path, const JpegOptions& options, const JpegScaleRule& scale, Dib& out,
                             const JpegFileHooks& hooks = {});

// Always the reduction 1/denominator (rounded down to 1, 2, 4 or 8).
JpegScaleRule fixedJpegScale(int denominator);

// The strongest reduction whose result still covers width × height; full size when none does.
JpegScaleRule jpegScaleCovering(int width, int height);

// The strongest reduction whose every pixel still covers at least one of the
// picture fitted into `areaWidth` × `areaHeight` (the fit never enlarges a
// reduced picture); full size for an empty area.
JpegScaleRule jpegScaleForFit(int areaWidth, int areaHeight);

// Decodes a reduced picture fast (fast DCT, 24 bits or 8-bit grey) for
// thumbnails; its size is the full size divided by the chosen denominator, rounded up.
JpegResult decodeJpegScaled(std::span<const std::uint8_t> bytes, const JpegScaleRule& scale, Dib& out);

// Decodes the file at `path` reduced as above, reading it once in chunks.
JpegResult decodeJpegScaled(const std::string& path, const JpegScaleRule& scale, Dib& out);

// Encodes `picture` (any depth) as a colour JPEG with libjpeg's quality
// factor `quality` (0..100, clamped; libjpeg treats 0 as 1) and its defaults
// otherwise. A non-empty `exif` (an APP1 body of at most 65533 bytes, see
// exifForSavedPicture) is written as the first segment in place of the JFIF one.
JpegResult encodeJpeg(const Dib& picture, int quality, std::vector<std::uint8_t>& out,
                      std::span<const std::uint8_t> exif = {});

// Encodes as above and writes the file at `path`, creating or replacing it; a
// file that could not be written completely is removed.
JpegResult encodeJpeg(const Dib& picture, int quality, const std::string& path,
                      std::span<const std::uint8_t> exif = {});

}  // namespace picsort::graphics

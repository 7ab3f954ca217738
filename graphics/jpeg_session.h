// libjpeg sessions: the error manager that jumps back instead of exiting, the
// guarded call that catches that jump, and RAII owners of the codec structs.
//
// Every libjpeg call runs inside runGuarded() through a plain step function.
// The step functions and the callbacks libjpeg calls hold only trivially
// destructible locals, so the longjmp out of them skips no destructor.
#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
// jpeglib.h expects size_t and FILE to be declared already.
#include <jpeglib.h>

#include "graphics/jpeg_codec.h"

namespace picsort::graphics::jpeg {

// Progressive files with more scans than this are refused (real encoders write about a dozen).
inline constexpr int kMaxScans = 500;

// A progressive decode's work grows with scans × pixels; above this product
// (16 scans of the largest picture, well under a second) a file is refused.
inline constexpr std::uint64_t kMaxScanPixels = std::uint64_t{16} << 28;

// True when `scans` scans over a width × height frame stay within both limits.
inline bool scansAllowed(long scans, std::uint64_t width, std::uint64_t height) {
  return scans <= kMaxScans && static_cast<std::uint64_t>(scans) * width * height <= kMaxScanPixels;
}

// libjpeg's error manager plus the jump target and what went wrong.
struct ErrorManager {
  jpeg_error_mgr pub;  // first member: libjpeg's pointer to it is a pointer to the whole
  std::jmp_buf jump;
  JpegStatus status;
  char message[JMSG_LENGTH_MAX];
  bool inputEnded;  // the input ran out (libjpeg went on with a made-up end marker)
  bool dataEnded;   // a scan's data ended before its last block (libjpeg decoded the rest as flat grey)
};

// Decode progress as libjpeg's progress monitor, forwarding to a JpegProgress.
struct ProgressMonitor {
  jpeg_progress_mgr pub;  // first member, as above
  const JpegProgress* callback;
  int lastPercent;
};

// A unit of libjpeg work run by runGuarded(); `context` is the caller's job.
using Step = void (*)(void* context);

// Runs `step`; false when libjpeg (or a callback) jumped out with an error,
// which then stands in `errors`.
bool runGuarded(ErrorManager& errors, Step step, void* context);

// Owns a jpeg_decompress_struct with its error manager and progress monitor;
// destroyed on every path.
class Decompressor {
 public:
  explicit Decompressor(const JpegProgress* progress);
  ~Decompressor();
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;

  // Creates the libjpeg object; false on a libjpeg error.
  bool create();
  // Runs a step over this session (see runGuarded).
  bool run(Step step, void* context) { return runGuarded(errors_, step, context); }
  jpeg_decompress_struct& info() { return info_; }
  // The failure of the last run(), as a result.
  JpegResult failure() const;
  // True when the picture lacks data: a scan ended before its last block, or
  // the input ended before every scan of a file of `multipleScans` was read.
  bool incomplete(bool multipleScans) const { return errors_.dataEnded || (errors_.inputEnded && multipleScans); }

 private:
  jpeg_decompress_struct info_{};
  ErrorManager errors_{};
  ProgressMonitor progress_{};
  bool created_ = false;
};

// Owns a jpeg_compress_struct, its error manager and the memory destination's buffer.
class Compressor {
 public:
  Compressor();
  ~Compressor();
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;

  bool create();
  bool run(Step step, void* context) { return runGuarded(errors_, step, context); }
  jpeg_compress_struct& info() { return info_; }
  JpegResult failure() const;

  // The memory destination's buffer and size, filled by jpeg_mem_dest.
  unsigned char** buffer() { return &buffer_; }
  unsigned long* size() { return &size_; }

 private:
  jpeg_compress_struct info_{};
  ErrorManager errors_{};
  unsigned char* buffer_ = nullptr;
  unsigned long size_ = 0;
  bool created_ = false;
};

}  // namespace picsort::graphics::jpeg

// libjpeg's data source over a file read in chunks, so that a decode never
// holds the file's bytes all at once and reads them a single time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
// jpeglib.h expects size_t and FILE to be declared already.
#include <jpeglib.h>

#include "graphics/jpeg_codec.h"
#include "platform/unique_fd.h"

namespace picsort::graphics::jpeg {

// A JPEG file open for one decode. The callbacks libjpeg calls hold only
// trivially destructible locals (see jpeg_session.h); the end of the file is
// reported to libjpeg as its JWRN_JPEG_EOF warning, a failed read as JERR_FILE_READ.
class FileSource {
 public:
  // Bytes read at a time: small beside any picture, large enough for few reads.
  static constexpr std::size_t kChunkBytes = std::size_t{256} << 10;

  FileSource() = default;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  // Opens `path` and reads its first chunk: IoError when it cannot be read,
  // Corrupt when it does not start as a JPEG, TooLarge when it is longer than `maxBytes`.
  JpegResult open(const std::string& path, std::uint64_t maxBytes);
  // Makes this the data source of `info`.
  void attach(jpeg_decompress_struct& info);

  std::uint64_t fileSize() const { return fileSize_; }
  // The bytes of the file libjpeg has not taken yet.
  std::uint64_t bytesLeft() const;
  // The scans of the whole file, walked with reads of its own that leave the
  // decode's place alone (a progressive file's scans must be known before its
  // coefficients are allocated). Counts what could be read.
  long countScans() const;
  // The errno of a read that failed during the decode, else 0.
  int readError() const { return state_.error; }

 private:
  // libjpeg's source manager first, so that libjpeg's pointer to it is a pointer to the whole.
  struct State {
    jpeg_source_mgr pub;
    int fd;
    std::uint8_t* buffer;
    std::uint64_t position;  // file offset just past the bytes in the buffer
    int error;
  };
  static void initSource(j_decompress_ptr info);
  static boolean fillInputBuffer(j_decompress_ptr info);
  static void skipInputData(j_decompress_ptr info, long count);
  static void termSource(j_decompress_ptr info);
  // The next chunk into the buffer: its size, 0 at the end of the file, -1 on an error (errno set).
  static long readChunk(State& state);

  platform::UniqueFd fd_;
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::uint64_t fileSize_ = 0;
  State state_{};
};

}  // namespace picsort::graphics::jpeg

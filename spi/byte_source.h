// Where a plug-in reads a picture from: a file from an offset, or a block of memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace picsort::spi {

class ByteSource {
 public:
  ByteSource() = default;
  ~ByteSource();
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;

  // Opens the input named by the first three arguments of GetPictureInfo and
  // GetPicture; a Susie result code.
  int open(const char* buf, std::intptr_t len, unsigned flag);

  // Reads up to `count` bytes; fewer only at the end of the input or on a read error.
  std::size_t read(void* destination, std::size_t count);

  // Bytes between the read position and the end of the input, so a decoder can
  // check that the data left can hold what a header claims.
  std::uint64_t remaining() const;

  // The file's name when the input is a whole file (a file read from its
  // start), for libraries that open files themselves; else null.
  const char* wholeFile() const { return wholeFile_; }

 private:
  std::FILE* file_ = nullptr;
  const char* wholeFile_ = nullptr;
  const unsigned char* memory_ = nullptr;
  std::size_t size_ = 0;  // of the memory block, or of the file
  std::size_t position_ = 0;
};

}  // namespace picsort::spi

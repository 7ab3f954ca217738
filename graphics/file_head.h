// Bounded reads at given offsets of a picture file, for the metadata readers
// that walk a file's header segments without reading the whole file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/unique_fd.h"

namespace picsort::graphics {

// An open picture file read piece by piece.
class FileHead {
 public:
  // Opens `path` for reading; readAt() fails when it could not be opened.
  explicit FileHead(const std::string& path);

  bool isOpen() const { return fd_.valid(); }
  // Fills `out` from `offset`; false when the file ends first or a read fails.
  bool readAt(std::uint64_t offset, std::span<std::uint8_t> out) const;

 private:
  platform::UniqueFd fd_;
};

// The big-endian 16- and 32-bit numbers of JPEG and PNG headers.
inline unsigned bigEndian16(const std::uint8_t* p) { return (unsigned{p[0]} << 8) | p[1]; }
inline std::uint32_t bigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace picsort::graphics

// The BMP file image: file header, info header, colour table and bottom-up
// pixel rows in one byte buffer, the form of every image the rotating image
// control holds.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <vector>

namespace picsort::rotateimage {

// Allocator that leaves new bytes uninitialised, so a big render buffer is
// not zero-filled before every pixel of it is written anyway.
inline constexpr std::size_t kHugePage = std::size_t{2} << 20;
inline constexpr std::size_t kHugeThreshold = std::size_t{8} << 20;

template <typename T>
struct UninitAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UninitAllocator<U>;
  };
  UninitAllocator() = default;
  template <typename U>
  UninitAllocator(const UninitAllocator<U>&) noexcept {}
  // Big buffers are aligned to 2 MiB and asked to use huge pages: a turned
  // picture is walked across rows, and 4 KiB pages make that a TLB miss per pixel.
  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kHugeThreshold) return std::allocator<T>::allocate(n);
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* p = std::aligned_alloc(kHugePage, rounded);
    if (!p) throw std::bad_alloc();
    ::madvise(p, rounded, MADV_HUGEPAGE);
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n * sizeof(T) < kHugeThreshold) {
      std::allocator<T>::deallocate(p, n);
    } else {
      std::free(p);
    }
  }
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

// One BMP file image; 24-bit images carry one guard byte after their rows.
using BmpBuffer = std::vector<std::uint8_t, UninitAllocator<std::uint8_t>>;

// Resizes `buffer` to `size` bytes whose contents are then unspecified. When
// it must grow, the old storage is freed first: no copy of stale bytes, and
// never two big buffers at once.
template <typename Buffer>
void resizeDiscarding(Buffer& buffer, std::size_t size) {
  if (size > buffer.capacity()) {
    Buffer().swap(buffer);
    buffer.reserve(size);
  }
  buffer.resize(size);
}

// Byte offsets of the header fields.
namespace bmp {
inline constexpr std::size_t kType = 0;
inline constexpr std::size_t kFileSize = 2;
inline constexpr std::size_t kReserved1 = 6;
inline constexpr std::size_t kReserved2 = 8;
inline constexpr std::size_t kOffBits = 10;
inline constexpr std::size_t kInfoSize = 14;
inline constexpr std::size_t kWidth = 18;
inline constexpr std::size_t kHeight = 22;
inline constexpr std::size_t kPlanes = 26;
inline constexpr std::size_t kBitCount = 28;
inline constexpr std::size_t kCompression = 30;
inline constexpr std::size_t kImageSize = 34;
inline constexpr std::size_t kXPels = 38;
inline constexpr std::size_t kYPels = 42;
inline constexpr std::size_t kClrUsed = 46;
inline constexpr std::size_t kClrImportant = 50;
// File header (14) plus info header (40).
inline constexpr std::size_t kHeaderSize = 54;
}  // namespace bmp

// Little-endian field access; the caller guarantees the bytes exist.
inline std::uint16_t getU16(const std::uint8_t* p, std::size_t at) {
  return static_cast<std::uint16_t>(p[at] | (p[at + 1] << 8));
}
inline std::uint32_t getU32(const std::uint8_t* p, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, p + at, 4);
  return v;
}
inline std::int32_t getI32(const std::uint8_t* p, std::size_t at) { return static_cast<std::int32_t>(getU32(p, at)); }
inline void putU16(std::uint8_t* p, std::size_t at, std::uint16_t v) {
  p[at] = static_cast<std::uint8_t>(v);
  p[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void putU32(std::uint8_t* p, std::size_t at, std::uint32_t v) { std::memcpy(p + at, &v, 4); }

// Bytes of one row of `width` pixels at `bitCount` bits: ((b × w + 31) div 32) × 4.
inline std::uint64_t bmpRowSize(std::uint64_t width, unsigned bitCount) { return (bitCount * width + 31) / 32 * 4; }

// True when `image` holds a valid image by the control's rule (header fields
// sane, buffer at least as long as the file size it declares).
bool isValidDib(std::span<const std::uint8_t> image);

// The fields of a valid image the renderer and the filters need: of a BMP
// file image, or of a picture's own rows in memory (no file header then).
struct BmpView {
  int width = 0;
  int height = 0;
  int bitCount = 0;
  // Colour count as stored, 0 for 24-bit images.
  int colourCount = 0;
  std::size_t rowSize = 0;
  const std::uint8_t* table = nullptr;
  // The rows from the bottom up; 24-bit rows are followed by at least one guard byte.
  const std::uint8_t* pixels = nullptr;
  // The file image's 54 header bytes, kept by a render; null for a picture in memory.
  const std::uint8_t* header = nullptr;
  bool empty() const { return pixels == nullptr; }
};

// Reads the fields of `image`; false unless it is a valid 8- or 24-bit image
// whose pixel rows (and, for 24 bits, the guard byte) lie inside the buffer.
bool viewImage(std::span<const std::uint8_t> image, BmpView& view);

// The 256 colours of an 8-bit image's table as 0x00RRGGBB; entries past its
// colour count are black.
std::vector<std::uint32_t> colourTable(const BmpView& view);

// Writes the 54 header bytes of an uncompressed image at the front of `out`
// (which must hold them): "BM", file size, offset 54 + 4 × colours, info
// header 40, planes 1, every other field 0.
void writeHeaders(std::uint8_t* out, std::uint32_t fileSize, int width, int height, int bitCount, int colours);

}  // namespace picsort::rotateimage

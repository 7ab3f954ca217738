// The EXIF blocks of HEIF and WebP files, turned into the APP1 body form the
// EXIF reader takes.
#include <libheif/heif.h>

#include <array>
#include <cstring>
#include <memory>

#include "graphics/file_head.h"
#include "shooting/format_readers.h"

namespace picsort::shooting {

namespace {

// No real EXIF block is larger; a bigger claim is damage and is not read.
constexpr std::size_t kMaxExifBytes = std::size_t{4} << 20;
// The side limit libheif parses with, as the HEIF plug-in sets it.
constexpr int kMaxHeifSide = 1 << 14;
constexpr std::array<std::uint8_t, 6> kExifHeader = {'E', 'x', 'i', 'f', 0, 0};

// `tiff` (a TIFF block, with or without the Exif header before it) as an APP1 body.
std::vector<std::uint8_t> asApp1Body(const std::uint8_t* tiff, std::size_t size) {
  std::vector<std::uint8_t> body;
  if (size < kExifHeader.size() || std::memcmp(tiff, kExifHeader.data(), kExifHeader.size()) != 0) {
    body.assign(kExifHeader.begin(), kExifHeader.end());
  }
  body.insert(body.end(), tiff, tiff + size);
  return body;
}

struct FreeContext {
  void operator()(heif_context* context) const { heif_context_free(context); }
};
struct ReleaseHandle {
  void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};

std::uint32_t littleEndian32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

}  // namespace

std::vector<std::uint8_t> heifExifBlock(const std::string& path) {
  const std::unique_ptr<heif_context, FreeContext> context(heif_context_alloc());
  if (!context) return {};
  heif_context_set_maximum_image_size_limit(context.get(), kMaxHeifSide);
  if (heif_context_read_from_file(context.get(), path.c_str(), nullptr).code != heif_error_Ok) return {};
  heif_image_handle* primary = nullptr;
  if (heif_context_get_primary_image_handle(context.get(), &primary).code != heif_error_Ok) return {};
  const std::unique_ptr<heif_image_handle, ReleaseHandle> handle(primary);
  heif_item_id id = 0;
  if (heif_image_handle_get_list_of_metadata_block_IDs(handle.get(), "Exif", &id, 1) < 1) return {};
  const std::size_t size = heif_image_handle_get_metadata_size(handle.get(), id);
  if (size < 4 || size > kMaxExifBytes) return {};
  std::vector<std::uint8_t> block(size);
  if (heif_image_handle_get_metadata(handle.get(), id, block.data()).code != heif_error_Ok) return {};
  // The block begins with the big-endian offset of the TIFF header behind these four bytes.
  const std::uint32_t offset = graphics::bigEndian32(block.data());
  if (offset > size - 4) return {};
  return asApp1Body(block.data() + 4 + offset, size - 4 - offset);
}

std::vector<std::uint8_t> webpExifBlock(const std::string& path) {
  const graphics::FileHead file(path);
  std::array<std::uint8_t, 12> riff{};
  if (!file.readAt(0, riff) || std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WEBP", 4) != 0)
    return {};
  const std::uint64_t end = std::uint64_t{littleEndian32(riff.data() + 4)} + 8;
  // Each chunk: its name, its size (little-endian), its bytes padded to an even count.
  for (std::uint64_t at = riff.size(); at + 8 <= end;) {
    std::array<std::uint8_t, 8> chunk{};
    if (!file.readAt(at, chunk)) return {};
    const std::uint32_t size = littleEndian32(chunk.data() + 4);
    if (std::memcmp(chunk.data(), "EXIF", 4) == 0) {
      if (size > kMaxExifBytes) return {};
      std::vector<std::uint8_t> block(size);
      if (!file.readAt(at + 8, block)) return {};
      return asApp1Body(block.data(), block.size());
    }
    at += 8 + std::uint64_t{size} + (size & 1);
  }
  return {};
}

}  // namespace picsort::shooting

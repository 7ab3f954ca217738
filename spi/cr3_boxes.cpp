#include "spi/cr3_boxes.h"

#include <sys/types.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>

namespace picsort::spi {

namespace {

// Reads `size` bytes at `offset` into `out`; false when they are not all there.
using ReadAt = std::function<bool(std::uint64_t offset, void* out, std::size_t size)>;

constexpr int kMaxDepth = 32;          // LibRaw stops at 31 levels
constexpr unsigned kMaxBoxes = 65536;  // far more than a camera writes

constexpr std::string_view kCanonUuid("\x85\xC0\xB6\x87\x82\x0F\x11\xE0\x81\x11\xF4\xCE\x46\x2B\x6A\x48", 16);

std::uint64_t bigEndian(const unsigned char* p, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | p[i];
  return value;
}

// The bytes LibRaw skips in a box's content before its children, for the
// boxes it descends into (at any level, as LibRaw does); -1 for the others.
int childrenStart(std::string_view type) {
  static constexpr std::string_view kContainers[] = {"dinf", "edts", "fiin", "ipro", "iprp", "mdia", "meco", "mere",
                                                     "mfra", "minf", "moof", "moov", "mvex", "paen", "schi", "sinf",
                                                     "skip", "stbl", "strk", "tapt", "traf", "trak"};
  if (type == "stsd") return 8;
  if (type == "CRAW") return 82;
  if (type == "CCTP") return 12;
  for (const std::string_view container : kContainers) {
    if (type == container) return 0;
  }
  return -1;
}

struct Walk {
  const ReadAt& read;
  unsigned boxes = 0;

  // The boxes from `begin` to `end`, each within it, and their children.
  bool boxesFit(std::uint64_t begin, std::uint64_t end, int depth, bool inMovie) {
    if (depth > kMaxDepth) return false;
    std::uint64_t at = begin;
    while (end - at >= 8) {
      if (++boxes > kMaxBoxes) return false;
      unsigned char header[16];
      if (!read(at, header, 8)) return false;
      std::uint64_t size = bigEndian(header, 4);
      std::uint64_t headerSize = 8;
      if (size == 1) {
        if (end - at < 16 || !read(at + 8, header + 8, 8)) return false;
        size = bigEndian(header + 8, 8);
        headerSize = 16;
      } else if (size == 0 && depth == 0) {
        size = end - at;  // to the end of the file
      }
      if (size < headerSize || size > end - at) return false;
      const std::string_view type(reinterpret_cast<const char*>(header + 4), 4);
      const std::uint64_t content = at + headerSize;
      const std::uint64_t contentSize = size - headerSize;
      int skip = childrenStart(type);
      if (type == "uuid") {
        if (contentSize < 16) return false;
        char uuid[16];
        if (!read(content, uuid, sizeof uuid)) return false;
        skip = inMovie && std::memcmp(uuid, kCanonUuid.data(), 16) == 0 ? 16 : -1;
      }
      if (skip >= 0) {
        if (contentSize < static_cast<std::uint64_t>(skip)) return false;
        if (!boxesFit(content + skip, content + contentSize, depth + 1, inMovie || type == "moov")) return false;
      }
      at += size;
    }
    return true;
  }
};

bool cr3BoxesConsistent(const ReadAt& read, std::uint64_t fileSize) {
  unsigned char head[12];
  if (!read(0, head, sizeof head) || std::memcmp(head + 4, "ftypcrx ", 8) != 0) return true;  // not a CR3
  Walk walk{read};
  return walk.boxesFit(0, fileSize, 0, false);
}

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool libRawMayParse(const char* filename, std::span<const std::uint8_t> bytes) {
  if (!filename) {
    return cr3BoxesConsistent(
        [bytes](std::uint64_t offset, void* out, std::size_t size) {
          if (offset > bytes.size() || size > bytes.size() - offset) return false;
          std::memcpy(out, bytes.data() + offset, size);
          return true;
        },
        bytes.size());
  }
  const std::unique_ptr<std::FILE, CloseFile> file(std::fopen(filename, "rb"));
  if (!file || ::fseeko(file.get(), 0, SEEK_END) != 0) return false;
  const off_t size = ::ftello(file.get());
  if (size < 0) return false;
  return cr3BoxesConsistent(
      [&file](std::uint64_t offset, void* out, std::size_t count) {
        return ::fseeko(file.get(), static_cast<off_t>(offset), SEEK_SET) == 0 &&
               std::fread(out, 1, count, file.get()) == count;
      },
      static_cast<std::uint64_t>(size));
}

}  // namespace picsort::spi

#include "shooting/shooting_reader.h"

#include <libheif/heif.h>
#include <sys/stat.h>

#include <array>
#include <cstring>

#include "graphics/file_head.h"
#include "graphics/jpeg_metadata.h"
#include "graphics/raw_signature.h"
#include "shooting/exif_shooting.h"
#include "shooting/format_readers.h"

namespace picsort::shooting {

namespace {

enum class Container { Jpeg, Heif, Webp, Tiff, Raw, None };

// What kind of file the first bytes and the name say it is.
Container containerOf(const std::string& path) {
  const graphics::FileHead file(path);
  std::array<std::uint8_t, 64> head{};
  std::size_t size = 0;
  // The head is read in the largest piece the file holds; a short file is told by what it has.
  for (const std::size_t n : {head.size(), graphics::kRawSignatureBytes, std::size_t{12}, std::size_t{4}}) {
    if (file.readAt(0, std::span(head.data(), n))) {
      size = n;
      break;
    }
  }
  if (size < 4) return Container::None;
  if (head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return Container::Jpeg;
  if (size >= 12 && std::memcmp(head.data(), "RIFF", 4) == 0 && std::memcmp(head.data() + 8, "WEBP", 4) == 0)
    return Container::Webp;
  if (graphics::isRawFile(path.c_str(), head.data(), size)) return Container::Raw;
  if (std::memcmp(head.data(), "II*\0", 4) == 0 || std::memcmp(head.data(), "MM\0*", 4) == 0) return Container::Tiff;
  if (heif_check_filetype(head.data(), static_cast<int>(size)) == heif_filetype_yes_supported) return Container::Heif;
  return Container::None;
}

}  // namespace

ShootingData readShootingData(const std::string& path) {
  ShootingData data;
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return data;
  data.fileBytes = static_cast<std::uint64_t>(status.st_size);
  switch (containerOf(path)) {
    case Container::Jpeg:
      readExifShooting(graphics::readJpegMetadata(path).exif, data);
      break;
    case Container::Heif:
      readExifShooting(heifExifBlock(path), data);
      break;
    case Container::Webp:
      readExifShooting(webpExifBlock(path), data);
      break;
    case Container::Tiff:
      readTiffShooting(path, data);
      break;
    case Container::Raw:
      readRawShooting(path, data);
      break;
    case Container::None:
      break;
  }
  return data;
}

}  // namespace picsort::shooting

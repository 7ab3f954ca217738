#include "graphics/exif_block.h"

#include <libexif/exif-data.h>

#include <memory>

#include "graphics/exif_parse.h"

namespace picsort::graphics {

namespace {

// One JPEG segment holds at most this many bytes after its length field.
constexpr std::size_t kMaxSegmentBody = 65533;

struct MemRelease {
  void operator()(ExifMem* mem) const { exif_mem_unref(mem); }
};
struct DataRelease {
  void operator()(ExifData* data) const { exif_data_unref(data); }
};
struct EntryRelease {
  void operator()(ExifEntry* entry) const { exif_entry_unref(entry); }
};
// Frees the block exif_data_save_data wrote, with the allocator that made it.
struct SavedRelease {
  ExifMem* mem;
  void operator()(unsigned char* block) const { exif_mem_free(mem, block); }
};
using MemPtr = std::unique_ptr<ExifMem, MemRelease>;
using DataPtr = std::unique_ptr<ExifData, DataRelease>;
using EntryPtr = std::unique_ptr<ExifEntry, EntryRelease>;

// Parses `exif` as it stands: no tags added or fixed, maker notes kept as raw bytes.
DataPtr parse(ExifMem* mem, std::span<const std::uint8_t> exif) {
  DataPtr data(exif_data_new_mem(mem));
  if (!data) return data;
  exif_data_unset_option(data.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
  exif_data_set_option(data.get(), EXIF_DATA_OPTION_DONT_CHANGE_MAKER_NOTE);
  exif_data_load_data(data.get(), exif.data(), static_cast<unsigned>(exif.size()));
  return data;
}

// Bytes of one number of each integer format; 0 for the formats that are not integers.
unsigned integerBytes(ExifFormat format) {
  switch (format) {
    case EXIF_FORMAT_BYTE:
    case EXIF_FORMAT_SBYTE:
      return 1;
    case EXIF_FORMAT_SHORT:
    case EXIF_FORMAT_SSHORT:
      return 2;
    case EXIF_FORMAT_LONG:
    case EXIF_FORMAT_SLONG:
      return 4;
    default:
      return 0;
  }
}

// A tag holding one integer, of any of the integer formats: writers disagree
// on the format of the orientation (a SHORT by the standard; LONG, SLONG and
// BYTE are met).
ExifEntry* singleNumber(ExifContent* content, ExifTag tag) {
  ExifEntry* entry = exif_content_get_entry(content, tag);
  if (entry == nullptr || entry->components != 1 || entry->data == nullptr) return nullptr;
  const unsigned bytes = integerBytes(entry->format);
  return bytes != 0 && entry->size >= bytes ? entry : nullptr;
}

long numberOf(const ExifEntry& entry, ExifByteOrder order) {
  switch (entry.format) {
    case EXIF_FORMAT_BYTE:
      return entry.data[0];
    case EXIF_FORMAT_SBYTE:
      return static_cast<signed char>(entry.data[0]);
    case EXIF_FORMAT_SHORT:
      return exif_get_short(entry.data, order);
    case EXIF_FORMAT_SSHORT:
      return exif_get_sshort(entry.data, order);
    case EXIF_FORMAT_LONG:
      return static_cast<long>(exif_get_long(entry.data, order));
    default:
      return exif_get_slong(entry.data, order);
  }
}

// Sets an existing one-number tag to `value`: in place when its format is a
// SHORT that holds it or a LONG, else as a new SHORT (or LONG, for a value
// above a SHORT) in its place.
void setNumber(ExifData* data, ExifMem* mem, ExifIfd ifd, ExifTag tag, std::uint32_t value) {
  ExifContent* content = data->ifd[ifd];
  ExifEntry* entry = singleNumber(content, tag);
  if (entry == nullptr) return;
  const ExifByteOrder order = exif_data_get_byte_order(data);
  if (entry->format == EXIF_FORMAT_SHORT && value <= 0xFFFF) {
    exif_set_short(entry->data, order, static_cast<ExifShort>(value));
    return;
  }
  if (entry->format != EXIF_FORMAT_LONG) {
    const bool fitsShort = value <= 0xFFFF;
    EntryPtr replacement(exif_entry_new_mem(mem));
    auto* bytes = static_cast<unsigned char*>(exif_mem_alloc(mem, fitsShort ? 2 : 4));
    if (!replacement || bytes == nullptr) {
      exif_mem_free(mem, bytes);
      exif_content_remove_entry(content, entry);  // a wrong value is worse than none
      return;
    }
    replacement->tag = tag;
    replacement->format = fitsShort ? EXIF_FORMAT_SHORT : EXIF_FORMAT_LONG;
    replacement->components = 1;
    replacement->size = fitsShort ? 2 : 4;
    replacement->data = bytes;
    exif_content_remove_entry(content, entry);
    exif_content_add_entry(content, replacement.get());
    if (fitsShort) {
      exif_set_short(replacement->data, order, static_cast<ExifShort>(value));
      return;
    }
    entry = replacement.get();
  }
  exif_set_long(entry->data, order, value);
}

void dropThumbnail(ExifData* data, ExifMem* mem) {
  exif_mem_free(mem, data->data);
  data->data = nullptr;
  data->size = 0;
  ExifContent* thumbnailIfd = data->ifd[EXIF_IFD_1];
  while (thumbnailIfd->count > 0) exif_content_remove_entry(thumbnailIfd, thumbnailIfd->entries[0]);
}

}  // namespace

ParsedExif parseExif(std::span<const std::uint8_t> exif) {
  ParsedExif parsed;
  if (exif.empty()) return parsed;
  parsed.mem.reset(exif_mem_new_default());
  if (parsed.mem) parsed.data.reset(parse(parsed.mem.get(), exif).release());
  return parsed;
}

int exifOrientation(std::span<const std::uint8_t> exif) {
  if (exif.empty()) return 1;
  const MemPtr mem(exif_mem_new_default());
  if (!mem) return 1;
  const DataPtr data = parse(mem.get(), exif);
  if (!data) return 1;
  const ExifEntry* entry = singleNumber(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
  if (entry == nullptr) return 1;
  const long value = numberOf(*entry, exif_data_get_byte_order(data.get()));
  return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
}

std::vector<std::uint8_t> exifForSavedPicture(std::span<const std::uint8_t> exif, int width, int height) {
  if (exif.empty() || width <= 0 || height <= 0) return {};
  const MemPtr mem(exif_mem_new_default());
  if (!mem) return {};
  const DataPtr data = parse(mem.get(), exif);
  if (!data || (data->ifd[EXIF_IFD_0]->count == 0 && data->ifd[EXIF_IFD_EXIF]->count == 0)) return {};
  const auto w = static_cast<std::uint32_t>(width);
  const auto h = static_cast<std::uint32_t>(height);
  setNumber(data.get(), mem.get(), EXIF_IFD_0, EXIF_TAG_ORIENTATION, 1);
  setNumber(data.get(), mem.get(), EXIF_IFD_0, EXIF_TAG_IMAGE_WIDTH, w);
  setNumber(data.get(), mem.get(), EXIF_IFD_0, EXIF_TAG_IMAGE_LENGTH, h);
  setNumber(data.get(), mem.get(), EXIF_IFD_EXIF, EXIF_TAG_PIXEL_X_DIMENSION, w);
  setNumber(data.get(), mem.get(), EXIF_IFD_EXIF, EXIF_TAG_PIXEL_Y_DIMENSION, h);
  dropThumbnail(data.get(), mem.get());

  unsigned char* saved = nullptr;
  unsigned int size = 0;
  exif_data_save_data(data.get(), &saved, &size);
  const std::unique_ptr<unsigned char, SavedRelease> owner(saved, SavedRelease{mem.get()});
  if (saved == nullptr || size == 0 || size > kMaxSegmentBody) return {};
  return {saved, saved + size};
}

}  // namespace picsort::graphics

#include "graphics/exif_block.h"

#include <libexif/exif-data.h>

#include <memory>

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

ExifEntry* singleNumber(ExifContent* content, ExifTag tag) {
  ExifEntry* entry = exif_content_get_entry(content, tag);
  if (entry == nullptr || entry->components != 1 || entry->data == nullptr) return nullptr;
  if (entry->format == EXIF_FORMAT_SHORT && entry->size >= 2) return entry;
  if (entry->format == EXIF_FORMAT_LONG && entry->size >= 4) return entry;
  return nullptr;
}

// Sets an existing one-number tag to `value`, widening a SHORT that cannot hold it to a LONG.
void setNumber(ExifData* data, ExifMem* mem, ExifIfd ifd, ExifTag tag, std::uint32_t value) {
  ExifContent* content = data->ifd[ifd];
  ExifEntry* entry = singleNumber(content, tag);
  if (entry == nullptr) return;
  const ExifByteOrder order = exif_data_get_byte_order(data);
  if (entry->format == EXIF_FORMAT_SHORT && value <= 0xFFFF) {
    exif_set_short(entry->data, order, static_cast<ExifShort>(value));
    return;
  }
  if (entry->format == EXIF_FORMAT_SHORT) {
    EntryPtr wide(exif_entry_new_mem(mem));
    auto* bytes = static_cast<unsigned char*>(exif_mem_alloc(mem, 4));
    if (!wide || bytes == nullptr) {
      exif_mem_free(mem, bytes);
      exif_content_remove_entry(content, entry);  // a wrong size is worse than none
      return;
    }
    wide->tag = tag;
    wide->format = EXIF_FORMAT_LONG;
    wide->components = 1;
    wide->size = 4;
    wide->data = bytes;
    exif_content_remove_entry(content, entry);
    exif_content_add_entry(content, wide.get());
    entry = wide.get();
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

int exifOrientation(std::span<const std::uint8_t> exif) {
  if (exif.empty()) return 1;
  const MemPtr mem(exif_mem_new_default());
  if (!mem) return 1;
  const DataPtr data = parse(mem.get(), exif);
  if (!data) return 1;
  ExifEntry* entry = singleNumber(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
  if (entry == nullptr || entry->format != EXIF_FORMAT_SHORT) return 1;
  const int value = exif_get_short(entry->data, exif_data_get_byte_order(data.get()));
  return value >= 1 && value <= 8 ? value : 1;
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

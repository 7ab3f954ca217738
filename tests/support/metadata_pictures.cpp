#include "tests/support/metadata_pictures.h"

#include <lcms2.h>
#include <libexif/exif-data.h>
#include <zlib.h>

#include <cstring>

#include "graphics/jpeg_codec.h"

namespace picsort::testing {

namespace {

void addEntry(ExifData* data, ExifIfd ifd, ExifTag tag, ExifFormat format, unsigned components, const void* value) {
  ExifMem* mem = exif_mem_new_default();
  ExifEntry* entry = exif_entry_new_mem(mem);
  entry->tag = tag;
  entry->format = format;
  entry->components = components;
  entry->size = exif_format_get_size(format) * components;
  entry->data = static_cast<unsigned char*>(exif_mem_alloc(mem, entry->size));
  std::memcpy(entry->data, value, entry->size);
  exif_content_add_entry(data->ifd[ifd], entry);
  exif_entry_unref(entry);
  exif_mem_unref(mem);
}

void addShort(ExifData* data, ExifIfd ifd, ExifTag tag, int value) {
  unsigned char bytes[2];
  exif_set_short(bytes, EXIF_BYTE_ORDER_MOTOROLA, static_cast<ExifShort>(value));
  addEntry(data, ifd, tag, EXIF_FORMAT_SHORT, 1, bytes);
}

void addText(ExifData* data, ExifIfd ifd, ExifTag tag, const std::string& text) {
  addEntry(data, ifd, tag, EXIF_FORMAT_ASCII, static_cast<unsigned>(text.size() + 1), text.c_str());
}

Bytes savedProfile(cmsHPROFILE profile) {
  cmsUInt32Number size = 0;
  cmsSaveProfileToMem(profile, nullptr, &size);
  Bytes bytes(size);
  cmsSaveProfileToMem(profile, bytes.data(), &size);
  cmsCloseProfile(profile);
  return bytes;
}

Bytes gammaRgbProfile(const cmsCIExyYTRIPLE& primaries, const cmsCIExyY& white, double gamma) {
  cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
  cmsToneCurve* curves[3] = {curve, curve, curve};
  Bytes bytes = savedProfile(cmsCreateRGBProfile(&white, &primaries, curves));
  cmsFreeToneCurve(curve);
  return bytes;
}

void appendChunk(Bytes& png, const char* type, const Bytes& body) {
  const auto length = static_cast<std::uint32_t>(body.size());
  for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(length >> shift));
  Bytes typed(type, type + 4);
  typed.insert(typed.end(), body.begin(), body.end());
  const auto crc = static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size())));
  png.insert(png.end(), typed.begin(), typed.end());
  for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(crc >> shift));
}

}  // namespace

Bytes exifBlock(const ExifTags& tags) {
  ExifData* data = exif_data_new();
  exif_data_unset_option(data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
  exif_data_set_byte_order(data, EXIF_BYTE_ORDER_MOTOROLA);
  if (tags.orientation != 0) addShort(data, EXIF_IFD_0, EXIF_TAG_ORIENTATION, tags.orientation);
  if (!tags.model.empty()) addText(data, EXIF_IFD_0, EXIF_TAG_MODEL, tags.model);
  if (!tags.dateTimeOriginal.empty()) addText(data, EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL, tags.dateTimeOriginal);
  if (tags.pixelWidth != 0) addShort(data, EXIF_IFD_EXIF, EXIF_TAG_PIXEL_X_DIMENSION, tags.pixelWidth);
  if (tags.pixelHeight != 0) addShort(data, EXIF_IFD_EXIF, EXIF_TAG_PIXEL_Y_DIMENSION, tags.pixelHeight);
  if (tags.thumbnail) {
    Bytes thumbnail;
    graphics::encodeJpeg(blockPicture({0xFF0000}, 1, 8), 80, thumbnail);
    data->data = static_cast<unsigned char*>(malloc(thumbnail.size()));  // libexif frees it with its default allocator
    std::memcpy(data->data, thumbnail.data(), thumbnail.size());
    data->size = static_cast<unsigned>(thumbnail.size());
    addShort(data, EXIF_IFD_1, EXIF_TAG_COMPRESSION, 6);
  }
  unsigned char* saved = nullptr;
  unsigned int size = 0;
  exif_data_save_data(data, &saved, &size);
  Bytes block(saved, saved + size);
  free(saved);
  exif_data_unref(data);
  return block;
}

Bytes orientationExif(int orientation) {
  ExifTags tags;
  tags.orientation = orientation;
  return exifBlock(tags);
}

Bytes orientationExifAs(int orientation, int fieldType, bool intel) {
  Bytes block = {'E', 'x', 'i', 'f', 0, 0};
  const auto put = [&block, intel](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      const int shift = 8 * (intel ? i : bytes - 1 - i);
      block.push_back(static_cast<std::uint8_t>(value >> shift));
    }
  };
  // The byte order twice, pushed one by one (GCC 12 flags a false overlap in the inserted list, -Wrestrict).
  const std::uint8_t order = intel ? 'I' : 'M';
  block.push_back(order);
  block.push_back(order);
  put(42, 2);
  put(8, 4);  // IFD 0 right after the header
  put(1, 2);  // one entry
  put(0x0112, 2);
  put(static_cast<std::uint32_t>(fieldType), 2);
  put(1, 4);
  // The value, left-justified in the four bytes of the entry.
  const int valueBytes = fieldType == 1 || fieldType == 6 ? 1 : fieldType == 3 || fieldType == 8 ? 2 : 4;
  put(static_cast<std::uint32_t>(orientation), valueBytes);
  for (int pad = valueBytes; pad < 4; ++pad) block.push_back(0);
  put(0, 4);  // no next IFD
  return block;
}

std::string exifTagText(const Bytes& exif, int ifd, int tag) {
  ExifData* data = exif_data_new_from_data(exif.data(), static_cast<unsigned>(exif.size()));
  if (data == nullptr) return {};
  std::string text;
  if (ExifEntry* entry = exif_content_get_entry(data->ifd[ifd], static_cast<ExifTag>(tag))) {
    char value[256] = {};
    exif_entry_get_value(entry, value, sizeof value);
    text = value;
  }
  exif_data_unref(data);
  return text;
}

Bytes proPhotoProfile() {
  const cmsCIExyYTRIPLE primaries{{0.7347, 0.2653, 1.0}, {0.1596, 0.8404, 1.0}, {0.0366, 0.0001, 1.0}};
  return gammaRgbProfile(primaries, {0.3457, 0.3585, 1.0}, 1.8);
}

Bytes adobeRgbProfile() {
  const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
  return gammaRgbProfile(primaries, {0.3127, 0.3290, 1.0}, 563.0 / 256.0);
}

Bytes srgbProfile() { return savedProfile(cmsCreate_sRGBProfile()); }

Bytes greyProfile() {
  cmsToneCurve* curve = cmsBuildGamma(nullptr, 1.8);
  Bytes bytes = savedProfile(cmsCreateGrayProfile(cmsD50_xyY(), curve));
  cmsFreeToneCurve(curve);
  return bytes;
}

Bytes withSegments(Bytes jpeg, const std::vector<Segment>& segments) {
  Bytes inserted;
  for (const Segment& s : segments) {
    const std::size_t length = s.body.size() + 2;
    inserted.insert(inserted.end(), {0xFF, static_cast<std::uint8_t>(s.marker), static_cast<std::uint8_t>(length >> 8),
                                     static_cast<std::uint8_t>(length)});
    inserted.insert(inserted.end(), s.body.begin(), s.body.end());
  }
  jpeg.insert(jpeg.begin() + 2, inserted.begin(), inserted.end());
  return jpeg;
}

std::vector<Segment> iccSegments(const Bytes& profile, int count) {
  std::vector<Segment> segments;
  const std::size_t part = (profile.size() + count - 1) / count;
  for (int i = 0; i < count; ++i) {
    Bytes body{'I',
               'C',
               'C',
               '_',
               'P',
               'R',
               'O',
               'F',
               'I',
               'L',
               'E',
               0,
               static_cast<std::uint8_t>(i + 1),
               static_cast<std::uint8_t>(count)};
    const std::size_t begin = std::min(profile.size(), part * i);
    const std::size_t end = std::min(profile.size(), begin + part);
    body.insert(body.end(), profile.begin() + begin, profile.begin() + end);
    segments.push_back({0xE2, body});
  }
  return segments;
}

Bytes deflated(const Bytes& bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  Bytes packed(size);
  compress(packed.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()));
  packed.resize(size);
  return packed;
}

Bytes pngWithProfile(const graphics::Dib& picture, const Bytes& compressedProfile) {
  Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const auto w = static_cast<std::uint32_t>(picture.width());
  const auto h = static_cast<std::uint32_t>(picture.height());
  Bytes header;
  for (std::uint32_t v : {w, h}) {
    for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<std::uint8_t>(v >> shift));
  }
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
  appendChunk(png, "IHDR", header);
  Bytes iccp{'t', 'e', 's', 't', 0, 0};
  iccp.insert(iccp.end(), compressedProfile.begin(), compressedProfile.end());
  appendChunk(png, "iCCP", iccp);
  Bytes raw;
  for (int y = 0; y < picture.height(); ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < picture.width(); ++x) {
      const std::uint32_t c = picture.pixel(x, y);
      raw.insert(raw.end(),
                 {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)});
    }
  }
  appendChunk(png, "IDAT", deflated(raw));
  appendChunk(png, "IEND", {});
  return png;
}

graphics::Dib blockPicture(const std::vector<std::uint32_t>& colours, int columns, int block) {
  const int rows = static_cast<int>((colours.size() + columns - 1) / columns);
  graphics::Dib picture;
  picture.create(columns * block, rows * block, 24);
  for (int y = 0; y < picture.height(); ++y) {
    std::uint8_t* row = picture.mutableRow(y);
    for (int x = 0; x < picture.width(); ++x) {
      const std::size_t index = static_cast<std::size_t>(y / block) * columns + x / block;
      const std::uint32_t c = index < colours.size() ? colours[index] : 0;
      row[3 * x] = static_cast<std::uint8_t>(c);
      row[3 * x + 1] = static_cast<std::uint8_t>(c >> 8);
      row[3 * x + 2] = static_cast<std::uint8_t>(c >> 16);
    }
  }
  return picture;
}

}  // namespace picsort::testing

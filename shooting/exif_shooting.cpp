#include "shooting/exif_shooting.h"

#include <cmath>
#include <string>

#include "graphics/exif_parse.h"

namespace picsort::shooting {

namespace {

// ISO speed ratings at or above this value mean "see the recommended exposure index" (EXIF 2.3).
constexpr int kIsoOverflow = 65535;

class Tags {
 public:
  explicit Tags(ExifData* data) : data_(data), order_(exif_data_get_byte_order(data)) {}

  // The entry of `tag` in IFD 0 or the Exif IFD, where cameras put it.
  ExifEntry* find(ExifTag tag, ExifFormat format) const {
    for (ExifIfd ifd : {EXIF_IFD_EXIF, EXIF_IFD_0}) {
      ExifEntry* entry = exif_content_get_entry(data_->ifd[ifd], tag);
      if (entry != nullptr && entry->format == format && entry->components >= 1 && entry->data != nullptr &&
          entry->size >= exif_format_get_size(format)) {
        return entry;
      }
    }
    return nullptr;
  }

  std::string text(ExifTag tag) const {
    const ExifEntry* entry = find(tag, EXIF_FORMAT_ASCII);
    if (entry == nullptr) return {};
    std::string_view value(reinterpret_cast<const char*>(entry->data), entry->size);
    value = value.substr(0, value.find('\0'));
    const auto first = value.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(value.substr(first, value.find_last_not_of(' ') - first + 1));
  }

  // A positive rational; nothing for 0 or a zero denominator.
  std::optional<double> positive(ExifTag tag) const {
    const ExifEntry* entry = find(tag, EXIF_FORMAT_RATIONAL);
    if (entry == nullptr) return std::nullopt;
    const ExifRational r = exif_get_rational(entry->data, order_);
    if (r.numerator == 0 || r.denominator == 0) return std::nullopt;
    return static_cast<double>(r.numerator) / r.denominator;
  }

  std::optional<double> signedRational(ExifTag tag) const {
    const ExifEntry* entry = find(tag, EXIF_FORMAT_SRATIONAL);
    if (entry == nullptr) return std::nullopt;
    const ExifSRational r = exif_get_srational(entry->data, order_);
    if (r.denominator == 0) return std::nullopt;
    return static_cast<double>(r.numerator) / r.denominator;
  }

  // A positive SHORT or LONG.
  std::optional<int> count(ExifTag tag) const {
    if (const ExifEntry* entry = find(tag, EXIF_FORMAT_SHORT)) {
      const int value = exif_get_short(entry->data, order_);
      if (value > 0) return value;
    }
    if (const ExifEntry* entry = find(tag, EXIF_FORMAT_LONG)) {
      const ExifLong value = exif_get_long(entry->data, order_);
      if (value > 0 && value <= 0x7FFFFFFF) return static_cast<int>(value);
    }
    return std::nullopt;
  }

 private:
  ExifData* data_;
  ExifByteOrder order_;
};

void setText(std::string& field, std::string value) {
  if (!value.empty()) field = std::move(value);
}

template <typename T>
void setValue(std::optional<T>& field, const std::optional<T>& value) {
  if (value) field = value;
}

}  // namespace

std::optional<TakenAt> parseExifDate(std::string_view text) {
  // Exactly "YYYY:MM:DD HH:MM:SS"; some cameras end it early or pad it with blanks.
  if (text.size() < 19) return std::nullopt;
  const auto digits = [&](std::size_t at, std::size_t n, int& out) {
    out = 0;
    for (std::size_t i = at; i < at + n; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  TakenAt t;
  if (!digits(0, 4, t.year) || text[4] != ':' || !digits(5, 2, t.month) || text[7] != ':' || !digits(8, 2, t.day) ||
      text[10] != ' ' || !digits(11, 2, t.hour) || text[13] != ':' || !digits(14, 2, t.minute) || text[16] != ':' ||
      !digits(17, 2, t.second)) {
    return std::nullopt;
  }
  if (t.year == 0 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 ||
      t.second > 60) {
    return std::nullopt;
  }
  return t;
}

void readExifShooting(std::span<const std::uint8_t> exif, ShootingData& data) {
  const graphics::ParsedExif parsed = graphics::parseExif(exif);
  if (!parsed.data) return;
  const Tags tags(parsed.data.get());
  setText(data.make, tags.text(EXIF_TAG_MAKE));
  setText(data.model, tags.text(EXIF_TAG_MODEL));
  setText(data.lens, tags.text(EXIF_TAG_LENS_MODEL));
  setValue(data.exposureSeconds, tags.positive(EXIF_TAG_EXPOSURE_TIME));
  setValue(data.fNumber, tags.positive(EXIF_TAG_FNUMBER));
  std::optional<int> iso = tags.count(EXIF_TAG_ISO_SPEED_RATINGS);
  if (!iso || *iso >= kIsoOverflow) iso = tags.count(EXIF_TAG_RECOMMENDED_EXPOSURE_INDEX);
  setValue(data.iso, iso);
  setValue(data.focalLengthMm, tags.positive(EXIF_TAG_FOCAL_LENGTH));
  setValue(data.focalLength35mm, tags.count(EXIF_TAG_FOCAL_LENGTH_IN_35MM_FILM));
  std::optional<double> bias = tags.signedRational(EXIF_TAG_EXPOSURE_BIAS_VALUE);
  if (bias && std::abs(*bias) <= 64) setValue(data.exposureBiasEv, bias);
  std::optional<TakenAt> taken = parseExifDate(tags.text(EXIF_TAG_DATE_TIME_ORIGINAL));
  if (!taken) taken = parseExifDate(tags.text(EXIF_TAG_DATE_TIME));
  setValue(data.taken, taken);
}

}  // namespace picsort::shooting

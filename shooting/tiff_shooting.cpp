// The shooting data of a TIFF file, from its IFD 0 and its Exif IFD through libtiff.
#include <tiffio.h>

#include <cmath>
#include <cstdarg>
#include <memory>
#include <string_view>

#include "shooting/exif_shooting.h"
#include "shooting/format_readers.h"

namespace picsort::shooting {

namespace {

// No single allocation inside libtiff may exceed this while the tags are read.
constexpr tmsize_t kMaxLibraryAllocation = tmsize_t{16} << 20;

int quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct CloseTiff {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
struct FreeOptions {
  void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

std::string text(TIFF* tiff, ttag_t tag) {
  const char* value = nullptr;
  if (TIFFGetField(tiff, tag, &value) != 1 || value == nullptr) return {};
  std::string_view view(value);
  const auto first = view.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(view.substr(first, view.find_last_not_of(' ') - first + 1));
}

// A rational tag as libtiff stores it (as a float or a double, by tag); nothing when absent.
std::optional<double> rational(TIFF* tiff, ttag_t tag) {
  const TIFFField* field = TIFFFieldWithTag(tiff, tag);
  if (field == nullptr) return std::nullopt;
  if (TIFFFieldSetGetSize(field) == sizeof(double)) {
    double value = 0;
    if (TIFFGetField(tiff, tag, &value) == 1 && std::isfinite(value)) return value;
  } else if (TIFFFieldSetGetSize(field) == sizeof(float)) {
    float value = 0;
    if (TIFFGetField(tiff, tag, &value) == 1 && std::isfinite(value)) return value;
  }
  return std::nullopt;
}

std::optional<double> positive(TIFF* tiff, ttag_t tag) {
  const std::optional<double> value = rational(tiff, tag);
  return value && *value > 0 ? value : std::nullopt;
}

std::optional<int> shortValue(TIFF* tiff, ttag_t tag) {
  std::uint16_t value = 0;
  if (TIFFGetField(tiff, tag, &value) != 1 || value == 0) return std::nullopt;
  return value;
}

// The ISO speed ratings tag is a counted array of shorts; the first is the speed.
std::optional<int> isoValue(TIFF* tiff) {
  std::uint16_t count = 0;
  const std::uint16_t* values = nullptr;
  if (TIFFGetField(tiff, EXIFTAG_ISOSPEEDRATINGS, &count, &values) == 1 && count > 0 && values != nullptr &&
      values[0] > 0 && values[0] < 65535) {
    return values[0];
  }
  std::uint32_t index = 0;
  if (TIFFGetField(tiff, EXIFTAG_RECOMMENDEDEXPOSUREINDEX, &index) == 1 && index > 0 && index <= 0x7FFFFFFF) {
    return static_cast<int>(index);
  }
  return std::nullopt;
}

}  // namespace

void readTiffShooting(const std::string& path, ShootingData& data) {
  const std::unique_ptr<TIFFOpenOptions, FreeOptions> options(TIFFOpenOptionsAlloc());
  if (!options) return;
  TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxLibraryAllocation);
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), quiet, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), quiet, nullptr);
  const std::unique_ptr<TIFF, CloseTiff> tiff(TIFFOpenExt(path.c_str(), "rm", options.get()));
  if (!tiff) return;
  TIFF* t = tiff.get();
  data.make = text(t, TIFFTAG_MAKE);
  data.model = text(t, TIFFTAG_MODEL);
  const std::optional<TakenAt> changed = parseExifDate(text(t, TIFFTAG_DATETIME));
  toff_t exifOffset = 0;
  if (TIFFGetField(t, TIFFTAG_EXIFIFD, &exifOffset) == 1 && TIFFReadEXIFDirectory(t, exifOffset)) {
    data.lens = text(t, EXIFTAG_LENSMODEL);
    data.exposureSeconds = positive(t, EXIFTAG_EXPOSURETIME);
    data.fNumber = positive(t, EXIFTAG_FNUMBER);
    data.iso = isoValue(t);
    data.focalLengthMm = positive(t, EXIFTAG_FOCALLENGTH);
    data.focalLength35mm = shortValue(t, EXIFTAG_FOCALLENGTHIN35MMFILM);
    const std::optional<double> bias = rational(t, EXIFTAG_EXPOSUREBIASVALUE);
    if (bias && std::abs(*bias) <= 64) data.exposureBiasEv = bias;
    data.taken = parseExifDate(text(t, EXIFTAG_DATETIMEORIGINAL));
  }
  if (!data.taken) data.taken = changed;
}

}  // namespace picsort::shooting

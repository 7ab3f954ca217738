// The shooting data of a camera RAW file from LibRaw's own fields, read
// without unpacking or developing the picture.
#include <libraw/libraw.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <string_view>

#include "shooting/format_readers.h"

namespace picsort::shooting {

namespace {

// LibRaw's constructor leaves part of its state unset, and damaged files make
// it read that state: the object starts zeroed, as the RAW plug-in's does.
class ZeroedLibRaw : public LibRaw {
 public:
  ZeroedLibRaw() : LibRaw(LIBRAW_OPTIONS_NONE) {}
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::calloc(1, size); }
  static void operator delete(void* object) noexcept { std::free(object); }
  static void operator delete(void* object, const std::nothrow_t&) noexcept { std::free(object); }
};

std::string trimmed(const char* value) {
  const std::string_view view(value);
  const auto first = view.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(view.substr(first, view.find_last_not_of(' ') - first + 1));
}

std::optional<double> positive(float value) { return value > 0 ? std::optional<double>(value) : std::nullopt; }

// LibRaw turns the EXIF date into a time_t by the local clock; the local clock turns it back.
std::optional<TakenAt> takenAt(std::time_t stamp) {
  if (stamp <= 0) return std::nullopt;
  std::tm local{};
  if (localtime_r(&stamp, &local) == nullptr) return std::nullopt;
  return TakenAt{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace

void readRawShooting(const std::string& path, ShootingData& data) {
  // LibRaw's object is large (hundreds of kilobytes): on the heap, not the stack.
  const std::unique_ptr<ZeroedLibRaw> raw(new (std::nothrow) ZeroedLibRaw);
  if (!raw || raw->open_file(path.c_str()) != LIBRAW_SUCCESS) return;
  const libraw_data_t& d = raw->imgdata;
  data.make = trimmed(d.idata.make);
  data.model = trimmed(d.idata.model);
  data.lens = trimmed(d.lens.Lens[0] != '\0' ? d.lens.Lens : d.lens.makernotes.Lens);
  data.exposureSeconds = positive(d.other.shutter);
  data.fNumber = positive(d.other.aperture);
  if (d.other.iso_speed >= 1) data.iso = static_cast<int>(d.other.iso_speed + 0.5f);
  data.focalLengthMm = positive(d.other.focal_len);
  if (d.lens.FocalLengthIn35mmFormat > 0) data.focalLength35mm = d.lens.FocalLengthIn35mmFormat;
  data.taken = takenAt(d.other.timestamp);
  if (d.sizes.width > 0 && d.sizes.height > 0) {
    // A flip with the transpose bit shows the sensor turned a quarter.
    const bool quarter = (d.sizes.flip & 4) != 0;
    data.sensorSize = quarter ? PixelSize{d.sizes.height, d.sizes.width} : PixelSize{d.sizes.width, d.sizes.height};
  }
}

}  // namespace picsort::shooting

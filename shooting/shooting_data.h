// What the camera recorded about a picture: the values a photographer culls
// by. Every value is optional: a value the file does not carry stays unset
// (an empty text, an empty optional), never zero.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace picsort::shooting {

// The date and time taken, as the camera's clock showed it (no time zone).
struct TakenAt {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const TakenAt&) const = default;
};

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

struct ShootingData {
  std::string make;
  std::string model;
  std::string lens;
  std::optional<double> exposureSeconds;
  std::optional<double> fNumber;
  std::optional<int> iso;
  std::optional<double> focalLengthMm;
  std::optional<int> focalLength35mm;  // the 35 mm equivalent, where the camera recorded one
  std::optional<double> exposureBiasEv;
  std::optional<TakenAt> taken;
  // The sensor's size in pixels, upright; set for camera RAW files only, whose
  // shown picture (the embedded preview) may be smaller. Other pictures are
  // as large as they decode.
  std::optional<PixelSize> sensorSize;
  std::optional<std::uint64_t> fileBytes;

  // True when the file told nothing but its size.
  bool recordsNothing() const {
    return make.empty() && model.empty() && lens.empty() && !exposureSeconds && !fNumber && !iso && !focalLengthMm &&
           !focalLength35mm && !exposureBiasEv && !taken && !sensorSize;
  }
};

}  // namespace picsort::shooting

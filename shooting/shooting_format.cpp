#include "shooting/shooting_format.h"

#include <cmath>
#include <cstdio>

#include "platform/ascii_case.h"

namespace picsort::shooting {

namespace {

// `value` with one decimal, the decimal dropped when it is 0 ("2.0" is "2").
std::string oneDecimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  std::string s(text);
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s == "-0" ? "0" : s;
}

}  // namespace

std::string exposureTimeText(double seconds) {
  // A quarter second and shorter read as a fraction of a second, as a camera's dial shows them.
  if (seconds > 0 && seconds <= 0.25001)
    return "1/" + std::to_string(static_cast<long long>(std::floor(0.5 + 1 / seconds)));
  return oneDecimal(seconds);
}

std::string fNumberText(double fNumber) { return "f/" + oneDecimal(fNumber); }

std::string isoText(int iso) { return "ISO " + std::to_string(iso); }

std::string millimetresText(double millimetres) { return oneDecimal(millimetres); }

std::string exposureBiasText(double ev) {
  const std::string text = oneDecimal(ev);
  return text == "0" || text.front() == '-' ? text : "+" + text;
}

std::string pixelSizeText(PixelSize size) { return std::to_string(size.width) + " × " + std::to_string(size.height); }

std::string fileSizeText(std::uint64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " B";
  const char* units[] = {"KB", "MB", "GB", "TB"};
  double value = static_cast<double>(bytes) / 1024;
  std::size_t unit = 0;
  while (value >= 1024 && unit + 1 < std::size(units)) value /= 1024, ++unit;
  // Whole kilobytes; one decimal from a megabyte on.
  const std::string number =
      unit == 0 ? std::to_string(static_cast<long long>(std::floor(value + 0.5))) : oneDecimal(value);
  return number + " " + units[unit];
}

std::string cameraName(const std::string& make, const std::string& model) {
  if (make.empty()) return model;
  if (model.empty()) return make;
  // Makers write their name into the model too, often shorter ("NIKON CORPORATION" and "NIKON D850").
  const std::string makeWord = platform::lowerAsciiCopy(make.substr(0, make.find(' ')));
  const std::string lowerModel = platform::lowerAsciiCopy(model);
  if (lowerModel.compare(0, makeWord.size(), makeWord) == 0) return model;
  return make + " " + model;
}

}  // namespace picsort::shooting

#include "import/capture_date.h"

#include <libexif/exif-data.h>
#include <libexif/exif-loader.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <memory>

namespace picsort::import {

namespace {

struct LoaderUnref {
  void operator()(ExifLoader* loader) const { exif_loader_unref(loader); }
};
struct DataUnref {
  void operator()(ExifData* data) const { exif_data_unref(data); }
};

bool plausible(const CalendarDay& day) {
  return day.year >= 1900 && day.year <= 9999 && day.month >= 1 && day.month <= 12 && day.day >= 1 && day.day <= 31;
}

std::string twoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

}  // namespace

std::optional<CalendarDay> exifDayTaken(const std::string& path) {
  const std::unique_ptr<ExifLoader, LoaderUnref> loader(exif_loader_new());
  if (!loader) return std::nullopt;
  // The loader reads only up to the end of the EXIF block, and nothing of a file that does not start as one.
  exif_loader_write_file(loader.get(), path.c_str());
  const std::unique_ptr<ExifData, DataUnref> data(exif_loader_get_data(loader.get()));
  if (!data) return std::nullopt;
  const ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_EXIF], EXIF_TAG_DATE_TIME_ORIGINAL);
  if (!entry || entry->format != EXIF_FORMAT_ASCII || entry->size < 10 || !entry->data) return std::nullopt;
  const std::string text(reinterpret_cast<const char*>(entry->data), 10);
  CalendarDay day;
  char colon1 = 0;
  char colon2 = 0;
  if (std::sscanf(text.c_str(), "%4d%c%2d%c%2d", &day.year, &colon1, &day.month, &colon2, &day.day) != 5 ||
      colon1 != ':' || colon2 != ':' || !plausible(day)) {
    return std::nullopt;
  }
  return day;
}

std::optional<CalendarDay> fileDay(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  std::tm local{};
  const std::time_t seconds = st.st_mtim.tv_sec;
  if (!::localtime_r(&seconds, &local)) return std::nullopt;
  return CalendarDay{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string dayFolderName(const std::string& pattern, CalendarDay day) {
  std::string name;
  for (std::size_t i = 0; i < pattern.size();) {
    if (pattern.compare(i, 4, "YYYY") == 0) {
      name += std::to_string(day.year);
      i += 4;
    } else if (pattern.compare(i, 2, "MM") == 0) {
      name += twoDigits(day.month);
      i += 2;
    } else if (pattern.compare(i, 2, "DD") == 0) {
      name += twoDigits(day.day);
      i += 2;
    } else {
      name += pattern[i] == '/' ? '-' : pattern[i];
      ++i;
    }
  }
  if (name.empty() || name == "." || name == "..") return dayFolderName(kDefaultDayPattern, day);
  return name;
}

}  // namespace picsort::import

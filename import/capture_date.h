// The day a picture was taken, for the import's folders by date: its EXIF
// DateTimeOriginal (read with libexif), else the day of the file's time.
#pragma once

#include <optional>
#include <string>

namespace picsort::import {

struct CalendarDay {
  int year = 0;
  int month = 0;
  int day = 0;
};

// The folder pattern of a new picsort.ini.
inline constexpr const char* kDefaultDayPattern = "YYYY-MM-DD";

// The day of the EXIF DateTimeOriginal of the file at `path` (a JPEG or an
// EXIF block); nothing when it has none or it does not read as a date.
std::optional<CalendarDay> exifDayTaken(const std::string& path);

// The local calendar day of the file's modification time; nothing when it cannot be looked at.
std::optional<CalendarDay> fileDay(const std::string& path);

// The folder name `pattern` gives `day`: "YYYY", "MM" and "DD" become the
// year, month and day, every other character stays, a "/" becomes "-". An
// empty result, "." or ".." gives the default pattern's name instead.
std::string dayFolderName(const std::string& pattern, CalendarDay day);

}  // namespace picsort::import

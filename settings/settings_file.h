// 設定.ini on disk: the start-up load (default file, padding, migration) and
// the atomic save.
#pragma once

#include <string>

#include "settings/settings_list.h"

namespace picsort::settings {

// What went wrong with the settings file; the window puts it into words.
enum class SettingsFailure {
  None,
  Unreadable,       // the path exists but cannot be read (a folder of that name, no permission)
  DefaultNotSaved,  // there was no file and the default file could not be written
  NotSaved,         // a save could not write or replace the file
  KeptUnreadable,   // a save refused to replace a file that could not be read at start
  CutAtNul,         // the file holds a NUL: read up to it, the original kept (SettingsLoad::keptCopy)
  CutAtNulNotKept,  // the file holds a NUL and no copy could be kept: saves leave it alone
  KeptAsBackup,     // the file could not be parsed or was too large: kept whole beside it, the defaults used
};

// The outcome of a load or save, with the errno behind a failure.
struct SettingsResult {
  SettingsFailure failure = SettingsFailure::None;
  int errorNumber = 0;
  bool ok() const { return failure == SettingsFailure::None; }
};

// The start-up load's settings list (always 79 lines or more) and how it went.
struct SettingsLoad {
  SettingsList list;
  bool createdDefaultFile = false;  // there was no file; the default one was written
  bool migrated = false;            // the fourth-program migration changed lines 69 and 73
  std::string keptCopy;             // CutAtNul: where the whole original was copied
  SettingsResult result;            // failures are reported; the list is usable either way
};

// Copies the file at `path` whole and synced, beside it, under the first free
// name of "<name>.bak", ".bak2" … ".bak9"; that name, or empty with `error` set.
std::string keepBackupCopy(const std::string& path, int& error);

// The settings file at one path, remembering whether this run may replace it.
class SettingsFile {
 public:
  // The file at `path` (UTF-8 file name); an empty path (no data folder) is
  // never read or written.
  explicit SettingsFile(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }

  // Finds the file as any kind of entry; when there is none, writes the
  // default file. Loads it, pads it to 79 lines and migrates it. When the
  // path cannot be read, the list holds the defaults and later saves leave
  // the path alone. A file with a NUL is read up to it and copied whole to
  // "<name>.bak" (or ".bak2" … ".bak9" when taken) before any save can cut
  // it; when no copy can be made, later saves leave it alone.
  SettingsLoad loadAtStart(const std::string& programFolder);
  // The file's lines as they stand, padded to 79, without writing, copying or
  // migrating anything; empty lines (the table's fallbacks) when it cannot be read.
  SettingsList peek() const;

  // Replaces the file with the list: a temporary file beside it, synced, then
  // renamed over it. On failure the old file is untouched and nothing is left behind.
  SettingsResult save(const SettingsList& list) const;

 private:
  std::string path_;
  int unreadableErrno_ = 0;  // set when the load could not read the path
};

}  // namespace picsort::settings

// File operations that never lose a picture: copies and moves that refuse to
// replace anything and leave no half-written file under the target name.
// Plain POSIX; nothing here throws.
#pragma once

#include <string>

#include "platform/unique_fd.h"

namespace picsort::platform {

// The outcome of one file operation.
struct FileResult {
  bool ok = false;
  int error = 0;       // errno of the failure; 0 on success or when the system gave none
  std::string reason;  // short English description of the failed step; empty on success

  explicit operator bool() const { return ok; }
  // A success.
  static FileResult success() { return {true, 0, {}}; }
  // A failure of `step` with `err`; the reason reads "step: <system text>".
  static FileResult failure(int err, const std::string& step);
};

// Copies the regular file `source` to `target` (the full new path). Fails with
// EEXIST when anything stands at `target`. The data goes into a hidden
// temporary file ".picsort-<host>-<pid>-….tmp" in the target folder, gets the
// source's mode and times and is then published under the target name without
// replacing; on failure the temporary file is removed. `sync` flushes the file
// before and the folder after publishing. Such files that a killed PICSORT of
// this machine left in the target folder are removed first (see
// temporary_names.h), and the folder is noted so that the next start looks
// there too (see group_journal.h); so does a move.
FileResult copyNoReplace(const std::string& source, const std::string& target, bool sync = false);

// A hidden temporary file made for a copy in `folder`, named as copyNoReplace
// names its own (so one a killed PICSORT left is removed later); `error` is
// the errno when none could be made.
struct TemporaryFile {
  UniqueFd fd;
  std::string path;
  int error = 0;
};
TemporaryFile createTemporaryFile(const std::string& folder);

// Gives the file `from` the name `to` unless anything stands there (EEXIST),
// also on file systems without renameat2 or hard links: 0 or the errno.
int publishNoReplace(const std::string& from, const std::string& to);

// Moves `source` (a file or a folder) to `target` without replacing anything.
// Across file systems a file is copied with `sync`, then the source removed;
// after any failure the source stays and no target remains. A folder cannot be
// moved across file systems (EXDEV).
FileResult moveNoReplace(const std::string& source, const std::string& target);

// Puts `bytes` at `path` whole or not at all: they go into a hidden temporary
// file beside it, which is flushed and then renamed over the regular file that
// stands there (keeping its mode), or, when nothing stands there, published
// without replacing (mode 0666 less the umask); the folder is flushed after.
// A kill at any point leaves the old file or the new one under `path`.
FileResult replaceWhole(const std::string& path, const std::string& bytes);

// Deletes the file `path` for good (not a folder).
FileResult removeFile(const std::string& path);

// Creates the one folder `path` (its parent must exist), mode 0777 less the umask.
FileResult makeFolder(const std::string& path);

// True when anything stands at `path`, a dangling symbolic link included.
bool exists(const std::string& path);
// True when `path` is a regular file (symbolic links followed).
bool isFile(const std::string& path);
// True when `path` is a folder (symbolic links followed).
bool isDirectory(const std::string& path);

}  // namespace picsort::platform

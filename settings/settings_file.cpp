#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fd_io.h"
#include "platform/file_ops.h"
#include "platform/unique_fd.h"
#include "settings/settings_rules.h"

namespace picsort::settings {

namespace {

using platform::UniqueFd;

// Removes a temporary file unless it was published.
class TempFileGuard {
 public:
  explicit TempFileGuard(std::string path) : path_(std::move(path)) {}
  ~TempFileGuard() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TempFileGuard(const TempFileGuard&) = delete;
  TempFileGuard& operator=(const TempFileGuard&) = delete;
  void release() { path_.clear(); }

 private:
  std::string path_;
};

SettingsResult failed(SettingsFailure failure, int error) { return {failure, error}; }

// Reads a whole regular file; a folder, a FIFO or a device is refused rather
// than read (or waited on).
int readWholeFile(const std::string& path, std::string& bytes) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return errno;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n == 0) return 0;
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Copies the file at `path` whole, beside it, under the first free backup
// name; `copy` receives that name.
SettingsResult keepCopyOf(const std::string& path, std::string& copy) {
  int error = 0;
  copy = keepBackupCopy(path, error);
  return copy.empty() ? failed(SettingsFailure::CutAtNulNotKept, error) : failed(SettingsFailure::CutAtNul, 0);
}

}  // namespace

std::string keepBackupCopy(const std::string& path, int& error) {
  constexpr int kBackupNames = 9;
  error = EEXIST;
  for (int i = 1; i <= kBackupNames && error == EEXIST; ++i) {
    std::string copy = path + ".bak" + (i == 1 ? std::string() : std::to_string(i));
    const platform::FileResult copied = platform::copyNoReplace(path, copy, true);
    if (copied) {
      error = 0;
      return copy;
    }
    error = copied.error;
  }
  return {};
}

SettingsLoad SettingsFile::loadAtStart(const std::string& programFolder) {
  SettingsLoad load;
  struct stat st {};
  if (path_.empty()) {
    unreadableErrno_ = ENOENT;
  } else if (::lstat(path_.c_str(), &st) != 0) {
    if (errno != ENOENT) {
      unreadableErrno_ = errno;
    } else {
      load.list = SettingsList::defaults(programFolder);
      load.result = save(load.list);
      if (!load.result.ok()) {
        load.result.failure = SettingsFailure::DefaultNotSaved;
        return load;
      }
      load.createdDefaultFile = true;
    }
  }
  std::string bytes;
  if (unreadableErrno_ == 0) unreadableErrno_ = readWholeFile(path_, bytes);
  if (unreadableErrno_ != 0) {
    load.list = SettingsList::defaults(programFolder);
    load.result = failed(SettingsFailure::Unreadable, unreadableErrno_);
    return load;
  }
  if (bytes.find('\0') != std::string::npos) {
    // The list ends at the NUL, so the first save would drop everything after it.
    load.result = keepCopyOf(path_, load.keptCopy);
    if (load.result.failure == SettingsFailure::CutAtNulNotKept) unreadableErrno_ = load.result.errorNumber;
  }
  load.list = SettingsList::fromFileBytes(bytes);
  load.list.padToSettingsCount();
  load.migrated = migrateFourthProgram(load.list);
  return load;
}

SettingsList SettingsFile::peek() const {
  std::string bytes;
  if (path_.empty() || readWholeFile(path_, bytes) != 0) bytes.clear();
  SettingsList list = SettingsList::fromFileBytes(bytes);
  list.padToSettingsCount();
  return list;
}

SettingsResult SettingsFile::save(const SettingsList& list) const {
  if (unreadableErrno_ != 0) return failed(SettingsFailure::KeptUnreadable, unreadableErrno_);
  if (path_.empty()) return failed(SettingsFailure::NotSaved, ENOENT);
  std::string temp = folderOf(path_) + "/." + nameOf(path_) + ".XXXXXX";
  UniqueFd fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.get() < 0) return failed(SettingsFailure::NotSaved, errno);
  TempFileGuard guard(temp);
  // Keep the permissions of the file being replaced.
  struct stat old {};
  if (::stat(path_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd.get(), old.st_mode & 07777);
  if (const std::string bytes = list.toFileBytes();
      const int error = platform::writeAll(fd.get(), bytes.data(), bytes.size()))
    return failed(SettingsFailure::NotSaved, error);
  if (::fsync(fd.get()) != 0) return failed(SettingsFailure::NotSaved, errno);
  if (const int error = fd.close()) return failed(SettingsFailure::NotSaved, error);
  if (::rename(temp.c_str(), path_.c_str()) != 0) return failed(SettingsFailure::NotSaved, errno);
  guard.release();
  // Make the rename itself durable; the file is already in place either way.
  UniqueFd folder(::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) ::fsync(folder.get());
  return {};
}

}  // namespace picsort::settings

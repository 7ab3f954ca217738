#include "platform/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/fd_io.h"
#include "platform/group_journal.h"
#include "platform/temporary_names.h"
#include "platform/unique_fd.h"

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace picsort::platform {

FileResult FileResult::failure(int err, const std::string& step) {
  return {false, err, step + ": " + std::generic_category().message(err)};
}

namespace {

constexpr size_t kKernelChunk = size_t{8} << 20;
constexpr size_t kBufferSize = size_t{128} << 10;

// A name inside a folder: a folder descriptor (or AT_FDCWD) and a name relative to it.
struct At {
  int dir;
  const char* name;
};

// Identity of a file that this code published, so that only that file is ever taken back.
struct Identity {
  dev_t dev = 0;
  ino_t ino = 0;
};

int errnoOf(int rc) { return rc == 0 ? 0 : errno; }

int renameNoReplace(At from, At to) {
  // Called directly: older C libraries have no wrapper, and the kernel call is the same.
  return errnoOf(static_cast<int>(::syscall(SYS_renameat2, from.dir, from.name, to.dir, to.name, RENAME_NOREPLACE)));
}

// For file systems without hard links: claims `to` with an exclusively created
// empty placeholder of the same kind, then renames over it.
int publishOverPlaceholder(At from, At to, bool folder) {
  if (folder) {
    if (::mkdirat(to.dir, to.name, 0700) != 0) return errno;
  } else {
    UniqueFd placeholder(::openat(to.dir, to.name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!placeholder.valid()) return errno;
  }
  if (::renameat(from.dir, from.name, to.dir, to.name) == 0) return 0;
  const int err = errno;
  ::unlinkat(to.dir, to.name, folder ? AT_REMOVEDIR : 0);
  return err;
}

// Gives `from` the name `to` unless something already stands there (EEXIST).
// Afterwards `from` is gone on success and untouched on failure.
int publishNoReplace(At from, At to, bool folder) {
  int err = renameNoReplace(from, to);
  if (err != EINVAL && err != ENOSYS) return err;  // done, or a real answer (EEXIST, EXDEV, ...)
  if (!folder) {
    if (::linkat(from.dir, from.name, to.dir, to.name, 0) == 0) {
      if (::unlinkat(from.dir, from.name, 0) == 0) return 0;
      err = errno;
      ::unlinkat(to.dir, to.name, 0);  // the same file still stands at `from`
      return err;
    }
    err = errno;
    if (err != EPERM && err != EOPNOTSUPP) return err;  // EPERM: the file system has no hard links (FAT)
  }
  return publishOverPlaceholder(from, to, folder);
}

// Removes `at` only when it is still the file `id`.
void removeIfSame(At at, Identity id) {
  struct stat st {};
  if (::fstatat(at.dir, at.name, &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_dev == id.dev && st.st_ino == id.ino) {
    ::unlinkat(at.dir, at.name, 0);
  }
}

// Copies the rest of `in` to `out` through a buffer.
int copyByReadWrite(int in, int out) {
  const std::unique_ptr<char[]> buffer(new (std::nothrow) char[kBufferSize]);
  if (!buffer) return ENOMEM;
  for (;;) {
    const ssize_t n = ::read(in, buffer.get(), kBufferSize);
    if (n == 0) return 0;
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (const int err = writeAll(out, buffer.get(), static_cast<std::size_t>(n))) return err;
  }
}

// Copies every byte of `in` to `out`, in the kernel where it can.
int copyData(int in, int out) {
  for (;;) {
    const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, kKernelChunk, 0);
    if (n > 0) continue;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
    // Not supported here, or the kernel saw the end: the buffered loop goes on from the
    // current offsets and confirms the end with a read of 0 bytes.
    return copyByReadWrite(in, out);
  }
}

// The folders this process wrote into last, each as it stood right after
// that write (its identity and modification time), once it had been looked
// through for leftover temporaries: a folder still so has gained no entry
// since, so no leftover either, and a write into a folder of thousands of
// pictures does not read all of their names each time.
class LookedThrough {
 public:
  bool contains(int dir) {
    const std::optional<State> now = stateOf(dir);
    const std::lock_guard lock(mutex_);
    return now && std::find(states_.begin(), states_.end(), *now) != states_.end();
  }
  void remember(int dir) {
    const std::optional<State> now = stateOf(dir);
    if (!now) return;
    const std::lock_guard lock(mutex_);
    std::erase_if(states_, [&](const State& state) { return state.sameFolder(*now); });
    if (states_.size() == kKept) states_.erase(states_.begin());
    states_.push_back(*now);
  }

 private:
  static constexpr std::size_t kKept = 16;
  struct State {
    dev_t device;
    ino_t inode;
    timespec modified;
    bool sameFolder(const State& other) const { return device == other.device && inode == other.inode; }
    bool operator==(const State& other) const {
      return sameFolder(other) && modified.tv_sec == other.modified.tv_sec &&
             modified.tv_nsec == other.modified.tv_nsec;
    }
  };
  static std::optional<State> stateOf(int dir) {
    struct stat st {};
    if (::fstat(dir, &st) != 0) return std::nullopt;
    return State{st.st_dev, st.st_ino, st.st_mtim};
  }
  std::mutex mutex_;
  std::vector<State> states_;
};

LookedThrough& lookedThrough() {
  static LookedThrough folders;
  return folders;
}

// Removes the temporaries a killed PICSORT left in `dir`, unless the folder
// is unchanged since this process last wrote into it.
void removeLeftoversUnlessLookedThrough(int dir) {
  if (lookedThrough().contains(dir)) return;
  removeLeftoverTemporaries(dir);
}

// A hidden, exclusively created temporary file in a folder, removed unless kept.
class TempFile {
 public:
  explicit TempFile(int dir) : dir_(dir) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100 && !fd_.valid(); ++attempt) {
      timespec now{};
      ::clock_gettime(CLOCK_REALTIME, &now);
      name_ = temporaryFileName(counter++, static_cast<unsigned long>(now.tv_nsec));
      fd_.reset(::openat(dir_, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
      error_ = fd_.valid() ? 0 : errno;
      if (error_ != EEXIST) break;
    }
    kept_ = !fd_.valid();  // nothing of ours to remove: the last name tried may be another's file
  }
  ~TempFile() {
    if (!kept_) ::unlinkat(dir_, name_.c_str(), 0);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int error() const { return error_; }
  UniqueFd& fd() { return fd_; }
  At at() const { return {dir_, name_.c_str()}; }
  // The file now lives under another name; nothing is left to remove.
  void keep() { kept_ = true; }

 private:
  int dir_;
  std::string name_;
  UniqueFd fd_;
  int error_ = 0;
  bool kept_ = false;
};

// Mode and times of the source onto the copy. A file system that cannot hold
// them (FAT answers EPERM) does not stop the copy; other errors do.
int keepAttributes(int fd, const struct stat& source) {
  const auto tolerable = [](int err) { return err == 0 || err == EPERM || err == EOPNOTSUPP; };
  int err = errnoOf(::fchmod(fd, source.st_mode & 0777));
  if (!tolerable(err)) return err;
  const timespec times[2] = {source.st_atim, source.st_mtim};
  err = errnoOf(::futimens(fd, times));
  return tolerable(err) ? 0 : err;
}

// The folder part and the name part of a path.
struct Split {
  std::string folder;
  std::string name;
};

Split splitPath(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

// The no-replace copy; `published` receives the identity of the new file.
FileResult copyInto(const std::string& source, const std::string& target, bool sync, Identity* published) {
  UniqueFd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!in.valid()) return FileResult::failure(errno, "open source");
  struct stat st {};
  if (::fstat(in.get(), &st) != 0) return FileResult::failure(errno, "read source attributes");
  if (S_ISDIR(st.st_mode)) return FileResult::failure(EISDIR, "source is a folder");
  if (!S_ISREG(st.st_mode)) return FileResult::failure(EINVAL, "source is not a regular file");

  const Split place = splitPath(target);
  if (place.name.empty()) return FileResult::failure(EINVAL, "target has no file name");
  UniqueFd dir(::open(place.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) return FileResult::failure(errno, "open target folder");
  const At final{dir.get(), place.name.c_str()};
  struct stat existing {};
  if (::fstatat(final.dir, final.name, &existing, AT_SYMLINK_NOFOLLOW) == 0) {
    return FileResult::failure(EEXIST, "target exists");
  }
  if (errno != ENOENT) return FileResult::failure(errno, "look at target");

  removeLeftoversUnlessLookedThrough(dir.get());
  noteTemporaryFolder(place.folder);
  TempFile temp(dir.get());
  if (temp.error()) return FileResult::failure(temp.error(), "create temporary file");
  if (const int err = copyData(in.get(), temp.fd().get())) return FileResult::failure(err, "copy data");
  if (const int err = keepAttributes(temp.fd().get(), st)) return FileResult::failure(err, "keep mode and time");
  if (sync && ::fsync(temp.fd().get()) != 0) return FileResult::failure(errno, "flush copy");
  struct stat made {};
  if (::fstat(temp.fd().get(), &made) != 0) return FileResult::failure(errno, "read copy attributes");
  if (const int err = temp.fd().close()) return FileResult::failure(err, "close copy");

  if (const int err = publishNoReplace(temp.at(), final, false)) return FileResult::failure(err, "publish copy");
  temp.keep();
  const Identity id{made.st_dev, made.st_ino};
  if (sync && ::fsync(dir.get()) != 0) {
    const int err = errno;
    removeIfSame(final, id);
    return FileResult::failure(err, "flush target folder");
  }
  lookedThrough().remember(dir.get());
  if (published) *published = id;
  return FileResult::success();
}

}  // namespace

TemporaryFile createTemporaryFile(const std::string& folder) {
  TemporaryFile made;
  const UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) {
    made.error = errno;
    return made;
  }
  removeLeftoversUnlessLookedThrough(dir.get());
  TempFile temp(dir.get());
  made.error = temp.error();
  if (made.error != 0) return made;
  made.path = (folder.empty() || folder.back() == '/' ? folder : folder + '/') + temp.at().name;
  made.fd.reset(temp.fd().release());
  temp.keep();
  return made;
}

int publishNoReplace(const std::string& from, const std::string& to) {
  return publishNoReplace(At{AT_FDCWD, from.c_str()}, At{AT_FDCWD, to.c_str()}, false);
}

FileResult copyNoReplace(const std::string& source, const std::string& target, bool sync) {
  return copyInto(source, target, sync, nullptr);
}

FileResult moveNoReplace(const std::string& source, const std::string& target) {
  struct stat st {};
  if (::lstat(source.c_str(), &st) != 0) return FileResult::failure(errno, "look at source");
  const bool folder = S_ISDIR(st.st_mode);
  const UniqueFd targetFolder(::open(splitPath(target).folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (targetFolder.valid()) removeLeftoversUnlessLookedThrough(targetFolder.get());
  // A folder looked through stays so when an entry leaves it (as when an undo brings the picture back).
  const UniqueFd sourceFolder(::open(splitPath(source).folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const bool sourceLookedThrough = sourceFolder.valid() && lookedThrough().contains(sourceFolder.get());
  const At from{AT_FDCWD, source.c_str()};
  const At to{AT_FDCWD, target.c_str()};
  const int err = publishNoReplace(from, to, folder);
  if (err == 0) {
    if (targetFolder.valid()) lookedThrough().remember(targetFolder.get());
    if (sourceLookedThrough) lookedThrough().remember(sourceFolder.get());
    return FileResult::success();
  }
  if (err != EXDEV) return FileResult::failure(err, "move");
  if (folder) return FileResult::failure(EXDEV, "move a folder to another file system");

  Identity copy;
  if (FileResult copied = copyInto(source, target, true, &copy); !copied) return copied;
  if (::unlink(source.c_str()) != 0) {
    const int unlinkErr = errno;
    removeIfSame(to, copy);  // the source stays, so its copy goes
    return FileResult::failure(unlinkErr, "remove source after copy");
  }
  return FileResult::success();
}

namespace {

// The process's umask, read without changing it (umask() would, for every thread).
mode_t currentUmask() {
  std::FILE* status = std::fopen("/proc/self/status", "re");
  if (!status) return 022;
  unsigned mask = 022;
  char line[256];
  while (std::fgets(line, sizeof line, status)) {
    if (std::sscanf(line, "Umask: %o", &mask) == 1) break;
  }
  std::fclose(status);
  return static_cast<mode_t>(mask);
}

}  // namespace

FileResult replaceWhole(const std::string& path, const std::string& bytes) {
  const Split place = splitPath(path);
  if (place.name.empty()) return FileResult::failure(EINVAL, "target has no file name");
  UniqueFd dir(::open(place.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) return FileResult::failure(errno, "open target folder");
  const At final{dir.get(), place.name.c_str()};
  struct stat old {};
  bool replacing = true;
  if (::fstatat(final.dir, final.name, &old, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) return FileResult::failure(errno, "look at target");
    replacing = false;
  } else if (!S_ISREG(old.st_mode)) {
    return FileResult::failure(EINVAL, "target is not a regular file");
  }

  removeLeftoverTemporaries(dir.get());
  TempFile temp(dir.get());
  if (temp.error()) return FileResult::failure(temp.error(), "create temporary file");
  const mode_t mode = replacing ? (old.st_mode & 07777) : (0666 & ~currentUmask());
  if (::fchmod(temp.fd().get(), mode) != 0 && errno != EPERM && errno != EOPNOTSUPP)
    return FileResult::failure(errno, "set mode");
  if (const int err = writeAll(temp.fd().get(), bytes.data(), bytes.size())) return FileResult::failure(err, "write");
  if (::fsync(temp.fd().get()) != 0) return FileResult::failure(errno, "flush");
  if (const int err = temp.fd().close()) return FileResult::failure(err, "close");
  if (replacing) {
    if (::renameat(temp.at().dir, temp.at().name, final.dir, final.name) != 0)
      return FileResult::failure(errno, "replace");
  } else if (const int err = publishNoReplace(temp.at(), final, false)) {
    return FileResult::failure(err, "publish");
  }
  temp.keep();
  // The new contents are in place either way; this makes the rename itself durable.
  ::fsync(dir.get());
  return FileResult::success();
}

FileResult removeFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return FileResult::failure(errno, "delete");
  return FileResult::success();
}

FileResult makeFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0777) != 0) return FileResult::failure(errno, "create folder");
  return FileResult::success();
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool isFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace picsort::platform

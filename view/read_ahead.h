// Read-ahead: while a picture is on show, the one the next step will most
// likely show is decoded on a worker thread into a bitmap of its own. The UI
// thread takes a finished picture instead of decoding it, learns whether one
// is still coming (its end is reported to it), and never touches the worker's
// bitmap before the decode is over. At most one picture is held ahead.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "graphics/dib.h"
#include "graphics/jpeg_codec.h"
#include "view/picture_loader.h"

namespace picsort::view {

// What a file on disk was when it was read: another device or inode (a file
// put in its place), size, modification time or change time means the picture
// read ahead is no longer the file's. The change time catches a copy tool
// that keeps the size and sets the modification time back (cp -p, rsync -t,
// touch -r): no tool can set it.
struct FileStamp {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  long long size = -1;
  long long modifiedNs = -1;
  long long changedNs = -1;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of `path` now; nothing when it cannot be looked at.
std::optional<FileStamp> stampOf(const std::string& path);

class ReadAhead {
 public:
  // Decodes `path` with `options` into `out` on the worker thread; the same
  // decode a foreground open runs (orientation, colours, budget included).
  using Decode =
      std::function<LoadResult(const std::string& path, const graphics::JpegOptions& options, graphics::Dib& out)>;

  // Whether a fork of the process waits for the decode under way (see
  // holdForFork). A decode that takes no lock a forked child could want again
  // (JPEG and BMP: no plug-in) may let a fork proceed at once, so a library
  // that forks to run a program (D-Bus starting its bus) is not held up.
  enum class AtFork { FinishDecode, Proceed };

  // Runs on the worker thread once a decode that is still wanted is held, so
  // that its owner can take it from its own thread.
  using Finished = std::function<void()>;

  explicit ReadAhead(Decode decode, AtFork atFork = AtFork::FinishDecode, Finished finished = {});
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Asks for `path` to be decoded ahead. A picture already held or being
  // decoded for it is kept; anything else held is dropped.
  void request(const std::string& path, const graphics::JpegOptions& options);
  // The picture read ahead for `path` with `options`, moved into `out`: waits
  // while it is still being decoded (or about to be, by an idle worker).
  // Nothing (and `out` untouched) when none was asked for, when it waits
  // behind another decode, or when the file changed on disk since it was read.
  std::optional<LoadResult> take(const std::string& path, const graphics::JpegOptions& options, graphics::Dib& out);
  // False in a child forked from the process that made the worker: the worker
  // is not there, so nothing may wait for it (fault tests fork their window).
  bool hasWorker() const;
  // Decodes `path` with `options` into `out` on the caller, as the worker
  // would: the one way to a picture in a forked child.
  LoadResult decodeHere(const std::string& path, const graphics::JpegOptions& options, graphics::Dib& out) {
    return decode_(path, options, out);
  }
  // True while the picture for `path` with `options` is being decoded (or is
  // about to be, by an idle worker) and still wanted: Finished tells when it
  // is held. After false, take() for it does not wait.
  bool coming(const std::string& path, const graphics::JpegOptions& options);
  // True when the picture for `path` with `options` is finished and held.
  bool holds(const std::string& path, const graphics::JpegOptions& options);
  // Drops what is held; a decode under way finishes and is thrown away.
  void drop();
  // Ends the worker (after the decode under way) and drops everything; later
  // requests are not served. Whatever the decode uses must outlive this call.
  void stop();

 private:
  struct Job {
    std::string path;
    graphics::JpegOptions options;
    bool matches(const std::string& p, const graphics::JpegOptions& o) const {
      return path == p && options.eightBit == o.eightBit && options.speed == o.speed;
    }
  };
  struct Held {
    Job job;
    std::optional<FileStamp> stamp;
    graphics::Dib picture;
    LoadResult result;
  };

  void work();
  // Moves the held picture into `out` when it is the file's as it is now (the lock is held, and let go).
  std::optional<LoadResult> takeHeld(std::unique_lock<std::mutex>& lock, const std::string& path, graphics::Dib& out);
  // Around a fork: the decode under way ends first and none starts until the
  // fork is over, so no lock inside a decode (the allocator's) is held by a
  // thread the child will not have.
  void holdForFork();
  void releaseAfterFork();
  friend struct ForkGuard;

  Decode decode_;
  Finished finished_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Job> pending_;  // asked for, not started
  std::optional<Job> running_;  // being decoded
  bool runningWanted_ = false;  // the running decode is still wanted when it ends
  std::optional<Held> held_;    // finished
  bool stopping_ = false;
  const int ownerProcess_;
  const AtFork atFork_;
  std::thread worker_;
};

}  // namespace picsort::view

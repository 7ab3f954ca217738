// The RAW previews GetPictureInfo chose, kept for the GetPicture that
// follows on the same file, so that the file's metadata is searched once per
// opening rather than twice. A kept preview is given out only while the file
// is unchanged: same device, inode, size, modification and change time, and
// only when those times were already past when it was kept.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace picsort::spi {

// What stat(2) says of a file, enough to tell it was not written since.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
  bool operator==(const FileIdentity& other) const;
};

// The file's identity; none when it cannot be read.
std::optional<FileIdentity> identityOf(const char* path);

// True when the file was last written before the current tick of the clock
// file times are taken from: a file written within the tick may be written
// again in it without its times showing that.
bool writtenBeforeThisTick(const FileIdentity& file);

// A JPEG preview with the size its frame header gives and the orientation it is shown in.
struct ChosenPreview {
  std::vector<std::uint8_t> jpeg;
  int width = 0;
  int height = 0;
  int orientation = 1;
};

class ChosenPreviews {
 public:
  // Keeps `preview` for the file, in place of what was kept for it before;
  // the oldest kept go when more than kMaxKept or kMaxKeptBytes would be held.
  void keep(const FileIdentity& file, ChosenPreview preview);
  // The preview kept for the file, which is kept no longer; none when there is none.
  std::optional<ChosenPreview> take(const FileIdentity& file);

  static constexpr std::size_t kMaxKept = 4;  // decodes running at once, each between its two calls
  static constexpr std::size_t kMaxKeptBytes = std::size_t{48} << 20;

 private:
  struct Kept {
    FileIdentity file;
    ChosenPreview preview;
  };
  std::mutex mutex_;
  std::deque<Kept> kept_;  // the newest last
  std::size_t bytes_ = 0;
};

}  // namespace picsort::spi

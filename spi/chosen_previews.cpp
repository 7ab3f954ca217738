#include "spi/chosen_previews.h"

#include <time.h>

#include <algorithm>

namespace picsort::spi {

namespace {

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool earlier(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

}  // namespace

bool FileIdentity::operator==(const FileIdentity& other) const {
  return device == other.device && inode == other.inode && size == other.size && sameTime(modified, other.modified) &&
         sameTime(changed, other.changed);
}

std::optional<FileIdentity> identityOf(const char* path) {
  struct stat status {};
  if (!path || ::stat(path, &status) != 0) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

bool writtenBeforeThisTick(const FileIdentity& file) {
  timespec now{};
  if (::clock_gettime(CLOCK_REALTIME_COARSE, &now) != 0) return false;
  return earlier(file.modified, now) && earlier(file.changed, now);
}

void ChosenPreviews::keep(const FileIdentity& file, ChosenPreview preview) {
  const std::lock_guard lock(mutex_);
  const auto same = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.file == file; });
  if (same != kept_.end()) {
    bytes_ -= same->preview.jpeg.size();
    kept_.erase(same);
  }
  if (preview.jpeg.size() > kMaxKeptBytes) return;
  while (!kept_.empty() && (kept_.size() >= kMaxKept || bytes_ + preview.jpeg.size() > kMaxKeptBytes)) {
    bytes_ -= kept_.front().preview.jpeg.size();
    kept_.pop_front();
  }
  bytes_ += preview.jpeg.size();
  kept_.push_back({file, std::move(preview)});
}

std::optional<ChosenPreview> ChosenPreviews::take(const FileIdentity& file) {
  const std::lock_guard lock(mutex_);
  const auto same = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.file == file; });
  if (same == kept_.end()) return std::nullopt;
  ChosenPreview preview = std::move(same->preview);
  bytes_ -= preview.jpeg.size();
  kept_.erase(same);
  return preview;
}

}  // namespace picsort::spi

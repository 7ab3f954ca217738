#include "import/import_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "import/import_log.h"
#include "platform/file_ops.h"
#include "platform/unique_fd.h"

namespace picsort::import {

namespace {

// fsync of the file or folder at `path` opened with `flags`: 0, or the errno of the open or the sync.
int syncPath(const std::string& path, int flags) {
  const platform::UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | flags));
  if (!file.valid()) return errno;
  return ::fsync(file.get()) == 0 ? 0 : errno;
}

}  // namespace

std::string targetPath(const std::string& targetFolder, const std::string& source) {
  const std::size_t slash = source.rfind('/');
  return targetFolder + (slash == std::string::npos ? source : source.substr(slash + 1));
}

void ImportCopy::reset(std::vector<std::string> found, std::string targetFolder, std::vector<SkippedFile> skipped) {
  found_ = std::move(found);
  targetFolder_ = std::move(targetFolder);
  searchSkipped_ = std::move(skipped);
  failed_.clear();
  log_.clear();
  unsynced_.clear();
  next_ = 0;
  copied_ = 0;
}

bool ImportCopy::copyNext() {
  if (allTried()) return false;
  const std::string& source = found_[next_++];
  const std::string target = targetPath(targetFolder_, source);
  const platform::FileResult result = platform::copyNoReplace(source, target);
  if (result) {
    ++copied_;
    struct stat made {};
    ::lstat(target.c_str(), &made);
    unsynced_.push_back({source, target, made.st_dev, made.st_ino, log_.size()});
  } else {
    failed_.push_back({source, result.error == EEXIST ? SkipReason::NameTaken : SkipReason::CopyFailed, result.error});
  }
  log_.push_back(fileLine(source, result.ok));
  return result.ok;
}

void ImportCopy::finish(bool aborted) {
  syncCopied();
  for (const SkippedFile& skipped : searchSkipped_) log_.push_back(skipLine(skipped));
  log_.push_back(endLine(aborted));
}

void ImportCopy::syncCopied() {
  if (unsynced_.empty()) return;
  // One syncfs writes everything out at once, far faster than one fsync after
  // another; the fsyncs that follow find nothing left to write and only
  // collect each file's error.
  {
    const platform::UniqueFd folder(::open(targetFolder_.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY));
    if (folder.valid()) ::syncfs(folder.get());
  }
  std::vector<Unsynced> synced;
  for (Unsynced& copy : unsynced_) {
    const int error = syncPath(copy.target, O_NOFOLLOW);
    if (error != 0) {
      forgetCopy(copy, error);
    } else {
      synced.push_back(std::move(copy));
    }
  }
  // Without the folder's entries on the disk no copy can be found again.
  const int folderError = syncPath(targetFolder_, O_DIRECTORY);
  if (folderError != 0) {
    for (const Unsynced& copy : synced) forgetCopy(copy, folderError);
  }
  unsynced_.clear();
}

void ImportCopy::forgetCopy(const Unsynced& copy, int error) {
  // Only the file this import made goes; whatever took its name since stays.
  struct stat now {};
  if (::lstat(copy.target.c_str(), &now) == 0 && now.st_ino != 0 && now.st_dev == copy.device &&
      now.st_ino == copy.inode) {
    ::unlink(copy.target.c_str());
  }
  --copied_;
  failed_.push_back({copy.source, SkipReason::CopyFailed, error});
  log_[copy.logLine] = fileLine(copy.source, false);
}

void ImportCopy::addSummary() { log_.push_back(summaryLine(totalFound(), copied_)); }

std::size_t ImportCopy::totalFound() const {
  const auto folders = std::count_if(searchSkipped_.begin(), searchSkipped_.end(), [](const SkippedFile& skipped) {
    return skipped.reason == SkipReason::FolderUnreadable;
  });
  return found_.size() + searchSkipped_.size() - static_cast<std::size_t>(folders);
}

std::vector<SkippedFile> ImportCopy::notCopied() const {
  std::vector<SkippedFile> all = searchSkipped_;
  all.insert(all.end(), failed_.begin(), failed_.end());
  for (std::size_t i = next_; i < found_.size(); ++i) all.push_back({found_[i], SkipReason::NotTried, 0});
  return all;
}

}  // namespace picsort::import

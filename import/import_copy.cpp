#include "import/import_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include <algorithm>
#include <cerrno>
#include <set>

#include "import/capture_date.h"
#include "import/import_log.h"
#include "listing/companions.h"
#include "platform/fd_io.h"
#include "platform/file_ops.h"
#include "platform/unique_fd.h"

namespace picsort::import {

namespace {

constexpr std::size_t kCopyChunk = std::size_t{1} << 20;

std::string folderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Mode and times of the source onto the copy; a file system that cannot hold them (FAT) is no failure.
int keepAttributes(int fd, const struct stat& source) {
  const auto tolerable = [](int err) { return err == 0 || err == EPERM || err == EOPNOTSUPP; };
  int err = ::fchmod(fd, source.st_mode & 0777) == 0 ? 0 : errno;
  if (!tolerable(err)) return err;
  const timespec times[2] = {source.st_atim, source.st_mtim};
  err = ::futimens(fd, times) == 0 ? 0 : errno;
  return tolerable(err) ? 0 : err;
}

// One target's copy in the making: its temporary file and the name it is to get.
struct Outgoing {
  platform::TemporaryFile temp;
  std::string final;
  int error = 0;

  bool open() const { return error == 0 && temp.fd.valid(); }
  void fail(int err) {
    error = err;
    if (temp.fd.valid()) {
      temp.fd.close();
      ::unlink(temp.path.c_str());
    }
  }
};

}  // namespace

std::string targetPath(const std::string& targetFolder, const std::string& source) {
  return targetFolder + nameOf(source);
}

ImportCopy::ImportCopy() : buffer_(new char[kCopyChunk]) {}

ImportCopy::~ImportCopy() = default;

void ImportCopy::reset(CardSearch search, ImportTargets targets, ImportRecord* record, bool copyAgain) {
  checker_.reset();  // waits for the checks of an earlier import
  found_.clear();
  sources_.clear();
  alreadyImported_.clear();
  failed_.clear();
  backupFailed_.clear();
  log_.clear();
  logLineOf_.clear();
  targetsOk_.clear();
  made_.clear();
  madeFolders_.clear();
  groups_.clear();
  groupDays_.clear();
  targets_ = std::move(targets);
  targetFolders_ = {targets_.folder};
  if (!targets_.backup.empty()) targetFolders_.push_back(targets_.backup);
  record_ = record;
  searchSkipped_ = std::move(search.skipped);
  totalBytes_ = 0;
  bytesDone_ = 0;
  next_ = 0;
  copied_ = 0;
  verified_ = 0;
  for (std::string& path : search.found) {
    struct stat st {};
    const bool seen = ::stat(path.c_str(), &st) == 0;
    const SourceFile source{seen ? st.st_size : 0, seen ? st.st_mtim : timespec{}};
    if (seen && record_ && !copyAgain && record_->holds(path, source.size, source.modified)) {
      alreadyImported_.push_back({std::move(path), SkipReason::AlreadyImported, 0, {}});
      continue;
    }
    totalBytes_ += static_cast<std::uint64_t>(source.size);
    groups_[folderOf(path) + listing::groupBase(nameOf(path))].push_back(found_.size());
    found_.push_back(std::move(path));
    sources_.push_back(source);
  }
  logLineOf_.assign(found_.size(), 0);
}

std::string ImportCopy::dayFolderOf(std::size_t file) {
  const std::string group = folderOf(found_[file]) + listing::groupBase(nameOf(found_[file]));
  if (const auto known = groupDays_.find(group); known != groupDays_.end()) return known->second;
  // A picture's companions go where it goes: the first member with an EXIF
  // date names the group's day, else the first member's file time.
  const std::vector<std::size_t>& members = groups_[group];
  std::optional<CalendarDay> day;
  for (const std::size_t member : members) {
    if ((day = exifDayTaken(found_[member]))) break;
  }
  if (!day) day = fileDay(found_[members.front()]);
  std::string name = day ? dayFolderName(targets_.dayPattern, *day) : std::string();
  groupDays_[group] = name;
  return name;
}

std::string ImportCopy::folderFor(std::size_t file, const std::string& targetFolder) {
  if (targets_.dayPattern.empty()) return targetFolder;
  const std::string day = dayFolderOf(file);
  if (day.empty()) return targetFolder;
  const std::string folder = targetFolder + day + "/";
  if (::mkdir(folder.c_str(), 0777) == 0) madeFolders_.push_back(folder);
  return folder;
}

std::vector<int> ImportCopy::copyInto(std::size_t file, const std::vector<std::string>& folders) {
  const std::string& source = found_[file];
  std::vector<Outgoing> out(folders.size());
  const auto failAll = [&out](int err) {
    for (Outgoing& target : out) {
      if (target.error == 0) target.fail(err);
    }
  };
  const auto errors = [&out] {
    std::vector<int> all;
    for (const Outgoing& target : out) all.push_back(target.error);
    return all;
  };
  const platform::UniqueFd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat st {};
  if (!in.valid() || ::fstat(in.get(), &st) != 0) {
    failAll(errno);
    return errors();
  }
  if (!S_ISREG(st.st_mode)) {
    failAll(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    return errors();
  }
  for (std::size_t k = 0; k < folders.size(); ++k) {
    out[k].final = folders[k] + nameOf(source);
    struct stat existing {};
    if (::lstat(out[k].final.c_str(), &existing) == 0) {
      out[k].error = EEXIST;
    } else if (errno != ENOENT) {
      out[k].error = errno;
    } else {
      out[k].temp = platform::createTemporaryFile(folders[k]);
      out[k].error = out[k].temp.error;
    }
  }
  // The source is read once: each block goes into the hash and to every target.
  XXH3_state_t* state = XXH3_createState();
  XXH3_64bits_reset(state);
  const std::uint64_t before = bytesDone_;
  for (;;) {
    if (std::none_of(out.begin(), out.end(), [](const Outgoing& target) { return target.open(); })) break;
    const ssize_t n = platform::readUpTo(in.get(), buffer_.get(), kCopyChunk);
    if (n < 0) {
      failAll(errno);
      break;
    }
    if (n == 0) break;
    XXH3_64bits_update(state, buffer_.get(), static_cast<std::size_t>(n));
    for (Outgoing& target : out) {
      if (!target.open()) continue;
      if (const int err = platform::writeAll(target.temp.fd.get(), buffer_.get(), static_cast<std::size_t>(n))) {
        target.fail(err);
      }
    }
    bytesDone_ += static_cast<std::uint64_t>(n);
    if (progress_) progress_();
  }
  const std::uint64_t hash = XXH3_64bits_digest(state);
  XXH3_freeState(state);
  bytesDone_ = before + static_cast<std::uint64_t>(st.st_size);
  for (std::size_t k = 0; k < out.size(); ++k) {
    Outgoing& target = out[k];
    if (!target.open()) continue;
    if (const int err = keepAttributes(target.temp.fd.get(), st)) {
      target.fail(err);
      continue;
    }
    if (const int err = target.temp.fd.close()) {
      target.fail(err);
      ::unlink(target.temp.path.c_str());
      continue;
    }
    if (const int err = platform::publishNoReplace(target.temp.path, target.final)) {
      ::unlink(target.temp.path.c_str());
      target.error = err;
      continue;
    }
    // The check reads the copy back through its own descriptor, and only the file this import published.
    platform::UniqueFd copy(::open(target.final.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    struct stat made {};
    if (!copy.valid() || ::fstat(copy.get(), &made) != 0) {
      target.error = errno;
      continue;
    }
    made_.push_back({file, k, target.final, made.st_dev, made.st_ino, false});
    if (!checker_) checker_ = std::make_unique<CopyChecker>();
    checker_->check({made_.size() - 1, std::move(copy), {}, hash, CheckResult::Pending, 0});
  }
  return errors();
}

bool ImportCopy::copyNext() {
  if (allTried()) return false;
  const std::size_t file = next_++;
  const std::string& source = found_[file];
  std::vector<std::string> folders;
  for (const std::string& target : targetFolders_) folders.push_back(folderFor(file, target));
  const std::vector<int> errors = copyInto(file, folders);
  const auto reasonOf = [](int err) { return err == EEXIST ? SkipReason::NameTaken : SkipReason::CopyFailed; };
  if (errors[0] == 0) {
    ++copied_;
  } else {
    failed_.push_back({source, reasonOf(errors[0]), errors[0], {}});
  }
  if (errors.size() > 1 && errors[1] != 0) {
    backupFailed_.push_back({source, reasonOf(errors[1]), errors[1], targets_.backup});
  }
  logLineOf_[file] = log_.size();
  log_.push_back(fileLine(source, errors[0] == 0));
  if (progress_) progress_();
  return errors[0] == 0;
}

void ImportCopy::forgetCopy(const Made& made, SkipReason reason, int error) {
  // Only the file this import made goes; whatever took its name since stays.
  struct stat now {};
  if (::lstat(made.path.c_str(), &now) == 0 && now.st_ino != 0 && now.st_dev == made.device &&
      now.st_ino == made.inode) {
    ::unlink(made.path.c_str());
  }
  const std::string& source = found_[made.file];
  if (made.target == 0) {
    --copied_;
    failed_.push_back({source, reason, error, {}});
    log_[logLineOf_[made.file]] = fileLine(source, false);
  } else {
    backupFailed_.push_back({source, reason, error, targets_.backup});
  }
}

void ImportCopy::syncFolders() {
  // Without the folders' entries on the disk no copy can be found again: the
  // day folders first, then each target folder, which holds them.
  std::vector<std::string> folders;
  std::set<std::string> seen;
  for (const Made& made : made_) {
    const std::string folder = folderOf(made.path);
    if (made.good && seen.insert(folder).second) folders.push_back(folder);
  }
  for (const std::string& target : targetFolders_) {
    if (seen.erase(target) != 0) folders.erase(std::find(folders.begin(), folders.end(), target));
  }
  folders.insert(folders.end(), targetFolders_.begin(), targetFolders_.end());
  // A target folder holds every copy into it; a folder nothing was copied into needs no sync.
  const auto isTarget = [this](const std::string& folder) {
    return std::find(targetFolders_.begin(), targetFolders_.end(), folder) != targetFolders_.end();
  };
  folders.erase(std::remove_if(folders.begin(), folders.end(),
                               [&](const std::string& folder) {
                                 return isTarget(folder) &&
                                        std::none_of(made_.begin(), made_.end(), [&](const Made& m) {
                                          return m.good && targetFolders_[m.target] == folder;
                                        });
                               }),
                folders.end());
  if (folders.empty()) return;
  // On the check's thread, after the copies, so every sync runs in one order on one thread.
  for (std::size_t i = 0; i < folders.size(); ++i)
    checker_->check({i, platform::UniqueFd(), folders[i], 0, CheckResult::Pending, 0});
  for (const CopyToCheck& synced : checker_->finish()) {
    if (synced.error == 0) continue;
    const std::string& folder = folders[synced.id];
    const bool targetFolder = isTarget(folder);
    for (Made& made : made_) {
      const bool inside = targetFolder ? targetFolders_[made.target] == folder : folderOf(made.path) == folder;
      if (made.good && inside) {
        made.good = false;
        forgetCopy(made, SkipReason::CopyFailed, synced.error);
      }
    }
  }
}

void ImportCopy::finish(bool aborted) {
  if (checker_) {
    for (const CopyToCheck& checked : checker_->finish()) {
      Made& made = made_[checked.id];
      made.good = checked.result == CheckResult::Verified;
      if (!made.good) {
        forgetCopy(made, checked.result == CheckResult::Differs ? SkipReason::CopyDiffers : SkipReason::CopyFailed,
                   checked.error);
      }
    }
  }
  syncFolders();
  targetsOk_.assign(found_.size(), 0);
  for (const Made& made : made_) {
    if (made.good) ++targetsOk_[made.file];
  }
  verified_ = 0;
  for (std::size_t file = 0; file < found_.size(); ++file) {
    if (targetsOk_[file] != static_cast<int>(targetFolders_.size())) continue;
    ++verified_;
    if (record_) {
      const Made& first = *std::find_if(made_.begin(), made_.end(),
                                        [file](const Made& made) { return made.file == file && made.target == 0; });
      record_->add(found_[file], sources_[file].size, sources_[file].modified, first.path);
    }
  }
  if (record_) record_->save();
  for (const SkippedFile& skipped : alreadyImported_) log_.push_back(skipLine(skipped));
  for (const SkippedFile& skipped : searchSkipped_) log_.push_back(skipLine(skipped));
  for (const SkippedFile& skipped : backupFailed_) log_.push_back(skipLine(skipped));
  log_.push_back(endLine(aborted));
}

void ImportCopy::addSummary() {
  log_.push_back(verifiedLine(verified_));
  if (!alreadyImported_.empty()) log_.push_back(alreadyImportedLine(alreadyImported_.size()));
  log_.push_back(summaryLine(totalFound(), copied_));
}

std::size_t ImportCopy::totalFound() const {
  const auto folders = std::count_if(searchSkipped_.begin(), searchSkipped_.end(), [](const SkippedFile& skipped) {
    return skipped.reason == SkipReason::FolderUnreadable;
  });
  return found_.size() + alreadyImported_.size() + searchSkipped_.size() - static_cast<std::size_t>(folders);
}

std::vector<SkippedFile> ImportCopy::notCopied() const {
  std::vector<SkippedFile> all = searchSkipped_;
  all.insert(all.end(), failed_.begin(), failed_.end());
  all.insert(all.end(), backupFailed_.begin(), backupFailed_.end());
  for (std::size_t i = next_; i < found_.size(); ++i) all.push_back({found_[i], SkipReason::NotTried, 0, {}});
  return all;
}

}  // namespace picsort::import

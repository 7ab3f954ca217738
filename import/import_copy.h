// The copy of an import: the found pictures go one by one into the one target
// folder, flat and never over an existing file, each outcome logged.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

#include "import/import_search.h"

namespace picsort::import {

// The target path of `source` in `targetFolder` (ending with "/"): the folder
// followed by the source's file-name part.
std::string targetPath(const std::string& targetFolder, const std::string& source);

// One import's files, its position in the copy and its log lines.
class ImportCopy {
 public:
  // Starts over with the pictures `found` (search order), the target folder
  // (ending with "/") and what the search left out; the log is empty and
  // nothing is copied yet.
  void reset(std::vector<std::string> found, std::string targetFolder, std::vector<SkippedFile> skipped = {});

  const std::vector<std::string>& found() const { return found_; }
  // Index of the next file to copy; found().size() once all were tried.
  std::size_t next() const { return next_; }
  bool allTried() const { return next_ >= found_.size(); }
  std::size_t copiedCount() const { return copied_; }
  const std::vector<std::string>& logLines() const { return log_; }
  // Every file the search saw: those to copy and those it left out.
  std::size_t totalFound() const;
  // What was not copied and why: the search's leftovers, the failed copies,
  // then the files an abort left untried.
  std::vector<SkippedFile> notCopied() const;

  // Copies the next file without replacing anything: a name already taken in
  // the target (by an earlier file of this import or anything else), a full
  // disk or an unreadable card logs it "  >NG" and the import goes on.
  // True when it was copied.
  bool copyNext();
  // Syncs what was copied to the disk, then appends a line for each file the
  // search left out and the end line, finished or aborted. A copy that fails
  // to sync is removed, logged "  >NG" and counted as not copied, so that the
  // result never claims a picture that a formatted card would take with it.
  void finish(bool aborted);
  // Appends the summary of all files found and those copied.
  void addSummary();

 private:
  std::vector<std::string> found_;
  std::string targetFolder_;
  std::vector<SkippedFile> searchSkipped_;
  std::vector<SkippedFile> failed_;
  // A copy not yet synced: its source, its target, the target's file as the
  // copy made it (device and inode) and the copy's line in the log.
  struct Unsynced {
    std::string source;
    std::string target;
    dev_t device;
    ino_t inode;
    std::size_t logLine;
  };

  void syncCopied();
  void forgetCopy(const Unsynced& copy, int error);

  std::vector<std::string> log_;
  std::vector<Unsynced> unsynced_;
  std::size_t next_ = 0;
  std::size_t copied_ = 0;
};

}  // namespace picsort::import

// The copy of an import: the found files go one by one into the target
// folder (and the backup folder), flat or into folders by the day taken,
// never over an existing file; each copy is synced and read back on a thread
// of its own while the next file is copied, and each outcome is logged.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "import/copy_checker.h"
#include "import/import_record.h"
#include "import/import_search.h"

namespace picsort::import {

// The target path of `source` in `targetFolder` (ending with "/"): the folder
// followed by the source's file-name part.
std::string targetPath(const std::string& targetFolder, const std::string& source);

// Where an import puts its files.
struct ImportTargets {
  std::string folder;      // ends with "/"
  std::string backup;      // a second folder that gets every file as well, ending with "/"; empty for none
  std::string dayPattern;  // folders by the day taken named by this pattern (capture_date.h); empty: flat
};

// One import's files, its position in the copy and its log lines.
class ImportCopy {
 public:
  ImportCopy();
  ~ImportCopy();
  ImportCopy(const ImportCopy&) = delete;
  ImportCopy& operator=(const ImportCopy&) = delete;

  // Starts over with what `search` found (search order) and left out, and the
  // targets; the log is empty and nothing is copied yet. With a `record`, the
  // files it holds are left out as imported before unless `copyAgain`; the
  // files copied now are added to it and saved by finish().
  void reset(CardSearch search, ImportTargets targets, ImportRecord* record = nullptr, bool copyAgain = false);

  // The files to copy, in search order.
  const std::vector<std::string>& found() const { return found_; }
  // Index of the next file to copy; found().size() once all were tried.
  std::size_t next() const { return next_; }
  bool allTried() const { return next_ >= found_.size(); }
  // Copies in the target so far; after finish() only those synced and read back the same.
  std::size_t copiedCount() const { return copied_; }
  // Files whose every copy was read back from the disk and found the same (after finish()).
  std::size_t verifiedCount() const { return verified_; }
  // Files left out because an earlier import copied them.
  std::size_t alreadyImportedCount() const { return alreadyImported_.size(); }
  // The bytes of the files to copy, and those copied so far.
  std::uint64_t totalBytes() const { return totalBytes_; }
  std::uint64_t bytesDone() const { return bytesDone_; }
  // Copies handed to the check, and those synced and read back so far.
  std::size_t handedToCheck() const { return made_.size(); }
  std::size_t checkedCount() { return checker_ ? checker_->checkedCount() : 0; }
  const std::vector<std::string>& logLines() const { return log_; }
  // Every file the search saw: those to copy, those imported before and those it left out.
  std::size_t totalFound() const;
  // What was not copied and why: the search's leftovers, the failed copies
  // (the backup's named by their target), then the files an abort left untried.
  std::vector<SkippedFile> notCopied() const;

  // Called now and then during a long copy (between chunks of a file) and
  // after each file, on the copying thread; the copy itself never waits for it.
  void setProgress(std::function<void()> progress) { progress_ = std::move(progress); }

  // Copies the next file into each target without replacing anything: a name
  // already taken there (by an earlier file of this import or anything else),
  // a full disk or an unreadable card logs it "  >NG" and the import goes on.
  // The copy is handed to the check and the next file can follow at once.
  // True when it was copied into the target folder.
  bool copyNext();
  // Waits for the checks, syncs the target folders, then appends a line for
  // each file left out (imported before, or by the search, or a failed
  // backup) and the end line, finished or aborted. A copy that fails to sync
  // or reads back different is removed, logged "  >NG" and counted as not
  // copied, so that the result never claims a file that a formatted card
  // would take with it. Then the record notes the files now in every target.
  void finish(bool aborted);
  // Appends the summary of all files found and those copied, and the count read back and found the same.
  void addSummary();

 private:
  // A copy made into one target and handed to the check.
  struct Made {
    std::size_t file;    // index into found_
    std::size_t target;  // 0 the target folder, 1 the backup
    std::string path;
    dev_t device;
    ino_t inode;
    bool good;  // synced and read back the same, its folder synced
  };
  // A file's source as the copy read it.
  struct SourceFile {
    off_t size = 0;
    timespec modified{};
  };

  // The folder (ending with "/") a file goes to in `targetFolder`: by its group's day, or the folder itself.
  std::string folderFor(std::size_t file, const std::string& targetFolder);
  std::string dayFolderOf(std::size_t file);
  // Copies `file` into the `folders`, one per target; each gets 0 or the errno of its copy.
  std::vector<int> copyInto(std::size_t file, const std::vector<std::string>& folders);
  void forgetCopy(const Made& made, SkipReason reason, int error);
  void syncFolders();

  std::vector<std::string> found_;
  std::vector<SourceFile> sources_;
  ImportTargets targets_;
  std::vector<std::string> targetFolders_;  // the target folder, then the backup
  ImportRecord* record_ = nullptr;
  std::vector<SkippedFile> searchSkipped_;
  std::vector<SkippedFile> alreadyImported_;
  std::vector<SkippedFile> failed_;
  std::vector<SkippedFile> backupFailed_;
  std::vector<std::string> log_;
  std::vector<std::size_t> logLineOf_;                      // per file: its line in the log
  std::vector<int> targetsOk_;                              // per file: how many targets hold a good copy
  std::vector<Made> made_;                                  // every copy handed to the check, by its id
  std::vector<std::string> madeFolders_;                    // day folders this import made, in the order made
  std::map<std::string, std::vector<std::size_t>> groups_;  // folder + group base → the files of the group
  std::map<std::string, std::string> groupDays_;            // folder + group base → its day folder name
  std::unique_ptr<CopyChecker> checker_;
  std::unique_ptr<char[]> buffer_;
  std::function<void()> progress_;
  std::uint64_t totalBytes_ = 0;
  std::uint64_t bytesDone_ = 0;
  std::size_t next_ = 0;
  std::size_t copied_ = 0;
  std::size_t verified_ = 0;
};

}  // namespace picsort::import

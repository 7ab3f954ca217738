#include "platform/group_journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>

#include "platform/fd_io.h"
#include "platform/file_ops.h"
#include "platform/group_trash.h"
#include "platform/same_contents.h"
#include "platform/temporary_names.h"
#include "platform/unique_fd.h"

namespace picsort::platform {

namespace {

constexpr char kHeader[] = "PICSORT group journal 1";
constexpr char kSuffix[] = ".journal";
constexpr off_t kMaxJournalSize = off_t{4} << 20;
constexpr std::size_t kMaxNotedFolders = 256;

// The state shared by the journals of this process.
struct JournalState {
  std::mutex lock;
  std::string folder;
  std::set<std::string> open;   // journals of operations running in this process
  std::set<std::string> noted;  // folders already in this run's folder list
  GroupRepairNotice notice;
  unsigned next = 0;
};

JournalState& state() {
  static JournalState shared;
  return shared;
}

std::string journalFolder() {
  const std::lock_guard<std::mutex> hold(state().lock);
  return state().folder;
}

const char* operationWord(GroupOperation operation) {
  switch (operation) {
    case GroupOperation::Copy:
      return "copy";
    case GroupOperation::Move:
      return "move";
    case GroupOperation::Trash:
      return "trash";
    case GroupOperation::Remove:
      return "remove";
  }
  return "move";
}

std::optional<GroupOperation> operationOf(const std::string& word) {
  for (const GroupOperation operation :
       {GroupOperation::Copy, GroupOperation::Move, GroupOperation::Trash, GroupOperation::Remove}) {
    if (word == operationWord(operation)) return operation;
  }
  return std::nullopt;
}

// A path as one field of a line: '%', spaces and control bytes as %XX; empty as "-".
std::string encodeField(const std::string& path) {
  if (path.empty()) return "-";
  std::string out;
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == '%' || byte == 0x7f || (path == "-" && c == '-')) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::string> decodeField(const std::string& field) {
  if (field == "-") return std::string();
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '%') {
      out += field[i];
      continue;
    }
    if (i + 2 >= field.size()) return std::nullopt;
    char* end = nullptr;
    const std::string hex = field.substr(i + 1, 2);
    const unsigned long byte = std::strtoul(hex.c_str(), &end, 16);
    if (hex.size() != 2 || *end != '\0') return std::nullopt;
    out += static_cast<char>(byte);
    i += 2;
  }
  return out;
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

int syncFolder(const std::string& folder) {
  const UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) return errno;
  return ::fsync(dir.get()) == 0 ? 0 : errno;
}

// One member as a journal holds it.
struct Entry {
  std::string source;
  std::string target;
  std::string at;  // the trash's place of a trashed member
  bool done = false;
};

struct Record {
  GroupOperation operation = GroupOperation::Move;
  std::vector<Entry> members;
  bool ready = false;  // the record was complete before anything was touched
};

// Reads a journal; nullopt for a file that is not one.
std::optional<Record> readRecord(const std::string& path) {
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  struct stat st {};
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxJournalSize) {
    return std::nullopt;
  }
  std::string text(static_cast<std::size_t>(st.st_size), '\0');
  const ssize_t n = readUpTo(fd.get(), text.data(), text.size(), 0);
  if (n < 0) return std::nullopt;
  text.resize(static_cast<std::size_t>(n));
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line) || line != kHeader) return std::nullopt;
  Record record;
  if (!std::getline(lines, line)) return std::nullopt;
  const std::optional<GroupOperation> operation = operationOf(line);
  if (!operation) return std::nullopt;
  record.operation = *operation;
  // A last line cut by the kill has no line end and is not taken.
  const bool cut = text.empty() || text.back() != '\n';
  std::vector<std::string> all;
  while (std::getline(lines, line)) all.push_back(line);
  if (cut && !all.empty()) all.pop_back();
  for (const std::string& each : all) {
    std::istringstream fields(each);
    std::string word;
    std::string first;
    std::string second;
    fields >> word >> first >> second;
    if (word == "member" && !record.ready) {
      const std::optional<std::string> source = decodeField(first);
      const std::optional<std::string> target = decodeField(second);
      if (!source || !target || source->empty()) return std::nullopt;
      record.members.push_back({*source, *target, {}, false});
    } else if (word == "ready") {
      record.ready = true;
    } else if (word == "done" && record.ready) {
      char* end = nullptr;
      const unsigned long index = std::strtoul(first.c_str(), &end, 10);
      if (first.empty() || *end != '\0' || index >= record.members.size()) return std::nullopt;
      record.members[index].done = true;
      if (const std::optional<std::string> at = decodeField(second.empty() ? "-" : second)) {
        record.members[index].at = *at;
      }
    }
  }
  return record;
}

// The host and process of a journal's name "<host>-<pid>-<n>.journal".
std::optional<TemporaryOwner> journalOwner(const std::string& name) {
  const std::size_t suffix = sizeof kSuffix - 1;
  if (name.size() <= suffix || name.compare(name.size() - suffix, suffix, kSuffix) != 0) return std::nullopt;
  std::string rest = name.substr(0, name.size() - suffix);
  const std::size_t counter = rest.find_last_of('-');
  if (counter == std::string::npos) return std::nullopt;
  rest.resize(counter);
  const std::size_t pidDash = rest.find_last_of('-');
  if (pidDash == std::string::npos || pidDash == 0) return std::nullopt;
  char* end = nullptr;
  const long pid = std::strtol(rest.c_str() + pidDash + 1, &end, 10);
  if (*end != '\0' || pid <= 0) return std::nullopt;
  return TemporaryOwner{rest.substr(0, pidDash), static_cast<pid_t>(pid)};
}

bool processEnded(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// Where a member is.
struct Place {
  bool source = false;  // something stands at the source
  bool target = false;  // something stands at the target
  bool copied = false;  // both, with the same bytes: a copy that was published but not yet taken back or finished
};

Place placeOf(const Entry& member) {
  Place place{exists(member.source), !member.target.empty() && exists(member.target), false};
  place.copied = place.source && place.target && sameFileContents(member.source, member.target);
  return place;
}

// True when every member's folders exist: a card not inserted or a share not
// mounted leaves the repair for later.
bool reachable(const Record& record) {
  return std::all_of(record.members.begin(), record.members.end(), [&](const Entry& member) {
    if (!isDirectory(folderOf(member.source))) return false;
    // The original of a copy to remove may lie anywhere; only a move's or a copy's target matters.
    const bool targetMatters = record.operation == GroupOperation::Move || record.operation == GroupOperation::Copy;
    return !targetMatters || isDirectory(folderOf(member.target));
  });
}

bool names(const Record& record, const std::string& folder) {
  return std::any_of(record.members.begin(), record.members.end(), [&](const Entry& member) {
    return folderOf(member.source) == folder || (!member.target.empty() && folderOf(member.target) == folder);
  });
}

// Which of a moved member's names holds the member. With something at both
// names and other bytes at each, the record decides: a member recorded as
// done is at its target (another file took its old name since), one not done
// is at its source (another file took the target).
enum class MovedTo { Source, Target, Both, Neither };

MovedTo whereMoved(const Entry& member) {
  const Place place = placeOf(member);
  if (place.copied) return MovedTo::Both;
  if (place.source && place.target) return member.done ? MovedTo::Target : MovedTo::Source;
  if (place.source) return MovedTo::Source;
  return place.target ? MovedTo::Target : MovedTo::Neither;
}

// A move: whole where every member is at its source, or every one at its
// target (a member gone from both names does not count against either);
// else taken back to the sources, and where a source name is taken, forward
// to the targets instead. Nothing is replaced either way.
GroupRepair repairMove(const Record& record) {
  GroupRepair repair{record.operation, record.members.front().source, folderOf(record.members.front().source)};
  const auto wholeAt = [&](MovedTo side) {
    return std::all_of(record.members.begin(), record.members.end(), [&](const Entry& member) {
      const MovedTo where = whereMoved(member);
      return where == side || where == MovedTo::Neither;
    });
  };
  const auto atTargets = [&] {
    repair.folder = folderOf(record.members.front().target);
    repair.whole = true;
    return repair;
  };
  if (wholeAt(MovedTo::Source)) return repair.whole = true, repair;
  if (wholeAt(MovedTo::Target)) return atTargets();
  // `to` the sources (back) or the targets (forward).
  const auto moveAll = [&](bool back) {
    for (const Entry& member : record.members) {
      const MovedTo where = whereMoved(member);
      if (where == MovedTo::Both) {
        // A move across file systems stopped between its synced copy and the source's removal.
        repair.changed = ::unlink((back ? member.target : member.source).c_str()) == 0 || repair.changed;
      } else if (where == (back ? MovedTo::Target : MovedTo::Source)) {
        const FileResult moved =
            back ? moveNoReplace(member.target, member.source) : moveNoReplace(member.source, member.target);
        repair.changed = moved.ok || repair.changed;
      }
    }
  };
  moveAll(true);
  if (wholeAt(MovedTo::Source)) return repair.whole = true, repair;
  moveAll(false);
  if (wholeAt(MovedTo::Target)) return atTargets();
  repair.whole = false;
  return repair;
}

// A copy: whole when no copy or every copy is there; else the copies made go.
GroupRepair repairCopy(const Record& record) {
  GroupRepair repair{record.operation, record.members.front().source, folderOf(record.members.front().source)};
  std::size_t copies = 0;
  for (const Entry& member : record.members) copies += placeOf(member).copied ? 1 : 0;
  if (copies == 0) return repair.whole = true, repair;
  if (copies == record.members.size()) {
    repair.folder = folderOf(record.members.front().target);
    return repair.whole = true, repair;
  }
  for (const Entry& member : record.members) {
    // Only a file with its source's bytes is this copy's; anything else at the target stays.
    if (placeOf(member).copied) repair.changed = ::unlink(member.target.c_str()) == 0 || repair.changed;
  }
  copies = 0;
  for (const Entry& member : record.members) copies += placeOf(member).copied ? 1 : 0;
  repair.whole = copies == 0;
  return repair;
}

// A removal: whole when all or none are gone; else the rest goes, each copy
// only while it still has its original's bytes.
GroupRepair repairRemove(const Record& record) {
  GroupRepair repair{record.operation, record.members.front().source, folderOf(record.members.front().source)};
  const auto present = [&] {
    return std::count_if(record.members.begin(), record.members.end(),
                         [](const Entry& member) { return exists(member.source); });
  };
  const auto before = static_cast<std::size_t>(present());
  if (before == 0 || before == record.members.size()) return repair.whole = true, repair;
  for (const Entry& member : record.members) {
    if (!exists(member.source)) continue;
    if (member.target.empty() || sameFileContents(member.target, member.source)) {
      repair.changed = ::unlink(member.source.c_str()) == 0 || repair.changed;
    }
  }
  repair.whole = present() == 0;
  return repair;
}

// A trash: whole when all or none are in it; else the members trashed come back.
GroupRepair repairTrash(const Record& record) {
  GroupRepair repair{record.operation, record.members.front().source, folderOf(record.members.front().source)};
  const auto present = [&] {
    return static_cast<std::size_t>(std::count_if(record.members.begin(), record.members.end(),
                                                  [](const Entry& member) { return exists(member.source); }));
  };
  const std::size_t before = present();
  if (before == 0 || before == record.members.size()) return repair.whole = true, repair;
  for (const Entry& member : record.members) {
    if (!exists(member.source) && !member.at.empty() && exists(member.at)) {
      repair.changed = takeBackFromTrash(member.at, member.source) || repair.changed;
    }
  }
  repair.whole = present() == record.members.size();
  return repair;
}

GroupRepair repairRecord(const Record& record) {
  switch (record.operation) {
    case GroupOperation::Copy:
      return repairCopy(record);
    case GroupOperation::Move:
      return repairMove(record);
    case GroupOperation::Trash:
      return repairTrash(record);
    case GroupOperation::Remove:
      return repairRemove(record);
  }
  return {};
}

// The names in the journal folder that a repair of this process may take.
std::vector<std::string> repairableJournals(const std::string& folder) {
  std::vector<std::string> found;
  const std::unique_ptr<DIR, int (*)(DIR*)> entries(::opendir(folder.c_str()), ::closedir);
  if (!entries) return found;
  std::set<std::string> open;
  {
    const std::lock_guard<std::mutex> hold(state().lock);
    open = state().open;
  }
  while (const dirent* entry = ::readdir(entries.get())) {
    const std::optional<TemporaryOwner> owner = journalOwner(entry->d_name);
    if (!owner || owner->host != temporaryHostTag()) continue;
    const std::string path = folder + "/" + entry->d_name;
    if (owner->pid == ::getpid() ? open.count(path) != 0 : !processEnded(owner->pid)) continue;
    found.push_back(path);
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::string notedFoldersFile(const std::string& folder) { return folder + "/folders-" + temporaryHostTag(); }

}  // namespace

void setGroupJournalFolder(const std::string& folder) {
  if (!folder.empty()) ::mkdir(folder.c_str(), 0700);
  const std::lock_guard<std::mutex> hold(state().lock);
  state().folder = folder;
  state().noted.clear();
}

GroupJournal::GroupJournal(GroupOperation operation, const std::vector<PathPair>& members) {
  if (members.size() < 2) return;
  unsigned number = 0;
  std::string folder;
  {
    const std::lock_guard<std::mutex> hold(state().lock);
    folder = state().folder;
    number = state().next++;
  }
  if (folder.empty()) return;
  std::string text = std::string(kHeader) + "\n" + operationWord(operation) + "\n";
  for (const PathPair& member : members) {
    text += "member " + encodeField(member.source) + " " + encodeField(member.target) + "\n";
  }
  text += "ready\n";
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    path_ =
        folder + "/" + temporaryHostTag() + "-" + std::to_string(::getpid()) + "-" + std::to_string(number) + kSuffix;
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
    if (fd_ < 0 && errno != EEXIST) break;
    number += 1000;
  }
  if (fd_ < 0) {
    path_.clear();
    return;  // no journal can be kept: the operation runs as it did without one
  }
  {
    const std::lock_guard<std::mutex> hold(state().lock);
    state().open.insert(path_);
  }
  if (writeAll(fd_, text.data(), text.size()) != 0 || ::fdatasync(fd_) != 0 || syncFolder(folder) != 0) {
    // An incomplete record would only be thrown away by a repair: drop it now.
    ::close(fd_);
    fd_ = -1;
  }
}

GroupJournal::~GroupJournal() {
  if (path_.empty()) return;
  if (fd_ >= 0) ::close(fd_);
  if (!keep_ || fd_ < 0) ::unlink(path_.c_str());
  const std::lock_guard<std::mutex> hold(state().lock);
  state().open.erase(path_);
}

void GroupJournal::stepDone(std::size_t index, const std::string& at) {
  if (fd_ < 0) return;
  // Appended piece by piece: GCC 12 sees a false overlap in `"…" + string` (-Wrestrict).
  std::string line = std::string("done ").append(std::to_string(index));
  if (!at.empty()) line.append(" ").append(encodeField(at));
  line += "\n";
  if (writeAll(fd_, line.data(), line.size()) == 0) ::fdatasync(fd_);
}

void GroupJournal::keepForRepair() { keep_ = true; }

std::vector<GroupRepair> repairGroupJournals(const std::string& listed) {
  std::string onlyFolder = listed;
  while (onlyFolder.size() > 1 && onlyFolder.back() == '/') onlyFolder.pop_back();
  std::vector<GroupRepair> repairs;
  const std::string folder = journalFolder();
  if (folder.empty()) return repairs;
  for (const std::string& path : repairableJournals(folder)) {
    const std::optional<Record> record = readRecord(path);
    if (!record || !record->ready || record->members.empty()) {
      // Cut before anything was touched, or not a journal of ours: nothing to repair.
      if (!onlyFolder.empty() && record && !names(*record, onlyFolder)) continue;
      ::unlink(path.c_str());
      continue;
    }
    if (!onlyFolder.empty() && !names(*record, onlyFolder)) continue;
    if (!reachable(*record)) continue;
    for (const Entry& member : record->members) {
      removeLeftoverTemporariesIn(folderOf(member.source));
      if (!member.target.empty()) removeLeftoverTemporariesIn(folderOf(member.target));
    }
    const GroupRepair repair = repairRecord(*record);
    if (repair.whole) ::unlink(path.c_str());
    if (repair.changed || !repair.whole) repairs.push_back(repair);
  }
  return repairs;
}

void setGroupRepairNotice(GroupRepairNotice notice) {
  const std::lock_guard<std::mutex> hold(state().lock);
  state().notice = std::move(notice);
}

void repairBeforeListing(const std::string& folder) {
  if (journalFolder().empty()) return;
  const std::vector<GroupRepair> repairs = repairGroupJournals(folder);
  if (repairs.empty()) return;
  GroupRepairNotice notice;
  {
    const std::lock_guard<std::mutex> hold(state().lock);
    notice = state().notice;
  }
  if (notice) notice(repairs);
}

void noteTemporaryFolder(const std::string& folder) {
  if (folder.empty() || folder[0] != '/') return;
  std::string journal;
  {
    const std::lock_guard<std::mutex> hold(state().lock);
    journal = state().folder;
    if (journal.empty() || state().noted.size() >= kMaxNotedFolders || !state().noted.insert(folder).second) return;
  }
  const UniqueFd fd(::open(notedFoldersFile(journal).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
  if (!fd.valid()) return;
  const std::string line = encodeField(folder) + "\n";
  writeAll(fd.get(), line.data(), line.size());
}

void removeLeftoversOfLastRun() {
  const std::string journal = journalFolder();
  if (journal.empty()) return;
  const std::string file = notedFoldersFile(journal);
  const UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  struct stat st {};
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0) return;
  // Read under a bound: the list is small, and a damaged file must not cost the start.
  std::string text(static_cast<std::size_t>(std::min<off_t>(st.st_size, kMaxJournalSize)), '\0');
  const ssize_t n = readUpTo(fd.get(), text.data(), text.size(), 0);
  text.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
  ::unlink(file.c_str());
  std::istringstream lines(text);
  std::set<std::string> folders;
  std::string line;
  while (std::getline(lines, line) && folders.size() < kMaxNotedFolders) {
    if (const std::optional<std::string> folder = decodeField(line); folder && !folder->empty()) {
      folders.insert(*folder);
    }
  }
  for (const std::string& folder : folders) removeLeftoverTemporariesIn(folder);
}

}  // namespace picsort::platform

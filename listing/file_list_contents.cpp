#include "listing/file_list_contents.h"

#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "listing/folder_listing.h"
#include "listing/name_rules.h"
#include "platform/ascii_case.h"
#include "platform/group_journal.h"

namespace picsort::listing {

using listing::ListEntry;

namespace {

std::vector<std::string> patternsOf(const std::string& mask) {
  std::vector<std::string> patterns;
  std::size_t start = 0;
  while (start <= mask.size()) {
    const std::size_t end = std::min(mask.find(';', start), mask.size());
    std::string pattern = platform::lowerAsciiCopy(std::string_view(mask).substr(start, end - start));
    if (!pattern.empty()) patterns.push_back(std::move(pattern));
    start = end + 1;
  }
  return patterns;
}

// True when every pattern of `inner` is one of `outer` (letter case aside), so
// that whatever `inner` matches, `outer` matched too.
bool patternsWithin(const std::string& inner, const std::string& outer) {
  const std::vector<std::string> outerPatterns = patternsOf(outer);
  const std::vector<std::string> innerPatterns = patternsOf(inner);
  return std::all_of(innerPatterns.begin(), innerPatterns.end(), [&](const std::string& pattern) {
    return std::find(outerPatterns.begin(), outerPatterns.end(), pattern) != outerPatterns.end();
  });
}

bool sameFolder(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

// The member an entry is sorted by: the group's first in list order (its
// companions keep list order, so it is the entry's name or its first companion).
const std::string& sortKey(const ListEntry& entry) {
  if (entry.companions.empty() || platform::listsBefore(entry.name, entry.companions.front())) return entry.name;
  return entry.companions.front();
}

bool sameEntry(const ListEntry& a, const ListEntry& b) {
  return a.name == b.name && a.companions == b.companions && a.label == b.label;
}

}  // namespace

void FileListContents::read(const std::string& folder, const std::string& shownMask, const std::string& pictureMask,
                            bool grouping) {
  folder_ = folder;
  shownMask_ = shownMask;
  pictureMask_ = pictureMask;
  grouping_ = grouping;
  // A group a killed run left split in this folder is made whole before its names are read.
  if (!folder_.empty()) platform::repairBeforeListing(folder_);
  names_ = folder_.empty() ? std::vector<std::string>{} : listFiles(folder_, listedMask());
  group();
}

void FileListContents::setShownMask(const std::string& shownMask) {
  const std::string before = listedMask();
  const bool narrower = patternsWithin(shownMask, shownMask_);
  shownMask_ = shownMask;
  const std::string after = listedMask();
  if (!narrower || !patternsWithin(after, before)) {
    read(folder_, shownMask_, pictureMask_, grouping_);
    return;
  }
  std::erase_if(names_, [&after](const std::string& name) { return !matchesMask(name, after); });
  group();
}

ListEdit FileListContents::change(const std::vector<std::string>& gone, const std::vector<std::string>& added) {
  ListEdit edit;
  bool foreignSame = false;
  std::vector<std::string> goneNames;
  std::vector<std::string> addedNames;
  for (const std::string& path : gone) goneNames.push_back(nameInFolder(path, foreignSame));
  for (const std::string& path : added) addedNames.push_back(nameInFolder(path, foreignSame));
  if (foreignSame) {
    read(folder_, shownMask_, pictureMask_, grouping_);
    edit.reread = true;
    return edit;
  }

  // The names held follow the folder; the groups they belong to are the ones touched.
  std::set<std::string> touched;
  for (const std::string& name : goneNames) {
    if (name.empty()) continue;
    const auto at = std::lower_bound(names_.begin(), names_.end(), name, platform::listsBefore);
    if (at == names_.end() || *at != name) continue;
    names_.erase(at);
    touched.insert(listing::groupBase(name));
  }
  const std::string mask = listedMask();
  for (const std::string& name : addedNames) {
    // The rules of a read: no dot files, only what the mask reads.
    if (name.empty() || name.front() == '.' || !matchesMask(name, mask)) continue;
    const auto at = std::lower_bound(names_.begin(), names_.end(), name, platform::listsBefore);
    if (at != names_.end() && *at == name) continue;
    names_.insert(at, name);
    touched.insert(listing::groupBase(name));
  }
  if (touched.empty()) return edit;

  // The touched groups made again from their names alone: a group's entry depends on its own members only.
  std::vector<std::string> members;
  std::copy_if(names_.begin(), names_.end(), std::back_inserter(members),
               [&touched](const std::string& name) { return touched.count(listing::groupBase(name)) > 0; });
  std::vector<ListEntry> fresh = listing::groupEntries(members, shownMask_, pictureMask_, grouping_);

  // An entry that comes out as it was stays in its row (and keeps its selection).
  for (int row = static_cast<int>(entries_.size()) - 1; row >= 0; --row) {
    if (touched.count(listing::groupBase(entries_[row].name)) == 0) continue;
    const auto same = std::find_if(fresh.begin(), fresh.end(),
                                   [&](const ListEntry& entry) { return sameEntry(entry, entries_[row]); });
    if (same != fresh.end()) {
      fresh.erase(same);
      continue;
    }
    entries_.erase(entries_.begin() + row);
    edit.removedRows.push_back(row);
  }
  for (ListEntry& entry : fresh) {
    const auto at = std::upper_bound(
        entries_.begin(), entries_.end(), sortKey(entry),
        [](const std::string& key, const ListEntry& other) { return platform::listsBefore(key, sortKey(other)); });
    const int row = static_cast<int>(at - entries_.begin());
    edit.inserted.emplace_back(row, entry);
    entries_.insert(at, std::move(entry));
  }
  return edit;
}

std::string FileListContents::listedMask() const { return listing::listedMask(shownMask_, pictureMask_, grouping_); }

void FileListContents::group() { entries_ = listing::groupEntries(names_, shownMask_, pictureMask_, grouping_); }

std::string FileListContents::nameInFolder(const std::string& path, bool& foreignSame) const {
  const std::string folder = parentFolder(path);
  if (listing::withTrailingSlash(folder) == listing::withTrailingSlash(folder_)) return listing::fileNamePart(path);
  if (!folder_.empty() && sameFolder(folder, folder_)) foreignSame = true;
  return {};
}

}  // namespace picsort::listing

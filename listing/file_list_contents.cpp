#include "listing/file_list_contents.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <iterator>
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

// True when `text`, ASCII case aside, sorts before `lowerPrefix` (lower case):
// list order sorts by this first, so the names that begin with a prefix stand together.
bool foldedBefore(std::string_view text, std::string_view lowerPrefix) {
  return std::lexicographical_compare(text.begin(), text.end(), lowerPrefix.begin(), lowerPrefix.end(),
                                      [](char x, char y) { return platform::lowerAscii(x) < y; });
}

bool foldedStartsWith(std::string_view text, std::string_view lowerPrefix) {
  return text.size() >= lowerPrefix.size() &&
         std::equal(lowerPrefix.begin(), lowerPrefix.end(), text.begin(),
                    [](char prefix, char c) { return platform::lowerAscii(c) == prefix; });
}

// The range of `sorted` (in list order by `keyOf`) whose keys begin with `lowerPrefix`, ASCII case aside.
template <typename Items, typename KeyOf>
std::pair<std::size_t, std::size_t> prefixRange(const Items& sorted, const std::string& lowerPrefix, KeyOf keyOf) {
  const auto first = std::partition_point(sorted.begin(), sorted.end(),
                                          [&](const auto& item) { return foldedBefore(keyOf(item), lowerPrefix); });
  auto end = first;
  while (end != sorted.end() && foldedStartsWith(keyOf(*end), lowerPrefix)) ++end;
  return {static_cast<std::size_t>(first - sorted.begin()), static_cast<std::size_t>(end - sorted.begin())};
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
  // Taken before the read: a change during it makes the stamp old, never the names.
  stamp_ = stampOf(folder_);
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
  stamp_ = stampOf(folder_);
  if (touched.empty()) return edit;

  // The touched groups made again from their names alone: a group's entry depends on its own members only.
  std::vector<std::string> members;
  for (const std::string& base : touched) {
    std::vector<std::string> names = namesOfBase(base);
    std::move(names.begin(), names.end(), std::back_inserter(members));
  }
  std::sort(members.begin(), members.end(), platform::listsBefore);
  std::vector<ListEntry> fresh = listing::groupEntries(members, shownMask_, pictureMask_, grouping_);

  // The rows of the touched groups: an entry sorts by one of its members, so by its group's base.
  std::vector<int> rows;
  for (const std::string& base : touched) {
    const auto [first, end] = prefixRange(entries_, base, sortKey);
    for (std::size_t row = first; row < end; ++row) {
      if (listing::groupBase(entries_[row].name) == base) rows.push_back(static_cast<int>(row));
    }
  }
  std::sort(rows.begin(), rows.end(), std::greater<>());
  // An entry that comes out as it was stays in its row (and keeps its selection).
  for (const int row : rows) {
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

std::optional<std::vector<std::string>> FileListContents::companionPaths(const std::string& path) const {
  if (folder_.empty() || listing::withTrailingSlash(parentFolder(path)) != listing::withTrailingSlash(folder_))
    return std::nullopt;
  const std::string name = listing::fileNamePart(path);
  if (!std::binary_search(names_.begin(), names_.end(), name, platform::listsBefore)) return std::nullopt;
  const FolderStamp now = stampOf(folder_);
  if (!now.known || !stamp_.known || now.device != stamp_.device || now.inode != stamp_.inode ||
      now.modified.tv_sec != stamp_.modified.tv_sec || now.modified.tv_nsec != stamp_.modified.tv_nsec)
    return std::nullopt;
  if (!grouping_) return std::vector<std::string>{};
  return listing::companionPathsAmong(path, namesOfBase(listing::groupBase(name)), pictureMask_);
}

std::vector<std::string> FileListContents::namesOfBase(const std::string& base) const {
  const auto [first, end] =
      prefixRange(names_, base, [](const std::string& name) -> const std::string& { return name; });
  std::vector<std::string> names;
  for (std::size_t i = first; i < end; ++i) {
    if (listing::groupBase(names_[i]) == base) names.push_back(names_[i]);
  }
  return names;
}

FileListContents::FolderStamp FileListContents::stampOf(const std::string& folder) {
  struct stat info {};
  if (folder.empty() || stat(folder.c_str(), &info) != 0) return {};
  return {info.st_dev, info.st_ino, info.st_mtim, true};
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

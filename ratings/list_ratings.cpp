#include "ratings/list_ratings.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "listing/folder_listing.h"
#include "listing/name_rules.h"
#include "platform/ascii_case.h"
#include "platform/file_ops.h"
#include "ratings/folder_ratings.h"

namespace picsort::ratings {

namespace {

using Known = std::vector<std::pair<std::string, Rating>>;

// The ratings of `entries` of `folder`, in list order of their names. A sidecar
// is looked for among `names` (the folder's names read, in list order, which
// hold its sidecars) when given, else on disk.
Known readRatings(const std::string& folder, const std::vector<listing::ListEntry>& entries,
                  const std::optional<std::vector<std::string>>& names) {
  std::vector<Rating> ratings;
  if (!names) {
    ratings = readEntryRatings(folder, entries, [](const std::string& path) { return platform::isFile(path); });
  } else {
    const std::string prefix = listing::withTrailingSlash(folder);
    ratings = readEntryRatings(folder, entries, [&](const std::string& path) {
      if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return false;
      const std::string_view name = std::string_view(path).substr(prefix.size());
      return name.find('/') == std::string_view::npos &&
             std::binary_search(names->begin(), names->end(), name,
                                [](std::string_view a, std::string_view b) { return platform::listsBefore(a, b); });
    });
  }
  Known read;
  read.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) read.emplace_back(entries[i].name, ratings[i]);
  std::sort(read.begin(), read.end(),
            [](const auto& a, const auto& b) { return platform::listsBefore(a.first, b.first); });
  return read;
}

}  // namespace

ListRatings::ListRatings(QObject* parent) : QObject(parent) {}

void ListRatings::forget() {
  known_.clear();
  ++generation_;
  reading_ = false;
  allWait_ = false;
  waiting_.clear();
}

ListRatings::Known::const_iterator ListRatings::place(const std::string& name) const {
  return std::lower_bound(known_.begin(), known_.end(), name, [](const auto& known, const std::string& wanted) {
    return platform::listsBefore(known.first, wanted);
  });
}

std::optional<Rating> ListRatings::find(const std::string& name) const {
  const auto at = place(name);
  if (at == known_.end() || at->first != name) return std::nullopt;
  return at->second;
}

void ListRatings::store(const std::string& folder, const std::string& name, const Rating& rating) {
  if (folder != folder_) return;
  const auto at = place(name);
  if (at != known_.end() && at->first == name) {
    known_[static_cast<std::size_t>(at - known_.begin())].second = rating;
  } else {
    known_.emplace(at, name, rating);
  }
}

void ListRatings::takeIn(Known read) {
  if (known_.empty()) {
    known_.swap(read);
    return;
  }
  Known merged;
  merged.reserve(known_.size() + read.size());
  auto mine = known_.begin();
  auto theirs = read.begin();
  while (mine != known_.end() && theirs != read.end()) {
    if (platform::listsBefore(theirs->first, mine->first)) {
      merged.push_back(std::move(*theirs++));
    } else {
      if (!platform::listsBefore(mine->first, theirs->first)) ++theirs;
      merged.push_back(std::move(*mine++));
    }
  }
  std::move(mine, known_.end(), std::back_inserter(merged));
  std::move(theirs, read.end(), std::back_inserter(merged));
  known_.swap(merged);
}

void ListRatings::follow(const listing::FileListContents& contents) {
  if (contents.folder() == folder_) return;
  forget();
  folder_ = contents.folder();
}

std::vector<listing::ListEntry> ListRatings::missing(const std::vector<listing::ListEntry>& entries) const {
  std::vector<listing::ListEntry> unknown;
  for (const listing::ListEntry& entry : entries) {
    if (!find(entry.name)) unknown.push_back(entry);
  }
  return unknown;
}

void ListRatings::readMissingNow(const listing::FileListContents& contents, bool grouping) {
  follow(contents);
  const std::vector<listing::ListEntry> entries = missing(contents.entries());
  if (entries.empty()) return;
  takeIn(readRatings(folder_, entries, grouping ? std::optional(contents.names()) : std::nullopt));
}

void ListRatings::readMissingLater(const listing::FileListContents& contents, bool grouping) {
  follow(contents);
  if (reading_) {
    allWait_ = true;
    return;
  }
  std::vector<listing::ListEntry> entries = missing(contents.entries());
  if (entries.empty()) return;
  readLater(std::move(entries), grouping ? std::optional(contents.names()) : std::nullopt);
}

void ListRatings::readMissingLater(const listing::FileListContents& contents, std::vector<listing::ListEntry> entries) {
  follow(contents);
  if (reading_) {
    std::move(entries.begin(), entries.end(), std::back_inserter(waiting_));
    return;
  }
  entries = missing(entries);
  if (entries.empty()) return;
  readLater(std::move(entries), std::nullopt);
}

void ListRatings::readWhatWaits(const listing::FileListContents& contents, bool grouping) {
  if (reading_) return;
  if (std::exchange(allWait_, false)) {
    waiting_.clear();
    readMissingLater(contents, grouping);
  } else if (!waiting_.empty()) {
    readMissingLater(contents, std::exchange(waiting_, {}));
  }
}

void ListRatings::readLater(std::vector<listing::ListEntry> entries, std::optional<std::vector<std::string>> names) {
  reading_ = true;
  const unsigned long generation = generation_;
  // The ratings come back in one block made on the worker; the entries and names stay there.
  worker_.run([this, generation, folder = folder_, entries = std::move(entries), names = std::move(names)]() {
    QMetaObject::invokeMethod(
        this,
        [this, generation, read = readRatings(folder, entries, names)]() mutable {
          if (generation != generation_) return;
          reading_ = false;
          // What the program stored meanwhile is newer than what the worker read.
          takeIn(std::move(read));
          Q_EMIT arrived();
        },
        Qt::QueuedConnection);
  });
}

}  // namespace picsort::ratings

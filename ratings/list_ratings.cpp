#include "ratings/list_ratings.h"

#include <iterator>
#include <optional>
#include <unordered_set>
#include <utility>

#include "listing/folder_listing.h"
#include "platform/file_ops.h"
#include "ratings/folder_ratings.h"

namespace picsort::ratings {

namespace {

// The ratings of `entries` of `folder`, by name. A sidecar is looked for among
// `names` (the folder's names read, which hold its sidecars) when given, else on disk.
std::unordered_map<std::string, Rating> readRatings(const std::string& folder,
                                                    const std::vector<listing::ListEntry>& entries,
                                                    const std::optional<std::vector<std::string>>& names) {
  std::vector<Rating> ratings;
  if (!names) {
    ratings = readEntryRatings(folder, entries, [](const std::string& path) { return platform::isFile(path); });
  } else {
    std::unordered_set<std::string> paths;
    for (const std::string& name : *names) paths.insert(listing::joinPath(folder, name));
    ratings = readEntryRatings(folder, entries, [&paths](const std::string& path) { return paths.count(path) > 0; });
  }
  std::unordered_map<std::string, Rating> byName;
  byName.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) byName.emplace(entries[i].name, ratings[i]);
  return byName;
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

std::optional<Rating> ListRatings::find(const std::string& name) const {
  const auto it = known_.find(name);
  if (it == known_.end()) return std::nullopt;
  return it->second;
}

void ListRatings::store(const std::string& folder, const std::string& name, const Rating& rating) {
  if (folder == folder_) known_[name] = rating;
}

void ListRatings::follow(const listing::FileListContents& contents) {
  if (contents.folder() == folder_) return;
  forget();
  folder_ = contents.folder();
}

std::vector<listing::ListEntry> ListRatings::missing(const std::vector<listing::ListEntry>& entries) const {
  std::vector<listing::ListEntry> unknown;
  for (const listing::ListEntry& entry : entries) {
    if (!known_.count(entry.name)) unknown.push_back(entry);
  }
  return unknown;
}

void ListRatings::readMissingNow(const listing::FileListContents& contents, bool grouping) {
  follow(contents);
  const std::vector<listing::ListEntry> entries = missing(contents.entries());
  if (entries.empty()) return;
  std::unordered_map<std::string, Rating> read =
      readRatings(folder_, entries, grouping ? std::optional(contents.names()) : std::nullopt);
  known_.merge(read);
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
  // The ratings come back by name, made on the worker; the entries and names stay there.
  worker_.run([this, generation, folder = folder_, entries = std::move(entries), names = std::move(names)]() {
    QMetaObject::invokeMethod(
        this,
        [this, generation, read = readRatings(folder, entries, names)]() mutable {
          if (generation != generation_) return;
          reading_ = false;
          // What the program stored meanwhile is newer than what the worker read.
          if (known_.empty())
            known_.swap(read);
          else
            known_.merge(read);
          Q_EMIT arrived();
        },
        Qt::QueuedConnection);
  });
}

}  // namespace picsort::ratings

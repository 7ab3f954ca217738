#include "ratings/list_ratings.h"

#include <unordered_set>

#include "listing/folder_listing.h"
#include "platform/file_ops.h"
#include "ratings/folder_ratings.h"

namespace picsort::ratings {

namespace {

// The ratings of `entries` of `folder`. A sidecar is looked for among `names`
// (the folder's names read) when they hold the sidecars, else on disk.
std::vector<Rating> readRatings(const std::string& folder, const std::vector<listing::ListEntry>& entries,
                                const std::vector<std::string>& names, bool grouping) {
  if (!grouping)
    return readEntryRatings(folder, entries, [](const std::string& path) { return platform::isFile(path); });
  std::unordered_set<std::string> paths;
  for (const std::string& name : names) paths.insert(listing::joinPath(folder, name));
  return readEntryRatings(folder, entries, [&paths](const std::string& path) { return paths.count(path) > 0; });
}

}  // namespace

ListRatings::ListRatings(QObject* parent) : QObject(parent) {}

void ListRatings::forget() {
  known_.clear();
  ++generation_;
  reading_ = false;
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

std::vector<listing::ListEntry> ListRatings::missing(const listing::FileListContents& contents) const {
  std::vector<listing::ListEntry> entries;
  for (const listing::ListEntry& entry : contents.entries()) {
    if (!known_.count(entry.name)) entries.push_back(entry);
  }
  return entries;
}

void ListRatings::readMissingNow(const listing::FileListContents& contents, bool grouping) {
  follow(contents);
  const std::vector<listing::ListEntry> entries = missing(contents);
  if (entries.empty()) return;
  const std::vector<Rating> ratings = readRatings(folder_, entries, contents.names(), grouping);
  for (std::size_t i = 0; i < entries.size(); ++i) known_[entries[i].name] = ratings[i];
}

void ListRatings::readMissingLater(const listing::FileListContents& contents, bool grouping) {
  follow(contents);
  if (reading_) return;
  std::vector<listing::ListEntry> entries = missing(contents);
  if (entries.empty()) return;
  reading_ = true;
  const unsigned long generation = generation_;
  worker_.run([this, generation, grouping, folder = folder_, entries = std::move(entries), names = contents.names()]() {
    std::vector<Rating> ratings = readRatings(folder, entries, names, grouping);
    QMetaObject::invokeMethod(
        this,
        [this, generation, entries = std::move(entries), ratings = std::move(ratings)] {
          if (generation != generation_) return;
          reading_ = false;
          // What the program stored meanwhile is newer than what the worker read.
          for (std::size_t i = 0; i < entries.size(); ++i) known_.emplace(entries[i].name, ratings[i]);
          Q_EMIT arrived();
        },
        Qt::QueuedConnection);
  });
}

}  // namespace picsort::ratings

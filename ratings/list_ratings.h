// The ratings of the file list's entries, read from their sidecars once per
// read of the folder: on a worker while the list shows everything (the marks
// follow as they arrive), at once where a filter must know them first.
#pragma once

#include <QObject>
#include <optional>
#include <string>
#include <unordered_map>

#include "listing/file_list_contents.h"
#include "ratings/rating.h"
#include "ratings/serial_worker.h"

namespace picsort::ratings {

class ListRatings final : public QObject {
  Q_OBJECT
 public:
  explicit ListRatings(QObject* parent = nullptr);

  // The folder was read again: what was known of it may be stale and goes.
  void forget();
  // The rating of the entry `name` (its name's bytes) when known.
  std::optional<Rating> find(const std::string& name) const;
  // A rating the program itself just stored for the entry `name` of `folder`.
  void store(const std::string& folder, const std::string& name, const Rating& rating);
  // Reads the ratings of the entries of `contents` not yet known, now.
  // `grouping` says the contents hold the folder's sidecars among their names.
  void readMissingNow(const listing::FileListContents& contents, bool grouping);
  // The same on the worker; `arrived` says when they are known. One read at a time.
  void readMissingLater(const listing::FileListContents& contents, bool grouping);

 Q_SIGNALS:
  // Ratings read on the worker are known now.
  void arrived();

 private:
  // `contents`' folder becomes the one held (what was known of another goes).
  void follow(const listing::FileListContents& contents);
  std::vector<listing::ListEntry> missing(const listing::FileListContents& contents) const;

  std::string folder_;
  std::unordered_map<std::string, Rating> known_;
  unsigned long generation_ = 0;
  bool reading_ = false;
  // Last, so it ends (after the read under way) before what the read reports into.
  SerialWorker worker_;
};

}  // namespace picsort::ratings

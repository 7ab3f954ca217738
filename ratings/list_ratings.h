// The ratings of the file list's entries, read from their sidecars once per
// read of the folder: on a worker while the list shows everything (the marks
// follow as they arrive), at once where a filter must know them first.
#pragma once

#include <QObject>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
  // The same on the worker; `arrived` says when they are known. One read at a
  // time: what is asked for meanwhile is read after it.
  void readMissingLater(const listing::FileListContents& contents, bool grouping);
  // The same for `entries` alone (the ones an edit of the list brought), their
  // sidecars looked for on disk: costs those entries, not the folder's.
  void readMissingLater(const listing::FileListContents& contents, std::vector<listing::ListEntry> entries);
  // After `arrived`: reads what was asked for while that read was under way.
  void readWhatWaits(const listing::FileListContents& contents, bool grouping);

 Q_SIGNALS:
  // Ratings read on the worker are known now.
  void arrived();

 private:
  // `contents`' folder becomes the one held (what was known of another goes).
  void follow(const listing::FileListContents& contents);
  std::vector<listing::ListEntry> missing(const std::vector<listing::ListEntry>& entries) const;
  // Reads `entries` on the worker; their sidecars among `names` when given, else on disk.
  void readLater(std::vector<listing::ListEntry> entries, std::optional<std::vector<std::string>> names);
  // Ratings by entry name, in list order (platform::listsBefore): one block for
  // the folder rather than a node per entry, whose thousands of frees at the
  // next read would make the heap sort them out during a later command.
  using Known = std::vector<std::pair<std::string, Rating>>;
  Known::const_iterator place(const std::string& name) const;
  // `read` taken in; what is known already stays (the program's own stores are newer).
  void takeIn(Known read);

  std::string folder_;
  Known known_;
  unsigned long generation_ = 0;
  bool reading_ = false;
  // Asked for while a read was under way: every entry, or these.
  bool allWait_ = false;
  std::vector<listing::ListEntry> waiting_;
  // Last, so it ends (after the read under way) before what the read reports into.
  SerialWorker worker_;
};

}  // namespace picsort::ratings

// The undo records of a session: what each copy, move or rating change did,
// newest last, at most 19 of them. Each kind of step that can be taken back is a type of
// its own, so the undo command takes back exactly what was done.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace picsort::session {

// A picture (with its companions) that went from `source` to `target`.
struct FileTransfer {
  std::string source;  // the picture's path before
  std::string target;  // the picture's path now
  // The names (not paths) of its companions at the source; empty for a single file.
  std::vector<std::string> companions;
  bool operator==(const FileTransfer&) const = default;
};

// A copy: taken back by removing the copies while their originals are unchanged.
struct CopyRecord : FileTransfer {};
// A move: taken back by moving every member back without replacing anything.
struct MoveRecord : FileTransfer {};

// A rating change: taken back by writing the rating the sidecar held before.
struct RatingRecord {
  std::string picture;   // the picture rated
  std::string sidecar;   // the sidecar written
  int stars = 0;         // the stars before (-1 a reject)
  int label = 0;         // the colour label before (ratings::ColourLabel as a number)
  bool created = false;  // the change made the sidecar, so taking it back removes it again
  bool operator==(const RatingRecord&) const = default;
};

using UndoRecord = std::variant<CopyRecord, MoveRecord, RatingRecord>;

// True for a copy or a move.
bool isTransfer(const UndoRecord& record);
// The transfer a copy or move record describes (isTransfer).
const FileTransfer& transferOf(const UndoRecord& record);
// True for a move.
bool isMove(const UndoRecord& record);

class UndoStack {
 public:
  // Records kept at most; the push that would make the twentieth drops the oldest.
  static constexpr std::size_t kMaxRecords = 19;

  // Adds `record` as the newest. Only the last rating change is kept: a
  // culling pass rates picture after picture and must not push the copies
  // and moves out.
  void push(UndoRecord record);
  // Takes the newest record off; nothing when none is left.
  std::optional<UndoRecord> pop();
  bool empty() const { return records_.empty(); }
  std::size_t size() const { return records_.size(); }
  void clear() { records_.clear(); }
  // Oldest first.
  const std::deque<UndoRecord>& records() const { return records_; }

 private:
  std::deque<UndoRecord> records_;
};

}  // namespace picsort::session

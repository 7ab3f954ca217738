// The undo records of a session: what each copy or move did, newest last,
// at most 19 of them. Each kind of step that can be taken back is a type of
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

using UndoRecord = std::variant<CopyRecord, MoveRecord>;

// The transfer a record describes, whatever its kind.
const FileTransfer& transferOf(const UndoRecord& record);
// True for a move.
bool isMove(const UndoRecord& record);

class UndoStack {
 public:
  // Records kept at most; the push that would make the twentieth drops the oldest.
  static constexpr std::size_t kMaxRecords = 19;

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

#include "session/undo_stack.h"

#include <utility>

namespace picsort::session {

bool isTransfer(const UndoRecord& record) { return !std::holds_alternative<RatingRecord>(record); }

const FileTransfer& transferOf(const UndoRecord& record) {
  if (const auto* move = std::get_if<MoveRecord>(&record)) return *move;
  return std::get<CopyRecord>(record);
}

bool isMove(const UndoRecord& record) { return std::holds_alternative<MoveRecord>(record); }

void UndoStack::push(UndoRecord record) {
  if (std::holds_alternative<RatingRecord>(record))
    std::erase_if(records_, [](const UndoRecord& old) { return std::holds_alternative<RatingRecord>(old); });
  records_.push_back(std::move(record));
  if (records_.size() > kMaxRecords) records_.pop_front();
}

std::optional<UndoRecord> UndoStack::pop() {
  if (records_.empty()) return std::nullopt;
  UndoRecord newest = std::move(records_.back());
  records_.pop_back();
  return newest;
}

}  // namespace picsort::session

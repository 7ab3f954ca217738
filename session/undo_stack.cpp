#include "session/undo_stack.h"

#include <utility>

namespace picsort::session {

const FileTransfer& transferOf(const UndoRecord& record) {
  return std::visit([](const FileTransfer& transfer) -> const FileTransfer& { return transfer; }, record);
}

bool isMove(const UndoRecord& record) { return std::holds_alternative<MoveRecord>(record); }

void UndoStack::push(UndoRecord record) {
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

// Undo of a copy or move of a picture with its companions, all members
// together: the engine of the undo command, which turns the outcome into its
// message.
#pragma once

#include <string>
#include <vector>

#include "platform/group_file_ops.h"
#include "session/undo_stack.h"

namespace picsort::sorting {

// The companions' names, as an undo record keeps them.
std::vector<std::string> companionNames(const std::vector<std::string>& companionPaths);

// Every member of a record: where it was before (source) and where it is now (target).
std::vector<platform::PathPair> recordMembers(const session::FileTransfer& record);

// How an undo ended.
enum class UndoOutcome {
  Done,             // every member is back (a move) or every copy is gone (a copy)
  TargetMissing,    // the picture is no longer at its target path
  MoveBackFailed,   // a member could not be moved back; the others stay where they were
  OriginalChanged,  // an original is gone or differs from its copy: no copy was deleted
  RemoveFailed,     // a copy could not be deleted
};

// The outcome and, for a failed file operation, its result.
struct UndoResult {
  UndoOutcome outcome = UndoOutcome::Done;
  platform::GroupResult files;
  // The members a move's undo brought back, each from where it was to its old place.
  std::vector<platform::PathPair> movedBack;
};

// Takes back one copy or move record (session::isTransfer): a move by moving every member back without
// replacing anything, a copy by deleting every copy that still has its
// original's bytes. A companion no longer at its target is left out; the
// picture missing there leaves everything as it is.
UndoResult undoRecord(const session::UndoRecord& record);

}  // namespace picsort::sorting

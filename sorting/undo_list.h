// The rules of the undo list: a flat list of strings, three per record
// (source path, target path, "1" for a move or "0" for a copy), oldest first,
// holding at most 19 records. A group's kind goes on with "/" and the names
// of its companions at the source, joined by "/" (no name holds a "/"). Works on any list of texts (std::vector of
// std::string in the engine, QStringList in the window).
#pragma once

#include <cstddef>
#include <optional>

namespace picsort::sorting {

// Strings per record.
inline constexpr std::size_t kUndoFields = 3;
// Records kept at most; the append that would make the twentieth drops the oldest.
inline constexpr std::size_t kUndoMaxRecords = 19;

// One record of the undo list.
template <typename Text>
struct UndoRecord {
  Text source;  // where the picture was before
  Text target;  // where the copy or the moved picture is now
  bool move = false;
  Text companions;  // the companions' names at the source joined by "/"; empty for a single file
};

// Appends a record and drops the oldest one when the list reaches 60 strings.
// `companions` are the names of a group's companions joined by "/".
template <typename List, typename Text = typename List::value_type>
void appendUndoRecord(List& list, const Text& source, const Text& target, bool move, const Text& companions = Text()) {
  list.push_back(source);
  list.push_back(target);
  list.push_back(companions.size() == 0 ? Text(move ? "1" : "0") : Text(move ? "1/" : "0/") + companions);
  if (static_cast<std::size_t>(list.size()) >= (kUndoMaxRecords + 1) * kUndoFields) {
    list.erase(list.begin(), list.begin() + kUndoFields);
  }
}

// Removes the newest record (the last three strings) and returns it; any kind
// but "1" (or "1/" and a group's companions) counts as a copy. Nothing when
// fewer than three strings remain.
template <typename List, typename Text = typename List::value_type>
std::optional<UndoRecord<Text>> popNewestUndoRecord(List& list) {
  const auto n = static_cast<std::size_t>(list.size());
  if (n < kUndoFields) return std::nullopt;
  Text kind = list[n - 1];
  const Text slash("/");
  const bool group = kind.size() > 2 && *(kind.begin() + 1) == *slash.begin();
  UndoRecord<Text> record{list[n - 3], list[n - 2], false, {}};
  if (group) {
    record.companions = kind;
    record.companions.erase(record.companions.begin(), record.companions.begin() + 2);
    kind.erase(kind.begin() + 1, kind.end());
  }
  record.move = kind == Text("1");
  list.erase(list.end() - kUndoFields, list.end());
  return record;
}

}  // namespace picsort::sorting

#include "session/entry_rules.h"

namespace picsort::session {

std::vector<listing::ListEntry> shownEntries(const std::vector<listing::ListEntry>& entries,
                                             const std::vector<bool>& shown) {
  std::vector<listing::ListEntry> visible;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i >= shown.size() || shown[i]) visible.push_back(entries[i]);
  }
  return visible;
}

int neighbourRow(int row, int count, bool forward) {
  if (count <= 0) return -1;
  if (forward) return row >= 0 && row < count - 1 ? row + 1 : 0;
  return row > 0 && row < count ? row - 1 : count - 1;
}

}  // namespace picsort::session

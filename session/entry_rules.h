// The rules of stepping and filtering the entry list, free of Qt.
#pragma once

#include <vector>

#include "listing/file_list_contents.h"

namespace picsort::session {

// The entries whose flag in `shown` is set, in their order; an entry beyond
// the flags is shown (a filter that knows fewer entries hides none of the rest).
std::vector<listing::ListEntry> shownEntries(const std::vector<listing::ListEntry>& entries,
                                             const std::vector<bool>& shown);

// The row after (`forward`) or before `row` among `count` rows, wrapping at
// either end; from no row (-1) forward is the first and back the last; -1 when
// there are no rows.
int neighbourRow(int row, int count, bool forward);

}  // namespace picsort::session

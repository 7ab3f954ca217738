// List entries too long for their list, elided in their middle
// ("IMG_0111.J…(+DNG,XMP)") so that both the start of the name and the group
// mark stay in sight; the whole entry is the hint of an elided one.
#pragma once

class QListView;

namespace picsort::view {

// Draws `list`'s entries elided in the middle at its visible width (no horizontal scrolling).
void elideEntriesInTheMiddle(QListView& list);

}  // namespace picsort::view

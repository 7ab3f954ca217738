// Names for a screen reader: every control of the main window says what it is.
// A control with a caption is named by it; the lists, boxes and the track bar
// get names here, the destination buttons say their folder whenever it changes,
// and the picture says the name and size of the picture on show. A dialog's
// fields without a name take the text of the label before them.
#pragma once

namespace picsort::session {
class WindowContext;
}

namespace picsort::app {

// Names `window`'s controls and keeps the destination buttons' and the picture's names up to date.
void giveAccessibleNames(session::WindowContext& window);

}  // namespace picsort::app

// Moving the keyboard focus between the main window's panes without a mouse:
// the folder list, the file list, the picture and the destination page on show.
#pragma once

class QMenu;
class QWidget;

namespace picsort::app {

// Adds 次の領域へ (F7) and 前の領域へ (Shift+F7) to `menu`; they move the focus
// of `window` to the next or the previous pane that is on show, round.
void addPaneFocusItems(QMenu& menu, QWidget& window);

// The pane after (or before) the one holding `window`'s focus; null when no pane is on show.
QWidget* neighbourPane(QWidget& window, bool forward);

}  // namespace picsort::app

// The main window's thumbnail commands: N21Click (show or close the window)
// and the places where the window follows the main window.
#include <QAction>
#include <QApplication>
#include <QToolButton>

#include "app/main_window.h"
#include "app/settings_table.h"
#include "thumbs/thumbnail_window.h"
#include "view/folder_widgets.h"

namespace s = picsort::app::settings;

void TZNPICSORT::wireThumbnails() {
  tumb = new Ttumb(*this);
  connect(N21, &QAction::triggered, this, &TZNPICSORT::N21Click);
  connect(ToolButton6, &QToolButton::clicked, this, &TZNPICSORT::N21Click);
}

void TZNPICSORT::N21Click() {
  // 1. Shown: close it (its close handling runs).
  if (thumbShown) {
    tumb->close();
    thumbShown = false;
    return;
  }
  // 2., 3. Where it was last closed, else beside the folder panel.
  const int top = settings.integerOr(s::thumbTop, y() + Panel1->mapTo(this, QPoint()).y());
  const int left = settings.integerOr(s::thumbLeft, x() - 20);
  tumb->move(left, top);
  // 4. Show it (the cells are made and the first page built), then the flag.
  tumb->show();
  thumbShown = true;
}

void TZNPICSORT::thumbnailsFollowOpen(QObject* caller) {
  if (!thumbShown || caller == tumb) return;
  QApplication::processEvents();
  // The window may have been closed while the messages ran.
  if (thumbShown) tumb->followOpened();
}

void TZNPICSORT::thumbnailsRebuild() {
  if (thumbShown) tumb->buildPages();
}

void TZNPICSORT::thumbnailsAfterDeletion() {
  if (!thumbShown) return;
  QApplication::processEvents();
  if (!thumbShown) return;
  if (FileListBox1->count() > 5) {
    tumb->ScrollBar1Change();
  } else {
    tumb->buildPages();
  }
}

void TZNPICSORT::hideThumbnailsAtClose() {
  if (thumbShown) tumb->hide();
}

// Double click on the picture (Button4Click): the full-picture window, or the
// viewer program of settings line 0.
#include "app/main_window.h"
#include "app/settings_table.h"
#include "platform/desktop_services.h"
#include "view/full_picture_window.h"

namespace s = picsort::app::settings;

void TZNPICSORT::Button4Click() {
  // 1. Nothing on show, nothing to view.
  const QString path = currentPicturePath();
  if (path.isEmpty()) return;
  // 2. The built-in window.
  if (settings.isEmpty(s::viewerPath)) {
    // Already on show (the main window was moved to another screen): take the picture over again.
    if (Form2->isVisible()) Form2->FormShow();
    Form2->show();
    Form2->takeFocus();
    return;
  }
  // 3. The viewer program, with the path as its one argument and no shell in
  // between; a viewer that does not start is not reported.
  picsort::platform::startProgram(QString::fromStdString(settings.text(s::viewerPath)), {path});
}

// The main window's new-folder commands: ToolButton1Click, N23Click, N4Click.
#include <QAction>
#include <QToolButton>

#include "app/main_window.h"
#include "app/settings_table.h"
#include "options/folder_dialog.h"
#include "platform/desktop_services.h"
#include "platform/modal.h"
#include "sorting/new_folder_dialog.h"
#include "view/folder_widgets.h"

void TZNPICSORT::wireNewFolders() {
  Form7 = new TForm7([this] { return DirectoryListBox1->directory(); }, this);
  Form5 = new TForm5(FolderDialog1, this);
  Form3 = new TForm3(
      [this] { return QString::fromStdString(settings.text(picsort::app::settings::importNewFolderPlace)); }, this);

  connect(ToolButton1, &QToolButton::clicked, this, &TZNPICSORT::ToolButton1Click);
  connect(N38, &QAction::triggered, this, &TZNPICSORT::ToolButton1Click);
  connect(N23, &QAction::triggered, this, &TZNPICSORT::N23Click);
  connect(N4, &QAction::triggered, this, &TZNPICSORT::N4Click);
}

void TZNPICSORT::ToolButton1Click() {
  if (picsort::platform::modal().exec(*Form7) == QDialog::Accepted) Refresh1Click(this);
}

void TZNPICSORT::N23Click() { picsort::platform::modal().exec(*Form5); }

void TZNPICSORT::N4Click() {
  // Like any shell open, a failure to start the file manager is not reported.
  picsort::platform::openWithDesktop(DirectoryListBox1->directory());
}

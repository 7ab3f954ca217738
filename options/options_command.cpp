// The options command N9Click (N9, ToolButton11) and the creation of the options dialog.
#include <QAction>
#include <QToolButton>

#include "app/main_window.h"
#include "options/folder_dialog.h"
#include "options/option_dialog.h"
#include "platform/modal.h"

void TZNPICSORT::wireOptions() {
  optForm = new ToptForm(*this);
  FolderDialog1 = optForm->FolderDialog1;
  connect(N9, &QAction::triggered, this, &TZNPICSORT::N9Click);
  connect(ToolButton11, &QToolButton::clicked, this, &TZNPICSORT::N9Click);
  QToolButton* editors[4] = {ap1b, ap2b, ap3b, ap4b};
  for (QToolButton* button : editors)
    connect(button, &QToolButton::clicked, this, [this, button] { ap1bClick(button); });
  connect(Tutorial1, &QAction::triggered, this, &TZNPICSORT::Tutorial1Click);
  connect(HomePage1, &QAction::triggered, this, &TZNPICSORT::HomePage1Click);
  // A build without an address has nothing to open.
  HomePage1->setEnabled(!homePage().isEmpty());
}

void TZNPICSORT::N9Click() {
  // The dialog fills itself at every showing; "保存" stores and applies.
  optForm->FormCreate();
  picsort::platform::modal().exec(*optForm);
  // After either button: the lists and pictures built from the settings.
  rebuildRegisteredFolders();
  rebuildScalePresets();
  applyProgramIcons();
}

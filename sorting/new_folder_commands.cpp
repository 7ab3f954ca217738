// New folders here or in a chosen place, and the folder in the file manager.
#include "sorting/new_folder_commands.h"

#include <QAction>
#include <QToolButton>

#include "options/folder_dialog.h"
#include "platform/desktop_services.h"
#include "platform/modal.h"
#include "session/session.h"
#include "sorting/feedback_texts.h"
#include "sorting/new_folder_dialog.h"

namespace picsort::sorting {

NewFolderCommands::NewFolderCommands(session::WindowServices& window, session::FolderSteps& folders,
                                     const Controls& controls, QObject* parent)
    : QObject(parent),
      window_(window),
      folders_(folders),
      hereDialog_(
          new NewFolderHereDialog([&window] { return window.session().entries().directory(); }, &window.window())),
      chosenDialog_(new NewFolderChosenDialog(&window.folderBrowser(), &window.window())) {
  setObjectName(QStringLiteral("newFolderCommands"));
  connect(controls.newFolderHereButton, &QToolButton::clicked, this, &NewFolderCommands::newFolderHere);
  connect(controls.newFolderHereItem, &QAction::triggered, this, &NewFolderCommands::newFolderHere);
  connect(controls.newFolderChosenItem, &QAction::triggered, this, &NewFolderCommands::newFolderInChosenPlace);
  connect(controls.openFolderItem, &QAction::triggered, this, &NewFolderCommands::openFolder);
}

void NewFolderCommands::newFolderHere() {
  if (platform::modal().exec(*hereDialog_) != QDialog::Accepted) return;
  folders_.refresh();
  window_.reportDone(newFolderText(hereDialog_->createdFolder()));
}

void NewFolderCommands::newFolderInChosenPlace() {
  if (platform::modal().exec(*chosenDialog_) == QDialog::Accepted) {
    window_.reportDone(newFolderText(chosenDialog_->createdFolder()));
  }
}

void NewFolderCommands::openFolder() {
  // Like any shell open, a failure to start the file manager is not reported.
  platform::openWithDesktop(window_.session().entries().directory());
}

}  // namespace picsort::sorting

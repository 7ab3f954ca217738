#include "options/open_folder_command.h"

#include <QAction>
#include <QWidget>

#include "options/folder_dialog.h"
#include "session/session.h"
#include "session/window_services.h"
#include "session/window_steps.h"

namespace picsort::options {

OpenFolderCommand::OpenFolderCommand(session::WindowServices& window, session::FolderSteps& folders, QAction& item,
                                     QObject* parent)
    : QObject(parent), window_(window), folders_(folders), chooser_(new FolderBrowseDialog(&window.window())) {
  setObjectName(QStringLiteral("openFolderCommand"));
  chooser_->setCaption(tr("開くフォルダーを選んでください"));
  connect(&item, &QAction::triggered, this, &OpenFolderCommand::chooseAndOpen);
}

void OpenFolderCommand::chooseAndOpen() {
  chooser_->setStartFolder(window_.session().entries().directory());
  if (!chooser_->exec()) return;
  folders_.goToFolder(chooser_->selectedFolder());
}

}  // namespace picsort::options

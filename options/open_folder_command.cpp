#include "options/open_folder_command.h"

#include <QAction>

#include "options/folder_dialog.h"
#include "session/window_context.h"
#include "view/folder_widgets.h"

namespace picsort::options {

OpenFolderCommand::OpenFolderCommand(session::WindowContext& window, QAction& item, QObject* parent)
    : QObject(parent), window_(window), chooser_(new FolderBrowseDialog(&window.window())) {
  setObjectName(QStringLiteral("openFolderCommand"));
  chooser_->setCaption(tr("開くフォルダーを選んでください"));
  connect(&item, &QAction::triggered, this, &OpenFolderCommand::chooseAndOpen);
}

void OpenFolderCommand::chooseAndOpen() {
  chooser_->setStartFolder(window_.session().entries().directory());
  if (!chooser_->exec()) return;
  window_.goToFolder(chooser_->selectedFolder());
}

}  // namespace picsort::options

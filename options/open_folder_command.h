// 「フォルダーを開く…」: a folder chooser that opens the chosen folder in the
// folder and file lists, starting at the folder on show.
#pragma once

#include <QObject>

class QAction;

namespace picsort::session {
class FolderSteps;
class WindowServices;
}  // namespace picsort::session

namespace picsort::options {

class FolderBrowseDialog;

class OpenFolderCommand : public QObject {
  Q_OBJECT

 public:
  OpenFolderCommand(session::WindowServices& window, session::FolderSteps& folders, QAction& item,
                    QObject* parent = nullptr);

  // Asks for a folder and goes there; nothing changes when the chooser is cancelled.
  void chooseAndOpen();

 private:
  session::WindowServices& window_;
  session::FolderSteps& folders_;
  // A chooser of its own: its caption is not the one the destination buttons' chooser shows.
  FolderBrowseDialog* chooser_ = nullptr;
};

}  // namespace picsort::options

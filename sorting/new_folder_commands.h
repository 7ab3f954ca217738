// New folders: one in the folder being shown (tool button, Ctrl+Shift+N),
// one in a folder chosen first (Ctrl+N), and the folder opened in the file manager.
#pragma once

#include <QObject>

#include "session/window_services.h"
#include "session/window_steps.h"

class QAction;
class QToolButton;
namespace picsort::sorting {
class NewFolderChosenDialog;
}  // namespace picsort::sorting
namespace picsort::sorting {
class NewFolderHereDialog;
}  // namespace picsort::sorting

namespace picsort::sorting {

class NewFolderCommands final : public QObject {
  Q_OBJECT

 public:
  struct Controls {
    QToolButton* newFolderHereButton;
    QAction* newFolderHereItem;
    QAction* newFolderChosenItem;
    QAction* openFolderItem;  // the lists' pop-up menu
  };

  // `folders` reads the folder again after a new folder in it.
  NewFolderCommands(session::WindowServices& window, session::FolderSteps& folders, const Controls& controls,
                    QObject* parent);

 private:
  // New folder in the folder being shown; the view is refreshed after it.
  void newFolderHere();
  // New folder in a folder chosen in the folder-browse dialog.
  void newFolderInChosenPlace();
  // Opens the folder being shown in the desktop's file manager.
  void openFolder();

  session::WindowServices& window_;
  session::FolderSteps& folders_;
  NewFolderHereDialog* hereDialog_ = nullptr;
  NewFolderChosenDialog* chosenDialog_ = nullptr;
};

}  // namespace picsort::sorting

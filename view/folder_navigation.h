// Folder navigation: the drive box, the folder list's changes and clicks, the
// start-folder button, the standard folder (F9), the registered folders, the
// refresh, stepping through the file list, and opening a path from outside.
#pragma once

#include <QObject>
#include <QString>

#include "app/window_context.h"

class QAction;
class QComboBox;
class QToolButton;

namespace picsort::view {

class DriveComboBox;

class FolderNavigation final : public QObject {
  Q_OBJECT

 public:
  struct Controls {
    DriveComboBox* driveBox;
    QComboBox* registeredFolders;    // the captions of the 18 destinations
    QToolButton* startFolderButton;  // 初期フォルダー
    QAction* standardFolderItem;     // F9
    QAction* refreshItem;            // F5 in the file menu
    QAction* popupRefreshItem;       // the lists' pop-up menu
  };

  FolderNavigation(app::WindowContext& window, const Controls& controls, QObject* parent);

  // The folder list goes to `folder`; a folder that cannot be opened is
  // reported and the lists stay where they were (false).
  bool goToFolder(const QString& folder);
  // Reads the folder again (its parent when it vanished) and opens the
  // remembered file or the one that took its place.
  void refresh(QObject* caller);
  // Selects the next (`forward`) or previous file of the list, wrapping; false on an empty list.
  bool selectNeighbourFile(bool forward);
  // Opens a path from the command line (`fromOutside` false) or from a drop
  // or hand-over (true, quietly: the folder change opens nothing by itself).
  void openPath(const QString& path, bool fromOutside);
  // Goes to the start folder at start-up.
  void goToStartFolder();
  // The registered-folder box from the destination captions.
  void rebuildRegisteredFolders();
  // True while a folder change is meant to open nothing by itself.
  bool folderChangeQuiet() const { return folderChangeQuiet_; }

 private:
  // The folder list changed: its first picture opens, unless the change is quiet.
  void folderChanged();
  // 初期フォルダー: the start folder and its first picture.
  void startFolderClicked();
  // F9: the start folder with nothing selected.
  void standardFolderChosen();
  // A registered folder chosen in the box.
  void registeredFolderChosen(int row);
  // Line 4 when set, else the program folder.
  QString startFolderOrProgramFolder() const;
  // No picture: control cleared, path empty, caption "PICSORT", label "PICSORT 2.0".
  void showEmptyView();

  app::WindowContext& window_;
  Controls controls_;
  // A folder change that opens nothing by itself (set around programmatic changes).
  bool folderChangeQuiet_ = false;
};

}  // namespace picsort::view

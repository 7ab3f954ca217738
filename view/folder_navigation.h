// Folder navigation: the drive box, the folder list's changes and clicks, the
// start-folder button, the standard folder (F9), the registered folders, the
// refresh, stepping through the file list, and opening a path from outside.
#pragma once

#include <QObject>
#include <QString>

#include "session/window_services.h"
#include "session/window_steps.h"

class QAction;
class QComboBox;
class QToolButton;

namespace picsort::view {

class DirectoryListBox;
class DriveComboBox;
class FileListBox;

class FolderNavigation final : public QObject, public session::FolderSteps {
  Q_OBJECT

 public:
  struct Controls {
    DriveComboBox* driveBox;
    QComboBox* registeredFolders;    // the captions of the 18 destinations
    QToolButton* startFolderButton;  // 初期フォルダー
    QAction* standardFolderItem;     // F9
    QAction* refreshItem;            // F5 in the file menu
    QAction* popupRefreshItem;       // the lists' pop-up menu
    DirectoryListBox* folderList;
    FileListBox* fileList;  // its user's choice opens the entry
  };

  // `thumbnails` builds the thumbnail window afresh after a change of folder.
  FolderNavigation(session::WindowServices& window, session::ThumbnailSteps& thumbnails, const Controls& controls,
                   QObject* parent);

  // The folder list goes to `folder`; a folder that cannot be opened is
  // reported and the lists stay where they were (false).
  bool goToFolder(const QString& folder) override;
  // Reads the folder again (its parent when it vanished) and opens the
  // remembered file or the one that took its place.
  void refresh() override;
  // Opens a path from the command line (`fromOutside` false) or from a drop
  // or hand-over (true, quietly: the folder change opens nothing by itself).
  void openPath(const QString& path, bool fromOutside);
  // Opens a path from a drop or hand-over; while a modal window is open the
  // path waits (only the newest) and opens once the last one closes, so
  // nothing changes behind a question.
  void openFromOutside(const QString& path);
  // Goes to the start folder at start-up.
  void goToStartFolder();
  // At start-up, when the lists show no folder (the start folder is missing,
  // or the command line named none): the working folder, else the home, so the
  // user can browse from there. Nothing opens.
  void showSomeFolder();
  // The registered-folder box from the destination captions.
  void rebuildRegisteredFolders() override;
  // True while a folder change is meant to open nothing by itself.
  bool folderChangeQuiet() const { return folderChangeQuiet_; }

 protected:
  // The main window unblocked: a waiting path opens.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Opens the waiting path unless a modal window is still open.
  void openWaitingPath();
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
  // Opens the list's first entry, or clears the view of an empty list.
  void openFirstEntry();

  session::WindowServices& window_;
  session::ThumbnailSteps& thumbnails_;
  Controls controls_;
  // A folder change that opens nothing by itself (set around programmatic changes).
  bool folderChangeQuiet_ = false;
  // The newest path from outside that arrived while a modal window was open.
  QString waitingPath_;
};

}  // namespace picsort::view

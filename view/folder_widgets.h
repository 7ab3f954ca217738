// The linked drive box, folder list and file list of the main window's left
// panel: the drive box sets the folder list, the folder list sets the file list.
#pragma once

#include <QComboBox>
#include <QListView>
#include <QListWidget>
#include <QString>

#include "session/entry_list.h"
#include "view/uniform_list_view.h"

namespace picsort::view {

// The mounted volumes; choosing one sends the folder list there.
class DriveComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit DriveComboBox(QWidget* parent = nullptr);
  // Re-reads the mounted volumes, keeping the volume that holds `folder` chosen.
  void refreshVolumes(const QString& folder);
  // The mount point chosen.
  QString drive() const;

 Q_SIGNALS:
  void driveChosen(const QString& mountPoint);
};

// A folder's ancestors (indented) and its subfolders; a click enters a folder.
class DirectoryListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit DirectoryListBox(QWidget* parent = nullptr);
  // The entries that follow the folder shown.
  void setEntries(session::EntryList* entries) { entries_ = entries; }
  void setDriveBox(DriveComboBox* drives) { drives_ = drives; }
  QString directory() const { return directory_; }
  // Goes to `folder`: a folder already shown changes nothing; a folder that
  // cannot be read is refused (false) and the lists stay where they were.
  bool setDirectory(const QString& folder);
  // Re-reads the shown folder (its subfolders may have changed).
  void rebuild();

 Q_SIGNALS:
  // The folder changed; the file list has already been re-read.
  void changed();
  // The user clicked the entry of `folder`; the owner sends the list there.
  void entryClicked(const QString& folder);

 private:
  void fill();
  QString directory_;
  session::EntryList* entries_ = nullptr;
  DriveComboBox* drives_ = nullptr;
};

// The view of the session's entry list (session::EntryList): its rows, of
// uniform height, and its selection. The view places rows by their one height
// (UniformListView), so a change the program makes costs the rows painted, not
// the folder's size. The user's choice of an entry is announced (userSelected);
// the program's own steps are not. A press carried out of the list drags the
// entry's files to another program.
class FileListBox : public UniformListView {
  Q_OBJECT
 public:
  explicit FileListBox(QWidget* parent = nullptr);
  // Shows `entries` and their selection; they must outlive the view.
  void showEntries(session::EntryList& entries);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  // A press carried out of the list hands the selected entry's files to
  // another program (see view/file_drag.h).
  void mouseMoveEvent(QMouseEvent* event) override;
  // The user's selection changes are announced (see userSelected); the program's own not.
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

 Q_SIGNALS:
  // The user chose an entry (a click or a key), sent once the list's own handling is done.
  void userSelected();

 private:
  // Sends userSelected from the event loop, once for the changes made until then.
  void announceSelection();

  session::EntryList* entries_ = nullptr;
  // The selection moved (and opened) since the last mouse press.
  bool selectedSincePress_ = false;
  // A userSelected is on its way.
  bool announcing_ = false;
  // The entry the left button went down on and has not yet dragged out; -1 for none.
  int pressedRow_ = -1;
};

}  // namespace picsort::view

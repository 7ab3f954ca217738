// The linked drive box, folder list and file list of the main window's left
// panel: the drive box sets the folder list, the folder list sets the file list.
#pragma once

#include <QComboBox>
#include <QListView>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "listing/file_list_contents.h"
#include "platform/group_file_ops.h"
#include "session/session.h"
#include "view/file_list_model.h"
#include "view/uniform_list_view.h"

namespace picsort::view {

class FileListBox;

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
  void setFileList(FileListBox* files) { files_ = files; }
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
  FileListBox* files_ = nullptr;
  DriveComboBox* drives_ = nullptr;
};

// The files of the folder that match the mask, sorted by name; a picture's
// companions (its RAW, its .xmp) are one entry with it while grouping is on.
// Its rows are a FileListModel in a UniformListView: a change the program
// makes in the folder edits the rows it touched, and the view places rows by
// their one height, so such a change costs the rows painted, not the folder's size.
class FileListBox : public UniformListView, public session::EntryList {
  Q_OBJECT
 public:
  explicit FileListBox(QWidget* parent = nullptr);
  // The rows the session steps through.
  int entryCount() const override { return count(); }
  int selectedEntry() const override { return selectedRow(); }
  void selectEntry(int row) override { selectRow(row); }
  QString directory() const { return directory_; }
  void setDirectory(const QString& folder);
  QString mask() const { return mask_; }
  // Changes the mask; the list is re-read only when it differs.
  void setMask(const QString& mask);
  // The mask of every picture format a decoder here reads (the built-in ones
  // and those the plug-ins announce): companions are found by it.
  QString pictureMask() const { return pictureMask_; }
  // Sets the full picture mask and shows it.
  void setPictureMask(const QString& mask);
  // Companions listed with their picture as one entry (on by default).
  bool grouping() const { return grouping_; }
  // Turns grouping on or off; a change re-reads the list and keeps the selected entry.
  void setGrouping(bool on);
  // Re-reads the folder.
  void reread();
  // The program moved the files at `gone` (full paths, by their bytes) out of
  // the folder and brought those at `added` into it: the entries of their
  // groups follow, in their sorted places and under the list's mask, without
  // a new read; every other entry, and the selection where its entry stays, is kept.
  void filesChanged(const std::vector<std::string>& gone, const std::vector<std::string>& added = {});
  // The same for files the program moved, each from its source to its target.
  void filesMoved(const std::vector<platform::PathPair>& moves);
  // The number of entries.
  int count() const { return model_->rowCount(); }
  // The selected row, -1 when nothing is selected.
  int selectedRow() const;
  // Selects `row`; a row outside the list leaves no selection.
  void selectRow(int row);
  // Selects the entry named `name` (without regard to case when no exact one),
  // else the entry of the group `name` is a companion in; false when none.
  bool selectName(const QString& name);
  // The selected entry's full path, made from the name's own bytes (see
  // platform::qs), so it opens the file even when the name is not UTF-8;
  // empty when nothing is selected. The entry's text is the name decoded for display.
  QString fileName() const;
  // The name of the entry in `row` (the member that stands for its group), by its own bytes.
  QString entryName(int row) const;
  // What the list shows for the entry in `row`: its label decoded for display.
  QString rowText(int row) const;
  // The full path of that entry, as fileName() gives the selected one's.
  QString entryPath(int row) const;
  // The full paths of the entry in `row`: its file, then its group's companions.
  QStringList entryPaths(int row) const;
  // Full paths of the companions of the picture `path` (see listing::companionPaths
  // with this list's picture mask and grouping): from the names the list holds
  // when it holds that folder as it stands, so a big folder is not read for
  // each command; else read from the folder.
  std::vector<std::string> companionPaths(const QString& path) const;
  // What the list read from its folder: every entry and name, the ones the filter hides included.
  const listing::FileListContents& contents() const { return contents_; }
  // Which of the contents' entries the list shows (one flag each, in their
  // order); without one it shows them all.
  using EntryFilter = std::function<std::vector<bool>(const listing::FileListContents& contents)>;
  void setEntryFilter(EntryFilter filter) { entryFilter_ = std::move(filter); }
  // Shows the entries again through the filter, keeping the selected entry where it stays.
  void refilter();
  // Marks on the rows (a rating, a sorted picture), asked for as rows are shown.
  void addMarkSource(FileListModel::MarkSource source);
  // The marks of `row` (every row for -1) may have changed.
  void refreshMarks(int row = -1);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  // A press carried out of the list hands the selected entry's files to
  // another program (see view/file_drag.h).
  void mouseMoveEvent(QMouseEvent* event) override;
  // The user's selection changes are announced (see userSelected); the program's own, made with signals blocked, not.
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

 Q_SIGNALS:
  // The user chose an entry (a click or a key), sent once the list's own handling is done.
  void userSelected();
  // The folder was read again (sent before its entries are shown).
  void folderRead();
  // The entries shown changed (a read, a filter, the program's own change in the folder).
  void entriesShown();

 private:
  // Sends userSelected from the event loop, once for the changes made until then.
  void announceSelection();
  // The entries built again from what the contents hold; nothing selected.
  void showContents();

  listing::FileListContents contents_;
  // The rows, a child of the list.
  FileListModel* model_;
  EntryFilter entryFilter_;
  QString directory_;
  QString mask_;
  QString pictureMask_;
  bool grouping_ = true;
  // The selection moved (and opened) since the last mouse press.
  bool selectedSincePress_ = false;
  // A userSelected is on its way.
  bool announcing_ = false;
  // The entry the left button went down on and has not yet dragged out; -1 for none.
  int pressedRow_ = -1;
};

}  // namespace picsort::view

// The entries of the folder a session shows, and the one chosen among them:
// the files of the folder that match the mask, sorted by name, a picture's
// companions (its RAW, its .xmp) one entry with it while grouping is on, and
// a filter that may hide some. The rows are a FileListModel, the chosen entry
// the selection of an item selection model over it; the file list widget shows
// both and reports the user's choice back, so every command reads and steps
// the list here, without a widget. A change the program makes in the folder
// edits only the rows it touched (see FileListModel::apply).
#pragma once

#include <QItemSelectionModel>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "listing/file_list_contents.h"
#include "platform/group_file_ops.h"
#include "session/file_list_model.h"

namespace picsort::session {

class EntryList final : public QObject {
  Q_OBJECT
 public:
  explicit EntryList(QObject* parent = nullptr);

  // ---- the folder and its rules ----
  QString directory() const { return directory_; }
  // Shows `folder`: its files are read again.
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
  // What the list read from its folder: every entry and name, the ones the filter hides included.
  const listing::FileListContents& contents() const { return contents_; }
  // Which of the contents' entries the list shows (one flag each, in their
  // order); without one it shows them all.
  using EntryFilter = std::function<std::vector<bool>(const listing::FileListContents& contents)>;
  void setEntryFilter(EntryFilter filter) { entryFilter_ = std::move(filter); }
  // Shows the entries again through the filter, keeping the selected entry where it stays.
  void refilter();

  // ---- the entries shown ----
  // The number of entries.
  int count() const { return model_->rowCount(); }
  // The name of the entry in `row` (the member that stands for its group), by its own bytes.
  QString entryName(int row) const;
  // What the list shows for the entry in `row`: its label decoded for display, with its marks.
  QString rowText(int row) const;
  // The full path of the entry in `row`, made from the name's own bytes (see
  // platform::qs), so it opens the file even when the name is not UTF-8.
  QString entryPath(int row) const;
  // The full paths of the entry in `row`: its file, then its group's companions.
  QStringList entryPaths(int row) const;
  // Full paths of the companions of the picture `path` (see listing::companionPaths
  // with this list's picture mask and grouping): from the names the list holds
  // when it holds that folder as it stands, so a big folder is not read for
  // each command; else read from the folder.
  std::vector<std::string> companionPaths(const QString& path) const;
  // Marks on the rows (a rating, a sorted picture), asked for as rows are shown.
  void addMarkSource(FileListModel::MarkSource source) { model_->addMarkSource(std::move(source)); }
  // The marks of `row` (every row for -1) may have changed.
  void refreshMarks(int row = -1) { model_->marksChanged(row); }
  // The rows, for a view and for the row signals (inserted, removed, changed).
  FileListModel* model() const { return model_; }

  // ---- the entry chosen ----
  // The selected row, -1 when nothing is selected.
  int selectedRow() const;
  // Selects `row`; a row outside the list leaves no selection.
  void selectRow(int row);
  // Selects the entry named `name` (without regard to case when no exact one),
  // else the entry of the group `name` is a companion in; false when none.
  bool selectName(const QString& name);
  // The selected entry's full path (see entryPath); empty when nothing is selected.
  QString fileName() const;
  // The selection a view shows and changes.
  QItemSelectionModel* selection() const { return selection_; }
  // The selection is being changed by the program (a step, a read, an edit),
  // not by a user in a view: a view does not report it as the user's choice.
  bool changingByProgram() const { return programChanges_ > 0; }

 Q_SIGNALS:
  // The folder was read again (sent before its entries are shown).
  void folderRead();
  // The entries shown changed (a read, a filter, the program's own change in
  // the folder); the model's row signals say which rows.
  void entriesChanged();
  // Another row (or none, -1) is selected: the user's choice, a step, or an
  // edit that moved or took the selected entry.
  void selectedRowChanged(int row);

 private:
  // Marks a change the program makes for as long as it lives.
  class ProgramChange {
   public:
    explicit ProgramChange(EntryList& list) : list_(list) { ++list_.programChanges_; }
    ~ProgramChange() { --list_.programChanges_; }
    ProgramChange(const ProgramChange&) = delete;
    ProgramChange& operator=(const ProgramChange&) = delete;

   private:
    EntryList& list_;
  };

  // Sends selectedRowChanged when the selected row is not the one last sent.
  void announceSelectedRow();
  // The entries built again from what the contents hold; nothing selected.
  void showContents();

  listing::FileListContents contents_;
  FileListModel* model_;
  QItemSelectionModel* selection_;
  EntryFilter entryFilter_;
  QString directory_;
  QString mask_;
  QString pictureMask_;
  bool grouping_ = true;
  int programChanges_ = 0;
  int lastSelected_ = -1;
};

}  // namespace picsort::session

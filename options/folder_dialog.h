// FolderBrowseDialog: the folder-browse component. The caller sets a caption, an
// optional root, an optional folder to preselect and the listed flags, calls
// Execute, and reads the chosen folder from SelectedDir. It has an owner and a
// name but no window of its own; the chooser is shown by the modal service.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

#include "options/folder_dialog_rules.h"

class FolderBrowseDialog : public QObject {
  Q_OBJECT

 public:
  using TFolderDialogListedFlag = picsort::options::TFolderDialogListedFlag;
  using ListedFlagSet = picsort::options::ListedFlagSet;
  // A notification with the dialog as sender.
  using Notify = std::function<void(QObject* sender)>;

  // All texts empty, ListedFlags = {lfReturnOnlyFSDirs}, not open. The chooser's
  // parent window is the owner when the owner is a widget.
  explicit FolderBrowseDialog(QObject* owner = nullptr);

  // Text shown as the chooser's title.
  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption) { caption_ = caption; }
  // Root of the tree; empty means the whole file system. Stored without one trailing "/".
  QString RootDir() const { return rootDir_; }
  void SetRootDir(const QString& folder);
  // Folder selected when the chooser opens; empty means none. Stored without one trailing "/".
  QString StartDir() const { return startDir_; }
  void SetStartDir(const QString& folder);
  // Options of the chooser.
  ListedFlagSet ListedFlags() const { return listedFlags_; }
  void SetListedFlags(ListedFlagSet flags) { listedFlags_ = flags; }
  // Text of the chooser's status line; reaches an open chooser at once when lfStatusText is set.
  QString StatusText() const { return statusText_; }
  void SetStatusText(const QString& text);
  // The option word of ListedFlags.
  std::uint32_t ListedFlagsToFlags() const { return picsort::options::listedFlagsToFlags(listedFlags_); }

  // The folder chosen by the last Execute, empty when it was cancelled; while
  // the chooser is open it follows the selection.
  QString SelectedDir() const { return selectedDir_; }
  // True while the chooser is open (from just after OnShow to the end of Execute).
  bool isOpen() const { return open_; }

  // Shows the chooser; true when the user chose a folder, false when cancelled.
  virtual bool Execute();

  // Called after the chooser closed, whatever the outcome.
  Notify OnClose;
  // Called once the chooser is up, after the preselection.
  Notify OnShow;
  // Called each time the user selects another folder, after SelectedDir follows it.
  Notify OnSelectionChange;

 private:
  QString caption_;
  QString rootDir_;
  QString startDir_;
  ListedFlagSet listedFlags_{TFolderDialogListedFlag::lfReturnOnlyFSDirs};
  QString statusText_;
  QString selectedDir_;
  bool open_ = false;
  // Replaces the status line of the open chooser.
  std::function<void(const QString&)> showStatus_;
};

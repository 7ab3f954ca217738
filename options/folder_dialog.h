// FolderBrowseDialog: the folder-browse component. The caller sets a caption, an
// optional root, an optional folder to preselect and the chooser options, calls
// exec, and reads the chosen folder from selectedFolder. It has an owner and a
// name but no window of its own; the chooser is shown by the modal service.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

#include "options/folder_dialog_rules.h"

namespace picsort::options {

class FolderBrowseDialog : public QObject {
  Q_OBJECT

 public:
  using FolderBrowseOption = picsort::options::FolderBrowseOption;
  using FolderBrowseOptions = picsort::options::FolderBrowseOptions;
  // A notification with the dialog as sender.
  using Notify = std::function<void(QObject* sender)>;

  // All texts empty, options {ReturnOnlyFileSystemFolders}, not open. The chooser's
  // parent window is the owner when the owner is a widget.
  explicit FolderBrowseDialog(QObject* owner = nullptr);

  // Text shown as the chooser's title.
  QString caption() const { return caption_; }
  void setCaption(const QString& caption) { caption_ = caption; }
  // Root of the tree; empty means the whole file system. Stored without one trailing "/".
  QString rootFolder() const { return rootDir_; }
  void setRootFolder(const QString& folder);
  // Folder selected when the chooser opens; empty means none. Stored without one trailing "/".
  QString startFolder() const { return startDir_; }
  void setStartFolder(const QString& folder);
  // Options of the chooser.
  FolderBrowseOptions listedOptions() const { return listedOptions_; }
  void setListedOptions(FolderBrowseOptions flags) { listedOptions_ = flags; }
  // Text of the chooser's status line; reaches an open chooser at once when StatusText is set.
  QString statusText() const { return statusText_; }
  void setStatusText(const QString& text);

  // The folder chosen by the last exec, empty when it was cancelled; while
  // the chooser is open it follows the selection.
  QString selectedFolder() const { return selectedDir_; }
  // True while the chooser is open (from just after onShow to the end of exec).
  bool isOpen() const { return open_; }

  // Shows the chooser; true when the user chose a folder, false when cancelled.
  virtual bool exec();

  // Called after the chooser closed, whatever the outcome.
  Notify onClose;
  // Called once the chooser is up, after the preselection.
  Notify onShow;
  // Called each time the user selects another folder, after selectedFolder follows it.
  Notify onSelectionChange;

 private:
  QString caption_;
  QString rootDir_;
  QString startDir_;
  FolderBrowseOptions listedOptions_{FolderBrowseOption::ReturnOnlyFileSystemFolders};
  QString statusText_;
  QString selectedDir_;
  bool open_ = false;
  // Replaces the status line of the open chooser.
  std::function<void(const QString&)> showStatus_;
};

}  // namespace picsort::options

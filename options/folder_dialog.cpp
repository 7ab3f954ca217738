#include "options/folder_dialog.h"

#include <QDir>
#include <QWidget>

#include "platform/modal.h"

namespace {

QString trimmed(const QString& folder) {
  return QString::fromStdString(picsort::options::trimTrailingDelimiter(folder.toStdString()));
}

}  // namespace

FolderBrowseDialog::FolderBrowseDialog(QObject* owner) : QObject(owner) {}

void FolderBrowseDialog::SetRootDir(const QString& folder) { rootDir_ = trimmed(folder); }

void FolderBrowseDialog::SetStartDir(const QString& folder) { startDir_ = trimmed(folder); }

void FolderBrowseDialog::SetStatusText(const QString& text) {
  statusText_ = text;
  if (open_ && showStatus_ && listedFlags_.contains(TFolderDialogListedFlag::lfStatusText)) showStatus_(text);
}

bool FolderBrowseDialog::Execute() {
  // With neither a start nor a root the chooser opens at the user's home, not in the working folder.
  const QString start = startDir_.isEmpty() && rootDir_.isEmpty() ? QDir::homePath() : startDir_;
  picsort::platform::FolderRequest request{caption_, rootDir_, start, QString()};
  // The status line exists only with lfStatusText.
  if (listedFlags_.contains(TFolderDialogListedFlag::lfStatusText)) request.statusText = statusText_;
  request.shown = [this](std::function<void(const QString&)> showStatus) {
    if (OnShow) OnShow(this);
    showStatus_ = std::move(showStatus);
    open_ = true;
  };
  request.selectionChanged = [this](const QString& folder) {
    if (!open_) return;
    selectedDir_ = folder;
    if (OnSelectionChange) OnSelectionChange(this);
  };

  selectedDir_ = picsort::platform::modal().browseFolder(qobject_cast<QWidget*>(parent()), request);
  open_ = false;
  showStatus_ = nullptr;
  if (OnClose) OnClose(this);
  return !selectedDir_.isEmpty();
}

#include "options/folder_dialog.h"

#include <QDir>
#include <QWidget>

#include "platform/modal.h"

namespace picsort::options {

namespace {

QString trimmed(const QString& folder) {
  return QString::fromStdString(picsort::options::trimTrailingDelimiter(folder.toStdString()));
}

}  // namespace

FolderBrowseDialog::FolderBrowseDialog(QObject* owner) : QObject(owner) {}

void FolderBrowseDialog::setRootFolder(const QString& folder) { rootDir_ = trimmed(folder); }

void FolderBrowseDialog::setStartFolder(const QString& folder) { startDir_ = trimmed(folder); }

void FolderBrowseDialog::setStatusText(const QString& text) {
  statusText_ = text;
  if (open_ && showStatus_ && listedOptions_.contains(FolderBrowseOption::StatusText)) showStatus_(text);
}

bool FolderBrowseDialog::exec() {
  // With neither a start nor a root the chooser opens at the user's home, not in the working folder.
  const QString start = startDir_.isEmpty() && rootDir_.isEmpty() ? QDir::homePath() : startDir_;
  picsort::platform::FolderRequest request{caption_, rootDir_, start, QString()};
  // The status line exists only with StatusText.
  if (listedOptions_.contains(FolderBrowseOption::StatusText)) request.statusText = statusText_;
  request.shown = [this](std::function<void(const QString&)> showStatus) {
    if (onShow) onShow(this);
    showStatus_ = std::move(showStatus);
    open_ = true;
  };
  request.selectionChanged = [this](const QString& folder) {
    if (!open_) return;
    selectedDir_ = folder;
    if (onSelectionChange) onSelectionChange(this);
  };

  selectedDir_ = picsort::platform::modal().browseFolder(qobject_cast<QWidget*>(parent()), request);
  open_ = false;
  showStatus_ = nullptr;
  if (onClose) onClose(this);
  return !selectedDir_.isEmpty();
}

}  // namespace picsort::options

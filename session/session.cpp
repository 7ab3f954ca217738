#include "session/session.h"

#include <utility>

namespace picsort::session {

Session::Session(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("session")); }

void Session::showPicture(const QString& path) {
  picturePath_ = path;
  openingPath_.clear();
  Q_EMIT pictureShown(path);
}

void Session::clearPicture() {
  picturePath_.clear();
  openingPath_.clear();
  Q_EMIT pictureCleared();
}

void Session::renamePicture(const QString& path) {
  picturePath_ = path;
  Q_EMIT pictureRenamed(path);
}

void Session::setJpegOptions(const graphics::JpegOptions& options) {
  if (options.eightBit == jpegOptions_.eightBit && options.speed == jpegOptions_.speed) return;
  jpegOptions_ = options;
  Q_EMIT optionsChanged();
}

void Session::pushUndo(UndoRecord record) {
  undo_.push(std::move(record));
  Q_EMIT undoAvailable(true);
}

std::optional<UndoRecord> Session::popUndo() {
  std::optional<UndoRecord> newest = undo_.pop();
  Q_EMIT undoAvailable(!undo_.empty());
  return newest;
}

void Session::forgetUndo() {
  undo_.clear();
  Q_EMIT undoAvailable(false);
}

void Session::showEntry(int row, const QString& file) {
  if (!entries_) return;
  entries_->selectEntry(row);
  showSelectedEntry(file);
}

void Session::showSelectedEntry(const QString& file) {
  if (!entries_) return;
  const int row = entries_->selectedEntry();
  if (row < 0) {
    clearPicture();
  } else {
    Q_EMIT entryRequested(row, file);
  }
}

bool Session::showNeighbour(bool forward) {
  if (!entries_) return false;
  const int count = entries_->entryCount();
  if (count == 0) return false;
  const int row = entries_->selectedEntry();
  if (forward) {
    showEntry(row < count - 1 ? row + 1 : 0);
  } else {
    showEntry(row > 0 ? row - 1 : count - 1);
  }
  return true;
}

}  // namespace picsort::session

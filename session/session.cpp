#include "session/session.h"

#include <utility>

#include "session/entry_rules.h"

namespace picsort::session {

Session::Session(QObject* parent) : QObject(parent), entries_(new EntryList(this)) {
  setObjectName(QStringLiteral("session"));
}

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
  entries_->selectRow(row);
  showSelectedEntry(file);
}

void Session::showSelectedEntry(const QString& file) {
  const int row = entries_->selectedRow();
  if (row < 0) {
    clearPicture();
  } else {
    Q_EMIT entryRequested(row, file);
  }
}

bool Session::showNeighbour(bool forward) {
  const int row = neighbourRow(entries_->selectedRow(), entries_->count(), forward);
  if (row < 0) return false;
  showEntry(row);
  return true;
}

}  // namespace picsort::session

#include "view/folder_widgets.h"

#include <unistd.h>

#include <QDir>
#include <QKeyEvent>
#include <QMap>
#include <QMouseEvent>
#include <QStorageInfo>
#include <utility>

#include "listing/folder_listing.h"
#include "platform/file_ops.h"
#include "platform/mount_table.h"
#include "platform/qt_text.h"
#include "platform/udisks_volumes.h"
#include "view/file_drag.h"
#include "view/middle_elision.h"

using picsort::platform::bytes;
using picsort::platform::qs;

namespace picsort::view {

namespace {

// An entry showing `name` decoded for display, keeping `target` (the name's
// own bytes, or a folder's full path) to act on.
QListWidgetItem* entryItem(const QString& indent, const std::string& name, const std::string& target) {
  auto* item = new QListWidgetItem(indent + qs(listing::displayName(name)));
  item->setData(Qt::UserRole, qs(target));
  return item;
}

}  // namespace

DriveComboBox::DriveComboBox(QWidget* parent) : QComboBox(parent) {
  connect(this, &QComboBox::activated, this, [this](int) { Q_EMIT driveChosen(drive()); });
}

void DriveComboBox::refreshVolumes(const QString& folder) {
  const QSignalBlocker blocker(this);
  clear();
  QString best;
  // A card or stick shows by its label, the mount point beside it: UDisks2's
  // where it runs, else the one the mount table's device has.
  QMap<QString, QString> labels;
  for (const platform::RemovableVolume& removable :
       platform::removableVolumes(platform::parseMountTable(platform::readMountTable()))) {
    labels.insert(qs(removable.mountPoint), qs(removable.label));
  }
  // The bus is asked only while something removable is mounted, so a folder change costs no round trip.
  if (!labels.isEmpty()) {
    for (const platform::UdisksVolume& removable : platform::UdisksVolumes::removable()) {
      if (!removable.label.isEmpty()) labels.insert(removable.mountPoint, removable.label);
    }
  }
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || !volume.isReady()) continue;
    const QString root = volume.rootPath();
    const auto label = labels.constFind(root);
    addItem(label == labels.cend() ? root : QStringLiteral("%1 (%2)").arg(*label, root), root);
    const bool holds = folder == root || folder.startsWith(root.endsWith('/') ? root : root + '/');
    if (holds && root.size() > best.size()) best = root;
  }
  if (findData(QStringLiteral("/")) < 0) insertItem(0, QStringLiteral("/"), QStringLiteral("/"));
  setCurrentIndex(std::max(0, findData(best.isEmpty() ? QStringLiteral("/") : best)));
}

QString DriveComboBox::drive() const { return currentData().toString(); }

DirectoryListBox::DirectoryListBox(QWidget* parent) : QListWidget(parent) {
  elideEntriesInTheMiddle(*this);
  connect(this, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { Q_EMIT entryClicked(item->data(Qt::UserRole).toString()); });
}

bool DirectoryListBox::setDirectory(const QString& folder) {
  QString clean = QDir::cleanPath(folder);
  if (clean.isEmpty()) return false;
  if (clean == directory_) return true;
  // By the path's own bytes, which need not be UTF-8.
  const std::string native = bytes(clean);
  if (!platform::isDirectory(native) || ::access(native.c_str(), R_OK | X_OK) != 0) return false;
  directory_ = clean;
  fill();
  if (drives_) drives_->refreshVolumes(directory_);
  if (entries_) entries_->setDirectory(directory_);
  Q_EMIT changed();
  return true;
}

void DirectoryListBox::rebuild() {
  fill();
  Q_EMIT changed();
}

void DirectoryListBox::fill() {
  clear();
  const std::vector<std::string> chain = listing::ancestors(bytes(directory_));
  int depth = 0;
  for (const std::string& folder : chain) {
    const std::string name = folder == "/" ? "/" : folder.substr(folder.find_last_of('/') + 1);
    addItem(entryItem(QString(depth * 2, QLatin1Char(' ')), name, folder));
    ++depth;
  }
  setCurrentRow(count() - 1);
  for (const std::string& name : listing::listSubfolders(bytes(directory_))) {
    addItem(entryItem(QString(depth * 2, QLatin1Char(' ')), name, listing::joinPath(bytes(directory_), name)));
  }
}

FileListBox::FileListBox(QWidget* parent) : UniformListView(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  elideEntriesInTheMiddle(*this);
  // A click on the entry already selected opens it again; a click that selected it has opened it.
  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex&) {
    if (!selectedSincePress_) announceSelection();
  });
}

void FileListBox::showEntries(session::EntryList& entries) {
  entries_ = &entries;
  setModel(entries.model());
  // setModel made a selection model of the view's own, which the entries' replaces.
  QItemSelectionModel* own = selectionModel();
  setSelectionModel(entries.selection());
  if (own != entries.selection()) delete own;
}

void FileListBox::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  UniformListView::selectionChanged(selected, deselected);
  // The selection, not the current row: Qt moves the current row on a press
  // before the selection, so the current row's signal would see the old entry.
  if (!entries_ || entries_->changingByProgram() || !hasFocus() || entries_->selectedRow() < 0) {
    return;
  }
  selectedSincePress_ = true;
  announceSelection();
}

void FileListBox::announceSelection() {
  // From the event loop, once the list's own key or mouse handling has
  // finished: the list must not take events inside its handler, which would
  // then select its old row again. Changes before that moment are one
  // request, for the entry selected then.
  if (announcing_ || !entries_) return;
  announcing_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        announcing_ = false;
        if (entries_->selectedRow() >= 0) Q_EMIT userSelected();
      },
      Qt::QueuedConnection);
}

void FileListBox::mousePressEvent(QMouseEvent* event) {
  selectedSincePress_ = false;
  const QModelIndex pressed = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()) : QModelIndex();
  pressedRow_ = pressed.isValid() ? pressed.row() : -1;
  UniformListView::mousePressEvent(event);
}

void FileListBox::mouseMoveEvent(QMouseEvent* event) {
  // Within the list a held button selects the entry under it; carried out of
  // the list, it drags the entry it was pressed on (not the one it passed last)
  // to the program it goes to, and that entry is selected and shown again.
  if (entries_ && pressedRow_ >= 0 && pressedRow_ < entries_->count() && (event->buttons() & Qt::LeftButton) &&
      !viewport()->rect().contains(event->position().toPoint())) {
    const int pressed = std::exchange(pressedRow_, -1);
    // The drag takes the button's release: the list's own selecting ends here.
    setState(NoState);
    if (entries_->selectedRow() != pressed) {
      entries_->selectRow(pressed);
      announceSelection();
    }
    dragFilesOut(*this, entries_->entryPaths(pressed));
    return;
  }
  UniformListView::mouseMoveEvent(event);
}

}  // namespace picsort::view

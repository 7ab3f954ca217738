#include "view/folder_widgets.h"

#include <unistd.h>

#include <QDir>
#include <QKeyEvent>
#include <QMap>
#include <QMouseEvent>
#include <QStorageInfo>
#include <utility>

#include "listing/companions.h"
#include "listing/folder_listing.h"
#include "platform/file_ops.h"
#include "platform/mount_table.h"
#include "platform/qt_text.h"
#include "platform/udisks_volumes.h"
#include "view/file_drag.h"

using picsort::platform::bytes;
using picsort::platform::qs;

namespace picsort::view {

namespace {

// The item role that holds a file-list entry's companions (their names' own bytes).
constexpr int kCompanionsRole = Qt::UserRole + 1;

// An entry showing `name` decoded for display, keeping `target` (the name's
// own bytes, or a folder's full path) to act on.
QListWidgetItem* entryItem(const QString& indent, const std::string& name, const std::string& target) {
  auto* item = new QListWidgetItem(indent + qs(listing::displayName(name)));
  item->setData(Qt::UserRole, qs(target));
  return item;
}

// A file-list entry: its label, the name of the member it stands for, its companions.
QListWidgetItem* fileItem(const listing::ListEntry& entry) {
  QListWidgetItem* item = entryItem(QString(), entry.label, entry.name);
  QStringList companions;
  for (const std::string& companion : entry.companions) companions << qs(companion);
  item->setData(kCompanionsRole, companions);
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
  if (files_) files_->setDirectory(directory_);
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

FileListBox::FileListBox(QWidget* parent)
    : QListWidget(parent), mask_(QString::fromLatin1(listing::kPictureMask)), pictureMask_(mask_) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  // The selection, not the current row: Qt moves the current row on a press
  // before the selection, so the current row's signal would see the old entry.
  connect(this, &QListWidget::itemSelectionChanged, this, [this] {
    if (!hasFocus() || itemIndex() < 0) return;
    selectedSincePress_ = true;
    announceSelection();
  });
  // A click on the entry already selected opens it again; a click that selected it has opened it.
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem*) {
    if (!selectedSincePress_) announceSelection();
  });
}

void FileListBox::announceSelection() {
  // From the event loop, once the list's own key or mouse handling has
  // finished: an open lets events run while it decodes, and the list must not
  // take them inside its handler, which would then select its old row again.
  // Changes before that moment are one request, for the entry selected then.
  if (announcing_) return;
  announcing_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        announcing_ = false;
        if (itemIndex() >= 0) Q_EMIT userSelected();
      },
      Qt::QueuedConnection);
}

void FileListBox::mousePressEvent(QMouseEvent* event) {
  selectedSincePress_ = false;
  const QListWidgetItem* pressed = event->button() == Qt::LeftButton ? itemAt(event->position().toPoint()) : nullptr;
  pressedRow_ = pressed ? row(pressed) : -1;
  QListWidget::mousePressEvent(event);
}

void FileListBox::mouseMoveEvent(QMouseEvent* event) {
  // Within the list a held button selects the entry under it; carried out of
  // the list, it drags the entry it was pressed on (not the one it passed last)
  // to the program it goes to, and that entry is selected and shown again.
  if (pressedRow_ >= 0 && pressedRow_ < count() && (event->buttons() & Qt::LeftButton) &&
      !viewport()->rect().contains(event->position().toPoint())) {
    const int pressed = std::exchange(pressedRow_, -1);
    // The drag takes the button's release: the list's own selecting ends here.
    setState(NoState);
    if (itemIndex() != pressed) {
      setItemIndex(pressed);
      announceSelection();
    }
    dragFilesOut(*this, entryPaths(pressed));
    return;
  }
  QListWidget::mouseMoveEvent(event);
}

void FileListBox::setDirectory(const QString& folder) {
  directory_ = folder;
  update();
}

void FileListBox::setMask(const QString& mask) {
  if (mask == mask_) return;
  mask_ = mask;
  contents_.setShownMask(bytes(mask_));
  showContents();
}

void FileListBox::setPictureMask(const QString& mask) {
  pictureMask_ = mask;
  mask_ = mask;
  update();
}

void FileListBox::setGrouping(bool on) {
  if (on == grouping_) return;
  grouping_ = on;
  const int index = itemIndex();
  const QString selected = index < 0 ? QString() : entryName(index);
  update();
  selectName(selected);
}

void FileListBox::update() {
  contents_.read(bytes(directory_), bytes(mask_), bytes(pictureMask_), grouping_);
  showContents();
}

void FileListBox::showContents() {
  const QSignalBlocker blocker(this);
  clear();
  for (const listing::ListEntry& entry : contents_.entries()) addItem(fileItem(entry));
  setCurrentRow(-1);
}

void FileListBox::filesChanged(const std::vector<std::string>& gone, const std::vector<std::string>& added) {
  const listing::ListEdit edit = contents_.change(gone, added);
  if (edit.reread) {
    showContents();
    return;
  }
  const QSignalBlocker blocker(this);
  for (const int row : edit.removedRows) delete takeItem(row);
  for (const auto& [row, entry] : edit.inserted) insertItem(row, fileItem(entry));
}

void FileListBox::filesMoved(const std::vector<platform::PathPair>& moves) {
  std::vector<std::string> sources;
  std::vector<std::string> targets;
  for (const platform::PathPair& move : moves) {
    sources.push_back(move.source);
    targets.push_back(move.target);
  }
  filesChanged(sources, targets);
}

int FileListBox::itemIndex() const {
  const QList<QListWidgetItem*> chosen = selectedItems();
  return chosen.isEmpty() ? -1 : row(chosen.constFirst());
}

void FileListBox::setItemIndex(int index) {
  const QSignalBlocker blocker(this);
  if (index < 0 || index >= count()) {
    clearSelection();
    setCurrentRow(-1);
    return;
  }
  setCurrentRow(index);
  item(index)->setSelected(true);
}

bool FileListBox::selectName(const QString& name) {
  if (name.isEmpty()) return false;
  int found = -1;
  for (int i = 0; i < count() && found < 0; ++i) {
    if (entryName(i) == name) found = i;
  }
  for (int i = 0; i < count() && found < 0; ++i) {
    if (entryName(i).compare(name, Qt::CaseInsensitive) == 0) found = i;
  }
  // A companion (a RAW named on the command line) selects the entry of its group.
  for (int i = 0; i < count() && found < 0; ++i) {
    if (item(i)->data(kCompanionsRole).toStringList().contains(name, Qt::CaseInsensitive)) found = i;
  }
  setItemIndex(found);
  return found >= 0;
}

QString FileListBox::fileName() const {
  const int index = itemIndex();
  if (index < 0) return {};
  return entryPath(index);
}

QString FileListBox::entryName(int row) const { return item(row)->data(Qt::UserRole).toString(); }

QString FileListBox::entryPath(int row) const {
  return qs(listing::joinPath(bytes(directory_), bytes(entryName(row))));
}

QStringList FileListBox::entryPaths(int row) const {
  if (row < 0 || row >= count()) return {};
  const std::string folder = bytes(directory_);
  QStringList paths{entryPath(row)};
  for (const QString& companion : item(row)->data(kCompanionsRole).toStringList())
    paths << qs(listing::joinPath(folder, bytes(companion)));
  return paths;
}

}  // namespace picsort::view

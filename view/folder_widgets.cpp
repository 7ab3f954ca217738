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
    : UniformListView(parent),
      model_(new FileListModel(this)),
      mask_(QString::fromLatin1(listing::kPictureMask)),
      pictureMask_(mask_) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setModel(model_);
  elideEntriesInTheMiddle(*this);
  // A click on the entry already selected opens it again; a click that selected it has opened it.
  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex&) {
    if (!selectedSincePress_) announceSelection();
  });
}

void FileListBox::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  UniformListView::selectionChanged(selected, deselected);
  // The selection, not the current row: Qt moves the current row on a press
  // before the selection, so the current row's signal would see the old entry.
  if (signalsBlocked() || !hasFocus() || selectedRow() < 0) return;
  selectedSincePress_ = true;
  announceSelection();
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
        if (selectedRow() >= 0) Q_EMIT userSelected();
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
  if (pressedRow_ >= 0 && pressedRow_ < count() && (event->buttons() & Qt::LeftButton) &&
      !viewport()->rect().contains(event->position().toPoint())) {
    const int pressed = std::exchange(pressedRow_, -1);
    // The drag takes the button's release: the list's own selecting ends here.
    setState(NoState);
    if (selectedRow() != pressed) {
      selectRow(pressed);
      announceSelection();
    }
    dragFilesOut(*this, entryPaths(pressed));
    return;
  }
  UniformListView::mouseMoveEvent(event);
}

void FileListBox::setDirectory(const QString& folder) {
  directory_ = folder;
  reread();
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
  reread();
}

void FileListBox::setGrouping(bool on) {
  if (on == grouping_) return;
  grouping_ = on;
  const int row = selectedRow();
  const QString selected = row < 0 ? QString() : entryName(row);
  reread();
  selectName(selected);
}

void FileListBox::reread() {
  contents_.read(bytes(directory_), bytes(mask_), bytes(pictureMask_), grouping_);
  Q_EMIT folderRead();
  showContents();
}

void FileListBox::showContents() {
  {
    const QSignalBlocker blocker(this);
    if (entryFilter_) {
      const std::vector<listing::ListEntry>& entries = contents_.entries();
      const std::vector<bool> shown = entryFilter_(contents_);
      std::vector<listing::ListEntry> visible;
      for (std::size_t i = 0; i < entries.size(); ++i) {
        if (shown[i]) visible.push_back(entries[i]);
      }
      model_->setEntries(std::move(visible));
    } else {
      model_->setEntries(contents_.entries());
    }
    selectRow(-1);
  }
  Q_EMIT entriesShown();
}

void FileListBox::refilter() {
  const int index = selectedRow();
  const QString selected = index < 0 ? QString() : entryName(index);
  showContents();
  selectName(selected);
}

void FileListBox::filesChanged(const std::vector<std::string>& gone, const std::vector<std::string>& added) {
  const listing::ListEdit edit = contents_.change(gone, added);
  if (edit.reread) {
    Q_EMIT folderRead();
    showContents();
    return;
  }
  // The edit's rows count every entry; with a filter the list shows fewer.
  if (entryFilter_) {
    refilter();
    return;
  }
  {
    const QSignalBlocker blocker(this);
    model_->apply(edit, contents_.entries());
  }
  Q_EMIT entriesShown();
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

int FileListBox::selectedRow() const {
  const QModelIndexList chosen = selectionModel()->selectedIndexes();
  return chosen.isEmpty() ? -1 : chosen.constFirst().row();
}

void FileListBox::selectRow(int row) {
  const QSignalBlocker blocker(this);
  if (row < 0 || row >= count()) {
    selectionModel()->clear();
    return;
  }
  selectionModel()->setCurrentIndex(model_->index(row), QItemSelectionModel::ClearAndSelect);
}

bool FileListBox::selectName(const QString& name) {
  if (name.isEmpty()) return false;
  const std::string wanted = bytes(name);
  int found = -1;
  for (int i = 0; i < count() && found < 0; ++i) {
    if (model_->entry(i).name == wanted) found = i;
  }
  for (int i = 0; i < count() && found < 0; ++i) {
    if (entryName(i).compare(name, Qt::CaseInsensitive) == 0) found = i;
  }
  // A companion (a RAW named on the command line) selects the entry of its group.
  for (int i = 0; i < count() && found < 0; ++i) {
    for (const std::string& companion : model_->entry(i).companions) {
      if (qs(companion).compare(name, Qt::CaseInsensitive) == 0) found = i;
    }
  }
  selectRow(found);
  return found >= 0;
}

QString FileListBox::fileName() const {
  const int row = selectedRow();
  if (row < 0) return {};
  return entryPath(row);
}

QString FileListBox::entryName(int row) const { return qs(model_->entry(row).name); }

QString FileListBox::rowText(int row) const { return model_->data(model_->index(row)).toString(); }

void FileListBox::addMarkSource(FileListModel::MarkSource source) { model_->addMarkSource(std::move(source)); }

void FileListBox::refreshMarks(int row) { model_->marksChanged(row); }

QString FileListBox::entryPath(int row) const {
  return qs(listing::joinPath(bytes(directory_), model_->entry(row).name));
}

QStringList FileListBox::entryPaths(int row) const {
  if (row < 0 || row >= count()) return {};
  const std::string folder = bytes(directory_);
  QStringList paths{entryPath(row)};
  for (const std::string& companion : model_->entry(row).companions) paths << qs(listing::joinPath(folder, companion));
  return paths;
}

std::vector<std::string> FileListBox::companionPaths(const QString& path) const {
  const std::string native = bytes(path);
  if (std::optional<std::vector<std::string>> held = contents_.companionPaths(native)) return *std::move(held);
  return listing::companionPaths(native, bytes(pictureMask_), grouping_);
}

}  // namespace picsort::view

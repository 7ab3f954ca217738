#include "session/entry_list.h"

#include <optional>
#include <utility>

#include "listing/companions.h"
#include "listing/folder_listing.h"
#include "platform/qt_text.h"
#include "session/entry_rules.h"

using picsort::platform::bytes;
using picsort::platform::qs;

namespace picsort::session {

EntryList::EntryList(QObject* parent)
    : QObject(parent),
      model_(new FileListModel(this)),
      selection_(new QItemSelectionModel(model_, this)),
      mask_(QString::fromLatin1(listing::kPictureMask)),
      pictureMask_(mask_) {
  setObjectName(QStringLiteral("entries"));
  connect(selection_, &QItemSelectionModel::selectionChanged, this, &EntryList::announceSelectedRow);
}

void EntryList::announceSelectedRow() {
  const int row = selectedRow();
  if (row == lastSelected_) return;
  lastSelected_ = row;
  Q_EMIT selectedRowChanged(row);
}

void EntryList::setDirectory(const QString& folder) {
  directory_ = folder;
  reread();
}

void EntryList::setMask(const QString& mask) {
  if (mask == mask_) return;
  mask_ = mask;
  contents_.setShownMask(bytes(mask_));
  showContents();
}

void EntryList::setPictureMask(const QString& mask) {
  pictureMask_ = mask;
  mask_ = mask;
  reread();
}

void EntryList::setGrouping(bool on) {
  if (on == grouping_) return;
  grouping_ = on;
  const int row = selectedRow();
  const QString selected = row < 0 ? QString() : entryName(row);
  reread();
  selectName(selected);
}

void EntryList::reread() {
  contents_.read(bytes(directory_), bytes(mask_), bytes(pictureMask_), grouping_);
  Q_EMIT folderRead();
  showContents();
}

void EntryList::showContents() {
  {
    const ProgramChange change(*this);
    if (entryFilter_) {
      model_->setEntries(shownEntries(contents_.entries(), entryFilter_(contents_)));
    } else {
      model_->setEntries(contents_.entries());
    }
    selectRow(-1);
  }
  announceSelectedRow();
  Q_EMIT entriesChanged();
}

void EntryList::refilter() {
  const int index = selectedRow();
  const QString selected = index < 0 ? QString() : entryName(index);
  showContents();
  selectName(selected);
}

void EntryList::filesChanged(const std::vector<std::string>& gone, const std::vector<std::string>& added) {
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
    const ProgramChange change(*this);
    model_->apply(edit, contents_.entries());
  }
  announceSelectedRow();
  Q_EMIT entriesChanged();
}

void EntryList::filesMoved(const std::vector<platform::PathPair>& moves) {
  std::vector<std::string> sources;
  std::vector<std::string> targets;
  for (const platform::PathPair& move : moves) {
    sources.push_back(move.source);
    targets.push_back(move.target);
  }
  filesChanged(sources, targets);
}

int EntryList::selectedRow() const {
  const QModelIndexList chosen = selection_->selectedIndexes();
  return chosen.isEmpty() ? -1 : chosen.constFirst().row();
}

void EntryList::selectRow(int row) {
  const ProgramChange change(*this);
  if (row < 0 || row >= count()) {
    selection_->clear();
    return;
  }
  selection_->setCurrentIndex(model_->index(row), QItemSelectionModel::ClearAndSelect);
}

bool EntryList::selectName(const QString& name) {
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

QString EntryList::fileName() const {
  const int row = selectedRow();
  if (row < 0) return {};
  return entryPath(row);
}

QString EntryList::entryName(int row) const { return qs(model_->entry(row).name); }

QString EntryList::rowText(int row) const { return model_->data(model_->index(row)).toString(); }

QString EntryList::entryPath(int row) const {
  return qs(listing::joinPath(bytes(directory_), model_->entry(row).name));
}

QStringList EntryList::entryPaths(int row) const {
  if (row < 0 || row >= count()) return {};
  const std::string folder = bytes(directory_);
  QStringList paths{entryPath(row)};
  for (const std::string& companion : model_->entry(row).companions) paths << qs(listing::joinPath(folder, companion));
  return paths;
}

std::vector<std::string> EntryList::companionPaths(const QString& path) const {
  const std::string native = bytes(path);
  if (std::optional<std::vector<std::string>> held = contents_.companionPaths(native)) return *std::move(held);
  return listing::companionPaths(native, bytes(pictureMask_), grouping_);
}

}  // namespace picsort::session

#include "view/file_list_model.h"

#include <iterator>

#include "listing/folder_listing.h"
#include "platform/qt_text.h"

namespace picsort::view {

FileListModel::FileListModel(QObject* parent) : QAbstractListModel(parent) {}

int FileListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
  return platform::qs(listing::displayName(entry(index.row()).label));
}

void FileListModel::setEntries(std::vector<listing::ListEntry> entries) {
  beginResetModel();
  entries_.assign(std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
  endResetModel();
}

void FileListModel::apply(const listing::ListEdit& edit, const std::vector<listing::ListEntry>& entries) {
  if (edit.reread) {
    setEntries(entries);
    return;
  }
  for (const int row : edit.removedRows) {
    beginRemoveRows({}, row, row);
    entries_.erase(entries_.begin() + row);
    endRemoveRows();
  }
  for (const auto& [row, entry] : edit.inserted) {
    beginInsertRows({}, row, row);
    entries_.insert(entries_.begin() + row, entry);
    endInsertRows();
  }
}

}  // namespace picsort::view

// The file list's rows as a Qt list model: one entry of the list's contents
// per row, changed by the rows a listing::ListEdit names (each announced with
// beginRemoveRows/beginInsertRows), so an edit makes no row again and keeps
// the selection and the scroll position of the others. Each entry is held
// once, as the engine made it; the text a view shows is made when the view
// asks for a row, which with uniform item sizes is a row it paints.
#pragma once

#include <QAbstractListModel>
#include <deque>
#include <vector>

#include "listing/companions.h"
#include "listing/file_list_contents.h"

namespace picsort::view {

class FileListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  explicit FileListModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // The entry's label decoded for display (Qt::DisplayRole); nothing else.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  // Every row replaced by `entries` (a new read): one model reset.
  void setEntries(std::vector<listing::ListEntry> entries);
  // Brings the rows up to date by `edit`: its removals, then its insertions,
  // each announced as it is made; a reread edit takes `entries` whole instead.
  void apply(const listing::ListEdit& edit, const std::vector<listing::ListEntry>& entries);

  // The entry in `row` (0 <= row < rowCount()).
  const listing::ListEntry& entry(int row) const { return entries_[static_cast<std::size_t>(row)]; }

 private:
  // A deque: a row taken from or put near either end (sorting a card from its
  // first picture on) moves only the rows between it and that end.
  std::deque<listing::ListEntry> entries_;
};

}  // namespace picsort::view

// The file list's rows as a Qt list model: one entry of the list's contents
// per row, changed by the rows a listing::ListEdit names (each announced with
// beginRemoveRows/beginInsertRows), so an edit makes no row again and keeps
// the selection and the scroll position of the others. Each entry is held
// once, as the engine made it; the text a view shows is made when the view
// asks for a row, which with uniform item sizes is a row it paints.
#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QIcon>
#include <QString>
#include <deque>
#include <functional>
#include <vector>

#include "listing/companions.h"
#include "listing/file_list_contents.h"

namespace picsort::session {

// What a command marks on a row: text after the entry's label, an icon, a
// text colour, a word for screen readers and the hint, italic text; empty
// parts mark nothing.
struct RowMarks {
  QString suffix;
  QIcon icon;
  QColor colour;
  QString description;
  bool italic = false;
};

class FileListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  // Asked for the marks of an entry each time a view shows its row.
  using MarkSource = std::function<RowMarks(const listing::ListEntry& entry)>;

  explicit FileListModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // The entry's label decoded for display with the marks' suffixes
  // (Qt::DisplayRole), and the marks' icon, colour and description.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // The label alone, without marks.
  QString label(int row) const;

  // Adds a source of marks; the rows show every source's marks.
  void addMarkSource(MarkSource source) { markSources_.push_back(std::move(source)); }
  // The marks of `row` (every row for -1) may have changed: the views ask again.
  void marksChanged(int row);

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
  std::vector<MarkSource> markSources_;
};

}  // namespace picsort::session

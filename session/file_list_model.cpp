#include "session/file_list_model.h"

#include <QFont>
#include <iterator>

#include "listing/folder_listing.h"
#include "platform/qt_text.h"

namespace picsort::session {

FileListModel::FileListModel(QObject* parent) : QAbstractListModel(parent) {}

int FileListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QString FileListModel::label(int row) const { return platform::qs(listing::displayName(entry(row).label)); }

QVariant FileListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole && markSources_.empty()) return label(index.row());
  if (role != Qt::DisplayRole && role != Qt::DecorationRole && role != Qt::ForegroundRole &&
      role != Qt::AccessibleDescriptionRole && role != Qt::ToolTipRole && role != Qt::FontRole) {
    return {};
  }
  QString text = label(index.row());
  QIcon icon;
  QColor colour;
  QStringList descriptions;
  bool italic = false;
  for (const MarkSource& source : markSources_) {
    const RowMarks marks = source(entry(index.row()));
    if (!marks.suffix.isEmpty()) text += QStringLiteral("  ") + marks.suffix;
    if (icon.isNull()) icon = marks.icon;
    if (!colour.isValid()) colour = marks.colour;
    if (!marks.description.isEmpty()) descriptions << marks.description;
    italic = italic || marks.italic;
  }
  switch (role) {
    case Qt::DisplayRole:
      return text;
    case Qt::DecorationRole:
      return icon.isNull() ? QVariant() : QVariant(icon);
    case Qt::ForegroundRole:
      return colour.isValid() ? QVariant(colour) : QVariant();
    case Qt::FontRole: {
      if (!italic) return {};
      QFont font;
      font.setItalic(true);
      return font;
    }
    default:
      return descriptions.isEmpty() ? QVariant() : QVariant(descriptions.join(QStringLiteral(", ")));
  }
}

void FileListModel::marksChanged(int row) {
  if (rowCount() == 0) return;
  const QModelIndex first = index(row < 0 ? 0 : row);
  const QModelIndex last = index(row < 0 ? rowCount() - 1 : row);
  Q_EMIT dataChanged(first, last);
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

}  // namespace picsort::session

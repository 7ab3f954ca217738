#include "culling/sorted_marks.h"

#include <QTimer>

#include "view/folder_widgets.h"

namespace picsort::culling {

SortedMarks::SortedMarks(session::WindowContext& window, QObject* parent) : QObject(parent), window_(window) {
  setObjectName(QStringLiteral("sortedMarks"));
  // Entries come and go row by row (a folder read, a sort): one marking for them all.
  const QAbstractItemModel* rows = window.fileList().model();
  const auto later = [this] {
    if (std::exchange(marking_, true)) return;
    QTimer::singleShot(0, this, [this] {
      marking_ = false;
      markList();
    });
  };
  connect(rows, &QAbstractItemModel::rowsInserted, this, later);
  connect(rows, &QAbstractItemModel::modelReset, this, later);
}

void SortedMarks::pictureSorted(const QString& source) {
  ++sorted_[source];
  markList();
}

void SortedMarks::sortUndone(const QString& source) {
  const auto found = sorted_.find(source);
  if (found == sorted_.end()) return;
  if (--found.value() == 0) sorted_.erase(found);
  markList();
}

void SortedMarks::markList() {
  // Nothing sorted (the usual case in a big folder): no entry to look at, none marked.
  if (sorted_.isEmpty() && !anyMarked_) return;
  anyMarked_ = !sorted_.isEmpty();
  view::FileListBox& files = window_.fileList();
  for (int row = 0; row < files.count(); ++row) {
    QListWidgetItem* item = files.item(row);
    const bool marked = sorted_.contains(files.entryPath(row));
    if (item->data(kSortedRole).toBool() == marked) continue;
    item->setData(kSortedRole, marked);
    QFont font = item->font();
    font.setItalic(marked);
    item->setFont(font);
    item->setForeground(marked ? QBrush(QColor(0, 128, 96)) : QBrush());
    item->setToolTip(marked ? tr("この画像はコピーまたは移動済みです") : QString());
  }
}

}  // namespace picsort::culling

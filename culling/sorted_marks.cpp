#include "culling/sorted_marks.h"

#include <QTimer>

#include "listing/folder_listing.h"
#include "platform/qt_text.h"

namespace picsort::culling {

SortedMarks::SortedMarks(session::WindowServices& window, QObject* parent) : QObject(parent), window_(window) {
  setObjectName(QStringLiteral("sortedMarks"));
  window.session().entries().addMarkSource([this](const listing::ListEntry& entry) { return marksOf(entry); });
  // Entries come and go row by row (a folder read, a sort): one marking for them all.
  const QAbstractItemModel* rows = window.session().entries().model();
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
  // Nothing sorted (the usual case in a big folder): no row to ask again.
  if (sorted_.isEmpty() && !anyMarked_) return;
  anyMarked_ = !sorted_.isEmpty();
  window_.session().entries().refreshMarks();
}

session::RowMarks SortedMarks::marksOf(const listing::ListEntry& entry) const {
  if (sorted_.isEmpty()) return {};
  const std::string path = listing::joinPath(platform::bytes(window_.session().entries().directory()), entry.name);
  if (!sorted_.contains(platform::qs(path))) return {};
  return {QString(), QIcon(), QColor(0, 128, 96), tr("この画像はコピーまたは移動済みです"), true};
}

}  // namespace picsort::culling

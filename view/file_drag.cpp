#include "view/file_drag.h"

#include <QDrag>
#include <QList>
#include <QMimeData>
#include <QWidget>

#include "platform/qt_text.h"

namespace picsort::view {

namespace {

Qt::DropAction runQDrag(QWidget& source, std::unique_ptr<QMimeData> data, Qt::DropActions actions,
                        Qt::DropAction preferred) {
  // The drag takes the data; Qt deletes the drag once it has ended.
  auto* drag = new QDrag(&source);
  drag->setMimeData(data.release());
  return drag->exec(actions, preferred);
}

DragRunner& dragRunner() {
  static DragRunner runner = runQDrag;
  return runner;
}

}  // namespace

QUrl localFileUrl(const QString& path) {
  // The path's own bytes, each one outside the unreserved set percent-encoded:
  // QUrl keeps an encoded byte that is no UTF-8 as it is, where fromLocalFile
  // would turn it into U+FFFD.
  const QByteArray native = QByteArray::fromStdString(platform::bytes(path));
  return QUrl::fromEncoded("file://" + native.toPercentEncoding("/"), QUrl::StrictMode);
}

std::unique_ptr<QMimeData> fileDragData(const QStringList& paths) {
  QList<QUrl> urls;
  for (const QString& path : paths) urls << localFileUrl(path);
  auto data = std::make_unique<QMimeData>();
  data->setUrls(urls);
  return data;
}

void setDragRunner(DragRunner runner) { dragRunner() = runner ? std::move(runner) : DragRunner(runQDrag); }

Qt::DropAction dragFilesOut(QWidget& source, const QStringList& paths) {
  if (paths.isEmpty()) return Qt::IgnoreAction;
  return dragRunner()(source, fileDragData(paths), Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
}

}  // namespace picsort::view

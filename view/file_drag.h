// Handing files to another program by dragging them out of the window: a
// text/uri-list of their file URLs, offered for copying (the default) or linking.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

class QMimeData;
class QWidget;

namespace picsort::view {

// The file URL of `path` (a path as platform::qs makes it): a name whose bytes
// are not UTF-8 keeps those bytes, percent-encoded, so the receiver opens that very file.
QUrl localFileUrl(const QString& path);

// The drag data of `paths`: their URLs, in order.
std::unique_ptr<QMimeData> fileDragData(const QStringList& paths);

// Carries out a drag from `source` with `data`, offering `actions` with `preferred`
// first; returns what the drop did. The program's own runs QDrag.
using DragRunner = std::function<Qt::DropAction(QWidget& source, std::unique_ptr<QMimeData> data,
                                                Qt::DropActions actions, Qt::DropAction preferred)>;
// Replaces the drag runner (tests look at the data instead of dragging); an empty one restores QDrag.
void setDragRunner(DragRunner runner);

// Drags `paths` out of `source`: copied by default, linked on request, never
// moved, so the files stay where the lists show them.
Qt::DropAction dragFilesOut(QWidget& source, const QStringList& paths);

}  // namespace picsort::view

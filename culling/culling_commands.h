// What a photographer culls by, composed for the main window: the name and
// position line, the shooting data and the histogram, the focus check, the
// viewer's step keys, the marks of sorted pictures and the reopening of the
// last picture. The window tells it when a picture is shown or cleared and
// when one was sorted; each part owns its own state.
#pragma once

#include <QObject>

#include "session/window_context.h"

namespace picsort::view {
class FolderNavigation;
class ZoomCommands;
}  // namespace picsort::view

namespace picsort::culling {

class FocusCheck;
class LastPicture;
class PictureInfoCommands;
class PositionLine;
class SortedMarks;
class StepKeys;

class CullingCommands final : public QObject {
  Q_OBJECT

 public:
  CullingCommands(session::WindowContext& window, view::ZoomCommands& zoom, QObject* parent);

  void pictureShown();
  void pictureCleared();
  void pictureSorted(const QString& source);
  void sortUndone(const QString& source);
  // At a start without a path: the last folder and picture, else false.
  bool reopenLastPicture(view::FolderNavigation& navigation);

 private:
  PositionLine* position_;
  PictureInfoCommands* pictureInfo_;
  FocusCheck* focusCheck_;
  StepKeys* stepKeys_;
  SortedMarks* sortedMarks_;
  LastPicture* lastPicture_;
};

}  // namespace picsort::culling

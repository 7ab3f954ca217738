// A double click on the picture: the full-picture window, or the viewer
// program of the settings with the picture's path.
#pragma once

#include <QObject>

#include "session/window_context.h"

namespace picsort::view {
class FullPictureWindow;
}  // namespace picsort::view
class QWidget;

namespace picsort::view {

class FullPictureCommands final : public QObject {
  Q_OBJECT

 public:
  explicit FullPictureCommands(session::WindowContext& window, QObject* parent);

  // Shows the picture on show full screen, or hands it to the viewer program.
  void showFullPicture();
  // The full-picture window, for the keys that also work there.
  QWidget& fullPictureWindow();

 private:
  session::WindowContext& window_;
  FullPictureWindow* fullPictureWindow_ = nullptr;
};

}  // namespace picsort::view

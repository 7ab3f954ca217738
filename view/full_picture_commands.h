// A double click on the picture: the full-picture window, or the viewer
// program of the settings with the picture's path.
#pragma once

#include <QObject>

#include "app/window_context.h"

class FullPictureWindow;

namespace picsort::view {

class FullPictureCommands final : public QObject {
  Q_OBJECT

 public:
  explicit FullPictureCommands(app::WindowContext& window, QObject* parent);

  // Shows the picture on show full screen, or hands it to the viewer program.
  void showFullPicture();

 private:
  app::WindowContext& window_;
  FullPictureWindow* fullPictureWindow_ = nullptr;
};

}  // namespace picsort::view

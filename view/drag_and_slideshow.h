// The mouse on the picture and on the empty area around it (dragging pans the
// view, a right press turns the picture or opens the next file) and the
// slideshow (AUTO, F8) with its timer.
#pragma once

#include <QObject>
#include <QPoint>

#include "app/window_context.h"

class QAction;
class QTimer;
class QToolButton;

namespace picsort::view {

class DragAndSlideshow final : public QObject {
  Q_OBJECT

 public:
  struct Controls {
    QToolButton* slideshowButton;  // AUTO / STOP
    QAction* slideshowItem;        // F8
    QTimer* timer;                 // one tick, one picture
  };

  DragAndSlideshow(app::WindowContext& window, const Controls& controls, QObject* parent);

  // The slideshow's interval in milliseconds.
  void setInterval(int milliseconds);
  // At close: the slideshow ends.
  void stop();

 private:
  // A mouse press: the move cursor, a right press turns the picture (or opens
  // the next file), and the drag origin.
  void mouseDown(Qt::MouseButton button, QPoint at);
  // While the left button is down the view scrolls so the picture follows the mouse.
  void mouseMove(Qt::MouseButtons buttons, QPoint at);
  // The default cursor again.
  void mouseUp();
  // Starts or stops the slideshow.
  void toggleSlideshow();
  // A slideshow tick: the next file, after the last the first.
  void nextSlide();

  app::WindowContext& window_;
  Controls controls_;
  // The last mouse-down point, in the coordinates of the control that received it.
  QPoint dragOrigin_;
  // The move cursor is on (set by a mouse-down, removed by the mouse-up).
  bool moveCursorOn_ = false;
};

}  // namespace picsort::view

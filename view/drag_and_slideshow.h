// The mouse on the picture and on the empty area around it (dragging pans the
// view, dragging with Ctrl hands the picture's file to another program, a
// right press turns the picture or opens the next file) and the slideshow
// (AUTO, F8) with its timer.
#pragma once

#include <QObject>
#include <QPoint>

#include "session/window_context.h"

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

  DragAndSlideshow(session::WindowContext& window, const Controls& controls, QObject* parent);

  // The slideshow's interval in milliseconds.
  void setInterval(int milliseconds);
  // At close: the slideshow ends.
  void stop();

 private:
  // A mouse press: the move cursor, a right press turns the picture (or opens
  // the next file), and the drag origin; a left press with Ctrl may drag the file out.
  void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);
  // While the left button is down the view scrolls so the picture follows the
  // mouse; after a Ctrl press, a move beyond the drag distance drags the file out instead.
  void mouseMove(Qt::MouseButtons buttons, QPoint at);
  // Hands the picture on show and its companions to another program.
  void dragPictureOut();
  // The default cursor again; the gesture ends.
  void mouseUp();
  // The default cursor again.
  void endMoveCursor();
  // Starts or stops the slideshow.
  void toggleSlideshow();
  // A slideshow tick: the next file, after the last the first.
  void nextSlide();

  session::WindowContext& window_;
  Controls controls_;
  // The last mouse-down point, in the coordinates of the control that received it.
  QPoint dragOrigin_;
  // The move cursor is on (set by a mouse-down, removed by the mouse-up).
  bool moveCursorOn_ = false;
  // A left press with Ctrl on a picture makes the gesture a drag out, not a
  // pan: armed until the mouse has gone the drag distance, handed out after.
  enum class DragOut { None, Armed, Handed };
  DragOut dragOut_ = DragOut::None;
};

}  // namespace picsort::view

// Where the user is: the name of the picture on show with its companions, as
// the file list marks them, and its place in the list ("7 / 21"), over the
// top of the picture, in the middle.
#pragma once

#include "culling/view_overlay.h"
#include "session/window_context.h"

class QLabel;

namespace picsort::culling {

class PositionLine final : public ViewOverlay {
  Q_OBJECT

 public:
  explicit PositionLine(session::WindowContext& window);

  // A picture is on show, or none is, or the list's entries changed: the line follows.
  void follow();
  QString text() const;

 private:
  session::WindowContext& window_;
  QLabel* text_;
  // A follow is on its way (the list tells each row it inserts).
  bool following_ = false;
};

}  // namespace picsort::culling

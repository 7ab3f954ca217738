// The focus check: Z (wherever the focus is in the main window but a text
// field) or the middle button on the picture shows it at 100 % with the
// point under the pointer kept where it is (the view's centre when the
// pointer is elsewhere); the same again goes back to the zoom and the place
// before. A RAW file's picture smaller than its sensor is said to be so.
#pragma once

#include <QObject>
#include <QPoint>
#include <optional>

#include "session/window_context.h"
#include "view/zoom_rules.h"

namespace picsort::view {
class ZoomCommands;
}

namespace picsort::culling {

class FocusCheck final : public QObject {
  Q_OBJECT

 public:
  FocusCheck(session::WindowContext& window, view::ZoomCommands& zoom, QObject* parent);

  // 100 % around `anchor` (in the view's viewport), or back to the zoom before.
  void toggle(QPoint anchor);
  bool active() const { return before_.has_value(); }
  // A new picture (or none) ends the check: its own zoom applies.
  void pictureChanged() { before_.reset(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The pointer's place in the viewport, or its centre when the pointer is not over it.
  QPoint anchorFromKeyboard() const;

  struct Before {
    view::ZoomedSize size;
    QPoint scroll;
  };
  session::WindowContext& window_;
  view::ZoomCommands& zoom_;
  std::optional<Before> before_;
};

}  // namespace picsort::culling

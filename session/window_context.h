// Everything a command class may ask of the main window: the window's own
// services (WindowServices), the steps of other subsystems
// (session/window_steps.h), and, for the commands that still show them, the
// picture control and its view, the size label's texts and the zoom steps. A
// command class built on the narrow interfaces alone receives those; the
// others receive this; none sees the window itself.
#pragma once

#include <QString>

#include "session/session.h"
#include "session/window_services.h"
#include "session/window_steps.h"

class QObject;
class QScrollArea;
class QWidget;

namespace picsort::rotateimage {
class RotateImageWidget;
}  // namespace picsort::rotateimage

namespace picsort::session {

class WindowContext : public WindowServices,
                      public FolderSteps,
                      public ThumbnailSteps,
                      public ListFocus,
                      public OptionSteps {
 public:
  // ---- the picture on show ----
  virtual rotateimage::RotateImageWidget& pictureControl() = 0;
  virtual QScrollArea& pictureView() = 0;
  // The size label of the bottom bar shows `text` instead of a size.
  virtual void showSizeText(const QString& text) = 0;
  // The size label shows the picture control's size.
  virtual void showSizeLabel() = 0;
  // The same while a picture is on show, else the program's name.
  virtual void showSizeOrName() = 0;
  // Effects off, angle 0, and the effect and rotation choices cleared.
  virtual void resetEffectsAndAngle() = 0;
  // The next quarter turn of the picture on show.
  virtual void turnPicture() = 0;

  // ---- zoom ----
  // Applies the magnification mode to a newly shown picture or a changed view.
  virtual void applyMagnificationMode() = 0;
  // The track bar and the zoom box show `percent` without rendering again.
  virtual void showZoomPercent(int percent) = 0;
  // The window's resize steps: the fit again in the automatic modes, the size label, the bottom bar.
  virtual void relayout() = 0;
};

}  // namespace picsort::session

// What a command class may ask of the main window: the window's own
// services (WindowServices), and, for the commands not yet served by the
// session alone, the shared controls and the few steps that belong to another
// subsystem (refresh, fit, the thumbnail window's catch-up). Every command
// class receives one of them at construction; none sees the window itself.
#pragma once

#include <QString>

#include "session/session.h"
#include "session/window_services.h"

class QLabel;
class QObject;
class QScrollArea;
class QWidget;

namespace picsort::rotateimage {
class RotateImageWidget;
}  // namespace picsort::rotateimage

namespace picsort::view {
class DirectoryListBox;
class FileListBox;
}  // namespace picsort::view

namespace picsort::session {

class WindowContext : public WindowServices {
 public:
  // ---- the picture on show ----
  virtual rotateimage::RotateImageWidget& pictureControl() = 0;
  virtual QScrollArea& pictureView() = 0;
  // The size label of the bottom bar.
  virtual QLabel& sizeLabel() = 0;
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

  // ---- folders and the file list ----
  virtual view::FileListBox& fileList() = 0;
  virtual view::DirectoryListBox& folderList() = 0;
  // The folder list goes to `folder`; a folder that cannot be opened is
  // reported and the lists stay where they were (false).
  virtual bool goToFolder(const QString& folder) = 0;
  // Reads the folder again and opens the remembered file or the one that took its place.
  virtual void refresh() = 0;
  // The registered-folder box follows the destination captions.
  virtual void rebuildRegisteredFolders() = 0;

  // ---- the thumbnail window ----
  // After a change of folder the shown window builds its pages afresh.
  virtual void thumbnailsRebuild() = 0;
  // After a deletion the shown window catches up.
  virtual void thumbnailsAfterDeletion() = 0;

  // ---- settings changed in the options dialog ----
  // The controls built from the settings (zoom caption, JPEG options, destination
  // buttons, move switch, editor captions, slide interval) follow the stored options.
  virtual void applyStoredOptions() = 0;
};

}  // namespace picsort::session

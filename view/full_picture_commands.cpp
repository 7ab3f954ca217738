// A double click on the picture: the full-picture window, or the viewer
// program of settings line 0.
#include "view/full_picture_commands.h"

#include "platform/desktop_services.h"
#include "rotateimage/rotate_image_widget.h"
#include "settings/settings_list.h"
#include "settings/settings_table.h"
#include "view/full_picture_window.h"

namespace picsort::view {

namespace s = settings::line;

FullPictureCommands::FullPictureCommands(session::WindowContext& window, QObject* parent)
    : QObject(parent), window_(window), fullPictureWindow_(new FullPictureWindow(window)) {
  setObjectName(QStringLiteral("fullPictureCommands"));
  connect(&window_.pictureControl(), &rotateimage::RotateImageWidget::doubleClicked, this,
          &FullPictureCommands::showFullPicture);
}

QWidget& FullPictureCommands::fullPictureWindow() { return *fullPictureWindow_; }

void FullPictureCommands::showFullPicture() {
  // 1. Nothing on show, nothing to view.
  const QString path = window_.session().picturePath();
  if (path.isEmpty()) return;
  // 2. The built-in window.
  const settings::SettingsList& settings = window_.settings();
  if (settings.isEmpty(s::viewerPath)) {
    // Already on show (the main window was moved to another screen): take the picture over again.
    if (fullPictureWindow_->isVisible()) fullPictureWindow_->takeOverPicture();
    fullPictureWindow_->show();
    fullPictureWindow_->takeFocus();
    return;
  }
  // 3. The viewer program, with the path as its one argument and no shell in
  // between; a viewer that does not start is not reported.
  platform::startProgram(QString::fromStdString(settings.text(s::viewerPath)), {path});
}

}  // namespace picsort::view

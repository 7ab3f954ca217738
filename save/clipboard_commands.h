// The clipboard: the picture as shown, the picture as loaded, the file's
// path, and the picture's size attributes (a double click on the size label).
#pragma once

#include <QObject>

#include "session/window_services.h"

class QAction;
class QLabel;
class QLineEdit;

namespace picsort::rotateimage {
class RotateImageWidget;
}  // namespace picsort::rotateimage

namespace picsort::save {

class ClipboardCommands final : public QObject {
  Q_OBJECT

 public:
  struct Controls {
    rotateimage::RotateImageWidget* picture;  // the picture control
    QLabel* sizeLabel;                        // a double click on it copies the size attributes
    QAction* copyShownItem;
    QAction* copyOriginalItem;
    QAction* copyPathItem;
    QLineEdit* sizeText;  // the hidden edit of the designed window: shows the size attributes last copied
  };

  ClipboardCommands(session::WindowServices& window, const Controls& controls, QObject* parent);

 private:
  // The displayed picture (rotated, zoomed, with effects).
  void copyShownPicture();
  // The picture as loaded.
  void copyOriginalPicture();
  // The shown file's path.
  void copyPath();
  // "Width='w' Height='h'" of the last loaded picture.
  void copySizeAttributes();

  session::WindowServices& window_;
  Controls controls_;
};

}  // namespace picsort::save

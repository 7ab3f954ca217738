// The clipboard: the picture as shown, the picture as loaded, the file's
// path, and the picture's size attributes (a double click on the size label).
#pragma once

#include <QObject>

#include "session/window_context.h"

class QAction;
class QLineEdit;

namespace picsort::save {

class ClipboardCommands final : public QObject {
  Q_OBJECT

 public:
  struct Controls {
    QAction* copyShownItem;
    QAction* copyOriginalItem;
    QAction* copyPathItem;
    QLineEdit* sizeText;  // the hidden edit of the designed window: shows the size attributes last copied
  };

  ClipboardCommands(session::WindowContext& window, const Controls& controls, QObject* parent);

 private:
  // The displayed picture (rotated, zoomed, with effects).
  void copyShownPicture();
  // The picture as loaded.
  void copyOriginalPicture();
  // The shown file's path.
  void copyPath();
  // "Width='w' Height='h'" of the last loaded picture.
  void copySizeAttributes();

  session::WindowContext& window_;
  Controls controls_;
};

}  // namespace picsort::save

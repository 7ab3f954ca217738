// Saving the picture as shown (rotated, zoomed, with effects): as JPEG through
// the quality dialog, or as BMP; the lists are refreshed afterwards.
#pragma once

#include <QObject>

#include "session/window_context.h"

class QAction;
class QToolButton;
namespace picsort::save {
class JpegQualityDialog;
}  // namespace picsort::save

namespace picsort::save {

class SaveCommands final : public QObject {
  Q_OBJECT

 public:
  struct Controls {
    QAction* saveJpegItem;
    QToolButton* saveJpegButton;
    QAction* saveBmpItem;
  };

  SaveCommands(session::WindowContext& window, const Controls& controls, QObject* parent);

 private:
  // Saves the displayed picture as JPEG through the quality dialog, then refreshes the lists.
  void saveAsJpeg();
  // Saves the displayed picture as BMP, then refreshes the lists.
  void saveAsBmp();
  // Asks where to save the shown picture, offering its name with `extension`;
  // empty when the user cancelled.
  QString askSavePath(const QString& filter, const QString& extension);

  session::WindowContext& window_;
  JpegQualityDialog* qualityDialog_ = nullptr;
};

}  // namespace picsort::save

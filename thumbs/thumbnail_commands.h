// The thumbnail window's commands (F6 and its tool button) and the places
// where the shown window follows the main window: opens, folder changes,
// deletions and the main window's close.
#pragma once

#include <QObject>
#include <QPoint>
#include <optional>

#include "session/window_services.h"

class QAction;
class QToolButton;
class QWidget;
namespace picsort::thumbs {
class ThumbnailWindow;
}  // namespace picsort::thumbs

namespace picsort::thumbs {

class ThumbnailCommands final : public QObject {
  Q_OBJECT

 public:
  struct Controls {
    QAction* thumbnailsItem;
    QToolButton* thumbnailsButton;
    QWidget* folderPanel;  // the window first opens beside it
  };

  ThumbnailCommands(session::WindowServices& window, const Controls& controls, QObject* parent);

  // Shows the thumbnail window where it was last closed, or closes it.
  void toggleWindow();
  // The shown window follows the entry the session opens; its own opens are on its page already.
  void followOpen();
  // After a change of folder: the shown window builds its pages afresh.
  void rebuild();
  // After a deletion: the shown window reloads
  // its page (more than five files left) or builds its pages afresh.
  void afterDeletion();
  // At the main window's close: hides the shown window without its close handling.
  void hideAtClose();
  // True while the window is on show.
  bool shown() const { return shown_; }

 private:
  // Moves the window where it was last closed, else beside the main window.
  std::optional<QPoint> placeWindow();

  session::WindowServices& window_;
  Controls controls_;
  ThumbnailWindow* thumbnailWindow_ = nullptr;
  bool shown_ = false;
};

}  // namespace picsort::thumbs

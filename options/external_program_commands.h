// The external programs: the four editor buttons with their programs' icons,
// the help file and the home page.
#pragma once

#include <QObject>
#include <QString>
#include <array>

#include "session/window_services.h"

class QAction;
class QToolButton;

namespace picsort::options {

class ExternalProgramCommands final : public QObject {
  Q_OBJECT

 public:
  struct Controls {
    std::array<QToolButton*, 4> editorButtons;
    QAction* helpItem;
    QAction* homePageItem;
  };

  ExternalProgramCommands(session::WindowServices& window, const Controls& controls, QObject* parent);

  // The editor buttons' captions from the settings.
  void applyCaptions();
  // The icon of every editor button whose program line is set.
  void applyProgramIcons();
  // The home-page address chosen at build time (PICSORT_HOME_PAGE); empty when none.
  static QString homePage();

 private:
  // Editor button `index` (0..3): starts its program with the picture, or with
  // the folder when its opens-folder line is "1".
  void startEditor(int index);
  // Opens the help file of the program folder in the interface's language
  // (使い方.html, help-en.html); when it cannot be shown, says why.
  void openHelp();
  // Opens the home page in the web browser.
  void openHomePage();
  // Gives `button` the small icon of `program`; a missing file leaves its picture as it was.
  void setProgramButtonIcon(const QString& program, QToolButton& button);

  session::WindowServices& window_;
  Controls controls_;
};

}  // namespace picsort::options

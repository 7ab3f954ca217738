// The options command (Ctrl+O and its tool button): shows the options dialog,
// then rebuilds what the main window builds from the settings. The dialog
// owns the folder-browse dialog that the other commands borrow.
#pragma once

#include <QObject>

#include "session/window_services.h"
#include "session/window_steps.h"

class QAction;
class QToolButton;
namespace picsort::options {
class OptionsDialog;
}  // namespace picsort::options

namespace picsort::options {

class OptionsCommands final : public QObject {
  Q_OBJECT

 public:
  struct Controls {
    QAction* optionsItem;
    QToolButton* optionsButton;
  };

  // `options` brings the window's controls in line with what the dialog stored.
  OptionsCommands(session::WindowServices& window, session::OptionSteps& options, const Controls& controls,
                  QObject* parent);

  // The folder-browse dialog of the options dialog.
  FolderBrowseDialog& folderBrowser();

 Q_SIGNALS:
  // The dialog closed, whichever button closed it: what is built from the
  // settings (registered folders, zoom presets, editor icons) is built again.
  void optionsClosed();

 private:
  // Shows the dialog; "保存" stores and applies.
  void showOptions();

  OptionsDialog* dialog_ = nullptr;
};

}  // namespace picsort::options

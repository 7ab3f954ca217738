// The options command and the creation of the options dialog.
#include "options/options_commands.h"

#include <QAction>
#include <QToolButton>

#include "options/folder_dialog.h"
#include "options/option_dialog.h"
#include "platform/modal.h"

namespace picsort::options {

OptionsCommands::OptionsCommands(session::WindowServices& window, session::OptionSteps& options,
                                 const Controls& controls, QObject* parent)
    : QObject(parent), dialog_(new OptionsDialog(window, options)) {
  setObjectName(QStringLiteral("optionsCommands"));
  connect(controls.optionsItem, &QAction::triggered, this, &OptionsCommands::showOptions);
  connect(controls.optionsButton, &QToolButton::clicked, this, &OptionsCommands::showOptions);
}

FolderBrowseDialog& OptionsCommands::folderBrowser() { return dialog_->folderBrowser(); }

void OptionsCommands::showOptions() {
  // The dialog fills itself at every showing; "保存" stores and applies.
  dialog_->fillFromSettings();
  platform::modal().exec(*dialog_);
  Q_EMIT optionsClosed();
}

}  // namespace picsort::options

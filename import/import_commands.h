// Import from a camera card: into a chosen folder, into a new folder made in
// the configured place, into the initial folder, or into the configured
// import target; the import dialog copies, then the target is shown, and the
// card is ejected when the options say so. A card put in while PICSORT runs
// is offered in the bottom bar (Ctrl+I) and becomes the source of the import.
#pragma once

#include <QObject>
#include <QString>

#include "import/card_watcher.h"
#include "session/window_services.h"
#include "session/window_steps.h"

class QAction;
namespace picsort::import {
class ImportDialog;
}  // namespace picsort::import
namespace picsort::sorting {
class ImportFolderDialog;
}  // namespace picsort::sorting

namespace picsort::import {

class CardOffer;

class ImportCommands final : public QObject {
  Q_OBJECT

 public:
  struct Controls {
    QAction* importChosenItem;       // into a folder chosen in the folder-browse dialog
    QAction* importNewFolderItem;    // into a new folder in the configured place
    QAction* importStartFolderItem;  // into the initial folder (line 4)
    QAction* importSetFolderItem;    // into the configured import target (line 44)
    QWidget* bottomBar;              // where a card put in is offered
  };

  // `folders` goes to the import target after an import.
  ImportCommands(session::WindowServices& window, session::FolderSteps& folders, const Controls& controls,
                 QObject* parent);

  // The folders of the last import, both ending with "/" (read by the tests).
  const QString& importSource() const { return importSource_; }
  const QString& importTargetFolder() const { return importTargetFolder_; }
  // The watcher of cards put in (the tests look through it).
  CardWatcher& cardWatcher() { return *cardWatcher_; }

 private:
  void importIntoChosenFolder();
  void importIntoNewFolder();
  void importIntoStartFolder();
  void importIntoSetFolder();
  // Checks the source line (and `otherLine` when `needsOtherLine`) and sets the source; false after a message.
  bool takeImportSource(bool needsOtherLine, int otherLine);
  // Sets the target from the folder of `line`; false after a message when it does not exist.
  bool takeImportTarget(int line);
  // Shows the import dialog, then the target folder in the folder list (and refreshes when `refresh`).
  void runImportAndShowTarget(bool refresh);
  // The import of the card offered: into the configured import target, else a folder chosen now.
  void importOfferedCard();
  // After an import that ran to its end: ejects the card the source lies on, when the options say so.
  void ejectIfAsked();

  session::WindowServices& window_;
  session::FolderSteps& folders_;
  // The folder imported from and the folder imported into, both ending with "/".
  QString importSource_;
  QString importTargetFolder_;
  ImportDialog* importDialog_ = nullptr;
  sorting::ImportFolderDialog* newFolderDialog_ = nullptr;
  CardWatcher* cardWatcher_ = nullptr;
  CardOffer* cardOffer_ = nullptr;
  QAction* cardImportAction_ = nullptr;  // Ctrl+I while a card is offered
  QString offeredCard_;                  // its mount point; empty when none is offered
};

}  // namespace picsort::import

// Import from a camera card: into a chosen folder, into a new folder made in
// the configured place, into the initial folder, or into the configured
// import target; the import dialog copies, then the target is shown.
#pragma once

#include <QObject>
#include <QString>

#include "session/window_context.h"

class QAction;
namespace picsort::import {
class ImportDialog;
}  // namespace picsort::import
namespace picsort::sorting {
class ImportFolderDialog;
}  // namespace picsort::sorting

namespace picsort::import {

class ImportCommands final : public QObject {
  Q_OBJECT

 public:
  struct Controls {
    QAction* importChosenItem;       // into a folder chosen in the folder-browse dialog
    QAction* importNewFolderItem;    // into a new folder in the configured place
    QAction* importStartFolderItem;  // into the initial folder (line 4)
    QAction* importSetFolderItem;    // into the configured import target (line 44)
  };

  ImportCommands(session::WindowContext& window, const Controls& controls, QObject* parent);

  // The folders of the last import, both ending with "/" (read by the tests).
  const QString& importSource() const { return importSource_; }
  const QString& importTargetFolder() const { return importTargetFolder_; }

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

  session::WindowContext& window_;
  // The folder imported from and the folder imported into, both ending with "/".
  QString importSource_;
  QString importTargetFolder_;
  ImportDialog* importDialog_ = nullptr;
  sorting::ImportFolderDialog* newFolderDialog_ = nullptr;
};

}  // namespace picsort::import

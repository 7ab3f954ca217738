// Sorting the picture on show: the eighteen destination buttons with the move
// switch and the undo of copies and moves (destination_buttons.cpp, undo.cpp),
// and trash, delete, rename and the copy to the desktop (file_commands.cpp).
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/group_file_ops.h"
#include "session/session.h"
#include "session/window_services.h"
#include "session/window_steps.h"

class QAction;
class QCheckBox;
class QPushButton;
class QToolButton;
namespace picsort::sorting {
class FileNameDialog;
}  // namespace picsort::sorting

namespace picsort::sorting {

class SortingCommands final : public QObject {
  Q_OBJECT

 public:
  struct Controls {
    std::array<QPushButton*, 18> destinationButtons;
    QCheckBox* moveSwitch;  // checked: the buttons move instead of copying
    QAction* undoItem;
    QToolButton* undoButton;
    QPushButton* trashButton;
    QAction* trashItem;
    QAction* deleteItem;
    QAction* renameItem;
    QPushButton* desktopButton;
    QAction* desktopCopyItem;
  };

  // What the sorting asks of the subsystems it does not own.
  struct Steps {
    session::FolderSteps& folders;        // the folder read again after an undo or a failed move
    session::ThumbnailSteps& thumbnails;  // the thumbnail window after a deletion
    session::ListFocus& focus;            // the keys back on the file list
  };

  SortingCommands(session::WindowServices& window, const Steps& steps, const Controls& controls, QObject* parent);

  // Copies or moves the picture on show into destination `number`'s folder
  // (1..18), then shows the next one; a button without a folder offers to choose one.
  // With `oppositeOfSwitch` this one sort does the opposite of the move switch.
  void sortToDestination(int number, bool oppositeOfSwitch = false);
  // Takes back the newest copy or move, then refreshes the view.
  void undoLast();
  // Moves the picture to the trash; when the trash refuses, offers to delete it for good.
  void trashPicture();
  // Deletes the picture for good after a warning.
  void deletePicture();
  // Gives the picture another name and selects it under that name.
  void renamePicture();
  // Copies the picture to the desktop, then shows the next one.
  void copyToDesktop();

  // The destination buttons' captions and hints from the settings.
  void applyDestinationSettings();
  // The move switch, as the settings or the options dialog say.
  void setMoveSwitch(bool moving);

 Q_SIGNALS:
  // The picture at `source` (with its companions) was copied, or (`moved`) moved, into a destination.
  void pictureSorted(const QString& source, bool moved);
  // The newest copy or move of the picture at `source` was taken back.
  void sortUndone(const QString& source);

 private:
  // The move switch: red and bold while moving; the focus goes back to the file list.
  void moveSwitchToggled();
  // Copies (or, with `move`, moves) `source` and its `companions` into `folder`
  // (ending with "/") with the prefix retry, as one group; `name` ends as the
  // picture's final name. On failure the message with `abortCaption` is shown
  // and the result is false.
  bool copyOrMoveWithPrefix(bool move, const QString& source, const std::vector<std::string>& companions,
                            const QString& folder, QString& name, const QString& abortCaption);
  // Full paths of the companions of the picture at `path`, as the file list groups them.
  std::vector<std::string> companionsOf(const QString& path) const;
  // The picture at `path` followed by its companions, as full paths.
  std::vector<std::string> withCompanions(const QString& path) const;
  // Deletes for good those of `members` still in their place; a failure is told (false).
  bool removeMembers(const std::vector<std::string>& members);
  // Shows the file-name dialog with `reason` (why it opened; empty for a
  // rename); true with the accepted name in `name`, false when cancelled.
  bool askFileName(QString& name, const QString& reason = {});
  // The reason for the dialog when `name` is taken in `folder`.
  static QString clashReason(const QString& folder, const QString& name);
  // The missing-folder offer for destination `number` (1..18): assigns a browsed folder.
  void offerDestinationFolder(int number);
  // After a deletion: opens the file that followed, the first after the last, or clears the view.
  // The list drops the `removed` files; without them (a failure part-way, a file
  // gone behind the program's back) it reads the folder again.
  void reselectAfterDeletion(const std::optional<std::vector<std::string>>& removed);
  // After the undo of a move: the picture back at `path` selected in the list and opened;
  // the list follows the `movedBack` members.
  void showRestoredPicture(const QString& path, const std::vector<platform::PathPair>& movedBack);
  // The undo commands are enabled while records remain.
  void enableUndo(bool enabled);

  session::WindowServices& window_;
  Steps steps_;
  Controls controls_;
  FileNameDialog* fileNameDialog_ = nullptr;
};

}  // namespace picsort::sorting

// Undo of copies and moves: the newest record taken back, a picture's companions with it.
#include <QAction>
#include <QToolButton>

#include "listing/folder_listing.h"
#include "listing/name_rules.h"
#include "platform/modal.h"
#include "platform/qt_text.h"
#include "sorting/feedback_texts.h"
#include "sorting/group_messages.h"
#include "sorting/group_undo.h"
#include "sorting/sorting_commands.h"

namespace picsort::sorting {

using platform::bytes;
using platform::modal;
using platform::MsgButtons;
using platform::qs;

void SortingCommands::undoLast() {
  QWidget* const parent = &window_.window();
  if (const std::optional<session::UndoRecord> record = window_.session().popUndo()) {
    if (const auto* rating = std::get_if<session::RatingRecord>(&*record)) {
      window_.session().takeBackRating(*rating);
      return;
    }
    const session::FileTransfer& transfer = session::transferOf(*record);
    const bool move = session::isMove(*record);
    const bool group = !transfer.companions.empty();
    const UndoResult undone = undoRecord(*record);
    const QString caption = tr("取り消し操作の中止");
    switch (undone.outcome) {
      case UndoOutcome::Done: {
        const QString source = qs(transfer.source);
        Q_EMIT sortUndone(source);
        // A move brought the picture back: it is the one to look at now.
        if (move) {
          showRestoredPicture(source, undone.movedBack);
        } else {
          steps_.folders.refresh();
        }
        window_.reportDone(undoneText(move, pictureLabel(source, transfer.companions)));
        return;
      }
      case UndoOutcome::TargetMissing:
        modal().message(parent, tr("コピー先のファイルがありません。"), tr("エラー"), MsgButtons::Ok);
        break;
      case UndoOutcome::MoveBackFailed:
        // Never over a file that has taken the old name meanwhile.
        modal().message(parent, groupFailureText(tr("操作を完了できませんでした。"), undone.files, group), caption,
                        MsgButtons::Ok);
        break;
      case UndoOutcome::OriginalChanged:
        // The original is gone or changed since: the copy may be the only picture left, so it stays.
        modal().message(parent,
                        tr("元のファイルが見つからないか内容が変わっているため、\n"
                           "コピー先のファイルは削除しませんでした。"),
                        caption, MsgButtons::Ok);
        break;
      case UndoOutcome::RemoveFailed:
        modal().message(parent, groupFailureText(tr("コピー先のファイルが削除できません。"), undone.files, group),
                        caption, MsgButtons::Ok);
        break;
    }
  }
  steps_.folders.refresh();
}

void SortingCommands::showRestoredPicture(const QString& path, const std::vector<platform::PathPair>& movedBack) {
  session::EntryList& files = window_.session().entries();
  const std::string folder = listing::parentFolder(bytes(path));
  // The picture came back to a folder the lists may have left meanwhile.
  if (listing::withTrailingSlash(bytes(files.directory())) != listing::withTrailingSlash(folder)) {
    // Another folder is read as it is; the one on show follows the files that came back.
    if (!steps_.folders.goToFolder(qs(folder))) {
      steps_.folders.refresh();
      return;
    }
  } else {
    files.filesMoved(movedBack);
  }
  if (files.selectName(qs(listing::fileNamePart(bytes(path))))) {
    window_.session().showSelectedEntry();
  } else {
    steps_.folders.refresh();
  }
}

}  // namespace picsort::sorting

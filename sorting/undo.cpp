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
#include "sorting/undo_list.h"
#include "view/folder_widgets.h"

namespace picsort::sorting {

using platform::bytes;
using platform::modal;
using platform::MsgButtons;
using platform::qs;

void SortingCommands::undoLast(QObject* caller) {
  QWidget* const parent = &window_.window();
  if (const auto record = popNewestUndoRecord(undoList_)) {
    const UndoRecord<std::string> members{bytes(record->source), bytes(record->target), record->move,
                                          bytes(record->companions)};
    const bool group = !members.companions.empty();
    const UndoResult undone = undoRecord(members);
    const QString caption = tr("取り消し操作の中止");
    switch (undone.outcome) {
      case UndoOutcome::Done: {
        std::vector<std::string> companions;
        for (const QString& companion : record->companions.split(QLatin1Char('/'), Qt::SkipEmptyParts))
          companions.push_back(bytes(companion));
        enableUndo(!undoList_.isEmpty());
        // A move brought the picture back: it is the one to look at now.
        if (record->move) {
          showRestoredPicture(record->source, undone.movedBack, caller);
        } else {
          window_.refresh(caller);
        }
        window_.reportDone(undoneText(record->move, pictureLabel(record->source, companions)));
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
    enableUndo(!undoList_.isEmpty());
  }
  window_.refresh(caller);
}

void SortingCommands::showRestoredPicture(const QString& path, const std::vector<platform::PathPair>& movedBack,
                                          QObject* caller) {
  view::FileListBox& files = window_.fileList();
  const std::string folder = listing::parentFolder(bytes(path));
  // The picture came back to a folder the lists may have left meanwhile.
  if (listing::withTrailingSlash(bytes(files.directory())) != listing::withTrailingSlash(folder)) {
    // Another folder is read as it is; the one on show follows the files that came back.
    if (!window_.goToFolder(qs(folder))) {
      window_.refresh(caller);
      return;
    }
  } else {
    files.filesMoved(movedBack);
  }
  if (files.selectName(qs(listing::fileNamePart(bytes(path))))) {
    window_.openSelectedFile(caller);
  } else {
    window_.refresh(caller);
  }
}

}  // namespace picsort::sorting

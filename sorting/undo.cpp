// Undo of copies and moves: the newest record taken back.
#include "sorting/sorting_commands.h"

#include <QAction>
#include <QToolButton>

#include "platform/file_ops.h"
#include "platform/modal.h"
#include "sorting/same_contents.h"
#include "sorting/undo_list.h"

namespace picsort::sorting {

using platform::modal;
using platform::MsgButtons;

void SortingCommands::undoLast(QObject* caller) {
  QWidget* const parent = &window_.window();
  if (const auto record = popNewestUndoRecord(undoList_)) {
    const std::string source = record->source.toStdString();
    const std::string target = record->target.toStdString();
    const QString caption = QStringLiteral("取り消し操作の中止");
    if (!platform::isFile(target)) {
      modal().message(parent, QStringLiteral("コピー先のファイルがありません。"), QStringLiteral("エラー"),
                      MsgButtons::Ok);
    } else if (record->move) {
      // Never over a file that has taken the old name meanwhile.
      if (!platform::moveNoReplace(target, source)) {
        modal().message(parent, QStringLiteral("操作を完了できませんでした。"), caption, MsgButtons::Ok);
      }
    } else if (!sameFileContents(source, target)) {
      // The original is gone or changed since: the copy may be the only picture left, so it stays.
      modal().message(parent,
                      QStringLiteral("元のファイルが見つからないか内容が変わっているため、\n"
                                     "コピー先のファイルは削除しませんでした。"),
                      caption, MsgButtons::Ok);
    } else if (!platform::removeFile(target)) {
      modal().message(parent, QStringLiteral("コピー先のファイルが削除できません。"), caption, MsgButtons::Ok);
    }
    enableUndo(!undoList_.isEmpty());
  }
  window_.refresh(caller);
}

}  // namespace picsort::sorting

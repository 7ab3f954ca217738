// Undo of copies and moves: Undo1Click.
#include <QAction>
#include <QToolButton>

#include "app/main_window.h"
#include "platform/file_ops.h"
#include "platform/modal.h"
#include "sorting/same_contents.h"
#include "sorting/undo_list.h"

using picsort::platform::modal;
using picsort::platform::MsgButtons;

void TZNPICSORT::Undo1Click(QObject* sender) {
  if (const auto record = picsort::sorting::popNewestUndoRecord(undoList)) {
    const std::string source = record->source.toStdString();
    const std::string target = record->target.toStdString();
    const QString caption = QStringLiteral("取り消し操作の中止");
    if (!picsort::platform::isFile(target)) {
      modal().message(this, QStringLiteral("コピー先のファイルがありません。"), QStringLiteral("エラー"),
                      MsgButtons::Ok);
    } else if (record->move) {
      // Never over a file that has taken the old name meanwhile.
      if (!picsort::platform::moveNoReplace(target, source)) {
        modal().message(this, QStringLiteral("操作を完了できませんでした。"), caption, MsgButtons::Ok);
      }
    } else if (!picsort::sorting::sameFileContents(source, target)) {
      // The original is gone or changed since: the copy may be the only picture left, so it stays.
      modal().message(this,
                      QStringLiteral("元のファイルが見つからないか内容が変わっているため、\n"
                                     "コピー先のファイルは削除しませんでした。"),
                      caption, MsgButtons::Ok);
    } else if (!picsort::platform::removeFile(target)) {
      modal().message(this, QStringLiteral("コピー先のファイルが削除できません。"), caption, MsgButtons::Ok);
    }
    const bool more = !undoList.isEmpty();
    Undo1->setEnabled(more);
    ToolButton2->setEnabled(more);
  }
  Refresh1Click(sender);
}

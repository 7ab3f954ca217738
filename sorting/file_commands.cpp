// Delete, rename and copy to the desktop: DelBtnClick, Delete1Click,
// Rename1Click, BitBtn1Click and the reselect after a deletion.

#include "app/main_window.h"
#include "platform/desktop_services.h"
#include "platform/file_ops.h"
#include "platform/modal.h"
#include "platform/qt_text.h"
#include "sorting/name_rules.h"
#include "view/folder_listing.h"
#include "view/folder_widgets.h"

using picsort::platform::bytes;
using picsort::platform::qs;

using picsort::platform::modal;
using picsort::platform::MsgAnswer;
using picsort::platform::MsgButtons;

namespace {

const QString kDeleteFailed = QStringLiteral("ファイルの削除ができません。");

}  // namespace

void TZNPICSORT::reselectAfterDeletion() {
  // 1., 2. The entry that followed the deleted one, the first after the last.
  const int saved = FileListBox1->itemIndex();
  FileListBox1->update();
  FileListBox1->setItemIndex(saved - 1);
  if (FileListBox1->count() > 0) {
    const int selected = FileListBox1->itemIndex();
    FileListBox1->setItemIndex(selected + 1 == FileListBox1->count() ? 0 : selected + 1);
  }
  // 3. Open it, or the empty view.
  if (FileListBox1->itemIndex() < 0) {
    clearPicture();
    setWindowTitle(QStringLiteral("PICSORT"));
    setCurrentPicturePath(QString());
  } else {
    FileListBox1DblClick(this);
  }
  // 4. The thumbnail window catches up.
  thumbnailsAfterDeletion();
}

void TZNPICSORT::DelBtnClick(QObject*) {
  const QString path = currentPicturePath();
  if (path.isEmpty()) return;
  // A file gone since it was opened is not looked for elsewhere: only the list is re-read.
  if (picsort::platform::exists(bytes(path)) && !picsort::platform::moveToTrash(path)) {
    // No shell dialog reports a refusal here, so the program says it and asks; it never deletes on its own.
    const QString question = QStringLiteral(
                                 "ファイル「%1」をごみ箱に移動できませんでした。\n"
                                 "（ごみ箱を使えないドライブか、書き込みが禁止されています）\n\n"
                                 "ごみ箱に入れずに削除しますか？\n削除したファイルを元に戻す事は出来ません")
                                 .arg(qs(picsort::sorting::fileNamePart(bytes(path))));
    if (modal().message(this, question, QStringLiteral("ごみ箱に移動の中止"), MsgButtons::OkCancel) == MsgAnswer::Ok &&
        !picsort::platform::removeFile(bytes(path))) {
      modal().message(this, kDeleteFailed, QStringLiteral("エラー"), MsgButtons::Ok);
    }
  }
  reselectAfterDeletion();
}

void TZNPICSORT::Delete1Click(QObject*) {
  const QString path = currentPicturePath();
  if (path.isEmpty()) return;
  if (modal().message(
          this,
          QStringLiteral("ファイルをゴミ箱に入れずに削除します。\n\n削除したファイルを元に戻す事は出来ません"
                         "\n\n削除しますか？"),
          QStringLiteral("注意！"), MsgButtons::OkCancel) != MsgAnswer::Ok) {
    return;
  }
  if (!picsort::platform::removeFile(bytes(path))) {
    modal().message(this, kDeleteFailed, QStringLiteral("エラー"), MsgButtons::Ok);
  }
  reselectAfterDeletion();
}

void TZNPICSORT::Rename1Click(QObject*) {
  const QString oldPath = currentPicturePath();
  if (oldPath.isEmpty()) return;
  QString name;
  if (!askFileName(name)) return;
  const std::string newPath = picsort::view::joinPath(picsort::sorting::folderPart(bytes(oldPath)), bytes(name));
  // The name unchanged is nothing to do, not a failure.
  if (newPath != bytes(oldPath) && !picsort::platform::moveNoReplace(bytes(oldPath), newPath)) {
    // The list keeps its mask and its selection: nothing was renamed.
    modal().message(this, QStringLiteral("操作を完了できませんでした。"), QStringLiteral("名前の変更中止"),
                    MsgButtons::Ok);
    return;
  }
  FileListBox1->setMask(QString::fromLatin1(picsort::view::kRenameMask));
  FileListBox1->update();
  // Selected by full path: a file the mask does not list becomes the list's only entry.
  const QString newName = qs(picsort::sorting::fileNamePart(newPath));
  if (!FileListBox1->selectName(newName) && picsort::platform::isFile(newPath)) {
    FileListBox1->setMask(newName);
    FileListBox1->selectName(newName);
  }
}

void TZNPICSORT::BitBtn1Click(QObject*) {
  QString source = currentPicturePath();
  QString name = qs(picsort::sorting::fileNamePart(bytes(source)));
  if (!source.isEmpty()) {
    const QString desktop = qs(picsort::sorting::withTrailingSlash(bytes(picsort::platform::desktopFolder())));
    if (picsort::platform::isFile(bytes(desktop + name)) && !askFileName(name)) source.clear();
    if (!source.isEmpty() && picsort::platform::isFile(bytes(source))) {
      if (desktop.isEmpty()) {
        // No desktop folder is known: nothing to copy into.
        modal().message(this, QStringLiteral("操作を完了できませんでした。"), QStringLiteral("ファイルコピーの中止"),
                        MsgButtons::Ok);
      } else {
        copyOrMoveWithPrefix(false, source, desktop, name, QStringLiteral("ファイルコピーの中止"));
      }
    } else if (!source.isEmpty()) {
      modal().message(this, QStringLiteral("操作を完了できませんでした。\n\n元ファイルが見つかりません。"),
                      QStringLiteral("ファイル移動/コピーの中止"), MsgButtons::Ok);
    }
  }
  FileListBox1->setItemIndex(FileListBox1->itemIndex() + 1);
  if (FileListBox1->itemIndex() < 0) {
    clearPicture();
  } else {
    FileListBox1DblClick(this);
  }
}

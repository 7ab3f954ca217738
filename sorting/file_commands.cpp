// Trash, delete, rename and copy to the desktop, and the reselect after a deletion.
#include <QWidget>

#include "sorting/sorting_commands.h"
#include "platform/desktop_services.h"
#include "platform/file_ops.h"
#include "platform/modal.h"
#include "platform/qt_text.h"
#include "sorting/name_rules.h"
#include "view/folder_listing.h"
#include "view/folder_widgets.h"

namespace picsort::sorting {

using platform::bytes;
using platform::modal;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::qs;

namespace {

const QString kDeleteFailed = QStringLiteral("ファイルの削除ができません。");

}  // namespace

void SortingCommands::reselectAfterDeletion() {
  view::FileListBox& files = window_.fileList();
  // 1., 2. The entry that followed the deleted one, the first after the last.
  const int saved = files.itemIndex();
  files.update();
  files.setItemIndex(saved - 1);
  if (files.count() > 0) {
    const int selected = files.itemIndex();
    files.setItemIndex(selected + 1 == files.count() ? 0 : selected + 1);
  }
  // 3. Open it, or the empty view.
  if (files.itemIndex() < 0) {
    window_.clearPicture();
    window_.window().setWindowTitle(QStringLiteral("PICSORT"));
    window_.setCurrentPicturePath(QString());
  } else {
    window_.openSelectedFile(&window_.window());
  }
  // 4. The thumbnail window catches up.
  window_.thumbnailsAfterDeletion();
}

void SortingCommands::trashPicture() {
  QWidget* const parent = &window_.window();
  const QString path = window_.currentPicturePath();
  if (path.isEmpty()) return;
  // A file gone since it was opened is not looked for elsewhere: only the list is re-read.
  if (platform::exists(bytes(path)) && !platform::moveToTrash(path)) {
    // No shell dialog reports a refusal here, so the program says it and asks; it never deletes on its own.
    const QString question = QStringLiteral(
                                 "ファイル「%1」をごみ箱に移動できませんでした。\n"
                                 "（ごみ箱を使えないドライブか、書き込みが禁止されています）\n\n"
                                 "ごみ箱に入れずに削除しますか？\n削除したファイルを元に戻す事は出来ません")
                                 .arg(qs(fileNamePart(bytes(path))));
    if (modal().message(parent, question, QStringLiteral("ごみ箱に移動の中止"), MsgButtons::OkCancel) == MsgAnswer::Ok &&
        !platform::removeFile(bytes(path))) {
      modal().message(parent, kDeleteFailed, QStringLiteral("エラー"), MsgButtons::Ok);
    }
  }
  reselectAfterDeletion();
}

void SortingCommands::deletePicture() {
  QWidget* const parent = &window_.window();
  const QString path = window_.currentPicturePath();
  if (path.isEmpty()) return;
  if (modal().message(
          parent,
          QStringLiteral("ファイルをゴミ箱に入れずに削除します。\n\n削除したファイルを元に戻す事は出来ません"
                         "\n\n削除しますか？"),
          QStringLiteral("注意！"), MsgButtons::OkCancel) != MsgAnswer::Ok) {
    return;
  }
  if (!platform::removeFile(bytes(path))) {
    modal().message(parent, kDeleteFailed, QStringLiteral("エラー"), MsgButtons::Ok);
  }
  reselectAfterDeletion();
}

void SortingCommands::renamePicture() {
  QWidget* const parent = &window_.window();
  view::FileListBox& files = window_.fileList();
  const QString oldPath = window_.currentPicturePath();
  if (oldPath.isEmpty()) return;
  QString name;
  if (!askFileName(name)) return;
  const std::string newPath = view::joinPath(folderPart(bytes(oldPath)), bytes(name));
  // The name unchanged is nothing to do, not a failure.
  if (newPath != bytes(oldPath) && !platform::moveNoReplace(bytes(oldPath), newPath)) {
    // The list keeps its mask and its selection: nothing was renamed.
    modal().message(parent, QStringLiteral("操作を完了できませんでした。"), QStringLiteral("名前の変更中止"),
                    MsgButtons::Ok);
    return;
  }
  files.setMask(QString::fromLatin1(view::kRenameMask));
  files.update();
  // Selected by full path: a file the mask does not list becomes the list's only entry.
  const QString newName = qs(fileNamePart(newPath));
  if (!files.selectName(newName) && platform::isFile(newPath)) {
    files.setMask(newName);
    files.selectName(newName);
  }
}

void SortingCommands::copyToDesktop() {
  QWidget* const parent = &window_.window();
  view::FileListBox& files = window_.fileList();
  QString source = window_.currentPicturePath();
  QString name = qs(fileNamePart(bytes(source)));
  if (!source.isEmpty()) {
    const QString desktop = qs(withTrailingSlash(bytes(platform::desktopFolder())));
    if (platform::isFile(bytes(desktop + name)) && !askFileName(name)) source.clear();
    if (!source.isEmpty() && platform::isFile(bytes(source))) {
      if (!platform::isDirectory(bytes(desktop))) {
        // No desktop folder to copy into: its path says where it was looked for.
        modal().message(parent,
                        QStringLiteral("操作を完了できませんでした。\n\nデスクトップのフォルダー「%1」がありません。")
                            .arg(platform::desktopFolder()),
                        QStringLiteral("ファイルコピーの中止"), MsgButtons::Ok);
      } else {
        copyOrMoveWithPrefix(false, source, desktop, name, QStringLiteral("ファイルコピーの中止"));
      }
    } else if (!source.isEmpty()) {
      modal().message(parent, QStringLiteral("操作を完了できませんでした。\n\n元ファイルが見つかりません。"),
                      QStringLiteral("ファイル移動/コピーの中止"), MsgButtons::Ok);
    }
  }
  files.setItemIndex(files.itemIndex() + 1);
  if (files.itemIndex() < 0) {
    window_.clearPicture();
  } else {
    window_.openSelectedFile(parent);
  }
}

}  // namespace picsort::sorting

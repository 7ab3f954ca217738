// Trash, delete, rename and copy to the desktop, and the reselect after a deletion.
#include <QWidget>
#include <algorithm>
#include <iterator>

#include "listing/companions.h"
#include "listing/folder_listing.h"
#include "listing/name_rules.h"
#include "platform/desktop_services.h"
#include "platform/file_ops.h"
#include "platform/group_file_ops.h"
#include "platform/group_trash.h"
#include "platform/modal.h"
#include "platform/qt_text.h"
#include "sorting/feedback_texts.h"
#include "sorting/group_messages.h"
#include "sorting/group_retry.h"
#include "sorting/sorting_commands.h"

namespace picsort::sorting {

using platform::bytes;
using platform::modal;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::qs;

void SortingCommands::reselectAfterDeletion(const std::optional<std::vector<std::string>>& removed) {
  session::EntryList& files = window_.session().entries();
  // 1., 2. The entry that followed the deleted one, the first after the last.
  const int saved = files.selectedRow();
  if (removed) {
    files.filesChanged(*removed);
  } else {
    files.reread();
  }
  files.selectRow(saved - 1);
  if (files.count() > 0) {
    const int selected = files.selectedRow();
    files.selectRow(selected + 1 == files.count() ? 0 : selected + 1);
  }
  // 3. Open it, or the empty view.
  window_.session().showSelectedEntry();
  // 4. The thumbnail window catches up.
  steps_.thumbnails.thumbnailsAfterDeletion();
}

void SortingCommands::trashPicture() {
  QWidget* const parent = &window_.window();
  const QString path = window_.session().chosenPath();
  if (path.isEmpty()) return;
  // What is reported once the next picture is on show; nothing when nothing was removed.
  QString done;
  // The files known to be gone; none known when the operation failed part-way.
  std::optional<std::vector<std::string>> removed;
  // A file gone since it was opened is not looked for elsewhere: only the list is re-read.
  if (platform::exists(bytes(path))) {
    const std::vector<std::string> members = withCompanions(path);
    const QString picture = pictureLabel(path, {members.begin() + 1, members.end()});
    const platform::GroupResult trashed =
        platform::moveGroupToTrash(members, [](const std::string& member, std::string& trashedAt) {
          return platform::moveToTrash(qs(member), &trashedAt);
        });
    if (!trashed) {
      // No shell dialog reports a refusal here, so the program says it and asks; it never deletes on its own.
      const QString refusal = tr("ファイル「%1」をごみ箱に移動できませんでした。\n"
                                 "（ごみ箱を使えないドライブか、書き込みが禁止されています）")
                                  .arg(qs(listing::fileNamePart(bytes(path))));
      const QString question = groupFailureText(refusal, trashed, members.size() > 1) +
                               tr("\n\nごみ箱に入れずに削除しますか？\n削除したファイルを元に戻す事は出来ません");
      if (modal().message(parent, question, tr("ごみ箱に移動の中止"), MsgButtons::OkCancel) == MsgAnswer::Ok &&
          removeMembers(members)) {
        done = deletedText(picture);
        removed = members;
      }
    } else {
      done = trashedText(picture);
      removed = members;
    }
  }
  reselectAfterDeletion(removed);
  if (!done.isEmpty()) window_.reportDone(done);
}

void SortingCommands::deletePicture() {
  QWidget* const parent = &window_.window();
  const QString path = window_.session().chosenPath();
  if (path.isEmpty()) return;
  const std::vector<std::string> members = withCompanions(path);
  const QString picture = pictureLabel(path, {members.begin() + 1, members.end()});
  // The warning names what goes for good: the picture with its companions.
  if (modal().message(parent,
                      tr("%1 をゴミ箱に入れずに削除します。\n\n削除したファイルを元に戻す事は出来ません"
                         "\n\n削除しますか？")
                          .arg(picture),
                      tr("注意！"), MsgButtons::OkCancel) != MsgAnswer::Ok) {
    return;
  }
  const bool removed = removeMembers(members);
  reselectAfterDeletion(removed ? std::optional(members) : std::nullopt);
  if (removed) window_.reportDone(deletedText(picture));
}

std::vector<std::string> SortingCommands::withCompanions(const QString& path) const {
  std::vector<std::string> members{bytes(path)};
  for (std::string& companion : companionsOf(path)) members.push_back(std::move(companion));
  return members;
}

bool SortingCommands::removeMembers(const std::vector<std::string>& members) {
  // Only what is still in its place: after a partial trash the others lie in the trash.
  std::vector<std::string> present;
  std::copy_if(members.begin(), members.end(), std::back_inserter(present),
               [](const std::string& member) { return platform::exists(member); });
  const platform::GroupResult removed = platform::removeGroup(present);
  if (!removed) {
    modal().message(&window_.window(),
                    groupFailureText(tr("ファイルの削除ができません。"), removed, members.size() > 1), tr("エラー"),
                    MsgButtons::Ok);
  }
  return static_cast<bool>(removed);
}

void SortingCommands::renamePicture() {
  QWidget* const parent = &window_.window();
  session::EntryList& files = window_.session().entries();
  const QString oldPath = window_.session().picturePath();
  if (oldPath.isEmpty()) return;
  QString name;
  if (!askFileName(name)) return;
  const std::string newPath = listing::joinPath(listing::parentFolder(bytes(oldPath)), bytes(name));
  const std::vector<std::string> companions = companionsOf(oldPath);
  // The name unchanged is nothing to do, not a failure; the companions take the new base name too.
  const bool changed = newPath != bytes(oldPath);
  if (changed) {
    const platform::GroupResult renamed =
        platform::moveGroup(listing::groupMembers(bytes(oldPath), newPath, companions));
    if (!renamed) {
      // The list keeps its mask and its selection: nothing was renamed.
      modal().message(parent, groupFailureText(tr("操作を完了できませんでした。"), renamed, !companions.empty()),
                      tr("名前の変更中止"), MsgButtons::Ok);
      return;
    }
  }
  // The picture stays on show under its new name, and the commands act on that name.
  window_.session().renamePicture(qs(newPath));
  // The list keeps every format a loaded decoder shows (not only the built-in JPEG and BMP).
  files.setMask(files.pictureMask());
  if (changed) files.filesMoved(listing::groupMembers(bytes(oldPath), newPath, companions));
  // Selected by full path: a file the mask does not list becomes the list's only entry.
  const QString newName = qs(listing::fileNamePart(newPath));
  if (!files.selectName(newName) && platform::isFile(newPath)) {
    files.setMask(newName);
    files.selectName(newName);
  }
  if (changed) window_.reportDone(renamedText(pictureLabel(oldPath, companions), newName));
}

void SortingCommands::copyToDesktop() {
  QWidget* const parent = &window_.window();
  session::EntryList& files = window_.session().entries();
  QString source = window_.session().chosenPath();
  const QString ownName = qs(listing::fileNamePart(bytes(source)));
  QString name = ownName;
  // What is reported once the next picture is on show; nothing after a failure.
  QString done;
  if (!source.isEmpty()) {
    const QString desktop = qs(listing::withTrailingSlash(bytes(platform::desktopFolder())));
    const std::vector<std::string> companions = companionsOf(source);
    if (groupNameTaken(bytes(source), companions, bytes(desktop + name)) &&
        !askFileName(name, clashReason(desktop, name))) {
      source.clear();
    }
    if (!source.isEmpty() && platform::isFile(bytes(source))) {
      if (!platform::isDirectory(bytes(desktop))) {
        // No desktop folder to copy into: its path says where it was looked for.
        modal().message(parent,
                        tr("操作を完了できませんでした。\n\nデスクトップのフォルダー「%1」がありません。")
                            .arg(platform::desktopFolder()),
                        tr("ファイルコピーの中止"), MsgButtons::Ok);
      } else if (copyOrMoveWithPrefix(false, source, companions, desktop, name, tr("ファイルコピーの中止"))) {
        done = sortedText(false, pictureLabel(source, companions), desktopName(), ownName, name);
      }
    } else if (!source.isEmpty()) {
      modal().message(parent, tr("操作を完了できませんでした。\n\n元ファイルが見つかりません。"),
                      tr("ファイル移動/コピーの中止"), MsgButtons::Ok);
    }
  }
  files.selectRow(files.selectedRow() + 1);
  window_.session().showSelectedEntry();
  if (!done.isEmpty()) window_.reportDone(done);
}

}  // namespace picsort::sorting

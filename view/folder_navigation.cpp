// Folder navigation: folder changes, the start and registered folders, the
// refresh with its reselect rule, stepping through the list, opening a path.
#include "view/folder_navigation.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QToolButton>
#include <utility>

#include "listing/folder_listing.h"
#include "platform/file_ops.h"
#include "platform/modal.h"
#include "platform/qt_text.h"
#include "session/session.h"
#include "settings/settings_list.h"
#include "settings/settings_table.h"
#include "view/folder_widgets.h"

namespace picsort::view {

using platform::qs;
namespace s = settings::line;

FolderNavigation::FolderNavigation(session::WindowServices& window, session::ThumbnailSteps& thumbnails,
                                   const Controls& controls, QObject* parent)
    : QObject(parent), window_(window), thumbnails_(thumbnails), controls_(controls) {
  setObjectName(QStringLiteral("folderNavigation"));
  DirectoryListBox& folders = *controls_.folderList;
  connect(&folders, &DirectoryListBox::changed, this, &FolderNavigation::folderChanged);
  // The change handler then opens the folder's first picture.
  connect(&folders, &DirectoryListBox::entryClicked, this, &FolderNavigation::goToFolder);
  connect(controls_.fileList, &FileListBox::userSelected, this, [this] { window_.session().showSelectedEntry(); });
  connect(controls_.driveBox, &DriveComboBox::driveChosen, this, &FolderNavigation::goToFolder);
  connect(controls_.startFolderButton, &QToolButton::clicked, this, &FolderNavigation::startFolderClicked);
  connect(controls_.standardFolderItem, &QAction::triggered, this, &FolderNavigation::standardFolderChosen);
  connect(controls_.registeredFolders, &QComboBox::activated, this, &FolderNavigation::registeredFolderChosen);
  for (QAction* item : {controls_.refreshItem, controls_.popupRefreshItem})
    connect(item, &QAction::triggered, this, &FolderNavigation::refresh);
  window_.window().installEventFilter(this);
}

bool FolderNavigation::goToFolder(const QString& folder) {
  if (folder.isEmpty()) return false;
  if (controls_.folderList->setDirectory(folder)) return true;
  platform::modal().message(&window_.window(), tr("フォルダー「%1」を開けません。").arg(folder), tr("エラー"),
                            platform::MsgButtons::Ok);
  return false;
}

void FolderNavigation::goToStartFolder() { goToFolder(startFolderOrProgramFolder()); }

void FolderNavigation::showSomeFolder() {
  if (!controls_.folderList->directory().isEmpty()) return;
  folderChangeQuiet_ = true;
  if (!controls_.folderList->setDirectory(QDir::currentPath())) controls_.folderList->setDirectory(QDir::homePath());
  folderChangeQuiet_ = false;
}

void FolderNavigation::rebuildRegisteredFolders() {
  QComboBox& box = *controls_.registeredFolders;
  box.clear();
  for (int n = 1; n <= 18; ++n) box.addItem(qs(window_.settings().text(settings::destinationLines(n).caption)));
  box.setCurrentIndex(-1);
  box.setEditText(tr("登録済みフォルダー"));
}

void FolderNavigation::openPath(const QString& path, bool fromOutside) {
  const bool wasQuiet = folderChangeQuiet_;
  // The folder change opens nothing by itself: the path's own picture is the
  // one decoded, once (at start a named picture would otherwise follow the folder's first).
  folderChangeQuiet_ = true;
  // 1. Split into file name and folder (the folder keeps its delimiter); a
  // folder named without its trailing slash, as file managers pass it, is that folder.
  const bool isFolder = platform::isDirectory(platform::bytes(path));
  const int slash = isFolder ? path.size() : path.lastIndexOf(QLatin1Char('/'));
  const QString name = path.mid(slash + 1);
  const QString folder = slash >= 0 ? path.left(slash + 1) : QString();
  session::EntryList& files = window_.session().entries();
  // 2. The folder list goes to the folder.
  if (!folder.isEmpty() && !goToFolder(folder)) {
    folderChangeQuiet_ = wasQuiet;
    return;
  }
  // 3., 4. Select the file, with the full picture mask.
  files.setMask(files.pictureMask());
  const bool selected = !name.isEmpty() && files.selectName(name);
  const QString namedFile = qs(listing::joinPath(platform::bytes(files.directory()), platform::bytes(name)));
  // The file itself where it is there by that very name (a name of another case selects its entry alone).
  const bool named = selected && platform::isFile(platform::bytes(namedFile));
  // A folder, from the command line or handed over, shows its first picture;
  // so does a name it lacks on the command line.
  if (!selected && (isFolder || !fromOutside) && files.count() > 0) files.selectRow(0);
  // 5. Open it, or clear the view. A named file is the one shown, even where
  // its group's entry stands for it in the list (a RAW or HEIC beside its JPEG).
  window_.session().showEntry(files.selectedRow(), named ? namedFile : QString());
  folderChangeQuiet_ = wasQuiet;
}

void FolderNavigation::openFromOutside(const QString& path) {
  if (QApplication::activeModalWidget()) {
    waitingPath_ = path;
    return;
  }
  openPath(path, true);
}

bool FolderNavigation::eventFilter(QObject* watched, QEvent* event) {
  // Served from the event loop: the code that showed the modal window finishes first.
  if (event->type() == QEvent::WindowUnblocked && !waitingPath_.isEmpty()) {
    QMetaObject::invokeMethod(this, &FolderNavigation::openWaitingPath, Qt::QueuedConnection);
  }
  return QObject::eventFilter(watched, event);
}

void FolderNavigation::openWaitingPath() {
  if (waitingPath_.isEmpty() || QApplication::activeModalWidget()) return;
  openPath(std::exchange(waitingPath_, QString()), true);
}

QString FolderNavigation::startFolderOrProgramFolder() const {
  const settings::SettingsList& settings = window_.settings();
  return settings.isEmpty(s::startFolder) ? window_.programFolder() : qs(settings.text(s::startFolder));
}

void FolderNavigation::openFirstEntry() { window_.session().showEntry(0); }

void FolderNavigation::folderChanged() {
  if (!folderChangeQuiet_) openFirstEntry();
  thumbnails_.thumbnailsRebuild();
}

void FolderNavigation::startFolderClicked() {
  folderChangeQuiet_ = true;
  if (goToFolder(startFolderOrProgramFolder())) {
    controls_.registeredFolders->setEditText(tr("登録済みフォルダー"));
    openFirstEntry();
  }
  folderChangeQuiet_ = false;
}

void FolderNavigation::standardFolderChosen() {
  folderChangeQuiet_ = true;
  window_.session().clearPicture();
  const bool went = goToFolder(startFolderOrProgramFolder());
  folderChangeQuiet_ = false;
  if (!went) return;
  controls_.registeredFolders->setEditText(tr("登録済みフォルダー"));
  window_.session().entries().selectRow(-1);
}

void FolderNavigation::registeredFolderChosen(int row) {
  if (row < 0 || row >= 18) return;
  const int line = settings::destinationLines(row + 1).path;
  if (window_.settings().isEmpty(line)) return;
  goToFolder(qs(window_.settings().text(line)));
}

void FolderNavigation::refresh() {
  folderChangeQuiet_ = true;
  session::EntryList& files = window_.session().entries();
  DirectoryListBox& folders = *controls_.folderList;
  // 2. Remember the selection.
  const int remembered = files.selectedRow();
  const QString rememberedPath = files.fileName();
  // 3. The folder, or its parent when it vanished.
  QString target = folders.directory();
  if (!QFileInfo(target).isDir()) target = qs(listing::parentFolder(target.toStdString()));
  // 4. Rebuild the lists and go to the target.
  folders.rebuild();
  const bool went = goToFolder(target);
  files.reread();
  if (!went) {
    folderChangeQuiet_ = false;
    return;
  }
  // 5. The remembered file, or the one that took its place (wrapping to the first).
  if (files.count() > 0) {
    if (!rememberedPath.isEmpty() && QFileInfo::exists(rememberedPath)) {
      files.selectName(QFileInfo(rememberedPath).fileName());
    } else {
      const int j = remembered - 1 >= 0 && remembered - 1 < files.count() ? remembered - 1 : -1;
      files.selectRow(j == files.count() - 1 ? 0 : j + 1);
    }
  }
  // 6. Open it, or clear the view.
  window_.session().showSelectedEntry();
  folderChangeQuiet_ = false;
}

}  // namespace picsort::view

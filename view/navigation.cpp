// Folder navigation of the main window: DirectoryListBox1Change,
// DirectoryListBox1Click, startbClick, Label1Click, ComboBox1Change, Refresh1Click.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "app/main_window.h"
#include "app/settings_table.h"
#include "platform/qt_text.h"
#include "view/folder_listing.h"
#include "view/folder_widgets.h"

using picsort::platform::qs;

namespace s = picsort::app::settings;

void TZNPICSORT::wireNavigation() {
  connect(DirectoryListBox1, &picsort::view::DirectoryListBox::changed, this, &TZNPICSORT::DirectoryListBox1Change);
  connect(DirectoryListBox1, &picsort::view::DirectoryListBox::entryClicked, this, &TZNPICSORT::DirectoryListBox1Click);
  connect(FileListBox1, &picsort::view::FileListBox::userSelected, this,
          [this] { FileListBox1DblClick(FileListBox1); });
  connect(SpeedButton1, &QToolButton::clicked, this, &TZNPICSORT::startbClick);
  connect(N26, &QAction::triggered, this, &TZNPICSORT::Label1Click);
  connect(ComboBox1, &QComboBox::activated, this, &TZNPICSORT::ComboBox1Change);
  connect(N6, &QAction::triggered, this, [this] { Refresh1Click(N6); });
  connect(Refresh1, &QAction::triggered, this, [this] { Refresh1Click(Refresh1); });
}

QString TZNPICSORT::startFolderOrProgramFolder() const {
  return settings.isEmpty(s::startFolder) ? programFolder : qs(settings.text(s::startFolder));
}

void TZNPICSORT::showEmptyView() {
  clearPicture();
  setCurrentPicturePath(QString());
  setWindowTitle(QStringLiteral("PICSORT"));
  Label1->setText(QStringLiteral("PICSORT 2.0"));
}

void TZNPICSORT::DirectoryListBox1Change() {
  if (!folderChangeQuiet) {
    if (FileListBox1->count() > 0) {
      FileListBox1->setItemIndex(0);
      FileListBox1DblClick(this);
    } else {
      showEmptyView();
    }
  }
  QApplication::processEvents();
  thumbnailsRebuild();
}

void TZNPICSORT::DirectoryListBox1Click(const QString& folder) {
  // The change handler then opens the folder's first picture.
  goToFolder(folder);
}

void TZNPICSORT::startbClick() {
  folderChangeQuiet = true;
  const bool went = goToFolder(startFolderOrProgramFolder());
  if (went) {
    ComboBox1->setEditText(QStringLiteral("登録済みフォルダー"));
    if (FileListBox1->count() > 0) {
      FileListBox1->setItemIndex(0);
      FileListBox1DblClick(this);
    } else {
      clearPicture();
      setCurrentPicturePath(QString());
    }
  }
  folderChangeQuiet = false;
}

void TZNPICSORT::Label1Click() {
  folderChangeQuiet = true;
  clearPicture();
  const bool went = goToFolder(startFolderOrProgramFolder());
  folderChangeQuiet = false;
  if (!went) return;
  ComboBox1->setEditText(QStringLiteral("登録済みフォルダー"));
  FileListBox1->setItemIndex(-1);
  setCurrentPicturePath(QString());
  setWindowTitle(QStringLiteral("PICSORT"));
}

void TZNPICSORT::ComboBox1Change(int row) {
  if (row < 0 || row >= 18) return;
  const int line = picsort::app::destinationLines(row + 1).path;
  if (settings.isEmpty(line)) return;
  goToFolder(qs(settings.text(line)));
}

void TZNPICSORT::Refresh1Click(QObject* caller) {
  folderChangeQuiet = true;
  // 2. Remember the selection.
  const int remembered = FileListBox1->itemIndex();
  const QString rememberedPath = FileListBox1->fileName();
  // 3. The folder, or its parent when it vanished.
  QString target = DirectoryListBox1->directory();
  if (!QFileInfo(target).isDir()) target = qs(picsort::view::parentFolder(target.toStdString()));
  // 4. Rebuild the lists and go to the target.
  DirectoryListBox1->rebuild();
  const bool went = goToFolder(target);
  QApplication::processEvents();
  FileListBox1->update();
  if (!went) {
    folderChangeQuiet = false;
    return;
  }
  // 5. The remembered file, or the one that took its place (wrapping to the first).
  if (FileListBox1->count() > 0) {
    if (!rememberedPath.isEmpty() && QFileInfo::exists(rememberedPath)) {
      FileListBox1->selectName(QFileInfo(rememberedPath).fileName());
    } else {
      const int j = remembered - 1 >= 0 && remembered - 1 < FileListBox1->count() ? remembered - 1 : -1;
      FileListBox1->setItemIndex(j == FileListBox1->count() - 1 ? 0 : j + 1);
    }
  }
  // 6. Open it, or clear the view.
  if (FileListBox1->itemIndex() < 0) {
    clearPicture();
    setWindowTitle(QStringLiteral("PICSORT"));
  } else {
    FileListBox1DblClick(caller);
  }
  folderChangeQuiet = false;
}

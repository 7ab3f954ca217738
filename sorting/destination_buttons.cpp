// The destination buttons and the move switch: wireSorting, fol1bClick, the
// prefix retry, the missing-folder offer, the file-name dialog's use, delcheckfClick.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <iterator>

#include "app/main_window.h"
#include "app/settings_table.h"
#include "options/folder_dialog.h"
#include "platform/file_ops.h"
#include "platform/modal.h"
#include "platform/qt_text.h"
#include "sorting/name_rules.h"
#include "sorting/prefix_retry.h"
#include "sorting/rename_dialog.h"
#include "sorting/undo_list.h"
#include "view/folder_widgets.h"

using picsort::platform::bytes;
using picsort::platform::qs;

namespace s = picsort::app::settings;
using picsort::platform::modal;
using picsort::platform::MsgAnswer;
using picsort::platform::MsgButtons;

namespace {

const QString kSortCaption = QStringLiteral("ファイル移動/コピーの中止");

}  // namespace

void TZNPICSORT::wireSorting() {
  renamedia = new Trenamedia([this] { return FileListBox1->fileName(); }, this);
  for (QPushButton* button : fol) {
    connect(button, &QPushButton::clicked, this, [this, button] { fol1bClick(button); });
  }
  // toggled, not clicked: setting the state from the settings must restyle it too.
  connect(delcheckf, &QCheckBox::toggled, this, [this] { delcheckfClick(delcheckf); });
  connect(Undo1, &QAction::triggered, this, [this] { Undo1Click(Undo1); });
  connect(ToolButton2, &QToolButton::clicked, this, [this] { Undo1Click(ToolButton2); });
  connect(DelBtn, &QPushButton::clicked, this, [this] { DelBtnClick(DelBtn); });
  connect(N10, &QAction::triggered, this, [this] { DelBtnClick(N10); });
  connect(Delete1, &QAction::triggered, this, [this] { Delete1Click(Delete1); });
  connect(Rename1, &QAction::triggered, this, [this] { Rename1Click(Rename1); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(BitBtn1); });
  connect(N19, &QAction::triggered, this, [this] { BitBtn1Click(N19); });
}

void TZNPICSORT::fol1bClick(QObject* sender) {
  const auto* pressed = std::find(std::begin(fol), std::end(fol), sender);
  if (pressed == std::end(fol)) return;
  const int number = static_cast<int>(pressed - std::begin(fol)) + 1;

  // 1., 2. The button's line, the picture on show and its name.
  bool success = true;
  const int destinationLine = picsort::app::destinationLines(number).path;
  QString source = currentPicturePath();
  QString name = qs(picsort::sorting::fileNamePart(bytes(source)));
  const std::string folder = settings.text(destinationLine);
  const bool folderThere = !folder.empty() && picsort::platform::isDirectory(folder);

  // 3., 4. No picture, or no folder: only the offer to assign one.
  if (source.isEmpty() || !folderThere) {
    if (!folderThere) offerDestinationFolder(number);
    return;
  }

  // 5., 6. A clash in the target folder: ask for another name.
  const QString targetFolder = qs(picsort::sorting::withTrailingSlash(folder));
  if (picsort::platform::isFile(bytes(targetFolder + name)) && !askFileName(name)) source.clear();

  // 7. The picture is gone (or the dialog was cancelled): the same position again.
  if (source.isEmpty() || !picsort::platform::isFile(bytes(source))) {
    if (!source.isEmpty()) {
      modal().message(this, QStringLiteral("操作を完了できませんでした。\n\n元ファイルが見つかりません。"),
                      kSortCaption, MsgButtons::Ok);
    }
    const int saved = FileListBox1->itemIndex();
    FileListBox1->update();
    if (FileListBox1->count() > 0) {
      FileListBox1->setItemIndex(saved);
      if (FileListBox1->itemIndex() >= 0) {
        FileListBox1DblClick(this);
      } else {
        clearPicture();
        setCurrentPicturePath(QString());
        setWindowTitle(QStringLiteral("PICSORT"));
      }
    }
    return;
  }

  const bool move = delcheckf->isChecked();
  if (!move) {
    // 8. Copy, then the next entry of the unchanged list.
    success = copyOrMoveWithPrefix(false, source, targetFolder, name, QStringLiteral("ファイルコピーの中止"));
    FileListBox1->setItemIndex(FileListBox1->itemIndex() + 1);
    if (FileListBox1->itemIndex() < 0) {
      clearPicture();
    } else {
      FileListBox1DblClick(this);
    }
  } else {
    // 9. Move, then the file that followed it (the first after the last; the same one after a failure).
    success = copyOrMoveWithPrefix(true, source, targetFolder, name, QStringLiteral("ファイル移動の中止"));
    const int saved = FileListBox1->itemIndex();
    FileListBox1->update();
    FileListBox1->setItemIndex(saved - 1);
    if (FileListBox1->count() > 0) {
      const int selected = FileListBox1->itemIndex();
      FileListBox1->setItemIndex(selected == FileListBox1->count() - 1 ? 0 : selected + 1);
      if (FileListBox1->itemIndex() >= 0) {
        FileListBox1DblClick(this);
      } else {
        clearPicture();
      }
    }
  }

  // 10. The undo record; at most 19 remain.
  if (success) {
    picsort::sorting::appendUndoRecord(undoList, source, targetFolder + name, move);
    Undo1->setEnabled(true);
    ToolButton2->setEnabled(true);
  }
}

bool TZNPICSORT::copyOrMoveWithPrefix(bool move, const QString& source, const QString& folder, QString& name,
                                      const QString& abortCaption) {
  const std::string from = bytes(source);
  std::string finalName = bytes(name);
  const auto outcome = picsort::sorting::prefixRetry(
      [&](const std::string& target) {
        return move ? picsort::platform::moveNoReplace(from, target) : picsort::platform::copyNoReplace(from, target);
      },
      bytes(folder), finalName);
  name = qs(finalName);
  if (outcome.ok()) return true;
  modal().message(this, QStringLiteral("操作を完了できませんでした。"), abortCaption, MsgButtons::Ok);
  return false;
}

bool TZNPICSORT::askFileName(QString& name) {
  if (modal().exec(*renamedia) != QDialog::Accepted) return false;
  name = renamedia->Edit1->text();
  return true;
}

void TZNPICSORT::offerDestinationFolder(int number) {
  // 1., 2. Ask.
  if (modal().message(this, QStringLiteral("フォルダーが見つかりません。\n\nこのボタンにフォルダーを設定しますか？"),
                      kSortCaption, MsgButtons::OkCancel) != MsgAnswer::Ok) {
    return;
  }
  // 3. Browse, starting at the parent of the folder assigned last.
  if (!settings.isEmpty(s::lastBrowseFolder)) FolderDialog1->SetStartDir(qs(settings.text(s::lastBrowseFolder)));
  if (!FolderDialog1->Execute()) return;
  // 4. The folder, the next browse start, the caption; the hint stays until the next start.
  const std::string chosen = bytes(FolderDialog1->SelectedDir());
  const auto lines = picsort::app::destinationLines(number);
  if (settings.setText(lines.path, chosen) != picsort::app::StoreResult::Stored) {
    // The settings file is CP932: a name it cannot hold is refused before anything changes.
    modal().message(this,
                    QStringLiteral("フォルダー「%1」の名前には設定ファイルに保存できない文字が含まれています。\n"
                                   "別のフォルダーを選んでください。")
                        .arg(qs(chosen)),
                    QStringLiteral("エラー"), MsgButtons::Ok);
    return;
  }
  // Both are parts of the path just stored, so CP932 holds them too.
  settings.setText(s::lastBrowseFolder, picsort::sorting::folderPart(chosen));
  settings.setText(lines.caption, picsort::sorting::folderCaption(chosen));
  fol[number - 1]->setText(qs(settings.text(lines.caption)));
  rebuildRegisteredFolders();
}

void TZNPICSORT::delcheckfClick(QObject*) {
  const bool moving = delcheckf->isChecked();
  QPalette palette = delcheckf->palette();
  palette.setColor(QPalette::WindowText,
                   moving ? QColor(225, 0, 0) : QApplication::palette(delcheckf).color(QPalette::WindowText));
  delcheckf->setPalette(palette);
  QFont font = delcheckf->font();
  font.setBold(moving);
  delcheckf->setFont(font);
  if (isVisible()) FileListBox1->setFocus();
}

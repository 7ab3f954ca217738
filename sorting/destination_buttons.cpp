// The destination buttons and the move switch: the copy or move into a
// button's folder, the prefix retry, the missing-folder offer, the file-name dialog.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <iterator>

#include "listing/companions.h"
#include "listing/folder_listing.h"
#include "listing/name_rules.h"
#include "options/folder_dialog.h"
#include "platform/file_ops.h"
#include "platform/modal.h"
#include "platform/qt_text.h"
#include "platform/text_contrast.h"
#include "settings/settings_list.h"
#include "settings/settings_table.h"
#include "sorting/feedback_texts.h"
#include "sorting/group_messages.h"
#include "sorting/group_retry.h"
#include "sorting/group_undo.h"
#include "sorting/rename_dialog.h"
#include "sorting/sorting_commands.h"
#include "sorting/sorting_keys.h"

namespace picsort::sorting {

using platform::bytes;
using platform::modal;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::qs;
namespace s = settings::line;

SortingCommands::SortingCommands(session::WindowServices& window, const Steps& steps, const Controls& controls,
                                 QObject* parent)
    : QObject(parent),
      window_(window),
      steps_(steps),
      controls_(controls),
      fileNameDialog_(
          new FileNameDialog([&window] { return window.session().entries().fileName(); }, &window.window())) {
  setObjectName(QStringLiteral("sortingCommands"));
  for (int n = 1; n <= 18; ++n) {
    connect(controls_.destinationButtons[n - 1], &QPushButton::clicked, this, [this, n] { sortToDestination(n); });
  }
  // toggled, not clicked: setting the state from the settings must restyle it too.
  connect(controls_.moveSwitch, &QCheckBox::toggled, this, &SortingCommands::moveSwitchToggled);
  connect(controls_.undoItem, &QAction::triggered, this, &SortingCommands::undoLast);
  connect(controls_.undoButton, &QToolButton::clicked, this, &SortingCommands::undoLast);
  connect(&window_.session(), &session::Session::undoAvailable, this, &SortingCommands::enableUndo);
  connect(controls_.trashButton, &QPushButton::clicked, this, &SortingCommands::trashPicture);
  connect(controls_.trashItem, &QAction::triggered, this, &SortingCommands::trashPicture);
  connect(controls_.deleteItem, &QAction::triggered, this, &SortingCommands::deletePicture);
  connect(controls_.renameItem, &QAction::triggered, this, &SortingCommands::renamePicture);
  connect(controls_.desktopButton, &QPushButton::clicked, this, &SortingCommands::copyToDesktop);
  connect(controls_.desktopCopyItem, &QAction::triggered, this, &SortingCommands::copyToDesktop);
}

void SortingCommands::applyDestinationSettings() {
  for (int n = 1; n <= 18; ++n) {
    const auto lines = settings::destinationLines(n);
    controls_.destinationButtons[n - 1]->setText(qs(window_.settings().text(lines.caption)));
    // The folder, and on the last line the key that presses the button on its page.
    const QString folder = qs(window_.settings().text(lines.path));
    const QString key = tr("キー %1（Shift+%1 で移動とコピーを入れ替え）").arg(SortingKeys::keyOf(n));
    controls_.destinationButtons[n - 1]->setToolTip(folder.isEmpty() ? key : folder + QLatin1Char('\n') + key);
  }
}

void SortingCommands::setMoveSwitch(bool moving) { controls_.moveSwitch->setChecked(moving); }

void SortingCommands::enableUndo(bool enabled) {
  controls_.undoItem->setEnabled(enabled);
  controls_.undoButton->setEnabled(enabled);
}

void SortingCommands::sortToDestination(int number, bool oppositeOfSwitch) {
  if (number < 1 || number > 18) return;
  QWidget* const parent = &window_.window();
  settings::SettingsList& settings = window_.settings();
  session::EntryList& files = window_.session().entries();

  // 1., 2. The button's line, the picture on show and its name.
  bool success = true;
  const int destinationLine = settings::destinationLines(number).path;
  QString source = window_.session().chosenPath();
  const QString ownName = qs(listing::fileNamePart(bytes(source)));
  QString name = ownName;
  const std::string folder = settings.text(destinationLine);
  const bool folderThere = !folder.empty() && platform::isDirectory(folder);

  // 3., 4. No picture, or no folder: only the offer to assign one.
  if (source.isEmpty() || !folderThere) {
    if (!folderThere) offerDestinationFolder(number);
    return;
  }

  // 5., 6. A clash in the target folder, of the picture or of a companion: ask for another name.
  const QString targetFolder = qs(listing::withTrailingSlash(folder));
  const std::vector<std::string> companions = companionsOf(source);
  if (groupNameTaken(bytes(source), companions, bytes(targetFolder + name)) &&
      !askFileName(name, clashReason(targetFolder, name))) {
    source.clear();
  }

  // 7. The picture is gone (or the dialog was cancelled): the same position again.
  if (source.isEmpty() || !platform::isFile(bytes(source))) {
    if (!source.isEmpty()) {
      modal().message(parent, tr("操作を完了できませんでした。\n\n元ファイルが見つかりません。"),
                      tr("ファイル移動/コピーの中止"), MsgButtons::Ok);
    }
    const int saved = files.selectedRow();
    files.reread();
    files.selectRow(saved);
    window_.session().showSelectedEntry();
    return;
  }

  const bool move = controls_.moveSwitch->isChecked() != oppositeOfSwitch;
  if (!move) {
    // 8. Copy, then the next entry of the unchanged list.
    success = copyOrMoveWithPrefix(false, source, companions, targetFolder, name, tr("ファイルコピーの中止"));
    files.selectRow(files.selectedRow() + 1);
    window_.session().showSelectedEntry();
  } else {
    // 9. Move, then the file that followed it (the first after the last; the same one after a failure).
    success = copyOrMoveWithPrefix(true, source, companions, targetFolder, name, tr("ファイル移動の中止"));
    const int saved = files.selectedRow();
    // After a failure part of the group may have moved: only a read tells what is left.
    if (success) {
      files.filesMoved(listing::groupMembers(bytes(source), bytes(targetFolder + name), companions));
    } else {
      files.reread();
    }
    files.selectRow(saved - 1);
    if (files.count() > 0) {
      const int selected = files.selectedRow();
      files.selectRow(selected == files.count() - 1 ? 0 : selected + 1);
    }
    window_.session().showSelectedEntry();
  }

  // 10. The undo record; at most 19 remain.
  if (success) {
    session::FileTransfer transfer{bytes(source), bytes(targetFolder + name), companionNames(companions)};
    if (move) {
      window_.session().pushUndo(session::MoveRecord{std::move(transfer)});
    } else {
      window_.session().pushUndo(session::CopyRecord{std::move(transfer)});
    }
    const QString destination =
        destinationName(qs(settings.text(settings::destinationLines(number).caption)), qs(folder));
    window_.reportDone(sortedText(move, pictureLabel(source, companions), destination, ownName, name));
    Q_EMIT pictureSorted(source, move);
  }
}

bool SortingCommands::copyOrMoveWithPrefix(bool move, const QString& source, const std::vector<std::string>& companions,
                                           const QString& folder, QString& name, const QString& abortCaption) {
  std::string finalName = bytes(name);
  // The prefix of a retried name is in the interface's language.
  const GroupRetryOutcome outcome =
      copyOrMoveGroup(move, bytes(source), companions, bytes(folder), finalName, bytes(tr("コピー_")));
  name = qs(finalName);
  if (outcome.ok()) return true;
  modal().message(&window_.window(),
                  groupFailureText(tr("操作を完了できませんでした。"), outcome.last, !companions.empty()), abortCaption,
                  MsgButtons::Ok);
  return false;
}

std::vector<std::string> SortingCommands::companionsOf(const QString& path) const {
  return window_.session().entries().companionPaths(path);
}

QString SortingCommands::clashReason(const QString& folder, const QString& name) {
  return tr("「%1」には同じ名前のファイル「%2」が既にあります。\n別の名前を付けてください。").arg(folder, name);
}

bool SortingCommands::askFileName(QString& name, const QString& reason) {
  fileNameDialog_->setReason(reason);
  if (modal().exec(*fileNameDialog_) != QDialog::Accepted) return false;
  name = fileNameDialog_->typedName();
  return true;
}

void SortingCommands::offerDestinationFolder(int number) {
  QWidget* const parent = &window_.window();
  settings::SettingsList& settings = window_.settings();
  options::FolderBrowseDialog& browser = window_.folderBrowser();
  // 1., 2. Ask.
  if (modal().message(parent, tr("フォルダーが見つかりません。\n\nこのボタンにフォルダーを設定しますか？"),
                      tr("ファイル移動/コピーの中止"), MsgButtons::OkCancel) != MsgAnswer::Ok) {
    return;
  }
  // 3. Browse, starting at the parent of the folder assigned last.
  if (!settings.isEmpty(s::lastBrowseFolder)) browser.setStartFolder(qs(settings.text(s::lastBrowseFolder)));
  if (!browser.exec()) return;
  // 4. The folder, the next browse start, the caption; the hint stays until the next start.
  const std::string chosen = bytes(browser.selectedFolder());
  const auto lines = settings::destinationLines(number);
  if (settings.setText(lines.path, chosen) != settings::StoreResult::Stored) {
    // The settings file is CP932: a name it cannot hold is refused before anything changes.
    modal().message(parent,
                    tr("フォルダー「%1」の名前には設定ファイルに保存できない文字が含まれています。\n"
                       "別のフォルダーを選んでください。")
                        .arg(qs(chosen)),
                    tr("エラー"), MsgButtons::Ok);
    return;
  }
  // Both are parts of the path just stored, so CP932 holds them too.
  settings.setText(s::lastBrowseFolder, listing::parentFolder(chosen));
  settings.setText(lines.caption, listing::folderCaption(chosen));
  controls_.destinationButtons[number - 1]->setText(qs(settings.text(lines.caption)));
  steps_.folders.rebuildRegisteredFolders();
}

void SortingCommands::moveSwitchToggled() {
  QCheckBox& moveSwitch = *controls_.moveSwitch;
  const bool moving = moveSwitch.isChecked();
  QPalette palette = moveSwitch.palette();
  // Red while it moves, as designed, made readable on the theme's background.
  palette.setColor(QPalette::WindowText, moving ? platform::readableOnPalette(QColor(225, 0, 0), palette)
                                                : QApplication::palette(&moveSwitch).color(QPalette::WindowText));
  moveSwitch.setPalette(palette);
  QFont font = moveSwitch.font();
  font.setBold(moving);
  moveSwitch.setFont(font);
  if (window_.window().isVisible()) steps_.focus.focusFileList();
}

}  // namespace picsort::sorting

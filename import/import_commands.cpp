// The import commands: where the pictures go, then the import dialog.
#include "import/import_commands.h"

#include <QAction>

#include "import/copy_progress_dialog.h"
#include "options/folder_dialog.h"
#include "platform/file_ops.h"
#include "platform/modal.h"
#include "platform/qt_text.h"
#include "settings/data_folder.h"
#include "settings/settings_list.h"
#include "settings/settings_table.h"
#include "sorting/new_folder_dialog.h"
#include "view/folder_widgets.h"

namespace picsort::import {

using platform::qs;
namespace s = settings::line;

namespace {

// A folder path with the trailing "/" that the import joins names to.
QString withTrailingSlash(const QString& folder) {
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

void tell(QWidget* parent, const QString& text, const QString& caption) {
  platform::modal().message(parent, text, caption, platform::MsgButtons::Ok);
}

}  // namespace

ImportCommands::ImportCommands(session::WindowContext& window, const Controls& controls, QObject* parent)
    : QObject(parent), window_(window) {
  setObjectName(QStringLiteral("importCommands"));
  importDialog_ = new ImportDialog(
      [this] {
        // copy.log lives in the state folder (the data folder of a portable install).
        const QString log = qs(settings::fileIn(settings::dataFolderFor(settings::DataKind::Log), "copy.log"));
        return ImportDialog::Request{importSource_, importTargetFolder_, log, window_.fileList().pictureMask(),
                                     window_.settings().flag(s::importShowResult)};
      },
      &window_.window());
  newFolderDialog_ = new sorting::ImportFolderDialog(
      [this] { return QString::fromStdString(window_.settings().text(s::importNewFolderPlace)); }, &window_.window());
  // The new folder the dialog makes is the target of the import that follows.
  connect(newFolderDialog_, &QDialog::accepted, this,
          [this] { importTargetFolder_ = newFolderDialog_->targetFolder(); });

  connect(controls.importChosenItem, &QAction::triggered, this, &ImportCommands::importIntoChosenFolder);
  connect(controls.importNewFolderItem, &QAction::triggered, this, &ImportCommands::importIntoNewFolder);
  connect(controls.importStartFolderItem, &QAction::triggered, this, &ImportCommands::importIntoStartFolder);
  connect(controls.importSetFolderItem, &QAction::triggered, this, &ImportCommands::importIntoSetFolder);
}

bool ImportCommands::takeImportSource(bool needsOtherLine, int otherLine) {
  const settings::SettingsList& settings = window_.settings();
  if (settings.isEmpty(s::importSourceFolder) || (needsOtherLine && settings.isEmpty(otherLine))) {
    tell(&window_.window(),
         needsOtherLine ? tr("ファイル取込の設定がありません") : tr("ファイル取込元の設定がありません"),
         tr("ファイルコピー中止"));
    return false;
  }
  const std::string source = settings.text(s::importSourceFolder);
  if (!platform::isDirectory(source)) {
    tell(&window_.window(), tr("設定が間違っているか、\nコピー元のフォルダーが存在しません。"), tr("エラー"));
    return false;
  }
  importSource_ = withTrailingSlash(qs(source));
  return true;
}

bool ImportCommands::takeImportTarget(int line) {
  const std::string target = window_.settings().text(line);
  if (!platform::isDirectory(target)) {
    tell(&window_.window(), tr("設定が間違っているか、\nコピー先のフォルダーが存在しません。"), tr("エラー"));
    return false;
  }
  importTargetFolder_ = withTrailingSlash(qs(target));
  return true;
}

void ImportCommands::runImportAndShowTarget(bool refresh) {
  platform::modal().exec(*importDialog_);
  if (window_.goToFolder(importTargetFolder_) && refresh) window_.refresh();
}

void ImportCommands::importIntoChosenFolder() {
  if (!takeImportSource(false, 0)) return;
  options::FolderBrowseDialog& browser = window_.folderBrowser();
  if (!browser.exec()) return;
  importTargetFolder_ = withTrailingSlash(browser.selectedFolder());
  runImportAndShowTarget(true);
}

void ImportCommands::importIntoNewFolder() {
  if (!takeImportSource(true, s::importNewFolderPlace)) return;
  if (platform::modal().exec(*newFolderDialog_) != QDialog::Accepted) return;
  // The folder change opens the new folder's first picture; no refresh follows.
  runImportAndShowTarget(false);
}

void ImportCommands::importIntoStartFolder() {
  if (!takeImportSource(false, 0) || !takeImportTarget(s::startFolder)) return;
  runImportAndShowTarget(true);
}

void ImportCommands::importIntoSetFolder() {
  if (!takeImportSource(true, s::importDestFolder) || !takeImportTarget(s::importDestFolder)) return;
  runImportAndShowTarget(true);
}

}  // namespace picsort::import

// The main window's import commands: N20Click (item N18), N14Click, N15Click, N17Click.
#include <QAction>

#include "app/data_folder.h"
#include "app/main_window.h"
#include "app/settings_table.h"
#include "import/copy_progress_dialog.h"
#include "options/folder_dialog.h"
#include "platform/file_ops.h"
#include "platform/modal.h"
#include "platform/qt_text.h"
#include "sorting/new_folder_dialog.h"

using picsort::platform::qs;

namespace s = picsort::app::settings;

namespace {

// A folder path with the trailing "/" that the import joins names to.
QString withTrailingSlash(const QString& folder) {
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

void tell(QWidget* parent, const QString& text, const QString& caption) {
  picsort::platform::modal().message(parent, text, caption, picsort::platform::MsgButtons::Ok);
}

const QString kStopped = QStringLiteral("ファイルコピー中止");

}  // namespace

void TZNPICSORT::wireImport() {
  Form4 = new TForm4(
      [this] {
        const std::string dataFolder = picsort::app::folderOfPath(settingsPath.toStdString());
        return TForm4::Request{importSource, importTargetFolder,
                               dataFolder.empty() ? QString() : qs(dataFolder) + QStringLiteral("/copy.log"),
                               settings.flag(s::importShowResult)};
      },
      this);
  // The new folder TForm3 makes is the target of the import that follows.
  connect(Form3, &QDialog::accepted, this, [this] { importTargetFolder = Form3->targetFolder(); });

  connect(N18, &QAction::triggered, this, [this] { N20Click(N18); });
  connect(N14, &QAction::triggered, this, [this] { N14Click(N14); });
  connect(N15, &QAction::triggered, this, [this] { N15Click(N15); });
  connect(N17, &QAction::triggered, this, [this] { N17Click(N17); });
}

bool TZNPICSORT::takeImportSource(bool needsOtherLine, int otherLine) {
  if (settings.isEmpty(s::importSourceFolder) || (needsOtherLine && settings.isEmpty(otherLine))) {
    tell(this,
         needsOtherLine ? QStringLiteral("ファイル取込の設定がありません")
                        : QStringLiteral("ファイル取込元の設定がありません"),
         kStopped);
    return false;
  }
  const std::string source = settings.text(s::importSourceFolder);
  if (!picsort::platform::isDirectory(source)) {
    tell(this, QStringLiteral("設定が間違っているか、\nコピー元のフォルダーが存在しません。"),
         QStringLiteral("エラー"));
    return false;
  }
  importSource = withTrailingSlash(qs(source));
  return true;
}

bool TZNPICSORT::takeImportTarget(int line) {
  const std::string target = settings.text(line);
  if (!picsort::platform::isDirectory(target)) {
    tell(this, QStringLiteral("設定が間違っているか、\nコピー先のフォルダーが存在しません。"),
         QStringLiteral("エラー"));
    return false;
  }
  importTargetFolder = withTrailingSlash(qs(target));
  return true;
}

void TZNPICSORT::runImportAndShowTarget(bool refresh) {
  picsort::platform::modal().exec(*Form4);
  if (goToFolder(importTargetFolder) && refresh) Refresh1Click(this);
}

void TZNPICSORT::N20Click(QObject*) {
  if (!takeImportSource(false, 0)) return;
  if (!FolderDialog1->Execute()) return;
  importTargetFolder = withTrailingSlash(FolderDialog1->SelectedDir());
  runImportAndShowTarget(true);
}

void TZNPICSORT::N14Click(QObject*) {
  if (!takeImportSource(true, s::importNewFolderPlace)) return;
  if (picsort::platform::modal().exec(*Form3) != QDialog::Accepted) return;
  // The folder change opens the new folder's first picture; no refresh follows.
  runImportAndShowTarget(false);
}

void TZNPICSORT::N15Click(QObject*) {
  if (!takeImportSource(false, 0) || !takeImportTarget(s::startFolder)) return;
  runImportAndShowTarget(true);
}

void TZNPICSORT::N17Click(QObject*) {
  if (!takeImportSource(true, s::importDestFolder) || !takeImportTarget(s::importDestFolder)) return;
  runImportAndShowTarget(true);
}

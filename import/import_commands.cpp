// The import commands: where the pictures go, then the import dialog.
#include "import/import_commands.h"

#include <QAction>
#include <algorithm>

#include "import/card_offer.h"
#include "import/copy_progress_dialog.h"
#include "options/folder_dialog.h"
#include "options/option_dialog.h"
#include "platform/file_ops.h"
#include "platform/modal.h"
#include "platform/qt_text.h"
#include "platform/udisks_volumes.h"
#include "session/session.h"
#include "settings/data_folder.h"
#include "settings/extra_settings.h"
#include "settings/settings_list.h"
#include "settings/settings_table.h"
#include "sorting/new_folder_dialog.h"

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

ImportCommands::ImportCommands(session::WindowServices& window, session::FolderSteps& folders, const Controls& controls,
                               QObject* parent)
    : QObject(parent), window_(window), folders_(folders) {
  setObjectName(QStringLiteral("importCommands"));
  importDialog_ = new ImportDialog(
      [this] {
        // copy.log lives in the state folder (the data folder of a portable install).
        const std::string state = settings::dataFolderFor(settings::DataKind::Log);
        const QString log = qs(settings::fileIn(state, "copy.log"));
        const settings::ExtraSettings& extra = window_.extraSettings();
        const QString backup = extra.importBackupFolder();
        return ImportDialog::Request{importSource_,
                                     importTargetFolder_,
                                     log,
                                     window_.session().entries().pictureMask(),
                                     window_.settings().flag(s::importShowResult),
                                     extra.importWholeCard(),
                                     backup.isEmpty() ? QString() : withTrailingSlash(backup),
                                     extra.importDayFolders() ? extra.importDayPattern() : QString(),
                                     state.empty() ? QString() : qs(state) + QStringLiteral("/imported")};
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

  cardWatcher_ = new CardWatcher(this);
  cardOffer_ = new CardOffer(controls.bottomBar);
  cardImportAction_ = new QAction(this);
  cardImportAction_->setObjectName(QStringLiteral("importCardAction"));
  cardImportAction_->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
  cardImportAction_->setEnabled(false);
  window_.window().addAction(cardImportAction_);
  connect(cardImportAction_, &QAction::triggered, this, &ImportCommands::importOfferedCard);
  connect(cardOffer_, &QPushButton::clicked, this, &ImportCommands::importOfferedCard);
  connect(cardWatcher_, &CardWatcher::cardAppeared, this, [this](const Card& card) {
    offeredCard_ = card.mountPoint;
    cardOffer_->offer(card.label);
    cardImportAction_->setEnabled(true);
  });
  connect(cardWatcher_, &CardWatcher::cardGone, this, [this](const QString& mountPoint) {
    if (mountPoint != offeredCard_) return;
    offeredCard_.clear();
    cardOffer_->withdraw();
    cardImportAction_->setEnabled(false);
  });
}

bool ImportCommands::takeImportSource(bool needsOtherLine, int otherLine) {
  const settings::SettingsList& settings = window_.settings();
  // A card just put in is the source the import proposes, before the configured folder.
  if (!offeredCard_.isEmpty() && platform::isDirectory(platform::bytes(offeredCard_)) &&
      (!needsOtherLine || !settings.isEmpty(otherLine))) {
    importSource_ = withTrailingSlash(offeredCard_);
    return true;
  }
  if (settings.isEmpty(s::importSourceFolder) || (needsOtherLine && settings.isEmpty(otherLine))) {
    // Where the folders are set, in the options dialog's own words.
    const QString where =
        tr("環境設定（Ctrl+O）の「%1」のページ、「%2」の欄で設定してください。")
            .arg(options::OptionsDialog::tr("その他"), options::OptionsDialog::tr(" ファイル取り込み ").trimmed());
    tell(&window_.window(),
         (needsOtherLine ? tr("ファイル取込の設定がありません") : tr("ファイル取込元の設定がありません")) +
             QStringLiteral("\n\n") + where,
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
  if (folders_.goToFolder(importTargetFolder_) && refresh) folders_.refresh();
  // The offer is answered once its card was imported.
  if (!offeredCard_.isEmpty() && importSource_ == withTrailingSlash(offeredCard_) && importDialog_->run().next() > 0) {
    cardOffer_->withdraw();
    cardImportAction_->setEnabled(false);
  }
  ejectIfAsked();
}

void ImportCommands::importOfferedCard() {
  if (offeredCard_.isEmpty()) return;
  const settings::SettingsList& settings = window_.settings();
  importSource_ = withTrailingSlash(offeredCard_);
  if (!settings.isEmpty(s::importDestFolder)) {
    if (!takeImportTarget(s::importDestFolder)) return;
  } else {
    options::FolderBrowseDialog& browser = window_.folderBrowser();
    if (!browser.exec()) return;
    importTargetFolder_ = withTrailingSlash(browser.selectedFolder());
  }
  runImportAndShowTarget(true);
}

void ImportCommands::ejectIfAsked() {
  if (!window_.extraSettings().importEject() || importDialog_->aborted() || importDialog_->run().next() == 0) return;
  // Only a card is ejected (a removable volume with a DCIM folder); a folder elsewhere has nothing to take out.
  const std::vector<Card>& cards = cardWatcher_->cards();
  const auto card = std::find_if(cards.begin(), cards.end(), [this](const Card& c) {
    return importSource_.startsWith(withTrailingSlash(c.mountPoint));
  });
  if (card == cards.end()) return;
  const QString why = platform::UdisksVolumes::eject(card->mountPoint);
  if (why.isEmpty()) {
    window_.reportDone(tr("カード「%1」を取り出しました").arg(card->label));
  } else {
    tell(&window_.window(), tr("カード「%1」を取り出せませんでした。\n%2").arg(card->label, why),
         tr("カードの取り出し"));
  }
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

#include "sorting/group_repair_notice.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "listing/folder_listing.h"
#include "listing/name_rules.h"
#include "platform/qt_text.h"
#include "session/window_services.h"
#include "settings/data_folder.h"

namespace picsort::sorting {

using platform::qs;

namespace {

// The translation context of these texts.
class GroupRepairTexts {
  Q_DECLARE_TR_FUNCTIONS(GroupRepairTexts)
};

QString operationText(platform::GroupOperation operation) {
  switch (operation) {
    case platform::GroupOperation::Copy:
      return GroupRepairTexts::tr("コピー");
    case platform::GroupOperation::Move:
      return GroupRepairTexts::tr("移動");
    case platform::GroupOperation::Trash:
      return GroupRepairTexts::tr("ごみ箱への移動");
    case platform::GroupOperation::Remove:
      return GroupRepairTexts::tr("削除");
  }
  return {};
}

// Clears the notice when the window it reports to goes.
class NoticeOwner : public QObject {
 public:
  using QObject::QObject;
  ~NoticeOwner() override { platform::setGroupRepairNotice({}); }
};

}  // namespace

QString groupRepairText(const std::vector<platform::GroupRepair>& repairs) {
  if (repairs.empty()) return {};
  // A group left split matters most: it is the one named.
  const auto named = std::find_if(repairs.begin(), repairs.end(), [](const auto& each) { return !each.whole; });
  const platform::GroupRepair& first = named == repairs.end() ? repairs.front() : *named;
  QString picture = qs(listing::fileNamePart(first.picture));
  if (repairs.size() > 1) picture = GroupRepairTexts::tr("%1 ほか %2 件").arg(picture).arg(repairs.size() - 1);
  if (!first.whole) {
    return GroupRepairTexts::tr("中断された%1を修復できませんでした: %2（%3 を確認してください）")
        .arg(operationText(first.operation), picture, qs(listing::displayName(first.folder)));
  }
  return GroupRepairTexts::tr("中断された%1を修復しました: %2 は %3 にそろっています")
      .arg(operationText(first.operation), picture, qs(listing::folderCaption(first.folder)));
}

void startGroupJournal(session::WindowServices& window) {
  platform::setGroupJournalFolder(settings::fileIn(settings::dataFolderFor(settings::DataKind::Log), "group-journal"));
  platform::removeLeftoversOfLastRun();
  QWidget* const shown = &window.window();
  if (const QString text = groupRepairText(platform::repairGroupJournals()); !text.isEmpty()) {
    // Told once the window is up, so that the line is seen.
    QTimer::singleShot(0, shown, [&window, text] { window.reportDone(text); });
  }
  platform::setGroupRepairNotice(
      [&window](const std::vector<platform::GroupRepair>& repairs) { window.reportDone(groupRepairText(repairs)); });
  new NoticeOwner(shown);
}

}  // namespace picsort::sorting

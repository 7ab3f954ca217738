#include "sorting/group_messages.h"

#include <QCoreApplication>

#include "listing/name_rules.h"
#include "platform/failure_reason.h"
#include "platform/qt_text.h"

namespace picsort::sorting {

QString groupFailureText(const QString& lead, const platform::GroupResult& result, bool withCompanions) {
  QString text = lead;
  // The file and the system's reason, so the user knows what to fix; among
  // companions, which member it was.
  if (!result.failedPath.empty()) {
    const QString name = platform::qs(listing::fileNamePart(result.failedPath));
    const QString reason = platform::failureReason(result.outcome);
    text += withCompanions
                ? QCoreApplication::translate("GroupMessages", "\n\n「%1」で失敗しました（%2）。").arg(name, reason)
                : QCoreApplication::translate("GroupMessages", "\n\n「%1」: %2").arg(name, reason);
  }
  if (!result.restored) {
    text += QCoreApplication::translate("GroupMessages", "\n\n一緒に扱うファイルの一部を元の場所に戻せませんでした。");
  }
  return text;
}

}  // namespace picsort::sorting

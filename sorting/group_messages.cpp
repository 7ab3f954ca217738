#include "sorting/group_messages.h"

#include <cstring>

#include "platform/qt_text.h"
#include "sorting/name_rules.h"

namespace picsort::sorting {

QString groupFailureText(const QString& lead, const platform::GroupResult& result, bool withCompanions) {
  QString text = lead;
  if (withCompanions && !result.failedPath.empty()) {
    const QString reason = result.outcome.error != 0 ? QString::fromLocal8Bit(std::strerror(result.outcome.error))
                                                     : platform::qs(result.outcome.reason);
    text +=
        QStringLiteral("\n\n「%1」で失敗しました（%2）。").arg(platform::qs(fileNamePart(result.failedPath)), reason);
  }
  if (!result.restored) {
    text += QStringLiteral("\n\n一緒に扱うファイルの一部を元の場所に戻せませんでした。");
  }
  return text;
}

}  // namespace picsort::sorting

#include "import/import_report.h"

#include <QCoreApplication>
#include <cstring>

#include "platform/qt_text.h"

namespace picsort::import {

QString skipReason(const SkippedFile& skipped) {
  const QString system = skipped.error != 0 ? QCoreApplication::translate("ImportReport", "（%1）")
                                                  .arg(QString::fromLocal8Bit(std::strerror(skipped.error)))
                                            : QString();
  switch (skipped.reason) {
    case SkipReason::NotAPicture:
      return QCoreApplication::translate("ImportReport", "取り込む形式ではありません");
    case SkipReason::LoneSidecar:
      return QCoreApplication::translate("ImportReport", "組になる写真がありません");
    case SkipReason::FolderUnreadable:
      return QCoreApplication::translate("ImportReport", "フォルダーを読めません") + system;
    case SkipReason::NameTaken:
      return QCoreApplication::translate("ImportReport", "同じ名前のファイルがコピー先にあります");
    case SkipReason::CopyFailed:
      return QCoreApplication::translate("ImportReport", "コピーできませんでした") + system;
    case SkipReason::NotTried:
      return QCoreApplication::translate("ImportReport", "中止したためコピーしていません");
  }
  return {};
}

QString resultReport(std::size_t found, std::size_t copied, const std::vector<SkippedFile>& notCopied,
                     const std::string& sourceFolder, const QString& logPath) {
  QString report = QCoreApplication::translate("ImportReport", "%1 ファイル中 %2 個のファイルをコピーしました。")
                       .arg(found)
                       .arg(copied);
  if (!notCopied.empty()) {
    report += QStringLiteral("\n\n") +
              QCoreApplication::translate("ImportReport", "コピーしなかったファイル（%1 個）:").arg(notCopied.size());
    for (std::size_t i = 0; i < notCopied.size() && i < kReportedSkips; ++i) {
      const std::string& path = notCopied[i].path;
      const bool below = path.compare(0, sourceFolder.size(), sourceFolder) == 0;
      report += QLatin1Char('\n') + platform::qs(below ? path.substr(sourceFolder.size()) : path) +
                QStringLiteral(": ") + skipReason(notCopied[i]);
    }
    if (notCopied.size() > kReportedSkips) {
      report += QLatin1Char('\n') +
                QCoreApplication::translate("ImportReport", "ほか %1 個").arg(notCopied.size() - kReportedSkips);
    }
  }
  if (logPath.isEmpty()) return report;
  return report + QStringLiteral("\n\n") +
         QCoreApplication::translate("ImportReport", "詳細な結果は\n「%1」をご覧下さい。").arg(logPath);
}

}  // namespace picsort::import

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
    case SkipReason::AlreadyImported:
      return QCoreApplication::translate("ImportReport", "前回までの取り込みでコピー済みです");
    case SkipReason::CopyDiffers:
      return QCoreApplication::translate("ImportReport",
                                         "コピーを読み戻すと元のファイルと違っていたため、コピーを消しました");
  }
  return {};
}

QString resultReport(const ImportCounts& counts, const std::vector<SkippedFile>& notCopied,
                     const std::string& sourceFolder, const QString& logPath) {
  QString report = QCoreApplication::translate("ImportReport", "%1 ファイル中 %2 個のファイルをコピーしました。")
                       .arg(counts.found)
                       .arg(counts.copied);
  report += QLatin1Char('\n') +
            QCoreApplication::translate("ImportReport", "%1 個のファイルのコピーを読み戻して確かめました。")
                .arg(counts.verified);
  if (counts.alreadyImported != 0) {
    report +=
        QLatin1Char('\n') + QCoreApplication::translate("ImportReport", "%1 個のファイルは前回までに取り込み済みです。")
                                .arg(counts.alreadyImported);
  }
  if (!notCopied.empty()) {
    report += QStringLiteral("\n\n") +
              QCoreApplication::translate("ImportReport", "コピーしなかったファイル（%1 個）:").arg(notCopied.size());
    for (std::size_t i = 0; i < notCopied.size() && i < kReportedSkips; ++i) {
      const std::string& path = notCopied[i].path;
      const bool below = path.compare(0, sourceFolder.size(), sourceFolder) == 0;
      const QString where = notCopied[i].target.empty()
                                ? QString()
                                : QCoreApplication::translate("ImportReport", "バックアップ先「%1」: ")
                                      .arg(platform::qs(notCopied[i].target));
      report += QLatin1Char('\n') + platform::qs(below ? path.substr(sourceFolder.size()) : path) +
                QStringLiteral(": ") + where + skipReason(notCopied[i]);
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

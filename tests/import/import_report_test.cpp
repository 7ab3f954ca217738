// The import's result box: what was found and copied, the files left out with
// their reasons (ten at most, then a count), and where copy.log really is.
#include "import/import_report.h"

#include <QTest>
#include <cerrno>
#include <cstring>

namespace pi = picsort::import;

class ImportReportTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void namesWhatWasLeftOutAndWhereTheLogIs() {
    const std::vector<pi::SkippedFile> left = {{"/card/100A/IMG_0001.MOV", pi::SkipReason::NotAPicture, 0},
                                               {"/card/101A/IMG_0001.JPG", pi::SkipReason::NameTaken, 0},
                                               {"/card/101A/IMG_0003.JPG", pi::SkipReason::NotTried, 0},
                                               {"/card/100A/IMG_0002.JPG", pi::SkipReason::CopyDiffers, 0, "/backup/"}};
    QCOMPARE(pi::resultReport({7, 3, 2, 1}, left, "/card/", QStringLiteral("/state/picsort/copy.log")),
             QStringLiteral("7 ファイル中 3 個のファイルをコピーしました。\n"
                            "2 個のファイルのコピーを読み戻して確かめました。\n"
                            "1 個のファイルは前回までに取り込み済みです。\n\n"
                            "コピーしなかったファイル（4 個）:\n"
                            "100A/IMG_0001.MOV: 取り込む形式ではありません\n"
                            "101A/IMG_0001.JPG: 同じ名前のファイルがコピー先にあります\n"
                            "101A/IMG_0003.JPG: 中止したためコピーしていません\n"
                            "100A/IMG_0002.JPG: バックアップ先「/backup/」: "
                            "コピーを読み戻すと元のファイルと違っていたため、コピーを消しました\n\n"
                            "詳細な結果は\n「/state/picsort/copy.log」をご覧下さい。"));
    // With no log written, nothing points to one; nothing imported before, no such line.
    QCOMPARE(pi::resultReport({}, {}, "/card/", QString()),
             QStringLiteral("0 ファイル中 0 個のファイルをコピーしました。\n"
                            "0 個のファイルのコピーを読み戻して確かめました。"));
  }

  void namesTenFilesAndCountsTheRest() {
    std::vector<pi::SkippedFile> left;
    for (int i = 0; i < 12; ++i) left.push_back({"/c/" + std::to_string(i) + ".mov", pi::SkipReason::NotAPicture, 0});
    left.push_back({"/elsewhere/a.jpg", pi::SkipReason::CopyFailed, ENOSPC});
    const QString report = pi::resultReport({13, 0, 0, 0}, left, "/c/", QStringLiteral("/state/copy.log"));
    QVERIFY2(report.contains(QStringLiteral("（13 個）:\n0.mov: ")), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("\n9.mov: 取り込む形式ではありません\nほか 3 個\n\n")), qPrintable(report));
    QVERIFY2(!report.contains(QStringLiteral("10.mov")), qPrintable(report));
    QCOMPARE(pi::skipReason(left.back()),
             QStringLiteral("コピーできませんでした（%1）").arg(QString::fromLocal8Bit(std::strerror(ENOSPC))));
  }
};

QTEST_MAIN(ImportReportTest)
#include "import_report_test.moc"

// The import of a whole camera card through the main window: pictures, clips,
// voice memos and sidecars are copied (and to the backup folder), a second
// import takes only what is new, folders by day follow the EXIF date, and the
// result box and copy.log count and name what was left out and why.
#include <fcntl.h>
#include <sys/stat.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <ctime>

#include "import/copy_progress_dialog.h"
#include "settings/extra_settings.h"
#include "settings/settings_table.h"
#include "tests/import/import_desk.h"
#include "tests/support/metadata_pictures.h"
#include "tests/support/pictures.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/window_controls.h"

using picsort::platform::MsgAnswer;
using picsort::testing::control;
using picsort::testing::ImportDesk;
using picsort::testing::ScriptedModal;
namespace s = picsort::settings::line;

namespace {

// What a current camera leaves beside the desk's three JPEGs: a RAW, a sidecar
// and a THM of IMG_0001, other picture formats, a clip with its THM, a voice
// memo, and what is no picture or has no picture beside it.
const char* const kCardFiles[] = {"DCIM/100A/IMG_0001.CR2",  "DCIM/100A/IMG_0001.xmp", "DCIM/100A/IMG_0001.THM",
                                  "DCIM/100A/IMG_0004.HEIC", "DCIM/100A/MVI_0003.MOV", "DCIM/100A/MVI_0003.THM",
                                  "DCIM/100A/MVI_0005.MP4",  "DCIM/100A/VOICE_01.WAV", "DCIM/101A/lone.xmp",
                                  "MISC/AUTPRINT.MRK"};

// A JPEG whose EXIF says it was taken on `date` ("YYYY:MM:DD HH:MM:SS").
void writeJpegTaken(const QString& path, const std::string& date) {
  QVERIFY(picsort::testing::writeJpeg(path.toStdString(), 8, 6, 3));
  const QByteArray plain = ImportDesk::bytes(path);
  picsort::testing::ExifTags tags;
  tags.dateTimeOriginal = date;
  const picsort::testing::Bytes jpeg = picsort::testing::withSegments(
      picsort::testing::Bytes(plain.begin(), plain.end()), {{0xE1, picsort::testing::exifBlock(tags)}});
  QFile out(path);
  QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
  out.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<qint64>(jpeg.size()));
}

// Sets the file's time to noon of `day` (local time).
void setFileDay(const QString& path, int year, int month, int day) {
  std::tm noon{};
  noon.tm_year = year - 1900;
  noon.tm_mon = month - 1;
  noon.tm_mday = day;
  noon.tm_hour = 12;
  noon.tm_isdst = -1;
  const timespec when{std::mktime(&noon), 0};
  const timespec times[2] = {when, when};
  QCOMPARE(::utimensat(AT_FDCWD, path.toLocal8Bit().constData(), times, 0), 0);
}

// A script step that ticks "取り込み済みのファイルもコピーする", then copies and confirms.
std::function<int(QDialog&)> copyEverythingAgain() {
  return picsort::testing::copyAndConfirm(
      nullptr, [](picsort::import::ImportDialog& form) { control<QCheckBox>(form, "copyAgainCheck").setChecked(true); });
}

}  // namespace

class ImportCardTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void theWholeCardGoesToTargetAndBackupAndWhatWasLeftIsNamed() {
    ImportDesk desk;
    for (const char* name : kCardFiles) desk.home.writeFile(QStringLiteral("card/") + name, name);
    const QString backup = desk.home.makeFolder(QStringLiteral("backup"));
    desk.window->extraSettings().setImportBackupFolder(backup);
    desk.window->settings().setText(s::importDestFolder, desk.target.toStdString());
    desk.window->settings().setText(s::importShowResult, "1");
    ScriptedModal script;
    script.dialog(QStringLiteral("ImportDialog"), picsort::testing::copyAndConfirm());
    script.message(MsgAnswer::Ok);
    control<QAction>(*desk.window, "N17").trigger();

    const QStringList copied{"IMG_0001.CR2",  "IMG_0001.JPG", "IMG_0001.THM", "IMG_0001.xmp", "IMG_0002.JPG",
                             "IMG_0004.HEIC", "MVI_0003.MOV", "MVI_0003.THM", "MVI_0005.MP4", "VOICE_01.WAV"};
    QCOMPARE(ImportDesk::entries(desk.target), copied);
    // The backup holds the same files with the same bytes.
    QCOMPARE(ImportDesk::entries(backup), copied);
    for (const QString& name : copied) {
      QCOMPARE(ImportDesk::bytes(backup + "/" + name), ImportDesk::bytes(desk.target + "/" + name));
    }
    QCOMPARE(ImportDesk::bytes(desk.target + "/MVI_0003.MOV"), QByteArray("DCIM/100A/MVI_0003.MOV"));
    // The dialog ended with every file and byte done.
    const QString progress = control<QLabel>(desk.importDialog(), "progressText").text();
    QVERIFY2(progress.startsWith(QStringLiteral("11 / 11 ファイル・0.0 / 0.0 MB")), qPrintable(progress));
    QCOMPARE(script.last().caption, QStringLiteral("取り込み結果"));
    // 13 files seen: 10 copied and read back; the second IMG_0001.JPG met a taken name in both folders.
    QCOMPARE(script.last().text, QStringLiteral("13 ファイル中 10 個のファイルをコピーしました。\n"
                                                "10 個のファイルのコピーを読み戻して確かめました。\n\n"
                                                "コピーしなかったファイル（4 個）:\n"
                                                "DCIM/101A/lone.xmp: 組になる写真がありません\n"
                                                "MISC/AUTPRINT.MRK: 取り込む形式ではありません\n"
                                                "DCIM/101A/IMG_0001.JPG: 同じ名前のファイルがコピー先にあります\n"
                                                "DCIM/101A/IMG_0001.JPG: バックアップ先「") +
                                     backup +
                                     QStringLiteral("/」: 同じ名前のファイルがコピー先にあります\n\n"
                                                    "詳細な結果は\n「") +
                                     desk.logPath() + QStringLiteral("」をご覧下さい。"));
    const QStringList log = desk.logLines();
    QVERIFY(log.contains(desk.card + "/DCIM/100A/MVI_0003.MOV  >OK"));
    QVERIFY(log.contains(desk.card + "/DCIM/100A/VOICE_01.WAV  >OK"));
    QVERIFY(log.contains(desk.card + "/DCIM/101A/IMG_0001.JPG  >--  バックアップ先「" + backup +
                         "/」: 同じ名前のファイルがコピー先にあります"));
    // Read as a user on Linux reads it: converted from CP932 by iconv, CR LF ends.
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("CP932"), QStringLiteral("-t"),
                                          QStringLiteral("UTF-8"), desk.logPath()});
    QVERIFY(iconv.waitForFinished());
    QCOMPARE(iconv.exitCode(), 0);
    const QStringList read = QString::fromUtf8(iconv.readAllStandardOutput()).split(QStringLiteral("\r\n"));
    QCOMPARE(read.constLast(), QString());  // the last line ends with CR LF too
    QCOMPARE(read.mid(0, read.size() - 1), log);
    QCOMPARE(log.mid(log.size() - 3),
             (QStringList{"＞コピーは終了しました", "10 個のファイルのコピーを読み戻して確かめました。",
                          "13 ファイル中 10 個のファイルをコピーしました。"}));
  }

  void withoutTheWholeCardClipsAndMemosAreNamedNotCopied() {
    ImportDesk desk;
    for (const char* name : kCardFiles) desk.home.writeFile(QStringLiteral("card/") + name, name);
    desk.window->extraSettings().setImportWholeCard(false);
    desk.window->settings().setText(s::importDestFolder, desk.target.toStdString());
    ScriptedModal script;
    script.dialog(QStringLiteral("ImportDialog"), picsort::testing::copyAndConfirm());
    control<QAction>(*desk.window, "N17").trigger();
    QCOMPARE(ImportDesk::entries(desk.target),
             (QStringList{"IMG_0001.CR2", "IMG_0001.JPG", "IMG_0001.xmp", "IMG_0002.JPG", "IMG_0004.HEIC"}));
    QVERIFY(desk.logLines().contains(desk.card + "/DCIM/100A/MVI_0003.MOV  >--  取り込む形式ではありません"));
    QVERIFY(desk.logLines().contains(desk.card + "/DCIM/100A/VOICE_01.WAV  >--  取り込む形式ではありません"));
  }

  void aSecondImportCopiesOnlyWhatIsNew() {
    ImportDesk desk;
    for (const char* name : kCardFiles) desk.home.writeFile(QStringLiteral("card/") + name, name);
    desk.window->settings().setText(s::importDestFolder, desk.target.toStdString());
    desk.window->settings().setText(s::importShowResult, "1");
    ScriptedModal script;
    script.dialog(QStringLiteral("ImportDialog"), picsort::testing::copyAndConfirm());
    script.message(MsgAnswer::Ok);
    control<QAction>(*desk.window, "N17").trigger();
    // The camera takes a picture and a clip; the photographer sorted a copy away meanwhile.
    desk.home.writeFile(QStringLiteral("card/DCIM/100A/IMG_0008.JPG"), "new picture");
    desk.home.writeFile(QStringLiteral("card/DCIM/100A/MVI_0009.MOV"), "new clip");
    QVERIFY(QFile::remove(desk.target + "/IMG_0002.JPG"));

    script.dialog(QStringLiteral("ImportDialog"), picsort::testing::copyAndConfirm());
    script.message(MsgAnswer::Ok);
    control<QAction>(*desk.window, "N17").trigger();
    QVERIFY2(script.last().text.startsWith(QStringLiteral("15 ファイル中 2 個のファイルをコピーしました。\n"
                                                          "2 個のファイルのコピーを読み戻して確かめました。\n"
                                                          "10 個のファイルは前回までに取り込み済みです。\n\n"
                                                          "コピーしなかったファイル（3 個）:\n")),
             qPrintable(script.last().text));
    QVERIFY(ImportDesk::entries(desk.target).contains(QStringLiteral("IMG_0008.JPG")));
    QVERIFY(ImportDesk::entries(desk.target).contains(QStringLiteral("MVI_0009.MOV")));
    QVERIFY(!ImportDesk::entries(desk.target).contains(QStringLiteral("IMG_0002.JPG")));
    QVERIFY(desk.logLines().contains(desk.card + "/DCIM/100A/IMG_0002.JPG  >--  前回までの取り込みでコピー済みです"));

    // The dialog's switch copies everything again: the sorted-away picture comes back, the rest meets its name.
    script.dialog(QStringLiteral("ImportDialog"), copyEverythingAgain());
    script.message(MsgAnswer::Ok);
    control<QAction>(*desk.window, "N17").trigger();
    QVERIFY2(script.last().text.startsWith(QStringLiteral("15 ファイル中 1 個のファイルをコピーしました。\n")),
             qPrintable(script.last().text));
    QCOMPARE(ImportDesk::bytes(desk.target + "/IMG_0002.JPG"), ImportDesk::bytes(desk.pictures()[1]));
  }

  void dayFoldersFollowTheExifDateAndCompanionsGoAlong() {
    ImportDesk desk;
    const QString folder = desk.card + QStringLiteral("/DCIM/100A/");
    writeJpegTaken(folder + "IMG_0001.JPG", "2024:05:06 07:08:09");
    desk.home.writeFile(QStringLiteral("card/DCIM/100A/IMG_0001.CR2"), "raw");
    desk.home.writeFile(QStringLiteral("card/DCIM/100A/IMG_0001.xmp"), "sidecar");
    // The card's files carry another day: the EXIF date must win for the whole group.
    for (const char* name : {"IMG_0001.JPG", "IMG_0001.CR2", "IMG_0001.xmp"}) setFileDay(folder + name, 2020, 1, 1);
    // Without EXIF, the file's time names the day; the clip and its THM go together.
    setFileDay(folder + "IMG_0002.JPG", 2023, 1, 2);
    desk.home.writeFile(QStringLiteral("card/DCIM/100A/MVI_0003.MOV"), "clip");
    desk.home.writeFile(QStringLiteral("card/DCIM/100A/MVI_0003.THM"), "thumb");
    setFileDay(folder + "MVI_0003.MOV", 2023, 3, 4);
    setFileDay(folder + "MVI_0003.THM", 2023, 3, 4);
    QVERIFY(QFile::remove(desk.pictures()[2]));
    desk.window->extraSettings().setImportDayFolders(true);
    desk.window->settings().setText(s::importDestFolder, desk.target.toStdString());
    ScriptedModal script;
    script.dialog(QStringLiteral("ImportDialog"), picsort::testing::copyAndConfirm());
    control<QAction>(*desk.window, "N17").trigger();

    QCOMPARE(ImportDesk::entries(desk.target), (QStringList{"2023-01-02", "2023-03-04", "2024-05-06"}));
    QCOMPARE(ImportDesk::entries(desk.target + "/2024-05-06"),
             (QStringList{"IMG_0001.CR2", "IMG_0001.JPG", "IMG_0001.xmp"}));
    QCOMPARE(ImportDesk::entries(desk.target + "/2023-01-02"), QStringList{"IMG_0002.JPG"});
    QCOMPARE(ImportDesk::entries(desk.target + "/2023-03-04"), (QStringList{"MVI_0003.MOV", "MVI_0003.THM"}));
  }

  // The extensions of newer cameras and phones, and JPEG's and TIFF's other names, are taken as
  // pictures too (a clip only with the whole card, which is off here).
  void theExtensionsOfEveryShownFormatAreTaken() {
    ImportDesk desk;
    desk.window->extraSettings().setImportWholeCard(false);
    const QStringList names = {"DSCF0001.MPO", "IMG_0008.avif", "IMG_0009.HIF", "photo.jfif",   "photo2.jpe",
                               "scan.btf",     "scan2.tf8",     "SAM_0001.SRW", "P0000001.IIQ", "CRW_0001.CRW",
                               "DSC_0001.NRW", "B0000001.3FR",  "L1000001.RWL", "EPS_0001.ERF", "MVI_0003.MOV"};
    for (const QString& name : names) desk.home.writeFile(QStringLiteral("card/DCIM/102A/") + name, name.toUtf8());
    desk.window->settings().setText(s::importDestFolder, desk.target.toStdString());
    ScriptedModal script;
    script.dialog(QStringLiteral("ImportDialog"), picsort::testing::copyAndConfirm());
    control<QAction>(*desk.window, "N17").trigger();
    const QStringList copied = ImportDesk::entries(desk.target);
    for (const QString& name : names) {
      QCOMPARE(copied.contains(name), name != QStringLiteral("MVI_0003.MOV"));
    }
  }
};

QTEST_MAIN(ImportCardTest)
#include "import_card_test.moc"

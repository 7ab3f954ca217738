// The import of a whole camera card through the main window: every format the
// file list shows and the sidecars of its pictures are copied, and the result
// box counts what was found and copied and names what was left out and why.
#include <QAction>
#include <QTest>

#include "settings/settings_table.h"
#include "tests/import/import_desk.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/window_controls.h"

using picsort::platform::MsgAnswer;
using picsort::testing::control;
using picsort::testing::ImportDesk;
using picsort::testing::ScriptedModal;
namespace s = picsort::settings::line;

class ImportCardTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void theWholeCardIsTakenAndWhatWasLeftIsNamed() {
    ImportDesk desk;
    // Beside the desk's three JPEGs: a RAW and a sidecar of IMG_0001, the plug-ins'
    // formats, and what a camera writes that is no picture.
    for (const char* name : {"DCIM/100A/IMG_0001.CR2", "DCIM/100A/IMG_0001.xmp", "DCIM/100A/IMG_0004.HEIC",
                             "DCIM/100A/IMG_0005.webp", "DCIM/100A/IMG_0006.tif", "DCIM/100A/IMG_0007.DNG",
                             "DCIM/100A/MVI_0003.MOV", "DCIM/100A/IMG_0001.THM", "DCIM/101A/lone.xmp"}) {
      desk.home.writeFile(QStringLiteral("card/") + name, name);
    }
    desk.window->settings().setText(s::importDestFolder, desk.target.toStdString());
    desk.window->settings().setText(s::importShowResult, "1");
    ScriptedModal script;
    script.dialog(QStringLiteral("ImportDialog"), picsort::testing::copyAndConfirm());
    script.message(MsgAnswer::Ok);
    control<QAction>(*desk.window, "N17").trigger();

    QCOMPARE(ImportDesk::entries(desk.target),
             (QStringList{"IMG_0001.CR2", "IMG_0001.JPG", "IMG_0001.xmp", "IMG_0002.JPG", "IMG_0004.HEIC",
                          "IMG_0005.webp", "IMG_0006.tif", "IMG_0007.DNG"}));
    QCOMPARE(script.last().caption, QStringLiteral("取り込み結果"));
    // 12 files seen: 8 copied; the second IMG_0001.JPG met a taken name; three are no pictures to take.
    QCOMPARE(script.last().text, QStringLiteral("12 ファイル中 8 個のファイルをコピーしました。\n\n"
                                                "コピーしなかったファイル（4 個）:\n"
                                                "DCIM/100A/IMG_0001.THM: 取り込む形式ではありません\n"
                                                "DCIM/100A/MVI_0003.MOV: 取り込む形式ではありません\n"
                                                "DCIM/101A/lone.xmp: 組になる写真がありません\n"
                                                "DCIM/101A/IMG_0001.JPG: 同じ名前のファイルがコピー先にあります\n\n"
                                                "詳細な結果は\n「") +
                                     desk.logPath() + QStringLiteral("」をご覧下さい。"));
    QVERIFY(desk.logLines().contains(desk.card + "/DCIM/100A/MVI_0003.MOV  >--  取り込む形式ではありません"));
    QCOMPARE(desk.logLines().constLast(), QStringLiteral("12 ファイル中 8 個のファイルをコピーしました。"));
  }

  // The extensions of newer cameras and phones, and JPEG's and TIFF's other names, are taken too.
  void theExtensionsOfEveryShownFormatAreTaken() {
    ImportDesk desk;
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

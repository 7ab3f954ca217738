// Saving onto a volume that refuses: a full file system and a write-protected
// one. The failure is reported in Japanese and neither a partial picture nor a
// temporary file is left. Each case runs in a child with its own mounts
// (skipped with the reason when mounts are not allowed here).
#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <cstring>

#include "settings/settings_table.h"
#include "tests/save/save_desk.h"
#include "tests/support/fault_support.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/window_controls.h"

namespace s = picsort::settings::line;
using picsort::platform::MsgAnswer;
using picsort::testing::control;
using picsort::testing::SaveDesk;
using picsort::testing::ScriptedModal;
namespace ft = picsort::testing;

class SaveFaultTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void aRefusingVolumeKeepsNothing_data() {
    QTest::addColumn<bool>("jpeg");
    QTest::addColumn<bool>("readOnly");  // else a full file system
    QTest::addColumn<QString>("reason");
    QTest::newRow("BMP onto a full volume") << false << false << "保存先の空き容量が足りません。";
    QTest::newRow("JPEG onto a full volume") << true << false << "保存先の空き容量が足りません。";
    QTest::newRow("BMP onto a write-protected card")
        << false << true << "保存先は書き込みが禁止されています（読み取り専用）。";
    QTest::newRow("JPEG onto a write-protected card")
        << true << true << "保存先は書き込みが禁止されています（読み取り専用）。";
  }

  void aRefusingVolumeKeepsNothing() {
    QFETCH(bool, jpeg);
    QFETCH(bool, readOnly);
    QFETCH(QString, reason);
    // A picture whose BMP and best-quality JPEG are both larger than the small volume.
    SaveDesk desk({"a.bmp"}, 400, 300);
    picsort::app::MainWindow& w = *desk.window;
    w.settings().setRaw(s::jpegQuality, "100");
    const QString volume = desk.home.makeFolder("card");
    const QString target = volume + (jpeg ? "/out.jpg" : "/out.bmp");
    const auto outcome = ft::runInChild(
        true,
        [&] {
          const int error = readOnly ? ft::bindReadOnly(volume.toStdString(), volume.toStdString())
                                     : ft::mountTmpfs(volume.toStdString(), "16k");
          if (error != 0) ft::skipChild(std::string("mount: ") + std::strerror(error));
          ScriptedModal script;
          script.saveFile(target);
          if (jpeg) {
            script.dialog("JpegQualityDialog", [](QDialog& d) {
              QTest::mouseClick(&control<QPushButton>(d, "BitBtn2"), Qt::LeftButton);
              return d.result();
            });
          }
          script.message(MsgAnswer::Ok, QStringLiteral("画像「%1」を保存できませんでした。\n").arg(target) + reason);
          if (jpeg) {
            control<QAction>(w, "JPEG1").trigger();
          } else {
            control<QAction>(w, "BMP1").trigger();
          }
          QCOMPARE(script.last().caption, QStringLiteral("画像保存の中止"));
          QVERIFY(SaveDesk::entries(volume).isEmpty());
          QCOMPARE(QString::fromStdString(w.settings().raw(s::jpegQuality)), QStringLiteral("100"));
        },
        [] { return QTest::currentTestFailed(); });
    if (outcome.skipped) QSKIP(outcome.skipReason.c_str());
    QVERIFY2(outcome.passed, "the checks in the child failed (see its output above)");
  }
};

QTEST_MAIN(SaveFaultTest)
#include "save_fault_test.moc"

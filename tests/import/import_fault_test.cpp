// An import into a target volume that fills up: the picture that does not
// fit is logged "  >NG" without a partial file, the rest still arrive. Runs
// in a child with its own mounts (skipped with the reason where mounts are
// not allowed).
#include <QAction>
#include <QTest>
#include <cstring>

#include "settings/settings_table.h"
#include "tests/import/import_desk.h"
#include "tests/support/fault_support.h"
#include "tests/support/pictures.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/window_controls.h"

namespace s = picsort::settings::line;
using picsort::testing::ImportDesk;
using picsort::testing::ScriptedModal;
namespace ft = picsort::testing;

class ImportFaultTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void aFullTargetLogsTheFileThatDidNotFit() {
    ImportDesk desk;
    // A picture larger than the whole target volume, found first.
    const QString big = desk.card + QStringLiteral("/DCIM/100A/0BIG.BMP");
    QVERIFY(ft::writeBmp(big.toStdString(), 200, 200, 9));
    desk.window->settings().setText(s::importDestFolder, desk.target.toStdString());
    const auto outcome = ft::runInChild(
        true,
        [&] {
          if (const int error = ft::mountTmpfs(desk.target.toStdString(), "32k"); error != 0) {
            ft::skipChild(std::string("mount tmpfs: ") + std::strerror(error));
          }
          ScriptedModal script;
          script.dialog(QStringLiteral("ImportDialog"), picsort::testing::copyAndConfirm());
          picsort::testing::control<QAction>(*desk.window, "N17").trigger();
          // No partial picture and no temporary file under any name.
          QCOMPARE(ImportDesk::entries(desk.target), (QStringList{"IMG_0001.JPG", "IMG_0002.JPG"}));
          const QStringList cards = desk.pictures();
          QCOMPARE(ImportDesk::bytes(desk.target + "/IMG_0002.JPG"), ImportDesk::bytes(cards[1]));
          QCOMPARE(desk.logLines(), (QStringList{big + "  >NG", cards[0] + "  >OK", cards[1] + "  >OK",
                                                 cards[2] + "  >NG", QStringLiteral("＞コピーは終了しました"),
                                                 QStringLiteral("2 個のファイルのコピーを読み戻して確かめました。"),
                                                 QStringLiteral("4 ファイル中 2 個のファイルをコピーしました。")}));
        },
        [] { return QTest::currentTestFailed(); });
    if (outcome.skipped) QSKIP(outcome.skipReason.c_str());
    QVERIFY2(outcome.passed, "the checks in the child failed (see its output above)");
  }
};

QTEST_MAIN(ImportFaultTest)
#include "import_fault_test.moc"

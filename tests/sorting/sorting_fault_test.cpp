// No picture is lost when the file system refuses: a move across file
// systems, a full or read-only destination, a trash that refuses, an undo that
// cannot delete. Each case runs in a child with its own mounts (skipped with
// the reason when mounts are not allowed here).
#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <cstring>

#include "tests/sorting/sorting_desk.h"
#include "tests/support/fault_support.h"
#include "tests/support/pictures.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/window_controls.h"
#include "view/folder_widgets.h"

using picsort::platform::MsgAnswer;
using picsort::testing::control;
using picsort::testing::ScriptedModal;
using picsort::testing::SortingDesk;
namespace ft = picsort::testing;

namespace {

const QString kFailed = QStringLiteral("操作を完了できませんでした。");

ft::ChildOutcome inMountNamespace(const std::function<void()>& body) {
  return ft::runInChild(true, body, [] { return QTest::currentTestFailed(); });
}

void mountOrSkip(int error, const char* what) {
  if (error != 0) ft::skipChild(std::string(what) + ": " + std::strerror(error));
}

}  // namespace

class SortingFaultTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void aMoveAcrossFileSystemsAndItsUndo() {
    SortingDesk desk({"a.bmp", "b.bmp"});
    const QString x = desk.destination(1, QStringLiteral("other-volume"));
    control<QCheckBox>(*desk.window, "delcheckf").setChecked(true);
    const auto outcome = inMountNamespace([&] {
      mountOrSkip(ft::mountTmpfs(x.toStdString(), "4m"), "mount tmpfs");
      ScriptedModal script;
      desk.press(1);
      QCOMPARE(SortingDesk::entries(x), QStringList{"a.bmp"});
      QCOMPARE(SortingDesk::bytes(x + "/a.bmp"), desk.original("a.bmp"));
      QCOMPARE(SortingDesk::entries(desk.card), QStringList{"b.bmp"});
      QCOMPARE(desk.shown(), desk.card + "/b.bmp");

      control<QAction>(*desk.window, "Undo1").trigger();
      QCOMPARE(SortingDesk::entries(desk.card), (QStringList{"a.bmp", "b.bmp"}));
      QCOMPARE(SortingDesk::bytes(desk.card + "/a.bmp"), desk.original("a.bmp"));
      QVERIFY(SortingDesk::entries(x).isEmpty());
      QVERIFY(script.shown().isEmpty());
    });
    if (outcome.skipped) QSKIP(outcome.skipReason.c_str());
    QVERIFY2(outcome.passed, "the checks in the child failed (see its output above)");
  }

  void aRefusingDestinationKeepsThePicture_data() {
    QTest::addColumn<bool>("move");
    QTest::addColumn<bool>("readOnly");  // else a full file system
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("error");  // named in the message
    QTest::newRow("copy into a full volume") << false << false << "ファイルコピーの中止" << ENOSPC;
    QTest::newRow("move into a full volume") << true << false << "ファイル移動の中止" << ENOSPC;
    QTest::newRow("copy onto a write-protected card") << false << true << "ファイルコピーの中止" << EROFS;
    QTest::newRow("move onto a write-protected card") << true << true << "ファイル移動の中止" << EROFS;
  }

  void aRefusingDestinationKeepsThePicture() {
    QFETCH(bool, move);
    QFETCH(bool, readOnly);
    QFETCH(QString, caption);
    QFETCH(int, error);
    SortingDesk desk({"a.bmp", "b.bmp"});
    // A picture larger than the small volume.
    const QString big = desk.card + "/0big.bmp";
    QVERIFY(ft::writeBmp(big.toStdString(), 160, 120, 7));
    const QByteArray bigBytes = SortingDesk::bytes(big);
    desk.window->session().entries().reread();
    desk.open(QStringLiteral("0big.bmp"));
    const QString x = desk.destination(1, QStringLiteral("card2"));
    control<QCheckBox>(*desk.window, "delcheckf").setChecked(move);
    const auto outcome = inMountNamespace([&] {
      if (readOnly) {
        mountOrSkip(ft::bindReadOnly(x.toStdString(), x.toStdString()), "read-only bind mount");
      } else {
        mountOrSkip(ft::mountTmpfs(x.toStdString(), "16k"), "mount tmpfs");
      }
      ScriptedModal script;
      script.message(MsgAnswer::Ok, ft::failedWith(kFailed, QStringLiteral("0big.bmp"), error));
      desk.press(1);
      QCOMPARE(script.last().caption, caption);
      // Neither a partial picture nor a temporary file is left behind.
      QVERIFY(SortingDesk::entries(x).isEmpty());
      QCOMPARE(SortingDesk::bytes(big), bigBytes);
      QVERIFY(desk.undoList().isEmpty());
      QVERIFY(!control<QAction>(*desk.window, "Undo1").isEnabled());
      // A copy goes on to the next picture; a failed move shows the same one again.
      QCOMPARE(desk.shown(), desk.card + (move ? "/0big.bmp" : "/a.bmp"));
    });
    if (outcome.skipped) QSKIP(outcome.skipReason.c_str());
    QVERIFY2(outcome.passed, "the checks in the child failed (see its output above)");
  }

  // A move off a write-protected card fails on its first attempt: one message
  // with the reason, no prefixed copies, the picture where it was.
  void aMoveFromAWriteProtectedCardStopsAtOnce() {
    SortingDesk desk({"a.bmp", "b.bmp"});
    const QString x = desk.destination(1, QStringLiteral("x"));
    control<QCheckBox>(*desk.window, "delcheckf").setChecked(true);
    const auto outcome = inMountNamespace([&] {
      mountOrSkip(ft::bindReadOnly(desk.card.toStdString(), desk.card.toStdString()), "read-only bind mount");
      ScriptedModal script;
      script.message(MsgAnswer::Ok, ft::failedWith(kFailed, QStringLiteral("a.bmp"), EROFS));
      desk.press(1);
      QCOMPARE(script.shown().size(), 1);
      QCOMPARE(script.last().caption, QStringLiteral("ファイル移動の中止"));
      QVERIFY(SortingDesk::entries(x).isEmpty());
      QCOMPARE(SortingDesk::entries(desk.card), (QStringList{"a.bmp", "b.bmp"}));
      QCOMPARE(SortingDesk::bytes(desk.card + "/a.bmp"), desk.original("a.bmp"));
      QVERIFY(desk.undoList().isEmpty());
    });
    if (outcome.skipped) QSKIP(outcome.skipReason.c_str());
    QVERIFY2(outcome.passed, "the checks in the child failed (see its output above)");
  }

  void aRefusingTrashOffersToDeleteForGood_data() {
    QTest::addColumn<bool>("readOnly");  // else a card whose trash folder cannot be made
    QTest::addColumn<MsgAnswer>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("no trash on the card, delete") << false << MsgAnswer::Ok << true;
    QTest::newRow("no trash on the card, keep") << false << MsgAnswer::Cancel << false;
    QTest::newRow("write-protected card, delete") << true << MsgAnswer::Ok << false;
  }

  void aRefusingTrashOffersToDeleteForGood() {
    QFETCH(bool, readOnly);
    QFETCH(MsgAnswer, answer);
    QFETCH(bool, deleted);
    SortingDesk desk({});
    const QString stick = desk.home.makeFolder(QStringLiteral("stick"));
    const QString pictures = desk.home.makeFolder(QStringLiteral("pictures"));
    const auto outcome = inMountNamespace([&] {
      if (readOnly) {
        for (const char* name : {"a.bmp", "b.bmp"}) QVERIFY(ft::writeBmp((pictures + "/" + name).toStdString(), 9, 7));
        mountOrSkip(ft::bindReadOnly(pictures.toStdString(), stick.toStdString()), "read-only bind mount");
      } else {
        mountOrSkip(ft::mountTmpfs(stick.toStdString(), "1m"), "mount tmpfs");
        for (const char* name : {"a.bmp", "b.bmp"}) QVERIFY(ft::writeBmp((stick + "/" + name).toStdString(), 9, 7));
        // A file where the card's trash folder would go: the trash cannot be used.
        desk.home.writeFile(QStringLiteral("stick/.Trash-%1").arg(::getuid()), "not a folder");
      }
      QVERIFY(desk.window->goToFolder(stick));
      QCOMPARE(desk.shown(), stick + "/a.bmp");
      ScriptedModal script;
      script.message(answer);
      if (readOnly) {
        script.message(MsgAnswer::Ok,
                       ft::failedWith(QStringLiteral("ファイルの削除ができません。"), QStringLiteral("a.bmp"), EROFS));
      }

      control<QAction>(*desk.window, "N10").trigger();

      const auto& offer = script.shown().at(0);
      QVERIFY2(offer.text.contains(QStringLiteral("ごみ箱に入れずに削除しますか？")), qPrintable(offer.text));
      QCOMPARE(offer.buttons, picsort::platform::MsgButtons::OkCancel);
      QCOMPARE(QFileInfo::exists(stick + "/a.bmp"), !deleted);
      QCOMPARE(desk.shown(), stick + (deleted ? "/b.bmp" : "/a.bmp"));
      QVERIFY(!QFileInfo::exists(desk.home.trashFiles() + "/a.bmp"));
    });
    if (outcome.skipped) QSKIP(outcome.skipReason.c_str());
    QVERIFY2(outcome.passed, "the checks in the child failed (see its output above)");
  }

  void anUndoThatCannotDeleteTheCopySaysSo() {
    SortingDesk desk({"a.bmp", "b.bmp"});
    const QString x = desk.destination(1, QStringLiteral("x"));
    const auto outcome = inMountNamespace([&] {
      ScriptedModal script;
      desk.press(1);
      mountOrSkip(ft::bindReadOnly(x.toStdString(), x.toStdString()), "read-only bind mount");
      script.message(MsgAnswer::Ok, ft::failedWith(QStringLiteral("コピー先のファイルが削除できません。"),
                                                   QStringLiteral("a.bmp"), EROFS));
      control<QAction>(*desk.window, "Undo1").trigger();
      QCOMPARE(script.last().caption, QStringLiteral("取り消し操作の中止"));
      QCOMPARE(SortingDesk::entries(x), QStringList{"a.bmp"});
      QVERIFY(desk.undoList().isEmpty());
    });
    if (outcome.skipped) QSKIP(outcome.skipReason.c_str());
    QVERIFY2(outcome.passed, "the checks in the child failed (see its output above)");
  }
};

QTEST_MAIN(SortingFaultTest)
#include "sorting_fault_test.moc"

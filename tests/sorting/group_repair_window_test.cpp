// The repair of a group that a killed run left split, through the real main
// window: at the start, and when a folder that was out of reach then (a card
// not inserted) is listed later; the feedback line says what was repaired.
#include <sys/wait.h>
#include <unistd.h>

#include <QLabel>
#include <QTest>

#include "app/main_window.h"
#include "platform/temporary_names.h"
#include "tests/support/pictures.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"
#include "view/folder_widgets.h"

using picsort::testing::control;
using picsort::testing::TempHome;

namespace {

// A process id that ran and has ended.
pid_t endedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// A move of IMG.bmp+DNG+XMP from `card` to `dest` killed after its first two
// members: the journal an ended run of this machine left, and the members it
// moved; the third, IMG.xmp, stays at the card.
void leaveSplitMove(const TempHome& home, const QString& card, const QString& dest, int number) {
  const QStringList names{"IMG.bmp", "IMG.DNG", "IMG.xmp"};
  QByteArray journal = "PICSORT group journal 1\nmove\n";
  for (const QString& name : names)
    journal += ("member " + card + "/" + name + " " + dest + "/" + name + "\n").toUtf8();
  journal += "ready\ndone 0\ndone 1\n";
  home.writeFile(QStringLiteral("data/group-journal/%1-%2-%3.journal")
                     .arg(QString::fromStdString(picsort::platform::temporaryHostTag()))
                     .arg(endedProcess())
                     .arg(number),
                 journal);
  picsort::testing::writeBmp((dest + "/IMG.bmp").toStdString(), 8, 6, 1);
  home.writeFile(dest.mid(home.root().size() + 1) + "/IMG.DNG", "raw");
}

QStringList entries(const QString& folder) {
  QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
  names.sort();
  return names;
}

}  // namespace

class GroupRepairWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void aSplitGroupIsWholeAgainAtTheStartAndTheLineSaysSo() {
    TempHome home;
    const QString card = home.makeFolder(QStringLiteral("card"));
    const QString dest = home.makeFolder(QStringLiteral("dest"));
    leaveSplitMove(home, card, dest, 0);
    home.writeFile(QStringLiteral("card/IMG.xmp"), "<x:xmpmeta/>");
    // A card that is not inserted: its repair waits until it is listed.
    const QString late = home.root() + QStringLiteral("/late");
    const QString lateDest = home.makeFolder(QStringLiteral("lateDest"));
    leaveSplitMove(home, late, lateDest, 1);

    picsort::app::MainWindow window(QStringList{card});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto& line = control<QLabel>(window, "FeedbackLine");
    QTRY_VERIFY(line.isVisible());
    QCOMPARE(line.toolTip(), QStringLiteral("中断された移動を修復しました: IMG.bmp は card にそろっています"));
    QCOMPARE(entries(card), (QStringList{"IMG.DNG", "IMG.bmp", "IMG.xmp"}));
    QCOMPARE(entries(dest), QStringList{});
    QCOMPARE(window.session().entries().count(), 1);
    QCOMPARE(entries(home.dataFolder() + "/group-journal").filter(".journal").size(), 1);

    // The card comes: listing it repairs its group first.
    line.hide();
    QVERIFY(QDir().mkdir(late));
    home.writeFile(QStringLiteral("late/IMG.xmp"), "<x:xmpmeta/>");
    QVERIFY(window.goToFolder(late));
    QVERIFY(line.isVisible());
    QCOMPARE(line.toolTip(), QStringLiteral("中断された移動を修復しました: IMG.bmp は late にそろっています"));
    QCOMPARE(entries(late), (QStringList{"IMG.DNG", "IMG.bmp", "IMG.xmp"}));
    QCOMPARE(entries(lateDest), QStringList{});
    QCOMPARE(window.session().entries().count(), 1);
    QCOMPARE(entries(home.dataFolder() + "/group-journal").filter(".journal").size(), 0);
  }
};

QTEST_MAIN(GroupRepairWindowTest)
#include "group_repair_window_test.moc"

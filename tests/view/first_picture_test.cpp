// The first picture at start is decoded once: a named picture is not preceded
// by a decode of its folder's first, and a folder shows its first picture once.
// A damaged first picture makes every decode of it visible as an error box.
#include <QFile>
#include <QTest>

#include "app/main_window.h"
#include "tests/support/pictures.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/temp_home.h"

using picsort::app::MainWindow;
using picsort::platform::MsgAnswer;
using picsort::testing::ScriptedModal;
using picsort::testing::TempHome;

namespace {

// A card whose first picture is cut short (an error box at each decode) and a good second one.
QString cardWithADamagedFirst(TempHome& home) {
  const QString folder = home.makeFolder(QStringLiteral("card"));
  if (!picsort::testing::writeJpeg((folder + QStringLiteral("/a.jpg")).toStdString(), 256, 256)) return {};
  QFile first(folder + QStringLiteral("/a.jpg"));
  if (!first.open(QIODevice::ReadWrite) || !first.resize(first.size() / 3)) return {};
  first.close();
  if (!picsort::testing::writeJpeg((folder + QStringLiteral("/b.jpg")).toStdString(), 64, 48)) return {};
  return folder;
}

}  // namespace

class FirstPictureTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void aNamedPictureIsTheOnlyOneDecoded() {
    TempHome home;
    const QString folder = cardWithADamagedFirst(home);
    QVERIFY(!folder.isEmpty());
    ScriptedModal script;  // no box: the damaged first picture is never decoded
    MainWindow window({folder + QStringLiteral("/b.jpg")});
    QCOMPARE(window.currentPicturePath(), folder + QStringLiteral("/b.jpg"));
    QCOMPARE(window.loadedSize().width, 64);
  }

  void aFolderOrAMissingNameShowsTheFirstPictureOnce_data() {
    QTest::addColumn<QString>("named");
    QTest::newRow("the folder") << QString();
    QTest::newRow("the folder with its slash") << QStringLiteral("/");
    QTest::newRow("a name the folder lacks") << QStringLiteral("/missing.jpg");
  }

  void aFolderOrAMissingNameShowsTheFirstPictureOnce() {
    QFETCH(QString, named);
    TempHome home;
    const QString folder = cardWithADamagedFirst(home);
    QVERIFY(!folder.isEmpty());
    ScriptedModal script;
    script.message(MsgAnswer::Ok);  // one box for the one decode of the damaged first
    MainWindow window({folder + named});
    QCOMPARE(script.shown().size(), 1);
    QVERIFY(window.currentPicturePath().isEmpty());
  }
};

QTEST_MAIN(FirstPictureTest)
#include "first_picture_test.moc"

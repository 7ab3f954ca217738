// The first picture at start is decoded once: a named picture is not preceded
// by a decode of its folder's first, a folder shows its first picture once,
// and a decode begun before the window is taken over, not run again.
// A damaged first picture makes every decode of it visible as an error box.
#include <QFile>
#include <QTest>
#include <atomic>

#include "app/main_window.h"
#include "app/start_picture.h"
#include "tests/support/pictures.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"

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
  // Cut inside its headers: there is no row to show, only a box to tell.
  if (!first.open(QIODevice::ReadWrite) || !first.resize(300)) return {};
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
    QVERIFY(picsort::testing::openEnded());
    QCOMPARE(window.session().picturePath(), folder + QStringLiteral("/b.jpg"));
    QCOMPARE(window.session().loadedSize().width, 64);
  }

  // The decode begun at start is what the window shows: a stand-in picture
  // of 7 x 5 proves no second decode ran, and a decode for another file is not taken.
  void aDecodeBegunAtStartIsShownWithoutASecondDecode_data() {
    QTest::addColumn<QString>("decoded");
    QTest::addColumn<int>("shownWidth");
    QTest::newRow("the named picture") << QStringLiteral("b.jpg") << 7;
    QTest::newRow("another picture") << QStringLiteral("c.jpg") << 64;
  }

  void aDecodeBegunAtStartIsShownWithoutASecondDecode() {
    QFETCH(QString, decoded);
    QFETCH(int, shownWidth);
    TempHome home;
    const QString folder = home.makeFolder(QStringLiteral("card"));
    for (const char* name : {"/b.jpg", "/c.jpg"})
      QVERIFY(picsort::testing::writeJpeg((folder + QLatin1String(name)).toStdString(), 64, 48));
    std::atomic<int> decodes{0};
    picsort::view::ReadAhead start(
        [&decodes](const std::string&, const picsort::graphics::JpegOptions&, picsort::graphics::Dib& out) {
          ++decodes;
          out.create(7, 5, 24);
          return picsort::view::LoadResult{picsort::view::LoadStatus::Loaded, picsort::listing::PictureKind::Jpeg, {}};
        });
    start.request((folder + QLatin1Char('/') + decoded).toStdString(), {});
    ScriptedModal script;
    MainWindow window({folder + QStringLiteral("/b.jpg")}, &start);
    QVERIFY(picsort::testing::openEnded());
    QCOMPARE(window.session().picturePath(), folder + QStringLiteral("/b.jpg"));
    QCOMPARE(window.session().loadedSize().width, shownWidth);
    QCOMPARE(decodes.load(), 1);
  }

  // A damaged named picture decoded at start shows its error box once, as a foreground open would.
  void aDamagedPictureDecodedAtStartIsReportedOnce() {
    TempHome home;
    const QString folder = cardWithADamagedFirst(home);
    QVERIFY(!folder.isEmpty());
    const QString named = folder + QStringLiteral("/a.jpg");
    picsort::app::StartPicture start({named.toStdString()}, home.settingsPath().toStdString());
    QVERIFY(start.decode());
    ScriptedModal script;
    script.message(MsgAnswer::Ok);
    MainWindow window({named}, start.decode());
    QVERIFY(picsort::testing::openEnded());
    QCOMPARE(script.shown().size(), 1);
    QVERIFY(window.session().picturePath().isEmpty());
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
    QVERIFY(picsort::testing::openEnded());
    QCOMPARE(script.shown().size(), 1);
    QVERIFY(window.session().picturePath().isEmpty());
  }
};

QTEST_MAIN(FirstPictureTest)
#include "first_picture_test.moc"

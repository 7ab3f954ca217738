// Opening pictures in the real main window: captions, labels, magnification
// modes, plug-in routing, empty folders, refresh and failures.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QSlider>
#include <QTest>
#include <algorithm>

#include "app/main_window.h"
#include "rotateimage/rotate_image_widget.h"
#include "settings/settings_table.h"
#include "tests/support/pictures.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"
#include "tools/hostile_files.h"
#include "view/folder_navigation.h"
#include "view/folder_widgets.h"
#include "view/picture_opener.h"

namespace s = picsort::settings::line;
using picsort::app::MainWindow;
using picsort::platform::MsgAnswer;
using picsort::testing::commands;
using picsort::testing::control;
using picsort::testing::ScriptedModal;
using picsort::testing::TempHome;
using picsort::view::FolderNavigation;
using picsort::view::PictureOpener;

namespace {

// A shown main window whose scroll box is exactly `view` big.
void sizeView(MainWindow& window, QSize view) {
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // The folder panel takes its share of a new width once the splitter has its size: again until it settles.
  for (int attempt = 0; attempt < 3 && window.pictureView().size() != view; ++attempt) {
    const QSize extra = window.size() - window.pictureView().size();
    window.resize(view + extra);
    QCoreApplication::processEvents();
  }
  QCOMPARE(window.pictureView().size(), view);
}

void setMode(MainWindow& window, const char* autoFit, const char* useStandard) {
  window.settings().setRaw(s::zoomAutoFit, autoFit);
  window.settings().setRaw(s::zoomUseStandard, useStandard);
}

void openFile(MainWindow& window, const QString& name) {
  QVERIFY(window.session().entries().selectName(name));
  window.session().showSelectedEntry();
  QVERIFY(picsort::testing::openEnded(window));
}

}  // namespace

class OpenPictureTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void captionAndLabelAtHundredAndFitted() {
    TempHome home;
    const QString folder = home.makeFolder("pics");
    QVERIFY(picsort::testing::writeJpeg((folder + "/a.jpg").toStdString(), 640, 480));
    MainWindow window({});
    sizeView(window, {1004, 804});
    QVERIFY(window.goToFolder(folder));  // the first picture opens by itself
    QVERIFY(picsort::testing::openEnded());
    QCOMPARE(window.windowTitle(), QStringLiteral("PICSORT  [ 640×480 ]"));
    QCOMPARE(window.sizeLabel().text(), QStringLiteral("[ 640×480 ]"));
    QCOMPARE(window.session().picturePath(), folder + "/a.jpg");
    QVERIFY(control<QAction>(window, "copy1").isEnabled() && control<QAction>(window, "N7").isEnabled() &&
            control<QAction>(window, "N2").isEnabled());

    setMode(window, "1", "0");  // always fitted
    openFile(window, "a.jpg");
    QCOMPARE(window.windowTitle(), QStringLiteral("PICSORT  [ 640×480 ]"));
    QCOMPARE(window.sizeLabel().text(), QStringLiteral("[ 1000×750 ]"));
  }

  void fitFiguresInTheWindow() {
    TempHome home;
    const QString folder = home.makeFolder("pics");
    QVERIFY(picsort::testing::writeJpeg((folder + "/big.jpg").toStdString(), 4000, 3000));
    QVERIFY(picsort::testing::writeJpeg((folder + "/mid.jpg").toStdString(), 1600, 1200));
    MainWindow window({});
    setMode(window, "1", "0");
    sizeView(window, {804, 604});
    QVERIFY(window.goToFolder(folder));
    QVERIFY(picsort::testing::openEnded(window));
    // Below the track bar's range: the control takes the fit's 20 %, the box shows it, the bar its 25.
    QCOMPARE(window.pictureControl().size(), QSize(800, 600));
    QCOMPARE(window.pictureControl().engine().zoom(), 20);
    QCOMPARE(window.pictureControl().engine().outputWidth(), 800);
    QCOMPARE(control<QSlider>(window, "TrackBar1").value(), 25);
    QCOMPARE(control<QComboBox>(window, "ScaleBox").currentText(), QStringLiteral("20 %"));
    openFile(window, "mid.jpg");
    QCOMPARE(window.pictureControl().size(), QSize(800, 600));
    QCOMPARE(control<QSlider>(window, "TrackBar1").value(), 50);
    QCOMPARE(window.sizeLabel().text(), QStringLiteral("[ 800×600 ]"));
  }

  void trackBarAndKeepMode() {
    TempHome home;
    const QString folder = home.makeFolder("pics");
    QVERIFY(picsort::testing::writeBmp((folder + "/a.bmp").toStdString(), 640, 480));
    QVERIFY(picsort::testing::writeBmp((folder + "/b.bmp").toStdString(), 320, 200));
    MainWindow window({});
    setMode(window, "0", "0");
    sizeView(window, {804, 604});
    QVERIFY(window.goToFolder(folder));
    QVERIFY(picsort::testing::openEnded(window));
    control<QSlider>(window, "TrackBar1").setValue(33);
    QCOMPARE(window.pictureControl().size(), QSize(211, 158));
    QCOMPARE(control<QComboBox>(window, "ScaleBox").currentText(), QStringLiteral("33 %"));
    control<QSlider>(window, "TrackBar1").setValue(150);
    openFile(window, "b.bmp");
    QCOMPARE(window.pictureControl().size(), QSize(480, 300));
    QCOMPARE(window.pictureControl().engine().zoom(), 150);
  }

  void largePicturesModeFitsAfterAShrink() {
    TempHome home;
    const QString folder = home.makeFolder("pics");
    QVERIFY(picsort::testing::writeBmp((folder + "/a.bmp").toStdString(), 300, 200));
    MainWindow window({});
    setMode(window, "1", "1");
    sizeView(window, {604, 404});
    QVERIFY(window.goToFolder(folder));
    QVERIFY(picsort::testing::openEnded(window));
    QCOMPARE(window.pictureControl().size(), QSize(300, 200));
    QCOMPARE(control<QSlider>(window, "TrackBar1").value(), 100);
    sizeView(window, {154, 304});
    QCOMPARE(window.pictureControl().size(), QSize(150, 100));
    QCOMPARE(control<QSlider>(window, "TrackBar1").value(), 50);
  }

  void pluginPicturesInAnyCase() {
    TempHome home;
    const QString folder = home.makeFolder("pics");
    // A BMP's bytes under a PNG name: the plug-ins are asked (and refuse), the BMP reader is not.
    QVERIFY(picsort::testing::writeBmp((folder + "/A.PNG").toStdString(), 16, 16));
    MainWindow window({});
    QVERIFY(window.goToFolder(folder));
    QVERIFY(picsort::testing::openEnded(window));
    QCOMPARE(window.session().entries().count(), 1);
    QVERIFY(!commands<PictureOpener>(window).pictureLoaded());
    QCOMPARE(window.windowTitle(), QStringLiteral("PICSORT"));
    QVERIFY(window.session().picturePath().isEmpty());
  }

  void emptyFolderClearsTheView() {
    TempHome home;
    const QString pics = home.makeFolder("pics");
    const QString empty = home.makeFolder("empty");
    QVERIFY(picsort::testing::writeBmp((pics + "/a.bmp").toStdString(), 32, 32));
    MainWindow window({});
    QVERIFY(window.goToFolder(pics));
    QVERIFY(picsort::testing::openEnded(window));
    QVERIFY(commands<PictureOpener>(window).pictureLoaded());
    QVERIFY(window.goToFolder(empty));
    QVERIFY(picsort::testing::openEnded(window));
    QCOMPARE(window.windowTitle(), QStringLiteral("PICSORT"));
    QCOMPARE(window.sizeLabel().text(), QStringLiteral("PICSORT 2.0"));
    QVERIFY(window.session().picturePath().isEmpty());
    QCOMPARE(window.pictureControl().engine().outputWidth(), 0);
  }

  void refreshAfterAnOutsideDelete() {
    TempHome home;
    const QString folder = home.makeFolder("pics");
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) {
      QVERIFY(picsort::testing::writeBmp((folder + "/" + name).toStdString(), 8, 8));
    }
    MainWindow window({});
    QVERIFY(window.goToFolder(folder));
    QVERIFY(picsort::testing::openEnded(window));
    openFile(window, "b.bmp");
    QVERIFY(QFile::remove(folder + "/b.bmp"));
    control<QAction>(window, "Refresh1").trigger();
    QVERIFY(picsort::testing::openEnded());
    QCOMPARE(window.session().picturePath(), folder + "/c.bmp");  // the one now at the same position
    QVERIFY(QFile::remove(folder + "/c.bmp"));
    control<QAction>(window, "Refresh1").trigger();
    QVERIFY(picsort::testing::openEnded());
    QCOMPARE(window.session().picturePath(), folder + "/a.bmp");  // the vanished one was last: wrap
    control<QAction>(window, "Refresh1").trigger();
    QVERIFY(picsort::testing::openEnded());
    QCOMPARE(window.session().picturePath(), folder + "/a.bmp");  // still there: kept
  }

  void registeredRowWithoutFolderChangesNothing() {
    TempHome home;
    const QString pics = home.makeFolder("pics");
    const QString other = home.makeFolder("other");
    QVERIFY(picsort::testing::writeBmp((other + "/x.bmp").toStdString(), 8, 8));
    MainWindow window({});
    QVERIFY(window.goToFolder(pics));
    QVERIFY(picsort::testing::openEnded(window));
    window.settings().setText(s::destCaption2, "caption only");
    window.settings().setText(s::destCaption3, "other");
    window.settings().setText(s::destPath3, other.toStdString());
    Q_EMIT control<QComboBox>(window, "ComboBox1").activated(1);
    QVERIFY(picsort::testing::openEnded());
    QCOMPARE(window.folderList().directory(), pics);
    Q_EMIT control<QComboBox>(window, "ComboBox1").activated(2);
    QVERIFY(picsort::testing::openEnded());
    QCOMPARE(window.folderList().directory(), other);
    QCOMPARE(window.session().picturePath(), other + "/x.bmp");
  }

  // A JPEG cut short shows the rows it holds and says in the bottom bar that
  // it is incomplete, when opened and when read ahead; one cut inside its
  // headers has nothing to show and is reported.
  void cutJpegShowsWhatItHoldsAndSaysSo() {
    TempHome home;
    const QString folder = home.makeFolder("pics");
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
      QVERIFY(picsort::testing::writeJpeg((folder + "/" + name).toStdString(), 256, 256));
    }
    const auto cut = [&folder](const char* name, qint64 size) {
      QFile file(folder + "/" + name);
      return file.open(QIODevice::ReadWrite) && file.resize(size < 0 ? file.size() / 2 : size);
    };
    QVERIFY(cut("a.jpg", -1));
    QVERIFY(cut("b.jpg", -1));
    QVERIFY(cut("c.jpg", 300));
    ScriptedModal modal;
    modal.message(MsgAnswer::Ok);
    MainWindow window({});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QLabel& feedback = control<QLabel>(window, "FeedbackLine");
    QVERIFY(window.goToFolder(folder));
    QVERIFY(picsort::testing::openEnded(window));
    QVERIFY(commands<PictureOpener>(window).pictureLoaded());
    QCOMPARE(window.session().loadedSize().width, 256);
    QVERIFY(modal.shown().isEmpty());
    QCOMPARE(feedback.toolTip(), QStringLiteral("「a.jpg」は途中までしか読めませんでした（ファイルが不完全です）"));
    // The next one, read ahead while a.jpg is on show.
    QTest::qWait(150);
    QTest::keyClick(&window.fileList(), Qt::Key_Down);
    QVERIFY(picsort::testing::openEnded());
    QTest::qWait(100);
    QVERIFY(window.session().picturePath().endsWith(QStringLiteral("/b.jpg")));
    QCOMPARE(commands<PictureOpener>(window).readAheadHits(), 1);
    QCOMPARE(feedback.toolTip(), QStringLiteral("「b.jpg」は途中までしか読めませんでした（ファイルが不完全です）"));
    QTest::keyClick(&window.fileList(), Qt::Key_Down);
    QVERIFY(picsort::testing::openEnded());
    QTest::qWait(100);
    QCOMPARE(modal.shown().size(), 1);
    QCOMPARE(modal.last().caption, QStringLiteral("エラー"));
    QVERIFY(!commands<PictureOpener>(window).pictureLoaded());
    QVERIFY(window.session().picturePath().isEmpty());
    QCOMPARE(window.windowTitle(), QStringLiteral("PICSORT"));
  }

  // No box, but the size label says why the view stays empty, for a built-in format and a plug-in's alike.
  void notAPictureSaysSoInTheSizeLabel_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("JPEG") << "a.jpg";
    QTest::newRow("HEIC") << "a.HEIC";
    QTest::newRow("camera RAW") << "a.dng";
  }

  void notAPictureSaysSoInTheSizeLabel() {
    QFETCH(QString, name);
    TempHome home;
    const QString folder = home.makeFolder("pics");
    home.writeFile("pics/" + name, "this is not a picture");
    ScriptedModal modal;
    MainWindow window({});
    QVERIFY(window.goToFolder(folder));
    QVERIFY(picsort::testing::openEnded(window));
    QCOMPARE(window.session().entries().count(), 1);
    QTRY_VERIFY(!commands<PictureOpener>(window).decoding());
    QVERIFY(!commands<PictureOpener>(window).pictureLoaded());
    QCOMPARE(window.sizeLabel().text(), QStringLiteral("表示できない形式です"));
    QVERIFY(modal.shown().isEmpty());
  }

  // A picture above the memory budget is refused before anything is allocated, and the user is told.
  void aPictureTooLargeToShowIsReported() {
    TempHome home;
    const QString folder = home.makeFolder("pics");
    const auto files = picsort::testing::hostileFiles();
    const auto padded = std::find_if(files.begin(), files.end(), [](const auto& f) { return f.name == "padded.bmp"; });
    QVERIFY(padded != files.end());
    QVERIFY(!picsort::testing::writeHostileFile(folder.toStdString(), *padded).empty());
    ScriptedModal modal;
    modal.message(MsgAnswer::Ok, QStringLiteral("画像「%1/padded.bmp」は大きすぎるため表示できません。").arg(folder));
    MainWindow window({});
    QVERIFY(window.goToFolder(folder));
    QVERIFY(picsort::testing::openEnded(window));
    QCOMPARE(modal.last().caption, QStringLiteral("エラー"));
    QVERIFY(!commands<PictureOpener>(window).pictureLoaded());
    QVERIFY(window.session().picturePath().isEmpty());
  }

  void eightBitOption() {
    TempHome home;
    const QString folder = home.makeFolder("pics");
    QVERIFY(picsort::testing::writeJpeg((folder + "/a.jpg").toStdString(), 64, 48));
    home.writeFile("data/設定.ini", "\r\n1\r\n1\r\n");
    MainWindow window({});
    QCOMPARE(control<QComboBox>(window, "PixelFormat").currentIndex(), 1);
    QCOMPARE(control<QComboBox>(window, "Performance").currentIndex(), 1);
    QVERIFY(window.goToFolder(folder));
    QVERIFY(picsort::testing::openEnded(window));
    QVERIFY(commands<PictureOpener>(window).pictureLoaded());
    QCOMPARE(commands<PictureOpener>(window).loaderBitmap().bitCount(), 8);
    QVERIFY(commands<PictureOpener>(window).loaderBitmap().palette().size() <= 256);
  }

  void commandLinePathSplitOverParameters() {
    TempHome home;
    const QString folder = home.makeFolder("My Pictures");
    QVERIFY(picsort::testing::writeBmp((folder + "/a.bmp").toStdString(), 8, 8));
    QVERIFY(picsort::testing::writeBmp((folder + "/b.bmp").toStdString(), 8, 8));
    const QString first = home.root() + "/My";
    MainWindow window({first, QStringLiteral("Pictures/b.bmp")});
    QVERIFY(picsort::testing::openEnded());
    QCOMPARE(window.folderList().directory(), folder);
    QCOMPARE(window.session().picturePath(), folder + "/b.bmp");
  }

  void handedOverPathOpensQuietly() {
    TempHome home;
    const QString one = home.makeFolder("one");
    const QString two = home.makeFolder("two");
    QVERIFY(picsort::testing::writeBmp((one + "/a.bmp").toStdString(), 8, 8));
    QVERIFY(picsort::testing::writeBmp((two + "/x.bmp").toStdString(), 8, 8));
    QVERIFY(picsort::testing::writeBmp((two + "/y.bmp").toStdString(), 8, 8));
    MainWindow window({});
    QVERIFY(window.goToFolder(one));
    QVERIFY(picsort::testing::openEnded(window));
    window.openHandedOverPath(two + "/y.bmp");
    QVERIFY(picsort::testing::openEnded(window));
    QCOMPARE(window.session().picturePath(), two + "/y.bmp");
    QVERIFY(!commands<FolderNavigation>(window).folderChangeQuiet());
    window.openHandedOverPath(two + "/notes.txt");
    QVERIFY(picsort::testing::openEnded(window));
    QVERIFY(window.session().picturePath().isEmpty());
    QCOMPARE(window.windowTitle(), QStringLiteral("PICSORT"));
  }
};

QTEST_MAIN(OpenPictureTest)
#include "open_picture_test.moc"

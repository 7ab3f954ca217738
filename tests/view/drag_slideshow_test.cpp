// Dragging, right clicks, the slideshow, the full-picture window and the
// viewer program, through the real main window over temporary folders.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "app/main_window.h"
#include "rotateimage/rotate_image_widget.h"
#include "settings/settings_table.h"
#include "tests/support/shown_tune.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"
#include "tests/view/view_pictures.h"
#include "view/folder_widgets.h"
#include "view/full_picture_commands.h"
#include "view/full_picture_window.h"

using picsort::app::MainWindow;
using picsort::testing::commands;
using picsort::testing::control;
using picsort::testing::TempHome;
using picsort::testing::writePicture;
namespace s = picsort::settings::line;

namespace {

// A main window on a folder of pictures; `sizes` gives one picture per entry,
// named a.bmp, b.bmp, ... The keep-current magnification mode shows them at 100 %.
struct Shown {
  TempHome home;
  std::unique_ptr<MainWindow> window;
  QString folder;
  QStringList paths;

  explicit Shown(const QList<QSize>& sizes, const QString& folderName = QStringLiteral("pictures")) {
    folder = home.makeFolder(folderName);
    for (int i = 0; i < sizes.size(); ++i) {
      paths << writePicture(folder, QChar(u'a' + i) + QStringLiteral(".bmp"), sizes[i].width(), sizes[i].height());
    }
    window = std::make_unique<MainWindow>(QStringList{});
    window->settings().setFlag(s::zoomAutoFit, false);
    window->settings().setFlag(s::zoomUseStandard, false);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("main window not exposed");
    window->goToFolder(folder);
    if (!picsort::testing::openEnded(*window)) qWarning("the first open did not end");
  }
  QString shownPath() const {
    if (!picsort::testing::openEnded(*window)) qWarning("the open did not end");
    return control<QLineEdit>(*window, "Edit2").text();
  }
  QWidget* viewport() const { return window->pictureView().viewport(); }
  QToolButton& autoButton() const { return control<QToolButton>(*window, "AUTO"); }
  QTimer& timer() const { return control<QTimer>(*window, "Timer1"); }
  // One tick of the slideshow timer.
  void tick() const {
    QVERIFY(QMetaObject::invokeMethod(&timer(), "timeout"));
    QVERIFY(picsort::testing::openEnded(*window));
  }
  picsort::view::FullPictureWindow& fullPicture() const {
    return control<picsort::view::FullPictureWindow>(*window, "Form2");
  }
  // The picture control of the full-picture window.
  picsort::rotateimage::RotateImageWidget& fullPictureControl() const {
    return control<picsort::rotateimage::RotateImageWidget>(fullPicture(), "R2Image1");
  }
};

void sendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

}  // namespace

class DragSlideshowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void rightClicksTurnThePicture() {
    Shown shown({{60, 40}});
    const QPoint centre = shown.window->pictureControl().rect().center();
    for (int angle : {90, 180, 270, 0, 90}) {
      QTest::mouseClick(&shown.window->pictureControl(), Qt::RightButton, Qt::NoModifier, centre);
      QCOMPARE(shown.window->pictureControl().engine().angle(), angle);
      QVERIFY(!QApplication::overrideCursor());
    }
    // The empty area beside the picture does the same.
    QTest::mouseClick(shown.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
    QCOMPARE(shown.window->pictureControl().engine().angle(), 180);
  }

  void rightClickOpensTheNextFileWhenAsked() {
    Shown shown({{60, 40}, {50, 30}, {40, 20}});
    shown.window->settings().setFlag(s::rightClickNext, true);
    shown.window->session().entries().selectRow(2);
    shown.window->session().showSelectedEntry();
    QVERIFY(picsort::testing::openEnded(*shown.window));
    QCOMPARE(shown.shownPath(), shown.paths[2]);
    QTest::mouseClick(&shown.window->pictureControl(), Qt::RightButton, Qt::NoModifier,
                      shown.window->pictureControl().rect().center());
    QCOMPARE(shown.shownPath(), shown.paths[0]);
    QCOMPARE(shown.window->pictureControl().engine().angle(), 0);
    QTest::mouseClick(shown.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
    QCOMPARE(shown.shownPath(), shown.paths[1]);
  }

  void dragOnThePictureFollowsTheMouse() {
    Shown shown({{1600, 1200}});
    QScrollBar* vertical = shown.window->pictureView().verticalScrollBar();
    QScrollBar* horizontal = shown.window->pictureView().horizontalScrollBar();
    QVERIFY(vertical->maximum() > 300);
    vertical->setValue(200);
    horizontal->setValue(100);
    auto* picture = &shown.window->pictureControl();
    sendMouse(picture, QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton, Qt::LeftButton);
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::SizeAllCursor);
    // Down by 30: the view scrolls up by 30.
    sendMouse(picture, QEvent::MouseMove, {300, 330}, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(vertical->value(), 170);
    QCOMPARE(horizontal->value(), 100);
    // Far beyond the ends: the scroll limits hold.
    sendMouse(picture, QEvent::MouseMove, {-9000, 9000}, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(vertical->value(), 0);
    QCOMPARE(horizontal->value(), horizontal->maximum());
    // Without the left button a move scrolls nothing.
    sendMouse(picture, QEvent::MouseMove, {300, -9000}, Qt::NoButton, Qt::NoButton);
    QCOMPARE(vertical->value(), 0);
    sendMouse(picture, QEvent::MouseButtonRelease, {300, 300}, Qt::LeftButton, Qt::NoButton);
    QVERIFY(!QApplication::overrideCursor());
  }

  void dragBesideThePictureScrollsByTheWholeDistanceEachMove() {
    // Wider than the view and much lower, so there is empty area above and below.
    Shown shown({{2000, 20}});
    QScrollBar* horizontal = shown.window->pictureView().horizontalScrollBar();
    horizontal->setValue(500);
    sendMouse(shown.viewport(), QEvent::MouseButtonPress, {200, 3}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(shown.viewport(), QEvent::MouseMove, {170, 3}, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(horizontal->value(), 530);
    sendMouse(shown.viewport(), QEvent::MouseMove, {170, 3}, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(horizontal->value(), 560);
    sendMouse(shown.viewport(), QEvent::MouseButtonRelease, {170, 3}, Qt::LeftButton, Qt::NoButton);
    QVERIFY(!QApplication::overrideCursor());
  }

  void autoOnAnEmptyFolderStartsNothing() {
    Shown shown({}, QStringLiteral("empty"));
    shown.autoButton().click();
    QVERIFY(!shown.timer().isActive());
    QCOMPARE(shown.autoButton().text(), QStringLiteral("AUTO"));
    control<QAction>(*shown.window, "N28").trigger();
    QVERIFY(!shown.timer().isActive());
    shown.tick();
    QVERIFY(shown.shownPath().isEmpty());
  }

  void slideshowWrapsAndSurvivesAFolderChange() {
    Shown shown({{60, 40}, {50, 30}});
    QCOMPARE(shown.shownPath(), shown.paths[0]);
    shown.autoButton().click();
    QVERIFY(shown.timer().isActive());
    QCOMPARE(shown.autoButton().text(), QStringLiteral("STOP"));
    shown.tick();
    QCOMPARE(shown.shownPath(), shown.paths[1]);
    shown.tick();
    QCOMPARE(shown.shownPath(), shown.paths[0]);

    const QString other = shown.home.makeFolder(QStringLiteral("other"));
    const QString third = writePicture(other, QStringLiteral("c.bmp"), 30, 30);
    shown.window->goToFolder(other);
    QVERIFY(picsort::testing::openEnded(*shown.window));
    QVERIFY(shown.timer().isActive());
    shown.tick();
    QCOMPARE(shown.shownPath(), third);

    control<QAction>(*shown.window, "N28").trigger();
    QVERIFY(!shown.timer().isActive());
    QCOMPARE(shown.autoButton().text(), QStringLiteral("AUTO"));
  }

  void slideshowTicksOpenPictures() {
    Shown shown({{60, 40}, {50, 30}});
    shown.timer().setInterval(20);
    shown.autoButton().click();
    QTRY_COMPARE(shown.shownPath(), shown.paths[1]);
    shown.autoButton().click();
  }

  void fullPictureFit_data() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QSize>("displayed");
    QTest::addColumn<QSize>("control");
    QTest::addColumn<int>("zoom");
    QTest::newRow("4000x3000 on 1024x768") << QSize(1024, 768) << QSize(4000, 3000) << QSize(1024, 768) << 25;
    QTest::newRow("turned picture fits the height") << QSize(1024, 768) << QSize(3000, 4000) << QSize(576, 768) << 19;
    QTest::newRow("small picture grows without limit")
        << QSize(1024, 768) << QSize(100, 50) << QSize(1024, 512) << 1024;
    QTest::newRow("wide picture fits the width") << QSize(1280, 1024) << QSize(640, 160) << QSize(1280, 320) << 200;
    // 3 × 1000/7 is 428.57: the sides and the zoom are cut, not rounded.
    QTest::newRow("sides cut toward zero") << QSize(1000, 1000) << QSize(7, 3) << QSize(1000, 428) << 14285;
  }
  void fullPictureFit() {
    QFETCH(QSize, client);
    QFETCH(QSize, displayed);
    picsort::view::ZoomedSize fitted;
    QVERIFY(
        picsort::view::fitToScreen(client.width(), client.height(), {displayed.width(), displayed.height()}, fitted));
    QTEST(QSize(fitted.width, fitted.height), "control");
    QTEST(fitted.zoom, "zoom");
  }

  void fullPictureFitWithoutAPicture() {
    picsort::view::ZoomedSize fitted{7, 8, 9};
    QVERIFY(!picsort::view::fitToScreen(1024, 768, {0, 0}, fitted));
    QCOMPARE(fitted.width, 7);
  }

  void doubleClickShowsTheTurnedPictureOnTheWholeScreen() {
    Shown shown({{400, 300}});
    MainWindow& window = *shown.window;
    control<QToolButton>(window, "ToolButton5").click();
    window.findChild<QAction*>(QStringLiteral("N31"))->trigger();
    QTest::mouseDClick(&window.pictureControl(), Qt::LeftButton, Qt::NoModifier,
                       window.pictureControl().rect().center());
    picsort::view::FullPictureWindow& form = shown.fullPicture();
    QVERIFY(form.isVisible());
    QVERIFY(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QRect screen = window.screen()->geometry();
    QCOMPARE(form.geometry(), screen);
    QCOMPARE(form.windowTitle(), shown.paths[0] + QStringLiteral("　[ 画像をクリックするとウインドウを閉じます ]"));
    auto& picture = shown.fullPictureControl();
    auto& image = picture.engine();
    QCOMPARE(image.angle(), 90);
    QVERIFY(picsort::testing::showsTune(image, 0));
    QCOMPARE(image.bitmap().width(), 400);
    // Turned on its side the picture is 300 × 400: fitted to the screen's height, centred.
    QCOMPARE(picture.height(), screen.height());
    QCOMPARE(picture.width(), static_cast<int>(300.0f * (static_cast<float>(screen.height()) / 400.0f)));
    QCOMPARE(picture.pos(), QPoint((screen.width() - picture.width()) / 2, 0));
    // The main window keeps its sepia.
    QVERIFY(picsort::testing::showsTune(window.pictureControl().engine(), 0x649C0A64u));

    QTRY_COMPARE(QApplication::activeWindow(), &form);
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
  }

  void pageKeysMoveThroughTheMainWindowsList() {
    Shown shown({{400, 300}, {200, 300}, {100, 50}});
    MainWindow& window = *shown.window;
    control<QToolButton>(window, "ToolButton5").click();
    QTest::mouseDClick(&window.pictureControl(), Qt::LeftButton, Qt::NoModifier,
                       window.pictureControl().rect().center());
    picsort::view::FullPictureWindow& form = shown.fullPicture();
    QVERIFY(form.isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &form);
    const QRect screen = window.screen()->geometry();

    QTest::keyClick(&form, Qt::Key_PageDown);
    QVERIFY(picsort::testing::openEnded(window));
    QCOMPARE(control<QLineEdit>(window, "Edit2").text(), shown.paths[1]);
    QVERIFY(form.windowTitle().startsWith(shown.paths[1]));
    // The open reset the angle; the portrait picture is fitted to the height.
    auto& picture = shown.fullPictureControl();
    QCOMPARE(picture.engine().angle(), 0);
    QCOMPARE(picture.engine().bitmap().width(), 200);
    QCOMPARE(picture.height(), screen.height());

    QTest::keyClick(&form, Qt::Key_PageUp);
    QVERIFY(picsort::testing::openEnded(window));
    QCOMPARE(control<QLineEdit>(window, "Edit2").text(), shown.paths[0]);
    QTest::keyClick(&form, Qt::Key_PageUp);
    QVERIFY(picsort::testing::openEnded(window));
    QCOMPARE(control<QLineEdit>(window, "Edit2").text(), shown.paths[2]);
    QTest::keyClick(&form, Qt::Key_PageDown);
    QVERIFY(picsort::testing::openEnded(window));
    QCOMPARE(control<QLineEdit>(window, "Edit2").text(), shown.paths[0]);
    QVERIFY(form.isVisible());
    QTest::keyClick(&form, Qt::Key_F4);
    QVERIFY(!form.isVisible());
    // The main window's own F4 (hide the panel) stays with the main window.
    QVERIFY(!control<QAction>(window, "N11").isChecked());
  }

  void clickOnThePictureCloses() {
    Shown shown({{400, 300}});
    QTest::mouseDClick(&shown.window->pictureControl(), Qt::LeftButton, Qt::NoModifier,
                       shown.window->pictureControl().rect().center());
    picsort::view::FullPictureWindow& form = shown.fullPicture();
    QVERIFY(form.isVisible());
    auto& picture = shown.fullPictureControl();
    QTest::mouseClick(&picture, Qt::LeftButton, Qt::NoModifier, picture.rect().center());
    QVERIFY(!form.isVisible());
  }

  void doubleClickWithoutAPictureDoesNothing() {
    Shown shown({}, QStringLiteral("empty"));
    commands<picsort::view::FullPictureCommands>(*shown.window).showFullPicture();
    QVERIFY(!shown.fullPicture().isVisible());
  }

  void viewerProgramGetsThePathAsOneArgument() {
    Shown shown({}, QStringLiteral("my pics $(touch injected) 'q' & \"d\""));
    const QString picture = writePicture(shown.folder, QStringLiteral("a b;c $HOME `x`.bmp"), 40, 30);
    QVERIFY(!picture.isEmpty());
    shown.window->goToFolder(shown.home.makeFolder(QStringLiteral("elsewhere")));
    QVERIFY(picsort::testing::openEnded(*shown.window));
    shown.window->goToFolder(shown.folder);
    QVERIFY(picsort::testing::openEnded(*shown.window));
    QCOMPARE(shown.shownPath(), picture);

    const QString record = shown.home.root() + QStringLiteral("/argv.txt");
    const QString script = shown.home.writeFile(
        QStringLiteral("bin/viewer"),
        QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"%1.part\" && mv \"%1.part\" \"%1\"\n")
            .arg(record)
            .toUtf8());
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(shown.window->settings().setText(s::viewerPath, script.toStdString()),
             picsort::settings::StoreResult::Stored);

    QTest::mouseDClick(&shown.window->pictureControl(), Qt::LeftButton, Qt::NoModifier,
                       shown.window->pictureControl().rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("1\n") + picture + QLatin1Char('\n'));
    QVERIFY(!shown.fullPicture().isVisible());
    QVERIFY(!QFile::exists(QStringLiteral("injected")));
  }
};

QTEST_MAIN(DragSlideshowTest)
#include "drag_slideshow_test.moc"

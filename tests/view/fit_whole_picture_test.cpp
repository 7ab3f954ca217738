// Camera-sized pictures fitted whole: in the main window at its default size,
// upright, portrait and turned, and in the full-picture window, every corner
// of the picture is drawn inside the view; the size label and a save at the
// shown size describe the whole picture.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "app/main_window.h"
#include "graphics/bmp_codec.h"
#include "rotateimage/rotate_image_widget.h"
#include "tests/support/render.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"
#include "view/full_picture_window.h"

using picsort::app::MainWindow;
using picsort::graphics::Dib;
using picsort::testing::control;
using picsort::testing::ScriptedModal;
using picsort::testing::TempHome;

namespace {

// The colours of the four corner blocks (top-left, top-right, bottom-left,
// bottom-right) on a grey picture.
constexpr QRgb kCorners[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
constexpr QRgb kGrey = 0xFF808080;

// A grey `width` × `height` picture with a coloured block an eighth of each
// side in every corner, written as a BMP.
QString writeCornerPicture(const QString& folder, int width, int height) {
  Dib picture;
  if (!picture.create(width, height, 24)) return {};
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = picture.mutableRow(y);
    for (int x = 0; x < width; ++x) {
      const bool right = x >= width - width / 8, bottom = y >= height - height / 8;
      const bool corner = (x < width / 8 || right) && (y < height / 8 || bottom);
      const QRgb colour = corner ? kCorners[(bottom ? 2 : 0) + (right ? 1 : 0)] : kGrey;
      row[3 * x] = static_cast<std::uint8_t>(qBlue(colour));
      row[3 * x + 1] = static_cast<std::uint8_t>(qGreen(colour));
      row[3 * x + 2] = static_cast<std::uint8_t>(qRed(colour));
    }
  }
  const QString path = folder + QStringLiteral("/camera.bmp");
  return picsort::graphics::writeBmp(picture, path.toStdString()).ok() ? path : QString();
}

// Where the picture control draws its output, in the coordinates of `top`.
QRect drawnPicture(picsort::rotateimage::RotateImageWidget& control, QWidget& top) {
  auto& image = control.engine();
  const picsort::rotateimage::Point corner = image.paintCorner({control.width() / 2, control.height() / 2});
  return {control.mapTo(&top, QPoint(corner.x, corner.y)), QSize(image.outputWidth(), image.outputHeight())};
}

// The picture's four corners are drawn at the corners of `drawn`, which lies inside `visible`.
void expectWholePicture(const QImage& screen, QRect drawn, QRect visible, bool turned) {
  QVERIFY2(visible.contains(drawn), qPrintable(QStringLiteral("drawn %1,%2 %3x%4 outside the view %5,%6 %7x%8")
                                                   .arg(drawn.x())
                                                   .arg(drawn.y())
                                                   .arg(drawn.width())
                                                   .arg(drawn.height())
                                                   .arg(visible.x())
                                                   .arg(visible.y())
                                                   .arg(visible.width())
                                                   .arg(visible.height())));
  const QPoint at[4] = {drawn.topLeft(), drawn.topRight(), drawn.bottomLeft(), drawn.bottomRight()};
  // A quarter turn to the right brings the bottom-left corner to the top left.
  const int turnedFrom[4] = {2, 0, 3, 1};
  for (int i = 0; i < 4; ++i) {
    QCOMPARE(QColor(screen.pixel(at[i])), QColor(kCorners[turned ? turnedFrom[i] : i]));
  }
}

// A main window at its default size showing a `picture`-sized corner picture, turned when asked.
struct CameraPicture {
  TempHome home;
  std::unique_ptr<MainWindow> window;

  CameraPicture(QSize picture, bool turned) {
    const QString folder = home.makeFolder(QStringLiteral("camera"));
    QVERIFY(!writeCornerPicture(folder, picture.width(), picture.height()).isEmpty());
    window = std::make_unique<MainWindow>(QStringList{});
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(window->goToFolder(folder));
    QVERIFY(picsort::testing::openEnded(*window));
    if (turned) control<QToolButton>(*window, "ToolButton5").click();
    QVERIFY(picsort::testing::openEnded());
    QCoreApplication::processEvents();
  }
  picsort::rotateimage::RotateImageWidget& picture() const { return window->pictureControl(); }
  QRect viewport() const {
    QWidget* area = window->pictureView().viewport();
    return {area->mapTo(window.get(), QPoint()), area->size()};
  }
};

}  // namespace

class FitWholePictureTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void fittedInTheDefaultWindow_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("turned");
    QTest::newRow("24 MP landscape") << QSize(6000, 4000) << false;
    QTest::newRow("24 MP portrait") << QSize(4000, 6000) << false;
    QTest::newRow("24 MP portrait turned") << QSize(4000, 6000) << true;
  }
  void fittedInTheDefaultWindow() {
    QFETCH(QSize, picture);
    QFETCH(bool, turned);
    CameraPicture shown(picture, turned);
    MainWindow& window = *shown.window;
    QCOMPARE(shown.picture().engine().angle(), turned ? 90 : 0);
    const int zoom = shown.picture().engine().zoom();
    QVERIFY2(zoom < 25, qPrintable(QString::number(zoom)));
    expectWholePicture(picsort::testing::renderedImage(window), drawnPicture(shown.picture(), window), shown.viewport(),
                       turned);
    // The label shows the fitted size; the bar stops at 25, the box shows the zoom itself.
    const QSize fitted = shown.picture().size();
    QCOMPARE(window.sizeLabel().text(), QStringLiteral("[ %1×%2 ]").arg(fitted.width()).arg(fitted.height()));
    QVERIFY(fitted.width() <= shown.viewport().width() && fitted.height() <= shown.viewport().height());
    QCOMPARE(control<QSlider>(window, "TrackBar1").value(), 25);
    QCOMPARE(control<QComboBox>(window, "ScaleBox").currentText(), QStringLiteral("%1 %").arg(zoom));
  }

  void saveAtTheShownSizeHoldsTheWholePicture() {
    CameraPicture shown({6000, 4000}, false);
    const QString target = shown.home.root() + QStringLiteral("/shown.bmp");
    ScriptedModal script;
    script.saveFile(target);
    control<QAction>(*shown.window, "BMP1").trigger();
    QVERIFY(picsort::testing::openEnded());
    Dib saved;
    QVERIFY(picsort::graphics::readBmp(target.toStdString(), saved).ok());
    QCOMPARE(saved.width(), shown.picture().engine().outputWidth());
    QCOMPARE(saved.height(), shown.picture().engine().outputHeight());
    QVERIFY(saved.width() <= shown.picture().width() && saved.height() <= shown.picture().height());
    const QPoint at[4] = {
        {0, 0}, {saved.width() - 1, 0}, {0, saved.height() - 1}, {saved.width() - 1, saved.height() - 1}};
    for (int i = 0; i < 4; ++i) QCOMPARE(saved.pixel(at[i].x(), at[i].y()), kCorners[i] & 0xFFFFFFu);
  }

  void fullPictureWindowOnA1024By768Screen_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("turned");
    QTest::newRow("24 MP landscape") << QSize(6000, 4000) << false;
    QTest::newRow("24 MP portrait turned") << QSize(4000, 6000) << true;
  }
  void fullPictureWindowOnA1024By768Screen() {
    QFETCH(QSize, picture);
    QFETCH(bool, turned);
    CameraPicture shown(picture, turned);
    QTest::mouseDClick(&shown.picture(), Qt::LeftButton, Qt::NoModifier, shown.picture().rect().center());
    QVERIFY(picsort::testing::openEnded());
    auto& form = control<picsort::view::FullPictureWindow>(*shown.window, "Form2");
    QVERIFY(form.isVisible());
    form.resize(1024, 768);
    QCoreApplication::processEvents();
    const QImage screen = picsort::testing::renderedImage(form);
    const QRect drawn = drawnPicture(control<picsort::rotateimage::RotateImageWidget>(form, "R2Image1"), form);
    expectWholePicture(screen, drawn, form.rect(), turned);
    // Centred on black: the margins on either side differ by at most a pixel.
    QVERIFY(qAbs(drawn.left() - (1023 - drawn.right())) <= 1);
    QVERIFY(qAbs(drawn.top() - (767 - drawn.bottom())) <= 1);
    const QPoint margin = drawn.top() > 0 ? QPoint(512, 0) : QPoint(0, 384);
    QCOMPARE(QColor(screen.pixel(margin)), QColor(Qt::black));
  }
};

QTEST_MAIN(FitWholePictureTest)
#include "fit_whole_picture_test.moc"

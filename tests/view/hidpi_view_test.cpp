// The main window on a screen with a device pixel ratio of 2: the picture is
// drawn one picture pixel per device pixel while the controls keep their
// logical sizes, and a fit fills the view in device pixels.
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QTest>

#include "app/main_window.h"
#include "graphics/bmp_codec.h"
#include "rotateimage/rotate_image_widget.h"
#include "settings/settings_table.h"
#include "tests/support/render.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"

namespace s = picsort::settings::line;
using picsort::app::MainWindow;
using picsort::testing::control;
using picsort::testing::TempHome;

namespace {

constexpr int kRatio = 2;

// A black and white checkerboard of single pixels, black at the top left.
bool writeCheckerboard(const QString& path, int width, int height) {
  picsort::graphics::Dib picture;
  if (!picture.create(width, height, 24)) return false;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = picture.mutableRow(y);
    for (int x = 0; x < width; ++x) std::fill_n(row + 3 * x, 3, (x + y) % 2 ? 0xFF : 0x00);
  }
  return picsort::graphics::writeBmp(picture, path.toStdString()).ok();
}

// A shown main window over a folder holding one checkerboard, in the magnification mode given.
struct Board {
  TempHome home;
  std::unique_ptr<MainWindow> window;

  Board(QSize size, const char* autoFit, const char* useStandard) {
    const QString folder = home.makeFolder(QStringLiteral("pics"));
    QVERIFY(writeCheckerboard(folder + QStringLiteral("/board.bmp"), size.width(), size.height()));
    window = std::make_unique<MainWindow>(QStringList{});
    window->settings().setRaw(s::zoomAutoFit, autoFit);
    window->settings().setRaw(s::zoomUseStandard, useStandard);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(window->goToFolder(folder));
    QVERIFY(picsort::testing::openEnded(*window));
  }
  picsort::rotateimage::RotateImageWidget& picture() const { return window->pictureControl(); }
  // Where the output is drawn in a device-pixel screenshot of the window.
  QRect drawnOnScreen() const {
    auto& image = picture().engine();
    const picsort::rotateimage::Point corner =
        image.paintCorner({picture().width() * kRatio / 2, picture().height() * kRatio / 2});
    return {picture().mapTo(window.get(), QPoint()) * kRatio + QPoint(corner.x, corner.y),
            QSize(image.outputWidth(), image.outputHeight())};
  }
};

}  // namespace

class HiDpiViewTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), qreal(kRatio)); }

  void checkerboardAtHundredStaysOnePixelOnScreen() {
    Board board({64, 48}, "0", "0");
    MainWindow& window = *board.window;
    QCOMPARE(control<QSlider>(window, "TrackBar1").value(), 100);
    // The control takes half as many logical pixels; the label names picture pixels.
    QCOMPARE(board.picture().size(), QSize(32, 24));
    QCOMPARE(window.sizeLabel().text(), QStringLiteral("[ 64×48 ]"));
    const QImage screen = picsort::testing::renderedImage(window);
    QCOMPARE(screen.devicePixelRatio(), qreal(kRatio));
    const QRect drawn = board.drawnOnScreen();
    QCOMPARE(drawn.size(), QSize(64, 48));
    int wrong = 0;
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) {
        const QRgb expected = (x + y) % 2 ? 0xFFFFFFFF : 0xFF000000;
        wrong += screen.pixel(drawn.topLeft() + QPoint(x, y)) != expected;
      }
    }
    QCOMPARE(wrong, 0);
  }

  void windowFromTheSettingsFitsTheScaledScreen() {
    Board board({64, 48}, "0", "0");
    // The settings' 723 × 557 are logical pixels; the screen has half its device pixels' worth of them.
    const QRect screen = board.window->screen()->availableGeometry();
    QVERIFY(screen.width() < 723);
    QVERIFY2(screen.contains(board.window->frameGeometry()), qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                                                            .arg(board.window->frameGeometry().width())
                                                                            .arg(board.window->frameGeometry().height())
                                                                            .arg(screen.width())
                                                                            .arg(screen.height())));
  }

  void fitFillsTheViewInDevicePixels() {
    Board board({3000, 2000}, "1", "0");
    MainWindow& window = *board.window;
    QWidget& viewport = *window.pictureView().viewport();
    const QSize device = viewport.size() * kRatio;
    const QRect drawn = board.drawnOnScreen();
    const QRect visible(viewport.mapTo(&window, QPoint()) * kRatio, device);
    QVERIFY(visible.contains(drawn));
    // The control spans the view's limiting side (inside the 4 pixels the fit leaves for the frame) in
    // device pixels, and its logical size stays inside the view.
    const QSize fitted = board.picture().pictureSize();
    const QSize room = (window.pictureView().size() - QSize(4, 4)) * kRatio;
    QVERIFY2(fitted.width() >= room.width() - 1 || fitted.height() >= room.height() - 1,
             qPrintable(QStringLiteral("%1x%2 in %3x%4")
                            .arg(fitted.width())
                            .arg(fitted.height())
                            .arg(room.width())
                            .arg(room.height())));
    QVERIFY(board.picture().width() <= viewport.width() && board.picture().height() <= viewport.height());
    QCOMPARE(window.sizeLabel().text(), QStringLiteral("[ %1×%2 ]")
                                            .arg(board.picture().pictureSize().width())
                                            .arg(board.picture().pictureSize().height()));
  }
};

int main(int argc, char** argv) {
  // Before the application exists, so that every screen has a device pixel ratio of 2.
  qputenv("QT_SCALE_FACTOR", QByteArray::number(kRatio));
  QApplication app(argc, argv);
  HiDpiViewTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "hidpi_view_test.moc"

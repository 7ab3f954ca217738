// The picture control on screen: centred, clipped, the pixels outside a
// turned picture left alone, and its size left to its owner.
#include <QImage>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "rotateimage/rotate_image_widget.h"
#include "tests/rotateimage/fixtures.h"

using picsort::rotateimage::RotateImageWidget;

namespace {

constexpr QRgb kBackground = 0xFFFF00FF;
constexpr std::uint32_t kBlue = 0x000000FF;

// Records the presses that reach it.
class Underneath : public QWidget {
 public:
  int presses = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// 4 × 2 picture: bottom row blue, red, green, blue; top row white, black, blue, grey.
picsort::graphics::Dib picture() {
  return picsort::testing::makeDib24(4, 2, [](int x, int row) {
    static const std::uint32_t colours[2][4] = {{kBlue, 0xFF0000, 0x00FF00, kBlue},
                                                {0xFFFFFF, 0x000000, kBlue, 0x808080}};
    return colours[row][x];
  });
}

QImage rendered(RotateImageWidget& control, QSize canvas, QPoint at) {
  QImage image(canvas, QImage::Format_ARGB32);
  image.fill(kBackground);
  control.render(&image, at, QRegion(), QWidget::DrawChildren);
  return image;
}

}  // namespace

class TRotateImageTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { qRegisterMetaType<QMouseEvent*>(); }

  void paintsCentredAndLeavesTheRestAlone() {
    Underneath parent;
    RotateImageWidget control(&parent);
    control.resize(10, 6);
    const picsort::graphics::Dib dib = picture();
    control.engine().setBitmap(&dib);
    const QImage image = rendered(control, QSize(10, 6), QPoint());
    // The picture sits at columns 3..6, rows 2..3 (top-down).
    const QRgb top[4] = {0xFFFFFFFF, 0xFF000000, 0xFF0000FF, 0xFF808080};
    const QRgb bottom[4] = {0xFF0000FF, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 10; ++x) {
        QRgb want = kBackground;
        if (x >= 3 && x < 7 && y == 2) want = top[x - 3];
        if (x >= 3 && x < 7 && y == 3) want = bottom[x - 3];
        QCOMPARE(image.pixel(x, y), want);
      }
    }
  }

  void clipsToTheClientArea() {
    Underneath parent;
    RotateImageWidget control(&parent);
    control.resize(2, 1);
    const picsort::graphics::Dib dib = picture();
    control.engine().setBitmap(&dib);
    const QImage image = rendered(control, QSize(6, 4), QPoint(2, 1));
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 6; ++x) {
        QRgb want = kBackground;
        // Corner (-1, -1): the control shows picture columns 1..2 of its bottom row.
        if (y == 1 && x == 2) want = 0xFFFF0000;
        if (y == 1 && x == 3) want = 0xFF00FF00;
        QCOMPARE(image.pixel(x, y), want);
      }
    }
  }

  // At 100 % in a scroll area the screen image holds what is in view, not a
  // second full copy of the picture, and what is in view is the picture there.
  void aBigPictureAtFullSizeConvertsOnlyWhatIsInView() {
    QScrollArea area;
    area.resize(220, 160);
    auto* control = new RotateImageWidget;
    const picsort::graphics::Dib dib = picsort::testing::makeDib24(1200, 900, picsort::testing::uniqueColour);
    control->engine().setBitmap(&dib);
    control->setPictureSize(QSize(1200, 900));
    area.setWidget(control);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    area.horizontalScrollBar()->setValue(500);
    area.verticalScrollBar()->setValue(400);
    const QImage shown = area.viewport()->grab().toImage();
    const QSize view = area.viewport()->size();
    // The part kept answers a paint inside the view without being built again.
    const QPoint inView = control->mapFrom(area.viewport(), QPoint(0, 0));
    const auto* display = control->engine().displayImage({inView.x(), inView.y(), 1, 1});
    QVERIFY(display);
    QVERIFY2(display->area.width <= view.width() && display->area.height <= view.height(),
             qPrintable(QStringLiteral("%1x%2").arg(display->area.width).arg(display->area.height)));
    for (const QPoint p : {QPoint(0, 0), QPoint(view.width() - 1, view.height() - 1), QPoint(37, 91)}) {
      const QPoint at = control->mapFrom(area.viewport(), p);
      QCOMPARE(shown.pixel(p) & 0xFFFFFFu, picsort::testing::uniqueColour(at.x(), 899 - at.y()));
    }
  }

  void neverResizesItself() {
    Underneath parent;
    RotateImageWidget control(&parent);
    control.resize(10, 6);
    QSignalSpy sizes(&control, &RotateImageWidget::outputSizeChanged);
    const picsort::graphics::Dib dib = picture();
    control.engine().setBitmap(&dib);
    control.engine().setAngle(90);
    control.engine().setZoom(200);
    QCOMPARE(control.size(), QSize(10, 6));
    QCOMPARE(sizes.count(), 3);
    QCOMPARE(sizes.at(0).at(0).toSize(), QSize(4, 2));
    QCOMPARE(sizes.at(1).at(0).toSize(), QSize(2, 4));
    QCOMPARE(sizes.at(2).at(0).toSize(), QSize(4, 8));
    control.engine().setNegative(true);
    QCOMPARE(sizes.count(), 3);  // same size: no signal
  }

  // At a device pixel ratio of 1 a picture pixel is a logical one; a resize by
  // other means than setPictureSize is what the picture size then reports.
  void pictureSizeFollowsTheLastSizing() {
    Underneath parent;
    RotateImageWidget control(&parent);
    control.setPictureSize(QSize(10, 6));
    QCOMPARE(control.size(), QSize(10, 6));
    QCOMPARE(control.pictureSize(), QSize(10, 6));
    control.resize(7, 3);
    QCOMPARE(control.pictureSize(), QSize(7, 3));
  }

  void leavesTheCornersOfATurnedPictureAlone() {
    Underneath parent;
    RotateImageWidget control(&parent);
    control.resize(4, 4);
    const picsort::graphics::Dib dib = picsort::testing::makeDib24(3, 3, [](int, int) { return 0x102030u; });
    control.engine().setBitmap(&dib);
    control.engine().setAngle(45);
    const QImage image = rendered(control, QSize(4, 4), QPoint());
    // A 3 × 3 picture turned by 45 degrees fills a 4 × 4 output but its corners.
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        const bool corner = (x == 0 || x == 3) && (y == 0 || y == 3);
        QCOMPARE(image.pixel(x, y), corner ? kBackground : QRgb{0xFF102030});
      }
    }
  }

  void takesEveryMouseHitOnTheControl() {
    Underneath parent;
    parent.resize(20, 20);
    RotateImageWidget control(&parent);
    control.setGeometry(0, 0, 10, 6);
    const picsort::graphics::Dib dib = picture();
    control.engine().setBitmap(&dib);
    QSignalSpy downs(&control, &RotateImageWidget::mouseDown);
    QSignalSpy clicks(&control, &RotateImageWidget::clicked);
    QSignalSpy doubles(&control, &RotateImageWidget::doubleClicked);

    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(4, 3));  // red
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(1, 1));  // outside the picture
    QCOMPARE(downs.count(), 2);
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(parent.presses, 0);
    QTest::mouseDClick(&control, Qt::LeftButton, {}, QPoint(4, 2));
    QCOMPARE(doubles.count(), 1);
  }
};

QTEST_MAIN(TRotateImageTest)
#include "widget_test.moc"

// A camera-sized JPEG fitted into the main window is decoded at the reduction
// that still covers the fit, and the window keeps telling its true size. Each
// step that needs more pixels (a zoom past the reduction, the focus check,
// 元画像, the sketch, a copy of the original) takes in the full decode and
// shows exactly what a full decode shows; the steps that do not (a quarter
// turn at the fit, the negative, a copy of the shown picture) show what the
// full decode would show within the scaled IDCT's rounding.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <functional>
#include <memory>

#include "app/main_window.h"
#include "graphics/bmp_codec.h"
#include "graphics/dib.h"
#include "rotateimage/rotate_image_widget.h"
#include "save/dib_image.h"
#include "settings/settings_table.h"
#include "tests/support/pictures.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"
#include "view/folder_widgets.h"
#include "view/picture_loader.h"

using picsort::app::MainWindow;
using picsort::graphics::Dib;
using picsort::rotateimage::RotateImage;
using picsort::testing::control;
using picsort::testing::TempHome;
namespace s = picsort::settings::line;

namespace {

constexpr int kWidth = 2400;
constexpr int kHeight = 1600;

// The greatest difference of a colour channel between two pictures of one size; -1 when the sizes differ.
int largestDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int largest = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      largest = std::max(
          {largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
    }
  }
  return largest;
}

bool samePixels(const Dib& a, const Dib& b) {
  if (a.width() != b.width() || a.height() != b.height() || a.bitCount() != b.bitCount()) return false;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
    }
  }
  return true;
}

QImage clipboardAfter(MainWindow& window, const char* item) {
  QGuiApplication::clipboard()->clear();
  control<QAction>(window, QString::fromLatin1(item)).trigger();
  return QGuiApplication::clipboard()->image();
}

// A main window fitting a 2400 × 1600 JPEG into its view, as it opens with the default settings.
struct Fitted {
  TempHome home;
  QString path;
  std::unique_ptr<MainWindow> window;

  Fitted() {
    const QString folder = home.makeFolder(QStringLiteral("card"));
    path = folder + QStringLiteral("/IMG_0001.JPG");
    if (!picsort::testing::writeJpeg(path.toStdString(), kWidth, kHeight, 2)) return;
    window = std::make_unique<MainWindow>(QStringList{});
    window->settings().setFlag(s::zoomAutoFit, true);
    window->settings().setFlag(s::zoomUseStandard, false);
    window->resize(900, 700);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) window.reset();
    if (window && (!window->goToFolder(folder) || !picsort::testing::openEnded(*window))) window.reset();
  }
  RotateImage& image() { return window->pictureControl().engine(); }
  // The picture as a full decode gives it.
  Dib fullDecode() const {
    Dib full;
    picsort::view::loadPicture(path.toStdString(), window->session().jpegOptions(), window->plugins(), full);
    return full;
  }
};

}  // namespace

class ViewSizeDecodeTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void theFitIsDecodedReducedAndTellsTheTrueSize() {
    Fitted fitted;
    QVERIFY(fitted.window);
    RotateImage& image = fitted.image();
    QVERIFY(image.reduced());
    const int reduction = kWidth / image.bitmap().width();
    QVERIFY2(reduction >= 2, qPrintable(QString::number(image.bitmap().width())));
    // The reduced picture still covers the fit, and one step further would not.
    QVERIFY(image.bitmap().width() >= image.outputWidth());
    QVERIFY(image.bitmap().height() >= image.outputHeight());
    QVERIFY(reduction == 8 ||
            (kWidth / (2 * reduction) < image.outputWidth() || kHeight / (2 * reduction) < image.outputHeight()));
    QCOMPARE(fitted.window->session().loadedSize().width, kWidth);
    QCOMPARE(fitted.window->session().loadedSize().height, kHeight);
    QCOMPARE(image.fullSize().width, kWidth);
    // The size attributes (a double click on the size label) are the file's.
    QTest::mouseDClick(&fitted.window->sizeLabel(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Width='2400' Height='1600'"));
  }

  // The full-picture window fits the picture to the screen: a picture opened
  // while it is on show covers that fit too, so neither window needs the full decode.
  void theFullPictureWindowIsCoveredByTheNextPicture() {
    Fitted fitted;
    QVERIFY(fitted.window);
    QVERIFY(picsort::testing::writeJpeg((QFileInfo(fitted.path).path() + QStringLiteral("/IMG_0002.JPG")).toStdString(),
                                        kWidth, kHeight, 3));
    fitted.window->refresh();
    MainWindow& window = *fitted.window;
    QVERIFY(picsort::testing::openEnded(window));
    QTest::mouseDClick(&window.pictureControl(), Qt::LeftButton, Qt::NoModifier,
                       window.pictureControl().rect().center());
    auto& form = control<QWidget>(window, "Form2");
    QVERIFY(form.isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &form);
    QTest::keyClick(&form, Qt::Key_PageDown);
    QVERIFY(picsort::testing::openEnded(window));
    QCOMPARE(QFileInfo(window.session().picturePath()).fileName(), QStringLiteral("IMG_0002.JPG"));
    RotateImage& shown = control<picsort::rotateimage::RotateImageWidget>(form, "R2Image1").engine();
    QCOMPARE(shown.fullSize().width, kWidth);
    QVERIFY(fitted.image().reduced());
    QVERIFY(shown.reduced());
    // Neither window enlarges the reduced picture.
    QVERIFY(shown.outputWidth() <= shown.bitmap().width() && shown.outputHeight() <= shown.bitmap().height());
    QVERIFY(fitted.image().outputWidth() <= fitted.image().bitmap().width());
  }

  void stepsThatNeedMorePixelsShowTheFullDecode_data() {
    QTest::addColumn<std::function<void(MainWindow&)>>("step");
    // Whether the step leaves a whole percent, which a reference control can be set to.
    QTest::addColumn<int>("zoom");
    QTest::newRow("focus check") << std::function<void(MainWindow&)>([](MainWindow& w) {
      QTest::keyClick(&w.fileList(), Qt::Key_Z);
    }) << 100;
    QTest::newRow("元画像") << std::function<void(MainWindow&)>([](MainWindow& w) {
      control<QToolButton>(w, "ToolButton4").click();
    }) << 100;
    QTest::newRow("zoom past the reduction")
        << std::function<void(MainWindow&)>([](MainWindow& w) { control<QSlider>(w, "TrackBar1").setValue(150); })
        << 150;
    QTest::newRow("sketch") << std::function<void(MainWindow&)>([](MainWindow& w) {
      control<QAction>(w, "N33").trigger();
    }) << -1;
  }
  void stepsThatNeedMorePixelsShowTheFullDecode() {
    QFETCH(std::function<void(MainWindow&)>, step);
    QFETCH(int, zoom);
    Fitted fitted;
    QVERIFY(fitted.window);
    QVERIFY(fitted.image().reduced());
    step(*fitted.window);
    RotateImage& image = fitted.image();
    QVERIFY(!image.reduced());
    if (zoom > 0) QCOMPARE(image.zoom(), zoom);
    QVERIFY(samePixels(image.bitmap(), fitted.fullDecode()));
    // What is shown is the full picture's render at the same zoom.
    RotateImage reference;
    reference.setAngle(image.angle());
    reference.setZoom(image.zoom());
    Dib full = fitted.fullDecode();
    reference.setBitmap(&full);
    if (image.sketch()) reference.setSketch(true);
    Dib shown, expected;
    image.saveToBitmap(shown);
    reference.saveToBitmap(expected);
    if (zoom > 0) QVERIFY(samePixels(shown, expected));
    QCOMPARE(fitted.window->session().loadedSize().width, kWidth);
  }

  void theOriginalCopiedIsTheFullDecode() {
    Fitted fitted;
    QVERIFY(fitted.window);
    QVERIFY(fitted.image().reduced());
    const QImage copied = clipboardAfter(*fitted.window, "N7");
    const Dib full = fitted.fullDecode();
    QCOMPARE(copied.size(), QSize(kWidth, kHeight));
    for (int y = 0; y < kHeight; y += 7) {
      for (int x = 0; x < kWidth; x += 5) QCOMPARE(copied.pixel(x, y) & 0xffffffu, full.pixel(x, y));
    }
  }

  // A BMP saved at the shown size (Ctrl+Shift+B) from the reduced decode is
  // the full decode's render at that size within the scaled IDCT's rounding.
  void aSaveAtTheShownSizeIsTheFullDecodesWithinRounding() {
    Fitted fitted;
    QVERIFY(fitted.window);
    QVERIFY(fitted.image().reduced());
    const QString saved = QFileInfo(fitted.path).path() + QStringLiteral("/shown.bmp");
    {
      picsort::testing::ScriptedModal script;
      script.saveFile(saved);
      QTest::keyClick(&fitted.window->fileList(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    }
    // The save ends with a refresh of the list, which opens the picture anew.
    QVERIFY(picsort::testing::openEnded(*fitted.window));
    Dib fromReduced;
    QVERIFY(picsort::graphics::readBmp(saved.toStdString(), fromReduced).ok());
    QVERIFY(fitted.image().ensureFullPicture());
    Dib fromFull;
    fitted.image().saveToBitmap(fromFull);
    QCOMPARE(QSize(fromReduced.width(), fromReduced.height()), QSize(fromFull.width(), fromFull.height()));
    const int difference = largestDifference(picsort::save::toQImage(fromReduced), picsort::save::toQImage(fromFull));
    QVERIFY2(difference >= 0 && difference <= 6, qPrintable(QString::number(difference)));
  }

  void stepsAtTheFitShowWhatTheFullDecodeShows_data() {
    QTest::addColumn<std::function<void(MainWindow&)>>("step");
    QTest::newRow("as opened") << std::function<void(MainWindow&)>([](MainWindow&) {});
    QTest::newRow("quarter turn") << std::function<void(MainWindow&)>(
        [](MainWindow& w) { control<QToolButton>(w, "ToolButton5").click(); });
    QTest::newRow("negative") << std::function<void(MainWindow&)>(
        [](MainWindow& w) { control<QAction>(w, "N32").trigger(); });
  }
  void stepsAtTheFitShowWhatTheFullDecodeShows() {
    QFETCH(std::function<void(MainWindow&)>, step);
    Fitted fitted;
    QVERIFY(fitted.window);
    step(*fitted.window);
    QVERIFY(fitted.image().reduced());
    // The shown picture as "copy the shown picture" and "save at the shown size" take it.
    const QImage reduced = clipboardAfter(*fitted.window, "copy1");
    QVERIFY(fitted.image().ensureFullPicture());
    const QImage full = clipboardAfter(*fitted.window, "copy1");
    QVERIFY(!full.isNull());
    const int difference = largestDifference(reduced, full);
    QVERIFY2(difference >= 0 && difference <= 6, qPrintable(QString::number(difference)));
  }
};

QTEST_MAIN(ViewSizeDecodeTest)
#include "view_size_decode_test.moc"

// Window geometry under a real window manager (Xvfb with openbox, started by
// the test itself): the settings' sizes and positions are the frame's, at the
// first show and at the close, for the main window and the thumbnail window,
// also with QT_SCALE_FACTOR on a small screen. Offscreen has no frames, so
// these faults only show here.
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <map>

#include "app/main_window.h"
#include "tests/support/person_clicks.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"
#include "tests/support/window_manager_display.h"

using picsort::testing::control;
using picsort::testing::TempHome;

namespace {

// A settings file of 79 lines, empty but for `lines`.
QByteArray settingsFile(const std::map<int, QByteArray>& lines) {
  QByteArray bytes;
  for (int i = 0; i < 79; ++i) {
    const auto it = lines.find(i);
    if (it != lines.end()) bytes += it->second;
    bytes += "\r\n";
  }
  return bytes;
}

QList<QByteArray> savedLines(const TempHome& home) {
  QFile file(home.settingsPath());
  if (!file.open(QIODevice::ReadOnly)) return {};
  QList<QByteArray> lines = file.readAll().split('\n');
  for (QByteArray& line : lines) line.chop(1);
  return lines;
}

// True once the window manager has framed `window` (its frame reaches beyond its client area).
bool framed(const QWidget& window) { return window.frameGeometry() != window.geometry(); }

// Waits until `window`'s frame has stood still for a third of a second, where
// the window manager and the program's own correction put it.
void settle(const QWidget& window) {
  QTRY_VERIFY(framed(window));
  QRect last = window.frameGeometry();
  for (int looks = 0, still = 0; looks < 100 && still < 7; ++looks) {
    QTest::qWait(50);
    still = window.frameGeometry() == last ? still + 1 : 0;
    last = window.frameGeometry();
  }
}

QString rectText(const QRect& r) {
  return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

class WindowGeometryTest : public QObject {
  Q_OBJECT

 public:
  explicit WindowGeometryTest(QString missing) : missing_(std::move(missing)) {}

 private Q_SLOTS:
  void initTestCase() {
    if (!missing_.isEmpty()) QSKIP(qPrintable(QStringLiteral("no display with a window manager: ") + missing_));
  }

  // Without settings the frame is the designed 723 × 557.
  void theDefaultSizeIsTheFrames() {
    TempHome home;
    picsort::app::MainWindow window({});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    settle(window);
    // On a screen too small for it (the scaled run), the screen's area.
    QCOMPARE(window.frameGeometry().size(), QSize(723, 557).boundedTo(window.screen()->availableGeometry().size()));
  }

  // A restored size and place is the frame's, and a close saves the frame's:
  // two starts in a row leave the window as it was.
  void aRestoredFrameStaysAsItWas_data() {
    QTest::addColumn<QRect>("stored");
    QTest::newRow("800 × 600") << QRect(200, 100, 800, 600);
    QTest::newRow("480 × 384, on a small screen too") << QRect(12, 0, 480, 384);
  }

  void aRestoredFrameStaysAsItWas() {
    QFETCH(QRect, stored);
    if (!QGuiApplication::primaryScreen()->availableGeometry().contains(stored)) QSKIP("larger than this screen");
    TempHome home;
    const auto number = [](int value) { return QByteArray::number(value); };
    home.writeFile("data/設定.ini", settingsFile({{34, "1"},
                                                  {35, number(stored.width())},
                                                  {36, number(stored.height())},
                                                  {37, number(stored.top())},
                                                  {38, number(stored.left())},
                                                  {39, "0"}}));
    for (int start = 1; start <= 2; ++start) {
      {
        picsort::app::MainWindow window({});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        settle(window);
        QVERIFY2(window.frameGeometry() == stored,
                 qPrintable(QStringLiteral("start %1: frame %2").arg(start).arg(rectText(window.frameGeometry()))));
        window.close();
      }
      const QList<QByteArray> lines = savedLines(home);
      QCOMPARE(lines.value(35), number(stored.width()));
      QCOMPARE(lines.value(36), number(stored.height()));
      QCOMPARE(lines.value(37), number(stored.top()));
      QCOMPARE(lines.value(38), number(stored.left()));
    }
  }

  // A stored window larger than the screen (here also under QT_SCALE_FACTOR=2
  // on a 1024 × 768 screen, by the scaled run) ends with its whole frame on the screen.
  void aWindowLargerThanTheScreenKeepsItsFrameOnIt() {
    TempHome home;
    home.writeFile("data/設定.ini",
                   settingsFile({{34, "1"}, {35, "3000"}, {36, "2500"}, {37, "0"}, {38, "0"}, {39, "0"}}));
    picsort::app::MainWindow window({});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    settle(window);
    const QRect area = window.screen()->availableGeometry();
    QVERIFY2(area.contains(window.frameGeometry()),
             qPrintable(QStringLiteral("frame %1 on %2").arg(rectText(window.frameGeometry()), rectText(area))));
  }

  // The thumbnail window opens with its frame where lines 67/68 put it, and a
  // close saves where its frame stands.
  void theThumbnailWindowOpensAndClosesByItsFrame() {
    TempHome home;
    home.writeFile("data/設定.ini", settingsFile({{67, "100"}, {68, "600"}}));
    picsort::app::MainWindow window({});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    settle(window);
    auto& button = control<QToolButton>(window, "ToolButton6");
    picsort::testing::personClick(button);
    auto& thumbnails = control<QWidget>(window, "tumb");
    QVERIFY(QTest::qWaitForWindowExposed(&thumbnails));
    settle(thumbnails);
    const QRect area = thumbnails.screen()->availableGeometry();
    if (!area.contains(QRect(QPoint(600, 100), thumbnails.frameGeometry().size()))) {
      QSKIP("the thumbnail window does not fit this screen at 600, 100");
    }
    QCOMPARE(thumbnails.frameGeometry().topLeft(), QPoint(600, 100));

    thumbnails.move(300, 200);
    QTRY_COMPARE(thumbnails.frameGeometry().topLeft(), QPoint(300, 200));
    settle(thumbnails);
    picsort::testing::personClick(button);
    QTRY_VERIFY(!thumbnails.isVisible());
    window.close();
    const QList<QByteArray> lines = savedLines(home);
    QCOMPARE(lines.value(67), QByteArray("200"));
    QCOMPARE(lines.value(68), QByteArray("300"));
  }

 private:
  QString missing_;
};

int main(int argc, char** argv) {
  // The screen's size comes from the run (the scaled run uses a small one).
  const QList<QByteArray> size = qgetenv("PICSORT_TEST_SCREEN").split('x');
  const int width = size.size() == 2 ? size[0].toInt() : 1280;
  const int height = size.size() == 2 ? size[1].toInt() : 1024;
  picsort::testing::WindowManagerDisplay display(width, height);
  if (display.ready()) qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  WindowGeometryTest test(QString::fromStdString(display.problem()));
  return QTest::qExec(&test, argc, argv);
}

#include "window_geometry_test.moc"

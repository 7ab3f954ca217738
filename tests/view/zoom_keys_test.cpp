// Zooming as a person does it in the main window: "+", "-" and "0" (and the
// keypad's) wherever the focus is but a text field, Ctrl+wheel around the
// pointer over the picture and the area beside it, the plain wheel scrolling.
#include <QtTest/qtestspontaneevent.h>

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "app/main_window.h"
#include "rotateimage/rotate_image_widget.h"
#include "settings/settings_table.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"
#include "tests/view/view_pictures.h"

using picsort::app::MainWindow;
using picsort::testing::control;
using picsort::testing::TempHome;
using picsort::testing::writePicture;
namespace s = picsort::settings::line;

namespace {

// A main window, active, showing one picture of `size` at 100 % (the keep-current mode).
struct Viewer {
  TempHome home;
  std::unique_ptr<MainWindow> window;

  explicit Viewer(QSize size) {
    const QString folder = home.makeFolder(QStringLiteral("pictures"));
    writePicture(folder, QStringLiteral("a.bmp"), size.width(), size.height());
    window = std::make_unique<MainWindow>(QStringList{});
    window->settings().setFlag(s::zoomAutoFit, false);
    window->settings().setFlag(s::zoomUseStandard, false);
    window->resize(900, 700);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) qWarning("main window not active");
    window->goToFolder(folder);
    QVERIFY(picsort::testing::openEnded(*window));
  }
  int zoom() const { return window->pictureControl().engine().zoom(); }
  QWidget* viewport() const { return window->pictureView().viewport(); }
  QScrollBar* horizontal() const { return window->pictureView().horizontalScrollBar(); }
  QScrollBar* vertical() const { return window->pictureView().verticalScrollBar(); }
  // The point of the picture at 100 % under `at` of the viewport.
  QPointF pictureAt(QPoint at) const {
    const QPoint inControl = window->pictureControl().mapFrom(viewport(), at);
    return QPointF(inControl) * 100.0 / zoom();
  }
};

// One notch of the wheel (or `delta` eighths of a degree) at `at` of the
// picture view's viewport, delivered as the window system does: to the widget
// under the pointer (the picture, else the viewport), passed on to its parents
// when it ignores it.
void turnWheel(QWidget* viewport, QPoint at, Qt::KeyboardModifiers modifiers, int delta = 120) {
  QWidget* target = viewport->childAt(at);
  if (!target) target = viewport;
  const QPoint local = target->mapFrom(viewport, at);
  QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                    Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  qApp->notify(target, &wheel);
}

}  // namespace

class ZoomKeysTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void keysZoomWhereverTheFocusIsButInAText_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("zoom");  // 0: the whole picture fits the view
    const int shift = Qt::ShiftModifier;
    const int keypad = Qt::KeypadModifier;
    QTest::newRow("+ on the file list") << "FileListBox1" << int(Qt::Key_Plus) << shift << 125;
    QTest::newRow("+ unshifted layout") << "FileListBox1" << int(Qt::Key_Plus) << 0 << 125;
    QTest::newRow("keypad +") << "FileListBox1" << int(Qt::Key_Plus) << keypad << 125;
    QTest::newRow("- on the file list") << "FileListBox1" << int(Qt::Key_Minus) << 0 << 75;
    QTest::newRow("keypad -") << "FileListBox1" << int(Qt::Key_Minus) << keypad << 75;
    QTest::newRow("0 fits") << "FileListBox1" << int(Qt::Key_0) << 0 << 0;
    QTest::newRow("keypad 0 fits") << "FileListBox1" << int(Qt::Key_0) << keypad << 0;
    QTest::newRow("+ on the track bar") << "TrackBar1" << int(Qt::Key_Plus) << shift << 125;
    QTest::newRow("- on the picture view") << "ScrollBox1" << int(Qt::Key_Minus) << 0 << 75;
    // The zoom box is editable: there "-" and "0" are typed, not zoomed.
    QTest::newRow("- typed in the zoom box") << "ScaleBox" << int(Qt::Key_Minus) << 0 << 100;
    QTest::newRow("0 typed in the zoom box") << "ScaleBox" << int(Qt::Key_0) << 0 << 100;
    // Ctrl+0 is no zoom key.
    QTest::newRow("Ctrl+0") << "FileListBox1" << int(Qt::Key_0) << int(Qt::ControlModifier) << 100;
  }

  void keysZoomWhereverTheFocusIsButInAText() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, zoom);
    Viewer viewer({1600, 1200});
    QCOMPARE(viewer.zoom(), 100);
    QWidget& target = control<QWidget>(*viewer.window, focus);
    target.setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), &target);
    QWidget* const focused = QApplication::focusWidget();
    const QString boxText = control<QComboBox>(*viewer.window, "ScaleBox").currentText();

    QTest::keyClick(focused, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));

    if (zoom == 0) {
      QVERIFY(viewer.zoom() < 100);
      // Within the view's frame, as the fit counts it.
      const QSize control = viewer.window->pictureControl().size();
      const QSize view = viewer.window->pictureView().size() - QSize(4, 4);
      QVERIFY(control.width() <= view.width() && control.height() <= view.height());
    } else {
      QCOMPARE(viewer.zoom(), zoom);
      QCOMPARE(control<QSlider>(*viewer.window, "TrackBar1").value(), zoom);
    }
    if (focus == QLatin1String("ScaleBox")) {
      QCOMPARE(control<QComboBox>(*viewer.window, "ScaleBox").currentText(), boxText + QChar(key));
    }
  }

  void ctrlWheelKeepsThePointUnderThePointer_data() {
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("zoom");
    QTest::newRow("a notch up zooms in") << 120 << 125;
    QTest::newRow("a notch down zooms out") << -120 << 75;
    QTest::newRow("two notches at once") << 240 << 150;
    // A touchpad's small deltas add up to a notch.
    QTest::newRow("a fraction of a notch") << 60 << 100;
  }

  void ctrlWheelKeepsThePointUnderThePointer() {
    QFETCH(int, delta);
    QFETCH(int, zoom);
    Viewer viewer({1600, 1200});
    viewer.horizontal()->setValue(300);
    viewer.vertical()->setValue(200);
    const QPoint pointer(170, 130);
    const QPointF before = viewer.pictureAt(pointer);
    QCOMPARE(viewer.viewport()->childAt(pointer), &viewer.window->pictureControl());

    turnWheel(viewer.viewport(), pointer, Qt::ControlModifier, delta);

    QCOMPARE(viewer.zoom(), zoom);
    const QPointF after = viewer.pictureAt(pointer);
    QVERIFY2(std::abs(after.x() - before.x()) <= 1.0 && std::abs(after.y() - before.y()) <= 1.0,
             qPrintable(QStringLiteral("(%1, %2) moved to (%3, %4)")
                            .arg(before.x())
                            .arg(before.y())
                            .arg(after.x())
                            .arg(after.y())));
    if (delta == 60) {
      turnWheel(viewer.viewport(), pointer, Qt::ControlModifier, 60);
      QCOMPARE(viewer.zoom(), 125);
    }
  }

  void ctrlWheelBesideASmallPictureZoomsToo() {
    Viewer viewer({120, 90});
    turnWheel(viewer.viewport(), QPoint(3, 3), Qt::ControlModifier);
    QCOMPARE(viewer.zoom(), 125);
    QCOMPARE(viewer.window->pictureControl().size(), QSize(150, 112));
    QCOMPARE(viewer.vertical()->value(), 0);
  }

  void thePlainWheelScrolls() {
    Viewer viewer({1600, 1200});
    QCOMPARE(viewer.vertical()->value(), 0);
    turnWheel(viewer.viewport(), QPoint(100, 100), Qt::NoModifier, -120);
    QVERIFY(viewer.vertical()->value() > 0);
    QCOMPARE(viewer.zoom(), 100);
  }
};

QTEST_MAIN(ZoomKeysTest)
#include "zoom_keys_test.moc"

// What a photographer culls by, used as a person does: keys pressed with the
// focus in the file list (and in a text field, where they type instead), the
// middle button on the picture, pictures sorted, deleted and folders changed.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <memory>

#include "app/main_window.h"
#include "culling/clip_marks.h"
#include "culling/histogram_overlay.h"
#include "culling/sorted_marks.h"
#include "graphics/bmp_codec.h"
#include "graphics/jpeg_codec.h"
#include "rotateimage/rotate_image_widget.h"
#include "settings/settings_table.h"
#include "tests/sorting/sorting_desk.h"
#include "tests/support/fault_support.h"
#include "tests/support/person_clicks.h"
#include "tests/support/pictures.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"
#include "tests/view/view_pictures.h"
#include "tools/tiff_writer.h"
#include "view/folder_widgets.h"

using picsort::app::MainWindow;
using picsort::testing::control;
using picsort::testing::personClick;
using picsort::testing::ScriptedModal;
using picsort::testing::SortingDesk;
using picsort::testing::TempHome;
namespace s = picsort::settings::line;

namespace {

// The tags a camera writes, as exiftool's arguments.
const QStringList kCameraTags = {"-Make=PICSORT",
                                 "-Model=PICSORT X1",
                                 "-LensModel=PS 35mm F2.8",
                                 "-ExposureTime=1/250",
                                 "-FNumber=2.8",
                                 "-ISO=400",
                                 "-FocalLength=35",
                                 "-FocalLengthIn35mmFormat=52",
                                 "-ExposureCompensation=+0.7",
                                 "-DateTimeOriginal=2026:05:03 14:22:05"};

bool tagged(const QString& path, const QStringList& tags) {
  std::vector<std::string> argv = {"exiftool", "-q", "-overwrite_original"};
  for (const QString& tag : tags) argv.push_back(tag.toStdString());
  argv.push_back(path.toStdString());
  return picsort::testing::runCommand(argv).exitCode == 0;
}

// A picture of one colour, or of two halves (left `colour`, right `right`).
QString writeFlat(const QString& folder, const QString& name, int width, int height, std::uint32_t colour,
                  std::uint32_t right) {
  picsort::graphics::Dib picture;
  if (!picture.create(width, height, 24)) return {};
  for (int y = 0; y < height; ++y) {
    std::uint8_t* p = picture.mutableRow(y);
    for (int x = 0; x < width; ++x, p += 3) {
      const std::uint32_t c = x < width / 2 ? colour : right;
      p[0] = c & 0xFF, p[1] = (c >> 8) & 0xFF, p[2] = (c >> 16) & 0xFF;
    }
  }
  const QString path = folder + QLatin1Char('/') + name;
  if (name.endsWith(QStringLiteral(".jpg"))) {
    return picsort::graphics::encodeJpeg(picture, 95, path.toStdString()).ok() ? path : QString();
  }
  return picsort::graphics::writeBmp(picture, path.toStdString()).ok() ? path : QString();
}

// A main window on screen and active, showing `folder`.
struct Viewer {
  std::unique_ptr<MainWindow> window;
  explicit Viewer(const QString& folder = {}, QSize size = {900, 700}) {
    window = std::make_unique<MainWindow>(QStringList{});
    window->resize(size);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) qWarning("main window not active");
    if (!folder.isEmpty()) window->goToFolder(folder);
    if (!picsort::testing::openEnded(*window)) qWarning("the first open did not end");
    window->fileList().setFocus();
  }
  void key(int key) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
    QTest::qWait(20);
    if (!picsort::testing::openEnded(*window)) qWarning("the open did not end");
  }
  QString position() const {
    const auto& line = control<QWidget>(*window, "PositionLine");
    return line.isVisible() ? control<QLabel>(*window, "PositionText").text() : QString();
  }
  QString shooting() const {
    return control<QWidget>(*window, "ShootingData").isVisible() ? control<QLabel>(*window, "ShootingDataText").text()
                                                                 : QString();
  }
  QString shownName() const { return window->session().picturePath().section(QLatin1Char('/'), -1); }
  QWidget* viewport() const { return window->pictureView().viewport(); }
  int zoom() const { return window->pictureControl().engine().zoom(); }
  // The point of the picture (in its own pixels) under `at` of the viewport.
  QPointF pictureAt(QPoint at) const {
    const auto& control = window->pictureControl();
    const QPointF inControl = control.mapFrom(viewport(), at);
    return {inControl.x() * window->session().loadedSize().width / control.width(),
            inControl.y() * window->session().loadedSize().height / control.height()};
  }
  QPoint scroll() const {
    return {window->pictureView().horizontalScrollBar()->value(), window->pictureView().verticalScrollBar()->value()};
  }
};

bool near(QPointF a, QPointF b) { return std::abs(a.x() - b.x()) <= 1.0 && std::abs(a.y() - b.y()) <= 1.0; }

}  // namespace

class CullingWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The line names the picture on show with its companions and its place,
  // through every step key, a deletion and a change of folder; in a text
  // field the keys type instead.
  void thePositionLineFollowsStepsDeletesAndFolders() {
    TempHome home;
    const QString card = home.makeFolder("card");
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp", "d.bmp"})
      QVERIFY(!writeFlat(card, name, 40, 30, 0x405060, 0x405060).isEmpty());
    home.writeFile("card/b.xmp", "<x:xmpmeta/>");
    Viewer viewer(card);
    const QString b = viewer.window->session().entries().rowText(1);
    QVERIFY2(b.startsWith("b.bmp") && b.contains("XMP"), qPrintable(b));
    QCOMPARE(viewer.position(), QStringLiteral("a.bmp   1 / 4"));
    const struct {
      int key;
      QString line;
    } steps[] = {
        {Qt::Key_Space, b + "   2 / 4"},      {Qt::Key_Right, "c.bmp   3 / 4"}, {Qt::Key_End, "d.bmp   4 / 4"},
        {Qt::Key_Backspace, "c.bmp   3 / 4"}, {Qt::Key_Left, b + "   2 / 4"},   {Qt::Key_Home, "a.bmp   1 / 4"},
        {Qt::Key_Right, b + "   2 / 4"},
    };
    for (const auto& step : steps) {
      viewer.key(step.key);
      QCOMPARE(viewer.position(), step.line);
    }
    // The picture goes to the trash with its companion: the next one takes its place and the count drops.
    ScriptedModal script;
    viewer.key(Qt::Key_Delete);
    QTRY_COMPARE(viewer.position(), QStringLiteral("c.bmp   2 / 3"));
    // In the zoom box the keys type, and the picture stays.
    QLineEdit* typed = control<QComboBox>(*viewer.window, "ScaleBox").lineEdit();
    typed->setFocus();
    QTest::keyClick(typed, Qt::Key_End);
    QTest::keyClick(typed, Qt::Key_Space);
    QTest::keyClick(typed, Qt::Key_Left);
    QCOMPARE(viewer.shownName(), QStringLiteral("c.bmp"));
    QCOMPARE(viewer.position(), QStringLiteral("c.bmp   2 / 3"));
    // Another folder: its first picture, its count.
    const QString other = home.makeFolder("other");
    QVERIFY(!writeFlat(other, "x.bmp", 40, 30, 0x405060, 0x405060).isEmpty());
    viewer.window->goToFolder(other);
    QVERIFY(picsort::testing::openEnded(*viewer.window));
    QTRY_COMPARE(viewer.position(), QStringLiteral("x.bmp   1 / 1"));
    viewer.window->fileList().setFocus();
    viewer.key(Qt::Key_Space);  // one picture: the step comes back to it
    QCOMPARE(viewer.position(), QStringLiteral("x.bmp   1 / 1"));
    // An empty folder: nothing on show, no line.
    viewer.window->goToFolder(home.makeFolder("empty"));
    QVERIFY(picsort::testing::openEnded(*viewer.window));
    QTRY_COMPARE(viewer.position(), QString());
  }

  // The shooting data of a JPEG tagged by exiftool and of a RAW file, what
  // each file says and nothing more; I turns it on and off, and the next
  // start keeps it as it was left.
  void theShootingDataShowsWhatTheFileSays() {
    TempHome home;
    const QString card = home.makeFolder("card");
    const QString jpeg = card + "/IMG_0001.JPG";
    QVERIFY(picsort::testing::writeJpeg(jpeg.toStdString(), 64, 48));
    QVERIFY(tagged(jpeg, kCameraTags));
    const QString raw = card + "/IMG_0002.DNG";
    picsort::testing::DngPicture dng;
    dng.rawWidth = 96, dng.rawHeight = 64, dng.previewWidth = 48, dng.previewHeight = 32;
    QVERIFY(picsort::graphics::encodeJpeg(picsort::testing::patternPicture(48, 32), 90, dng.previewJpeg).ok());
    QVERIFY(picsort::testing::writeDng(raw.toStdString(), dng));
    QVERIFY(tagged(raw, kCameraTags));
    const QString bare = card + "/IMG_0003.JPG";
    QVERIFY(picsort::testing::writeJpeg(bare.toStdString(), 32, 24));
    const auto kb = [](const QString& path) { return QFileInfo(path).size(); };
    {
      Viewer viewer(card);
      QCOMPARE(viewer.shooting(), QString());
      viewer.key(Qt::Key_I);
      QTRY_VERIFY(!viewer.shooting().isEmpty());
      const QString size = QStringLiteral("%1 KB").arg(qRound(kb(jpeg) / 1024.0));
      QCOMPARE(viewer.shooting(),
               QStringLiteral("PICSORT X1\nPS 35mm F2.8\n1/250 秒   f/2.8   ISO 400   +0.7 EV\n"
                              "35 mm（35 mm 換算 52 mm）\n2026/05/03 14:22:05\n64 × 48 ピクセル   ") +
                   size);
      viewer.key(Qt::Key_Space);
      // LibRaw reads no compensation: none is shown. The half-size development is smaller than the sensor.
      QTRY_VERIFY(viewer.shooting().startsWith("PICSORT X1\nPS 35mm F2.8\n1/250 秒   f/2.8   ISO 400\n"));
      QVERIFY2(viewer.shooting().contains(QStringLiteral("（センサーは 96 × 64）")), qPrintable(viewer.shooting()));
      QVERIFY(viewer.shooting().contains("35 mm（35 mm 換算 52 mm）\n2026/05/03 14:22:05\n"));
      // The focus check of a RAW file says its 100 % is not the sensor's.
      viewer.key(Qt::Key_Z);
      QCOMPARE(viewer.zoom(), 100);
      QVERIFY(control<QLabel>(*viewer.window, "FeedbackLine").toolTip().contains(QStringLiteral("センサーは 96 × 64")));
      viewer.key(Qt::Key_Z);
      viewer.key(Qt::Key_Space);
      QTRY_VERIFY(viewer.shooting().startsWith(QStringLiteral("撮影情報はありません\n32 × 24 ピクセル")));
      viewer.key(Qt::Key_I);
      QCOMPARE(viewer.shooting(), QString());
      viewer.key(Qt::Key_I);
      QTRY_VERIFY(!viewer.shooting().isEmpty());
      viewer.window->close();
    }
    Viewer again;
    QTRY_VERIFY(!again.shooting().isEmpty());
  }

  // Z with the pointer over the picture, and the middle button at a point,
  // show 100 % with that point where it was; the same again goes back.
  void theFocusCheckKeepsThePointAndGoesBack() {
    TempHome home;
    const QString card = home.makeFolder("card");
    QVERIFY(!picsort::testing::writePicture(card, "big.bmp", 1600, 1200).isEmpty());
    Viewer viewer(card);
    const int fitted = viewer.zoom();
    QVERIFY(fitted < 100);
    const QPoint scrollBefore = viewer.scroll();
    const QPoint at = viewer.viewport()->rect().center() + QPoint(-170, 90);
    QCursor::setPos(viewer.viewport()->mapToGlobal(at));
    const bool pointerKnown = viewer.viewport()->mapFromGlobal(QCursor::pos()) == at;
    const QPoint anchor = pointerKnown ? at : viewer.viewport()->rect().center();
    const QPointF under = viewer.pictureAt(anchor);
    viewer.key(Qt::Key_Z);
    QCOMPARE(viewer.zoom(), 100);
    QVERIFY2(near(viewer.pictureAt(anchor), under), qPrintable(QStringLiteral("%1,%2 moved to %3,%4")
                                                                   .arg(under.x())
                                                                   .arg(under.y())
                                                                   .arg(viewer.pictureAt(anchor).x())
                                                                   .arg(viewer.pictureAt(anchor).y())));
    QCOMPARE(control<QComboBox>(*viewer.window, "ScaleBox").currentText(), QStringLiteral("100 %"));
    viewer.key(Qt::Key_Z);
    QCOMPARE(viewer.zoom(), fitted);
    QCOMPARE(viewer.scroll(), scrollBefore);

    // The middle button, at a point of the picture control.
    auto& picture = viewer.window->pictureControl();
    const QPoint click = picture.rect().center() + QPoint(60, -40);
    const QPoint inView = picture.mapTo(viewer.viewport(), click);
    const QPointF clicked = viewer.pictureAt(inView);
    personClick(picture, Qt::MiddleButton, click);
    QCOMPARE(viewer.zoom(), 100);
    QVERIFY(near(viewer.pictureAt(inView), clicked));
    personClick(*viewer.viewport(), Qt::MiddleButton, inView);
    QCOMPARE(viewer.zoom(), fitted);

    // The zoom keys go on to 400 %, the track bar stops at its end.
    for (int i = 0; i < 20; ++i) viewer.key(Qt::Key_Plus);
    QCOMPARE(viewer.zoom(), 400);
    QCOMPARE(control<QSlider>(*viewer.window, "TrackBar1").value(), 200);
    QCOMPARE(control<QComboBox>(*viewer.window, "ScaleBox").currentText(), QStringLiteral("400 %"));
    // A new picture ends the check: Z starts one afresh.
    viewer.key(Qt::Key_0);
    viewer.key(Qt::Key_Z);
    QCOMPARE(viewer.zoom(), 100);
    viewer.key(Qt::Key_Space);
    viewer.key(Qt::Key_Z);
    QCOMPARE(viewer.zoom(), 100);
  }

  // H shows the histogram: a flat picture is a single bin; a half burnt-out
  // picture is marked red on that half, and the marks go with the key.
  void theHistogramCountsAndMarksClipping() {
    TempHome home;
    const QString card = home.makeFolder("card");
    QVERIFY(!writeFlat(card, "a_flat.bmp", 60, 40, 0x808080, 0x808080).isEmpty());
    QVERIFY(!writeFlat(card, "b_half.bmp", 60, 40, 0x808080, 0xFFFFFF).isEmpty());
    Viewer viewer(card);
    auto& panel = control<picsort::culling::HistogramOverlay>(*viewer.window, "Histogram");
    auto& marks = control<picsort::culling::ClipMarks>(*viewer.window, "ClipMarks");
    QVERIFY(!panel.isVisible());
    viewer.key(Qt::Key_H);
    QTRY_VERIFY(panel.histogram().has_value());
    int bins = 0;
    for (const std::uint32_t count : panel.histogram()->luminance) bins += count != 0;
    QCOMPARE(bins, 1);
    QCOMPARE(panel.histogram()->luminance[0x80], 60u * 40u);
    QCOMPARE(panel.clipText(), QStringLiteral("白飛び 0.0 %   黒つぶれ 0.0 %"));

    viewer.key(Qt::Key_Space);
    QTRY_COMPARE(panel.clipText(), QStringLiteral("白飛び 50.0 %   黒つぶれ 0.0 %"));
    QVERIFY(marks.isVisible());
    const QImage shown = viewer.window->pictureControl().grab().toImage();
    // The burnt half is marked red, the grey half shows as it is.
    const QColor burnt = shown.pixelColor(viewer.window->pictureControl().rect().center() + QPoint(10, 0));
    const QColor grey = shown.pixelColor(viewer.window->pictureControl().rect().center() - QPoint(10, 0));
    QVERIFY2(burnt.red() > 200 && burnt.green() < 120, qPrintable(burnt.name()));
    QCOMPARE(grey, QColor(0x80, 0x80, 0x80));
    viewer.key(Qt::Key_H);
    QVERIFY(!panel.isVisible());
    QVERIFY(!marks.isVisible());
  }

  // A camera-sized JPEG shown from a reduced decode is marked over its whole
  // burnt half, before and after the focus check takes in the full decode.
  void theMarksCoverAReducedDecode() {
    TempHome home;
    const QString card = home.makeFolder("card");
    QVERIFY(!writeFlat(card, "half.jpg", 2400, 1600, 0x808080, 0xFFFFFF).isEmpty());
    Viewer viewer(card);
    QVERIFY(viewer.window->pictureControl().engine().reduced());
    viewer.key(Qt::Key_H);
    QTRY_VERIFY(control<picsort::culling::ClipMarks>(*viewer.window, "ClipMarks").isVisible());
    const auto expectMarkedHalf = [&viewer] {
      auto& control = viewer.window->pictureControl();
      // The whole control, wherever the view is scrolled to; the burnt half is its right half.
      const QImage shown = control.grab().toImage();
      for (const double share : {0.05, 0.3, 0.45}) {
        const int y = shown.height() / 2;
        const QColor burnt = shown.pixelColor(static_cast<int>(shown.width() * (1 - share)), y);
        const QColor grey = shown.pixelColor(static_cast<int>(shown.width() * share), y);
        QVERIFY2(burnt.red() > 200 && burnt.green() < 120, qPrintable(burnt.name()));
        QVERIFY2(qAbs(grey.red() - 0x80) < 4 && qAbs(grey.green() - 0x80) < 4, qPrintable(grey.name()));
      }
    };
    expectMarkedHalf();
    viewer.key(Qt::Key_Z);
    QVERIFY(!viewer.window->pictureControl().engine().reduced());
    expectMarkedHalf();
  }

  // A copied picture is marked in the list, also after leaving the folder and
  // coming back, until its copy is taken back.
  void sortedPicturesAreMarkedInTheList() {
    SortingDesk desk({"a.bmp", "b.bmp", "c.bmp"});
    desk.destination(1, "done");
    desk.press(1);
    const auto marked = [&desk](int row) {
      return desk.window->fileList().model()->index(row, 0).data(Qt::FontRole).value<QFont>().italic();
    };
    QVERIFY(marked(0));
    QVERIFY(desk.window->fileList().model()->index(0, 0).data(Qt::FontRole).value<QFont>().italic());
    QVERIFY(!marked(1));
    desk.window->goToFolder(desk.home.makeFolder("elsewhere"));
    QVERIFY(picsort::testing::openEnded(*desk.window));
    desk.window->goToFolder(desk.card);
    QVERIFY(picsort::testing::openEnded(*desk.window));
    QTRY_VERIFY(marked(0));
    QVERIFY(!marked(2));
    // Taking the copy back takes its mark away.
    ScriptedModal script;
    control<QAction>(*desk.window, "Undo1").trigger();
    QTRY_VERIFY(!marked(0));
    QVERIFY(!desk.window->fileList().model()->index(0, 0).data(Qt::FontRole).value<QFont>().italic());
  }

  // A start without a path opens the folder and picture of the last close;
  // the start folder when that folder is gone or the options switch is off.
  void theStartReopensWhereTheUserStopped() {
    TempHome home;
    const QString card = home.makeFolder("card");
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
      QVERIFY(!writeFlat(card, name, 40, 30, 0x405060, 0x405060).isEmpty());
    const QString start = home.makeFolder("start");
    {
      Viewer viewer(card);
      viewer.window->settings().setText(s::startFolder, start.toStdString());
      viewer.key(Qt::Key_End);
      viewer.key(Qt::Key_Left);
      QCOMPARE(viewer.shownName(), QStringLiteral("b.bmp"));
      viewer.window->close();
    }
    {
      Viewer viewer;
      QCOMPARE(viewer.window->folderList().directory(), card);
      QCOMPARE(viewer.shownName(), QStringLiteral("b.bmp"));
      QCOMPARE(viewer.position(), QStringLiteral("b.bmp   2 / 3"));
      // F9 still goes to the start folder.
      viewer.key(Qt::Key_F9);
      QCOMPARE(viewer.window->folderList().directory(), start);
      // The switch in the options turns it off.
      ScriptedModal script;
      script.dialog(QStringLiteral("OptionsDialog"), [](QDialog& dialog) {
        dialog.show();
        auto& check = control<QCheckBox>(dialog, "reopenLastCheck");
        if (!check.isChecked()) return int(QDialog::Rejected);
        check.setChecked(false);
        control<QPushButton>(dialog, "okbutton").click();
        dialog.hide();
        return int(QDialog::Accepted);
      });
      control<QAction>(*viewer.window, "N9").trigger();
      QVERIFY(!viewer.window->extraSettings().reopenLastPicture());
      viewer.window->close();
    }
    {
      Viewer viewer;
      QCOMPARE(viewer.window->folderList().directory(), start);
      viewer.window->extraSettings().setReopenLastPicture(true);
      viewer.window->goToFolder(card);
      QVERIFY(picsort::testing::openEnded(*viewer.window));
      viewer.window->close();
    }
    QVERIFY(QDir(card).removeRecursively());
    Viewer viewer;
    QCOMPARE(viewer.window->folderList().directory(), start);
  }
};

QTEST_MAIN(CullingWindowTest)
#include "culling_window_test.moc"

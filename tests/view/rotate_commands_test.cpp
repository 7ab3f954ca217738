// The rotate and effect commands through the real main window: the rotation
// step and its sides exchange, the rotate menu, the effects and brightness
// steps of the image menu, and the reset "元画像".
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/main_window.h"
#include "rotateimage/rotate_image_widget.h"
#include "settings/settings_table.h"
#include "tests/support/shown_tune.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"
#include "tests/view/view_pictures.h"
#include "view/zoom_rules.h"

using picsort::app::MainWindow;
using picsort::rotateimage::RotateImage;
using picsort::testing::control;
using picsort::testing::TempHome;
using picsort::testing::writePicture;
namespace s = picsort::settings::line;

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 40;

// A main window showing one 64 × 40 picture. The keep-current magnification
// mode leaves the control's size to the command under test.
struct Shown {
  TempHome home;
  std::unique_ptr<MainWindow> window;
  QString folder;

  explicit Shown(bool keepMagnification = true) {
    folder = home.makeFolder(QStringLiteral("pictures"));
    writePicture(folder, QStringLiteral("a.bmp"), kWidth, kHeight);
    window = std::make_unique<MainWindow>(QStringList{});
    if (keepMagnification) {
      window->settings().setFlag(s::zoomAutoFit, false);
      window->settings().setFlag(s::zoomUseStandard, false);
    }
    window->goToFolder(folder);
    QVERIFY(picsort::testing::openEnded(*window));
  }
  RotateImage& image() { return window->pictureControl().engine(); }
  QSize size() const { return window->pictureControl().size(); }
  void trigger(const QString& item) {
    auto* action = window->findChild<QAction*>(item);
    QVERIFY2(action, qPrintable(item));
    action->trigger();
  }
};

}  // namespace

class RotateCommandsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void rotationStepCyclesAndRestoresTheSize() {
    Shown shown;
    QCOMPARE(shown.size(), QSize(kWidth, kHeight));
    const struct {
      int angle;
      QSize size;
    } steps[] = {{90, {kHeight, kWidth}},
                 {180, {kWidth, kHeight}},
                 {270, {kHeight, kWidth}},
                 {0, {kWidth, kHeight}},
                 {90, {kHeight, kWidth}}};
    for (const auto& step : steps) {
      control<QToolButton>(*shown.window, "ToolButton5").click();
      QCOMPARE(shown.image().angle(), step.angle);
      QCOMPARE(shown.size(), step.size);
      QCOMPARE(shown.window->sizeLabel().text(),
               QStringLiteral("[ %1×%2 ]").arg(step.size.width()).arg(step.size.height()));
    }
  }

  void rotateMenu_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("choice");
    QTest::newRow("180 at 0 keeps the sides") << QStringList{"N35"} << 180 << QSize(kWidth, kHeight) << 1;
    QTest::newRow("180 at 90 exchanges them back") << QStringList{"N34", "N35"} << 180 << QSize(kWidth, kHeight) << 1;
    QTest::newRow("right 90 twice stays at 90") << QStringList{"N34", "N34"} << 90 << QSize(kHeight, kWidth) << 0;
    QTest::newRow("left 90 from 180") << QStringList{"N35", "N36"} << 270 << QSize(kHeight, kWidth) << 2;
    QTest::newRow("left 90 from right 90") << QStringList{"N34", "N36"} << 270 << QSize(kHeight, kWidth) << 2;
    QTest::newRow("back from 270") << QStringList{"N36", "N37"} << 0 << QSize(kWidth, kHeight) << -1;
    QTest::newRow("back at 0 keeps the sides") << QStringList{"N37"} << 0 << QSize(kWidth, kHeight) << -1;
  }
  void rotateMenu() {
    QFETCH(QStringList, items);
    Shown shown;
    for (const QString& item : items) shown.trigger(item);
    QTEST(shown.image().angle(), "angle");
    QTEST(shown.size(), "size");
    QTEST(control<QComboBox>(*shown.window, "AngleBox").currentIndex(), "choice");
  }

  void backStartsTheStepAgainAtRight90() {
    Shown shown;
    shown.trigger(QStringLiteral("N36"));
    shown.trigger(QStringLiteral("N37"));
    QCOMPARE(control<QComboBox>(*shown.window, "AngleBox").currentText(), QStringLiteral("画像回転"));
    control<QToolButton>(*shown.window, "ToolButton5").click();
    QCOMPARE(shown.image().angle(), 90);
  }

  void rotationRefitsInTheFittingMode() {
    Shown shown(false);
    shown.window->settings().setFlag(s::zoomAutoFit, true);
    shown.window->settings().setFlag(s::zoomUseStandard, false);
    control<QToolButton>(*shown.window, "ToolButton3").click();  // the fit, in the fitting mode
    control<QToolButton>(*shown.window, "ToolButton5").click();
    picsort::view::ZoomedSize fitted;
    QVERIFY(picsort::view::fitToView(shown.window->pictureView().width(), shown.window->pictureView().height(),
                                     {kHeight, kWidth}, fitted));
    QCOMPARE(shown.size(), QSize(fitted.width, fitted.height));
    QCOMPARE(control<QSlider>(*shown.window, "TrackBar1").value(), shown.image().zoom());
  }

  void effects_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<uint>("tune");
    QTest::addColumn<bool>("negative");
    QTest::addColumn<bool>("sketch");
    QTest::addColumn<int>("choice");
    QTest::newRow("monochrome") << QStringList{"N30"} << 0xAA000000u << false << false << 0;
    QTest::newRow("sepia after monochrome") << QStringList{"N30", "N31"} << 0x649C0A64u << false << false << 2;
    QTest::newRow("negative drops monochrome") << QStringList{"N30", "N32"} << 0u << true << false << 1;
    QTest::newRow("sketch drops negative") << QStringList{"N32", "N33"} << 0u << false << true << 3;
    QTest::newRow("back removes everything") << QStringList{"N32", "Undo2"} << 0u << false << false << 4;
    QTest::newRow("brighter twice is brighter once")
        << QStringList{"N40", "N40"} << 0x00323232u << false << false << -1;
    QTest::newRow("much brighter replaces brighter")
        << QStringList{"N40", "N43"} << 0x00646464u << false << false << -1;
    QTest::newRow("negative removes brightness") << QStringList{"N40", "N32"} << 0u << true << false << 1;
    QTest::newRow("brighter replaces sepia") << QStringList{"N31", "N40"} << 0x00323232u << false << false << 2;
    QTest::newRow("darker sketch") << QStringList{"N33", "N41"} << 0x00CECECEu << false << true << 3;
    QTest::newRow("much darker negative") << QStringList{"N32", "N44"} << 0x329C9C9Cu << true << false << 1;
    QTest::newRow("back removes brightness") << QStringList{"N44", "Undo2"} << 0u << false << false << 4;
  }
  void effects() {
    QFETCH(QStringList, items);
    Shown shown;
    for (const QString& item : items) shown.trigger(item);
    QFETCH(uint, tune);
    QVERIFY(picsort::testing::showsTune(shown.image(), tune));
    QTEST(shown.image().negative(), "negative");
    QTEST(shown.image().sketch(), "sketch");
    QTEST(control<QComboBox>(*shown.window, "AlengBox").currentIndex(), "choice");
  }

  void brighterTwiceRendersAsOnce() {
    Shown once;
    once.trigger(QStringLiteral("N40"));
    Shown twice;
    twice.trigger(QStringLiteral("N40"));
    twice.trigger(QStringLiteral("N40"));
    picsort::graphics::Dib a, b;
    once.image().saveToBitmap(a);
    twice.image().saveToBitmap(b);
    QVERIFY(!a.empty());
    QVERIFY(picsort::rotateimage::encodeDib(a) == picsort::rotateimage::encodeDib(b));
  }

  void resetUndoesRotationEffectsAndZoom() {
    Shown shown;
    shown.trigger(QStringLiteral("N34"));
    shown.trigger(QStringLiteral("N31"));
    shown.trigger(QStringLiteral("N32"));
    control<QSlider>(*shown.window, "TrackBar1").setValue(50);
    QCOMPARE(shown.size(), QSize(kHeight / 2, kWidth / 2));

    control<QToolButton>(*shown.window, "ToolButton4").click();
    QCOMPARE(shown.image().angle(), 0);
    QCOMPARE(shown.size(), QSize(kWidth, kHeight));
    QCOMPARE(shown.image().zoom(), 100);
    QCOMPARE(control<QSlider>(*shown.window, "TrackBar1").value(), 100);
    QCOMPARE(control<QComboBox>(*shown.window, "ScaleBox").currentText(), QStringLiteral("100 %"));
    QVERIFY(picsort::testing::showsTune(shown.image(), 0));
    QVERIFY(!shown.image().negative());
    QVERIFY(!shown.image().sketch());
    QCOMPARE(control<QComboBox>(*shown.window, "AlengBox").currentIndex(), -1);
    QCOMPARE(control<QComboBox>(*shown.window, "AlengBox").currentText(), QStringLiteral("フィルター"));
    QCOMPARE(control<QComboBox>(*shown.window, "AngleBox").currentIndex(), -1);
    QCOMPARE(control<QComboBox>(*shown.window, "AngleBox").currentText(), QStringLiteral("画像回転"));
    QCOMPARE(shown.window->sizeLabel().text(), QStringLiteral("[ 64×40 ]"));
    control<QToolButton>(*shown.window, "ToolButton5").click();
    QCOMPARE(shown.image().angle(), 90);
  }

  void commandsWithoutAPicture() {
    TempHome home;
    MainWindow window({});
    window.goToFolder(home.makeFolder(QStringLiteral("empty")));
    QVERIFY(picsort::testing::openEnded(window));
    QVERIFY(control<QLineEdit>(window, "Edit2").text().isEmpty());
    control<QToolButton>(window, "ToolButton5").click();
    window.findChild<QAction*>(QStringLiteral("N33"))->trigger();
    QCOMPARE(window.pictureControl().engine().angle(), 90);
    QVERIFY(window.pictureControl().engine().sketch());
    window.sizeLabel().setText(QStringLiteral("[ 1×1 ]"));
    control<QToolButton>(window, "ToolButton4").click();
    QCOMPARE(window.sizeLabel().text(), QStringLiteral("PICSORT 2.0"));
    QCOMPARE(window.pictureControl().engine().angle(), 0);
    QVERIFY(!window.pictureControl().engine().sketch());
  }

  void listsHoldTheirRows() {
    TempHome home;
    MainWindow window({});
    const QStringList angles{"右90度", "180度", "左90度", "元に戻す"};
    const QStringList effects{"白黒", "ネガ", "セピア", "スケッチ", "元に戻す"};
    QCOMPARE(control<QComboBox>(window, "AngleBox").count(), angles.size());
    QCOMPARE(control<QComboBox>(window, "AlengBox").count(), effects.size());
    for (int i = 0; i < angles.size(); ++i) QCOMPARE(control<QComboBox>(window, "AngleBox").itemText(i), angles[i]);
    for (int i = 0; i < effects.size(); ++i) QCOMPARE(control<QComboBox>(window, "AlengBox").itemText(i), effects[i]);
    QCOMPARE(control<QComboBox>(window, "AngleBox").currentText(), QStringLiteral("画像回転"));
    QCOMPARE(control<QComboBox>(window, "AlengBox").currentText(), QStringLiteral("フィルター"));
  }
};

QTEST_MAIN(RotateCommandsTest)
#include "rotate_commands_test.moc"

// The destination pages under a light and a dark theme: the heading and the
// tabs take their colours from the palette, so the heading stays readable
// and an unselected tab is as dark as the theme.
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "app/main_window.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"

using picsort::testing::control;
using picsort::testing::TempHome;

namespace {

QPalette darkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
  dark.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
  dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
  dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
  dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0));
  dark.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
  dark.setColor(QPalette::Mid, QColor(0x40, 0x40, 0x40));
  dark.setColor(QPalette::Link, QColor(0x6c, 0xb4, 0xff));
  return dark;
}

// The largest lightness difference between any pixel of `area` and the colour at its corner.
int strongestContrast(const QImage& picture, const QRect& area) {
  const int background = picture.pixelColor(area.topLeft()).lightness();
  int strongest = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      strongest = std::max(strongest, std::abs(picture.pixelColor(x, y).lightness() - background));
  return strongest;
}

}  // namespace

class ThemeTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void headingAndTabsFollowTheTheme_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }

  void headingAndTabsFollowTheTheme() {
    QFETCH(bool, dark);
    const QPalette before = QApplication::palette();
    if (dark) QApplication::setPalette(darkPalette());
    TempHome home;
    picsort::app::MainWindow window({});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto& pages = control<QTabWidget>(window, "PageControl1");
    QWidget& sheet = control<QWidget>(window, "TabSheet1");
    const QImage page = sheet.grab().toImage();
    // The heading stands out from its page.
    QVERIFY2(strongestContrast(page, QRect(2, 1, 100, 15)) >= 100, "the heading does not stand out");
    // An unselected tab is dark on a dark theme and light on a light one.
    QTabBar* bar = pages.tabBar();
    const QImage tabs = bar->grab().toImage();
    const QPoint inside = bar->tabRect(1).center() + QPoint(0, bar->tabRect(1).height() / 3);
    QCOMPARE(tabs.pixelColor(inside).lightness() < 128, dark);
    QApplication::setPalette(before);
  }
};

QTEST_MAIN(ThemeTest)
#include "theme_test.moc"

// Where the thumbnail window opens: inside the screen that holds the main
// window and off its folder panel, whether it goes beside the main window or
// back to the place of its last close.
#include <QAction>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include "app/main_window.h"
#include "settings/settings_table.h"
#include "tests/support/person_clicks.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"
#include "thumbs/thumbnail_window.h"

namespace s = picsort::settings::line;
using picsort::app::MainWindow;
using picsort::testing::control;
using picsort::testing::TempHome;

class ThumbnailPlacementTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void opensInsideTheScreenOffTheFolderPanel_data() {
    QTest::addColumn<QPoint>("mainPlace");
    QTest::addColumn<QString>("remembered");  // "left,top" of lines 68 and 67; empty: none
    QTest::newRow("room on the left") << QPoint(200, 30) << QString();
    QTest::newRow("at the screen's left edge") << QPoint(0, 0) << QString();
    QTest::newRow("low on the screen") << QPoint(180, 300) << QString();
    QTest::newRow("last closed off the screen") << QPoint(0, 0) << QStringLiteral("5000,-4000");
    QTest::newRow("last closed partly below") << QPoint(200, 30) << QStringLiteral("20,400");
  }

  void opensInsideTheScreenOffTheFolderPanel() {
    QFETCH(QPoint, mainPlace);
    QFETCH(QString, remembered);
    TempHome home;
    MainWindow window({});
    if (!remembered.isEmpty()) {
      window.settings().setText(s::thumbLeft, remembered.section(QLatin1Char(','), 0, 0).toStdString());
      window.settings().setText(s::thumbTop, remembered.section(QLatin1Char(','), 1, 1).toStdString());
    }
    window.move(mainPlace);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    picsort::testing::personClick(control<QToolButton>(window, "ToolButton6"));
    auto& thumbnails = control<picsort::thumbs::ThumbnailWindow>(window, "tumb");
    QVERIFY(thumbnails.isVisible());
    const QRect screen = window.screen()->availableGeometry();
    const QRect place = thumbnails.frameGeometry();
    QVERIFY2(
        screen.contains(place),
        qPrintable(QStringLiteral("%1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())));
    if (remembered.isEmpty()) {
      const QWidget& panel = control<QWidget>(window, "Panel1");
      const QRect panelOnScreen(panel.mapToGlobal(QPoint()), panel.size());
      QVERIFY(!place.intersects(panelOnScreen));
    }
  }
};

QTEST_MAIN(ThumbnailPlacementTest)
#include "thumbnail_placement_test.moc"

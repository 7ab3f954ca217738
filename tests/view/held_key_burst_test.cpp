// A burst stepped with a held ↓, as the window system sends it: one press,
// then repeated releases and presses marked as repeats every 33 ms, then the
// key's own release. Every picture is shown, in the order of the list, and
// the last one stepped to is the one on show, with the read-ahead on and off.
#include <QTest>
#include <memory>

#include "app/main_window.h"
#include "rotateimage/rotate_image_widget.h"
#include "settings/extra_settings.h"
#include "settings/settings_table.h"
#include "tests/support/pictures.h"
#include "tests/support/temp_home.h"
#include "view/folder_widgets.h"

using picsort::app::MainWindow;
using picsort::testing::TempHome;
namespace s = picsort::settings::line;

namespace {

constexpr int kFrames = 12;

QString frameName(int i) { return QStringLiteral("BURST_%1.JPG").arg(i, 2, 10, QLatin1Char('0')); }

// The pictures shown while ↓ is held over the burst, each named with its true width.
QStringList holdDownOverBurst(bool readAhead, int repeats) {
  TempHome home;
  const QString folder = home.makeFolder(QStringLiteral("burst"));
  // Each frame a width of its own, so a picture shown for another shows.
  for (int i = 0; i < kFrames; ++i) {
    if (!picsort::testing::writeJpeg((folder + QLatin1Char('/') + frameName(i)).toStdString(), 1600 + 8 * i, 1000, i))
      return {QStringLiteral("the burst was not written")};
  }
  MainWindow window({});
  window.settings().setFlag(s::zoomAutoFit, true);
  window.settings().setFlag(s::zoomUseStandard, false);
  window.extraSettings().setReadAhead(readAhead);
  window.resize(900, 700);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return {QStringLiteral("the window was never shown")};
  window.goToFolder(folder);
  QStringList seen;
  QObject::connect(&window.session(), &picsort::session::Session::pictureShown, &window, [&](const QString& path) {
    seen << QStringLiteral("%1 %2").arg(path.section(QLatin1Char('/'), -1)).arg(window.session().loadedSize().width);
  });
  QWidget& list = window.fileList();
  list.setFocus();
  QTest::simulateEvent(&list, true, Qt::Key_Down, Qt::NoModifier, QString(), false, 0);
  for (int i = 0; i < repeats; ++i) {
    QTest::qWait(33);
    QTest::simulateEvent(&list, false, Qt::Key_Down, Qt::NoModifier, QString(), true, 0);
    QTest::simulateEvent(&list, true, Qt::Key_Down, Qt::NoModifier, QString(), true, 0);
  }
  QTest::qWait(33);
  QTest::simulateEvent(&list, false, Qt::Key_Down, Qt::NoModifier, QString(), false, 0);
  QTest::qWait(100);
  seen << QStringLiteral("on show: %1").arg(window.session().picturePath().section(QLatin1Char('/'), -1));
  return seen;
}

QStringList expectedSteps(int last) {
  QStringList steps;
  for (int i = 1; i <= last; ++i) steps << QStringLiteral("%1 %2").arg(frameName(i)).arg(1600 + 8 * i);
  steps << QStringLiteral("on show: %1").arg(frameName(last));
  return steps;
}

}  // namespace

class HeldKeyBurstTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void everyFrameInOrderEndingOnTheLast_data() {
    QTest::addColumn<bool>("readAhead");
    QTest::addColumn<int>("repeats");
    QTest::newRow("read-ahead, released inside the burst") << true << 6;
    QTest::newRow("read-ahead, held past the end") << true << kFrames + 2;
    QTest::newRow("no read-ahead") << false << 6;
  }
  void everyFrameInOrderEndingOnTheLast() {
    QFETCH(bool, readAhead);
    QFETCH(int, repeats);
    QCOMPARE(holdDownOverBurst(readAhead, repeats), expectedSteps(std::min(repeats + 1, kFrames - 1)));
  }
};

QTEST_MAIN(HeldKeyBurstTest)
#include "held_key_burst_test.moc"

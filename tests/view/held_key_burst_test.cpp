// A burst stepped with a held ↓, as the window system sends it: one press,
// then repeated releases and presses marked as repeats every 33 ms, then the
// key's own release. The pictures are shown in the order of the list, each as
// itself, none twice, and the last one stepped to is the one on show, with the
// read-ahead on and off. (How many a held key shows on a given machine is
// viewer_bench's to measure: a picture still decoding when the next press
// comes gives way to it.)
#include <QTest>
#include <memory>

#include "app/main_window.h"
#include "rotateimage/rotate_image_widget.h"
#include "settings/extra_settings.h"
#include "settings/settings_table.h"
#include "tests/support/pictures.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"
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
  // The folder's first picture is on show before the key goes down.
  if (!picsort::testing::openEnded(window)) return {QStringLiteral("the first open did not end")};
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
  // The list opens its selection from the event loop; the open then decodes on a worker.
  QCoreApplication::processEvents();
  if (!picsort::testing::openEnded(window)) return {QStringLiteral("the last open did not end")};
  seen << QStringLiteral("on show: %1").arg(window.session().picturePath().section(QLatin1Char('/'), -1));
  return seen;
}

QString shownStep(int i) { return QStringLiteral("%1 %2").arg(frameName(i)).arg(1600 + 8 * i); }

// Empty when `seen` is frames of the burst in order, each at its own width and
// none twice, ending with `last`, which is on show; else what is wrong.
QString checkSteps(const QStringList& seen, int last) {
  if (seen.size() < 2) return QStringLiteral("nothing shown: ") + seen.join(QLatin1String(", "));
  int previous = 0;
  for (int k = 0; k + 1 < seen.size(); ++k) {
    int index = previous + 1;
    while (index <= last && seen[k] != shownStep(index)) ++index;
    if (index > last) return QStringLiteral("out of order or not itself: ") + seen.join(QLatin1String(", "));
    previous = index;
  }
  if (previous != last || seen.last() != QStringLiteral("on show: %1").arg(frameName(last))) {
    return QStringLiteral("did not end on %1: ").arg(frameName(last)) + seen.join(QLatin1String(", "));
  }
  return {};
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
    const QString wrong = checkSteps(holdDownOverBurst(readAhead, repeats), std::min(repeats + 1, kFrames - 1));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
  }
};

QTEST_MAIN(HeldKeyBurstTest)
#include "held_key_burst_test.moc"

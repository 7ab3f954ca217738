// What a photographer feels of the viewer, each against the floor of the same
// run: the next picture after a key press, with and without read-ahead, once
// the user has looked at the current one for a decode time; the first picture
// after the program starts (exec to pixels on screen); and the whole process's
// peak resident memory while a 24 MP picture is shown fitted (and while a
// burst is stepped); the focus check's 100 % after a picture decoded at the
// size of the view; and a burst of 40 stepped with a held key at 25 and 30
// presses a second (pictures painted, release to the last). The floor is a
// plain read of the file plus libjpeg's bare decode. It runs on the display
// DISPLAY names, else on an Xvfb it starts, with a window manager either way
// (openbox, started when none runs; see bench/x11_session.h), and prints which.
// "Painted" means pushed to the X server and acknowledged by it; with no X
// server to be had the offscreen backing store stands in, and the output says so.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/entry.h"
#include "app/main_window.h"
#include "app/picture_memory.h"
#include "bench/bench_window.h"
#include "bench/camera_jpeg.h"
#include "bench/first_picture_start.h"
#include "bench/ratio_reporter.h"
#include "bench/x11_flush.h"
#include "bench/x11_session.h"
#include "rotateimage/rotate_image_widget.h"
#include "settings/extra_settings.h"
#include "settings/settings_table.h"
#include "view/folder_widgets.h"
#include "view/picture_opener.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
// More pictures than steps measured: the steps never wrap to the first picture.
constexpr int kPictures = 16;

struct Fixture {
  QTemporaryDir pictures;
  std::vector<QString> paths;
  double floorMs = 0;  // read + bare decode of one picture, measured first
  std::unique_ptr<picsort::bench::BenchWindow> window;
};

Fixture* fixture = nullptr;

long peakKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// The fit mode, as a photographer sorting a card uses it.
void fitEveryPicture(picsort::app::MainWindow& window) {
  window.settings().setRaw(picsort::settings::line::zoomAutoFit, "1");
  window.settings().setRaw(picsort::settings::line::zoomUseStandard, "0");
}

void showPicture(picsort::app::MainWindow& window, int index) {
  window.session().entries().selectRow(index);
  window.session().showSelectedEntry();
  picsort::bench::waitForOpen(window);
  picsort::bench::paintAndFlush(window.pictureControl());
}

void BM_ReadAndBareDecode(benchmark::State& state) {
  std::vector<std::uint8_t> bytes, pixels;
  int i = 0;
  for (auto _ : state) {
    if (!picsort::bench::readWhole(fixture->paths[static_cast<std::size_t>(i)].toStdString(), bytes))
      state.SkipWithError("read failed");
    picsort::bench::bareDecode(bytes, pixels);
    benchmark::DoNotOptimize(pixels.data());
    i = (i + 1) % kPictures;
  }
}

// Down in the file list, step after step from the first picture, each after
// looking at the picture on show for 1.5 decode times, as a photographer goes
// through a card.
void nextPicture(benchmark::State& state, bool readAhead) {
  picsort::app::MainWindow& window = **fixture->window;
  window.extraSettings().setReadAhead(readAhead);
  const int look = static_cast<int>(fixture->floorMs * 1.5) + 1;
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (i == 0) showPicture(window, 0);
    QTest::qWait(look);
    const QString expected = fixture->paths[static_cast<std::size_t>(i + 1)];
    state.ResumeTiming();
    QTest::keyClick(&window.fileList(), Qt::Key_Down);
    const bool shown = picsort::bench::waitUntilShown(window, expected);
    picsort::bench::flushPendingPaints();
    if (!shown) {
      state.SkipWithError("the next picture is not on show");
      break;
    }
    i = (i + 1) % (kPictures - 1);
  }
}

void BM_NextPictureWithReadAhead(benchmark::State& state) { nextPicture(state, true); }
void BM_NextPictureWithoutReadAhead(benchmark::State& state) { nextPicture(state, false); }

// The focus check (Z) on a picture just shown fitted, decoded at the size of
// the view: the full picture decoded and shown at 100 %, painted.
void BM_ZoomTo100AfterViewSizeDecode(benchmark::State& state) {
  picsort::app::MainWindow& window = **fixture->window;
  window.extraSettings().setReadAhead(true);
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    showPicture(window, i);
    QTest::qWait(static_cast<int>(fixture->floorMs * 1.5) + 1);
    const bool reduced = window.pictureControl().engine().reduced();
    state.ResumeTiming();
    QTest::keyClick(&window.fileList(), Qt::Key_Z);
    picsort::bench::paintAndFlush(window.pictureControl());
    state.PauseTiming();
    const bool full = !window.pictureControl().engine().reduced() && window.pictureControl().engine().zoom() == 100;
    QTest::keyClick(&window.fileList(), Qt::Key_Z);
    state.ResumeTiming();
    if (!reduced || !full) {
      state.SkipWithError(reduced ? "not shown at 100 % in full" : "the fitted picture was decoded at full size");
      break;
    }
    i = (i + 1) % kPictures;
  }
}

BENCHMARK(BM_ReadAndBareDecode)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_NextPictureWithReadAhead)->Unit(benchmark::kMillisecond)->Iterations(14);
BENCHMARK(BM_NextPictureWithoutReadAhead)->Unit(benchmark::kMillisecond)->Iterations(14);
BENCHMARK(BM_ZoomTo100AfterViewSizeDecode)->Unit(benchmark::kMillisecond)->Iterations(8);

// What a held → over a burst shows: the pictures painted while on show, and
// the time from the key's release to the last picture painted.
struct Burst {
  int painted = 0;
  int steps = 0;
  int readAhead = 0;  // steps served by a decode read ahead
  bool endedOnTheLast = false;
  double releaseMs = 0;
};

// Paints of the picture control, noted with the picture on show at each.
class PaintWatch final : public QObject {
 public:
  PaintWatch(picsort::app::MainWindow& window) : window_(window) { window.pictureControl().installEventFilter(this); }
  std::set<QString> painted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted.insert(window_.session().picturePath());
    return QObject::eventFilter(watched, event);
  }

 private:
  picsort::app::MainWindow& window_;
};

// ↓ held in the file list from its first picture to its last at `perSecond`
// presses a second, as the X server sends a held key: the repeats queue at
// their times whether or not the window keeps up, each a release and a press
// marked as repeats, then the key's own release.
Burst holdDownOverBurst(picsort::app::MainWindow& window, const QString& folder, int pictures, int perSecond) {
  window.goToFolder(folder);
  showPicture(window, 0);
  QTest::qWait(300);
  PaintWatch watch(window);
  const auto* opener = window.findChild<picsort::view::PictureOpener*>();
  const int hitsBefore = opener->readAheadHits();
  QWidget* list = &window.fileList();
  list->setFocus();
  const auto post = [list](QEvent::Type type, bool repeat) {
    QCoreApplication::postEvent(list, new QKeyEvent(type, Qt::Key_Down, Qt::NoModifier, QString(), repeat));
  };
  const QString last = window.session().entries().entryPath(pictures - 1);
  // The repeats begin after the key has been held for the X server's delay.
  constexpr double kRepeatDelayMs = 500;
  QElapsedTimer clock;
  clock.start();
  int posted = 0;
  const double interval = 1000.0 / perSecond;
  post(QEvent::KeyPress, false);
  posted = 1;
  while (posted < pictures - 1) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    while (posted < pictures - 1 && clock.elapsed() >= kRepeatDelayMs + (posted - 1) * interval) {
      post(QEvent::KeyRelease, true);
      post(QEvent::KeyPress, true);
      ++posted;
    }
  }
  while (clock.elapsed() < kRepeatDelayMs + (posted - 1) * interval) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  post(QEvent::KeyRelease, false);
  QElapsedTimer released;
  released.start();
  Burst burst;
  while (released.elapsed() < 20000 && (window.session().picturePath() != last || !watch.painted.count(last))) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  burst.releaseMs = static_cast<double>(released.nsecsElapsed()) / 1e6;
  picsort::bench::flushPendingPaints();
  burst.steps = pictures - 1;
  burst.readAhead = opener->readAheadHits() - hitsBefore;
  burst.endedOnTheLast = window.session().picturePath() == last;
  for (int i = 1; i < pictures; ++i)
    burst.painted += watch.painted.count(window.session().entries().entryPath(i)) ? 1 : 0;
  return burst;
}

// Nearly the whole of a 1920 x 1200 screen, once the window has taken its stored bounds.
void resizeLarge(picsort::app::MainWindow& window) {
  window.resize(1900, 1150);
  QTest::qWait(300);
}

// Child: the window at the size the program first opens with, or nearly the
// whole screen (see resizeLarge); its peak without a picture, then with the
// first picture of `folder` shown fitted and the read-ahead done (with
// `burst`, ↓ then held over the folder's pictures at 30 presses a second).
// Prints "width height empty peak" (KiB).
int peakChild(const QString& folder, bool readAhead, bool large, bool burst) {
  picsort::app::MainWindow window({});
  fitEveryPicture(window);
  window.extraSettings().setReadAhead(readAhead);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  // The window takes its stored bounds after the show.
  QTest::qWait(300);
  if (large) resizeLarge(window);
  const long empty = peakKiB();
  window.goToFolder(folder);
  showPicture(window, 0);
  QTest::qWait(1500);
  if (burst) holdDownOverBurst(window, folder, window.session().entries().count(), 30);
  std::printf("%d %d %ld %ld\n", window.width(), window.height(), empty, peakKiB());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The program's own memory setting, so the opens measured are the program's.
  picsort::app::keepPictureMemoryForReuse();
  const bool child =
      argc >= 3 && (std::string(argv[1]) == picsort::bench::kFirstPictureFlag || std::string(argv[1]) == "--peak");
  // The measuring run finds or starts the display (the children share it).
  std::unique_ptr<picsort::bench::X11Session> display;
  if (!child) {
    display = std::make_unique<picsort::bench::X11Session>();
    std::printf("display: %s\n", display->description().c_str());
  }
  if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc >= 3 && std::string(argv[1]) == picsort::bench::kFirstPictureFlag)
    return picsort::bench::firstPictureChild(argv);
  QApplication application(argc, argv);
  if (argc >= 6 && std::string(argv[1]) == "--peak")
    return peakChild(QString::fromLocal8Bit(argv[2]), std::string(argv[3]) == "1", std::string(argv[4]) == "1",
                     std::string(argv[5]) == "1");

  benchmark::Initialize(&argc, argv);
  std::printf("painted means: %s\n", qEnvironmentVariableIsEmpty("DISPLAY")
                                         ? "drawn into the offscreen backing store (no display)"
                                         : "pushed to the X server and acknowledged by it");
  Fixture data;
  fixture = &data;
  for (int i = 0; i < kPictures; ++i) {
    const QString path = data.pictures.path() + QStringLiteral("/IMG_%1.JPG").arg(i, 4, 10, QLatin1Char('0'));
    if (!picsort::bench::writeBytes(path, picsort::bench::cameraJpeg(kWidth, kHeight, 2000u + i))) return 1;
    data.paths.push_back(path);
  }
  // The burst: 40 frames of a 24 MP camera, nearly equal.
  constexpr int kBurst = 40;
  QTemporaryDir burstFolder;
  for (int i = 0; i < kBurst; ++i) {
    const QString path = burstFolder.path() + QStringLiteral("/BURST_%1.JPG").arg(i, 4, 10, QLatin1Char('0'));
    if (!picsort::bench::writeBytes(path, picsort::bench::cameraJpeg(kWidth, kHeight, 7000u + i % 4))) return 1;
  }
  {
    std::vector<std::uint8_t> bytes, pixels;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 3; ++i) {
      picsort::bench::readWhole(data.paths[0].toStdString(), bytes);
      picsort::bench::bareDecode(bytes, pixels);
    }
    data.floorMs = static_cast<double>(clock.nsecsElapsed()) / 3e6;
  }

  // The first picture after start, exec to screen, as the median of five starts.
  // Its data and its single-instance lock in a folder of its own: a PICSORT running beside it takes no hand-over.
  QTemporaryDir home;
  qputenv("PICSORT_HOME", home.path().toUtf8());
  qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
  std::vector<double> starts;
  for (int run = 0; run < 5; ++run) {
    const double ms = picsort::bench::firstPictureMs(data.paths[3]);
    if (ms < 0) return 1;
    starts.push_back(ms);
  }
  std::sort(starts.begin(), starts.end());
  std::printf("first picture after start: %.1f ms = %.2f x read + bare decode (%.1f ms)\n", starts[2],
              starts[2] / data.floorMs, data.floorMs);
  // Without a session bus, Qt's first bus connection forks to start one, which write-protects every page of
  // the starting program; a desktop session has its bus.
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
    std::printf("  started outside a desktop session: no D-Bus session bus (dbus-run-session gives one)\n");

  // Whole-process peak while a 24 MP picture is shown fitted (and while a
  // burst is stepped with a held key), beside the window without a picture:
  // (peak - empty) in 24-bit pictures.
  const double pictureKiB = kWidth * kHeight * 3 / 1024.0;
  const struct {
    const char* large;
    const char* readAhead;
    const char* burst;
  } peaks[] = {{"0", "1", "0"}, {"0", "0", "0"}, {"1", "1", "0"}, {"1", "0", "0"}, {"1", "1", "1"}};
  for (const auto& run : peaks) {
    // A data folder of its own: a program started in the first one would open the picture shown there last.
    QTemporaryDir peakHome;
    qputenv("PICSORT_HOME", peakHome.path().toUtf8());
    double ms = 0;
    const QString folder = run.burst[0] == '1' ? burstFolder.path() : data.pictures.path();
    const QStringList answer =
        picsort::bench::runChild({QStringLiteral("--peak"), folder, QString::fromLatin1(run.readAhead),
                                  QString::fromLatin1(run.large), QString::fromLatin1(run.burst)},
                                 ms)
            .split(QLatin1Char(' '));
    if (answer.size() != 4) return 1;
    const double empty = answer[2].toDouble(), peak = answer[3].toDouble();
    std::printf(
        "peak resident, read-ahead %s, window %sx%s%s: %.1f MB; (peak - the window without a picture, %.1f MB) = "
        "%.2f x the 24-bit picture (%.1f MB)\n",
        run.readAhead[0] == '1' ? "on" : "off", qPrintable(answer[0]), qPrintable(answer[1]),
        run.burst[0] == '1' ? ", a burst of 40 stepped with a held key" : "", peak / 1024.0, empty / 1024.0,
        (peak - empty) / pictureKiB, pictureKiB / 1024.0);
  }

  data.window = std::make_unique<picsort::bench::BenchWindow>();
  QTest::qWait(300);
  resizeLarge(**data.window);
  fitEveryPicture(**data.window);
  std::printf("window for the steps: %dx%d\n", (*data.window)->width(), (*data.window)->height());
  (*data.window)->goToFolder(data.pictures.path());
  picsort::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("BM_NextPictureWithReadAhead", "BM_ReadAndBareDecode");
  reporter.printRatio("BM_NextPictureWithoutReadAhead", "BM_ReadAndBareDecode");
  reporter.printRatio("BM_ZoomTo100AfterViewSizeDecode", "BM_ReadAndBareDecode");
  // A held key over the burst, at the key-repeat rate and above it.
  for (const int perSecond : {25, 30}) {
    const Burst burst = holdDownOverBurst(**data.window, burstFolder.path(), kBurst, perSecond);
    std::printf(
        "burst of %d at %d presses/s: %d of %d steps painted while on show (%d read ahead), ended on the last: %s; "
        "the last painted %.1f ms after the release = %.2f x read + bare decode (%.1f ms)\n",
        kBurst, perSecond, burst.painted, burst.steps, burst.readAhead, burst.endedOnTheLast ? "yes" : "no",
        burst.releaseMs, burst.releaseMs / data.floorMs, data.floorMs);
  }
  data.window.reset();
  benchmark::Shutdown();
  return 0;
}

// What a photographer feels of the viewer, each against the floor of the same
// run: the next picture after a key press, with and without read-ahead, once
// the user has looked at the current one for a decode time; the first picture
// after the program starts (exec to pixels on screen); and the whole process's
// peak resident memory while a 24 MP picture is shown fitted. The floor is a
// plain read of the file plus libjpeg's bare decode. It runs on the display
// DISPLAY names, else on an Xvfb it starts, with a window manager either way
// (openbox, started when none runs; see bench/x11_session.h), and prints which.
// "Painted" means pushed to the X server and acknowledged by it; with no X
// server to be had the offscreen backing store stands in, and the output says so.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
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

BENCHMARK(BM_ReadAndBareDecode)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_NextPictureWithReadAhead)->Unit(benchmark::kMillisecond)->Iterations(14);
BENCHMARK(BM_NextPictureWithoutReadAhead)->Unit(benchmark::kMillisecond)->Iterations(14);

// Child: the window at the size the program first opens with, or nearly the
// whole screen; its peak without a picture, then with the first picture of
// `folder` shown fitted and the read-ahead done. Prints "width height empty
// peak" (KiB).
int peakChild(const QString& folder, bool readAhead, bool large) {
  picsort::app::MainWindow window({});
  fitEveryPicture(window);
  window.extraSettings().setReadAhead(readAhead);
  if (large) window.resize(1900, 1250);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  QTest::qWait(300);
  const long empty = peakKiB();
  window.goToFolder(folder);
  showPicture(window, 0);
  QTest::qWait(1500);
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
  if (argc >= 5 && std::string(argv[1]) == "--peak")
    return peakChild(QString::fromLocal8Bit(argv[2]), std::string(argv[3]) == "1", std::string(argv[4]) == "1");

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

  // Whole-process peak while a 24 MP picture is shown fitted, beside the
  // floor of the same run: the window without a picture plus the pictures
  // held (the one on show, and the one read ahead).
  const double pictureKiB = kWidth * kHeight * 3 / 1024.0;
  for (const char* large : {"0", "1"}) {
    for (const char* readAhead : {"1", "0"}) {
      double ms = 0;
      const QStringList answer = picsort::bench::runChild({QStringLiteral("--peak"), data.pictures.path(),
                                                           QString::fromLatin1(readAhead), QString::fromLatin1(large)},
                                                          ms)
                                     .split(QLatin1Char(' '));
      if (answer.size() != 4) return 1;
      const double empty = answer[2].toDouble(), peak = answer[3].toDouble();
      const int held = readAhead[0] == '1' ? 2 : 1;
      std::printf(
          "peak resident, read-ahead %s, window %sx%s: %.1f MB = %.2f x the 24-bit picture (%.1f MB); floor (the "
          "window without a picture, %.1f MB, and %d picture%s) %.2f x\n",
          held == 2 ? "on" : "off", qPrintable(answer[0]), qPrintable(answer[1]), peak / 1024.0, peak / pictureKiB,
          pictureKiB / 1024.0, empty / 1024.0, held, held == 2 ? "s" : "", (empty + held * pictureKiB) / pictureKiB);
    }
  }

  data.window = std::make_unique<picsort::bench::BenchWindow>(QSize(1900, 1250));
  fitEveryPicture(**data.window);
  (*data.window)->goToFolder(data.pictures.path());
  picsort::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("BM_NextPictureWithReadAhead", "BM_ReadAndBareDecode");
  reporter.printRatio("BM_NextPictureWithoutReadAhead", "BM_ReadAndBareDecode");
  data.window.reset();
  benchmark::Shutdown();
  return 0;
}

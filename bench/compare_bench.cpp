// Compare mode's next step: with two camera-sized JPEGs side by side, the
// destination key 1 moves the left (active) picture; the picture after it is
// the right side's, which stays, so the left side takes the one after that.
// Timed from the key until the left side shows its new picture and the
// compare view has painted, with read-ahead as the program runs and after
// looking at each pair for 1.5 bare decode times. The floor of the same run is a bare
// libjpeg decode of the same JPEG; the target is at most 0.3 of it.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "app/main_window.h"
#include "app/picture_memory.h"
#include "bench/bench_window.h"
#include "bench/camera_jpeg.h"
#include "bench/ratio_reporter.h"
#include "compare/compare_commands.h"
#include "compare/compare_view.h"
#include "settings/settings_table.h"
#include "view/folder_widgets.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int kPictures = 14;
constexpr int kSteps = 10;

struct Fixture {
  QTemporaryDir card;
  QTemporaryDir done;
  std::vector<std::uint8_t> firstBytes;
  double floorMs = 0;
  std::unique_ptr<picsort::bench::BenchWindow> window;
};

Fixture* fixture = nullptr;

QString pictureName(int i) { return QStringLiteral("IMG_%1.JPG").arg(i, 4, 10, QLatin1Char('0')); }

// Runs the window's events until `done` holds, for at most `limitMs`.
template <typename Done>
bool runUntil(Done done, int limitMs) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < limitMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

void pause(double ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_BareDecode(benchmark::State& state) {
  std::vector<std::uint8_t> pixels;
  QElapsedTimer clock;
  clock.start();
  int runs = 0;
  for (auto _ : state) {
    picsort::bench::bareDecode(fixture->firstBytes, pixels);
    benchmark::DoNotOptimize(pixels.data());
    ++runs;
  }
  fixture->floorMs = static_cast<double>(clock.elapsed()) / std::max(1, runs);
}

void BM_CompareNextStep(benchmark::State& state) {
  picsort::app::MainWindow& window = **fixture->window;
  auto& compare = *window.findChild<picsort::compare::CompareCommands*>();
  auto& view = *window.findChild<picsort::compare::CompareView*>();
  // Left IMG_0000, right IMG_0001; each step moves the left one, the next after the right one takes its place.
  int left = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QString expected = fixture->card.path() + QLatin1Char('/') + pictureName(left + 2);
    // Looking at the pair: the other side and the picture after are decoded meanwhile.
    pause(1.5 * fixture->floorMs);
    state.ResumeTiming();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    QApplication::sendEvent(&window.fileList(), &press);
    QApplication::sendEvent(&window.fileList(), &release);
    const bool shown = runUntil(
        [&] {
          return compare.sidePath(0) == expected && !view.pane(0).pictureSize().isEmpty() &&
                 window.session().picturePath() == expected;
        },
        5000);
    view.repaint();
    state.PauseTiming();
    if (!shown || compare.activeSide() != 0 || compare.sidePath(1) != fixture->card.path() + "/" + pictureName(1))
      state.SkipWithError("the step did not show the next picture on the left, the right one kept");
    ++left;
    state.ResumeTiming();
  }
}

BENCHMARK(BM_BareDecode)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CompareNextStep)->Unit(benchmark::kMillisecond)->Iterations(kSteps);

}  // namespace

int main(int argc, char** argv) {
  picsort::app::keepPictureMemoryForReuse();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  Fixture data;
  fixture = &data;
  for (int i = 0; i < kPictures; ++i) {
    const std::vector<std::uint8_t> bytes = picsort::bench::cameraJpeg(kWidth, kHeight, 2000u + i);
    if (i == 0) data.firstBytes = bytes;
    if (!picsort::bench::writeBytes(data.card.path() + QLatin1Char('/') + pictureName(i), bytes)) return 1;
  }
  data.window = std::make_unique<picsort::bench::BenchWindow>(QSize(1400, 900));
  picsort::app::MainWindow& window = **data.window;
  window.settings().setText(picsort::settings::destinationLines(1).path, data.done.path().toStdString());
  window.findChild<QCheckBox*>(QStringLiteral("delcheckf"))->setChecked(true);
  window.goToFolder(data.card.path());
  window.session().showEntry(0);
  runUntil([&] { return window.session().hasPicture(); }, 5000);
  window.findChild<QAction*>(QStringLiteral("CompareItem"))->trigger();
  auto& view = *window.findChild<picsort::compare::CompareView*>();
  if (!runUntil([&] { return !view.pane(1).pictureSize().isEmpty(); }, 5000)) return 1;
  std::printf("compare mode on %d × %d JPEGs, %s beside %s; moves into another folder\n", kWidth, kHeight,
              qPrintable(pictureName(0)), qPrintable(pictureName(1)));

  picsort::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("BM_CompareNextStep", "BM_BareDecode");
  data.window.reset();
  benchmark::Shutdown();
  return 0;
}

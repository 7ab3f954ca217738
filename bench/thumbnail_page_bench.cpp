// Turning a page of the thumbnail window (five 24 MP camera JPEGs decoded
// reduced, in parallel, scaled into their cells) until all five cells show,
// against five bare one-eighth libjpeg decodes of the same files run at once
// on five threads, in the same run. Both need five cores to show their best.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "app/main_window.h"
#include "bench/bench_window.h"
#include "bench/camera_jpeg.h"
#include "bench/ratio_reporter.h"
#include "thumbs/thumbnail_cell.h"
#include "thumbs/thumbnail_window.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int kFiles = 10;

struct Fixture {
  QTemporaryDir pictures;
  std::vector<std::vector<std::uint8_t>> bytes;
  std::unique_ptr<picsort::bench::BenchWindow> window;
};

Fixture* fixture = nullptr;

// The floor: the five files of one page decoded at once, one thread each, as
// the thumbnail window decodes them; alternating between the two pages.
void BM_BarePage(benchmark::State& state) {
  std::vector<std::uint8_t> pixels[5];
  int first = 0;
  for (auto _ : state) {
    std::vector<std::jthread> decodes;
    for (int k = 0; k < 5; ++k) {
      decodes.emplace_back([k, first, &pixels] {
        picsort::bench::bareDecode(fixture->bytes[static_cast<std::size_t>(first + k)], pixels[k], 8);
      });
    }
    decodes.clear();
    first ^= 5;
    benchmark::DoNotOptimize(pixels[4].data());
  }
}

// ▼ and ▲ in turn: each press loads five cells; timed until the last one shows.
void BM_TurnPage(benchmark::State& state) {
  picsort::thumbs::ThumbnailWindow& tumb = *(*fixture->window)->findChild<picsort::thumbs::ThumbnailWindow*>();
  QToolButton& previousPage = *tumb.findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
  QToolButton& nextPage = *tumb.findChild<QToolButton*>(QStringLiteral("SpeedButton2"));
  bool forward = true;
  for (auto _ : state) {
    (forward ? nextPage : previousPage).click();
    forward = !forward;
    while (tumb.decoding()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!tumb.cell(4)->hasPicture()) state.SkipWithError("the page did not load");
  }
}

BENCHMARK(BM_BarePage)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_TurnPage)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  Fixture data;
  fixture = &data;
  for (int i = 0; i < kFiles; ++i) {
    data.bytes.push_back(picsort::bench::cameraJpeg(kWidth, kHeight, 2000u + static_cast<std::uint32_t>(i)));
    const QString path = data.pictures.path() + QStringLiteral("/IMG_%1.JPG").arg(i, 2, 10, QLatin1Char('0'));
    if (!picsort::bench::writeBytes(path, data.bytes.back())) return 1;
  }
  data.window = std::make_unique<picsort::bench::BenchWindow>();
  picsort::app::MainWindow& window = **data.window;
  window.goToFolder(data.pictures.path());
  window.findChild<QAction*>(QStringLiteral("N21"))->trigger();
  while (window.findChild<picsort::thumbs::ThumbnailWindow*>()->decoding()) QCoreApplication::processEvents();
  std::printf("cores: %u\n", std::thread::hardware_concurrency());

  picsort::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("BM_TurnPage", "BM_BarePage");
  data.window.reset();
  benchmark::Shutdown();
  return 0;
}

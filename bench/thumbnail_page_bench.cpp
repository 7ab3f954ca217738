// Turning a page of the thumbnail window (five camera JPEGs decoded reduced,
// scaled into their cells) against libjpeg's bare one-eighth decode of the
// same five files, in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QAction>
#include <QToolButton>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/main_window.h"
#include "bench/bench_window.h"
#include "bench/camera_jpeg.h"
#include "bench/ratio_reporter.h"
#include "thumbs/thumbnail_cell.h"
#include "thumbs/thumbnail_window.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kFiles = 10;

struct Fixture {
  QTemporaryDir pictures;
  std::vector<std::vector<std::uint8_t>> bytes;
  std::unique_ptr<picsort::bench::BenchWindow> window;
};

Fixture* fixture = nullptr;

// The floor: the five files of one page, alternating between the two pages.
void BM_BarePage(benchmark::State& state) {
  std::vector<std::uint8_t> pixels;
  int first = 0;
  for (auto _ : state) {
    for (int k = 0; k < 5; ++k)
      picsort::bench::bareDecode(fixture->bytes[static_cast<std::size_t>(first + k)], pixels, 8);
    first ^= 5;
    benchmark::DoNotOptimize(pixels.data());
  }
}

// ▼ and ▲ in turn: each press loads five cells.
void BM_TurnPage(benchmark::State& state) {
  ThumbnailWindow& tumb = *(*fixture->window)->findChild<ThumbnailWindow*>();
  bool forward = true;
  for (auto _ : state) {
    tumb.SpeedButton1Click(forward ? tumb.SpeedButton2 : tumb.SpeedButton1);
    forward = !forward;
    if (!tumb.cell(4)->hasPicture()) state.SkipWithError("the page did not load");
  }
}

BENCHMARK(BM_BarePage)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_TurnPage)->Unit(benchmark::kMillisecond)->MinTime(2);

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
  QCoreApplication::processEvents();

  picsort::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("BM_TurnPage", "BM_BarePage");
  data.window.reset();
  benchmark::Shutdown();
  return 0;
}

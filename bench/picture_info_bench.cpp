// What the shooting data and the histogram cost the next picture: a step down
// the file list of camera-sized JPEGs (tagged by exiftool as a camera tags
// them), with read-ahead as the program runs, after looking at each picture
// for 1.5 decode times, with both panels off and with both on. The panels'
// work runs on a worker beside the read-ahead; the ratio of the two steps is
// what it costs (the target is at most 1.05). The floor of the same run is a
// plain read and a bare decode.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <vector>

#include "app/main_window.h"
#include "bench/bench_window.h"
#include "bench/camera_jpeg.h"
#include "bench/ratio_reporter.h"
#include "bench/run_command.h"
#include "bench/x11_flush.h"
#include "culling/histogram_overlay.h"
#include "rotateimage/rotate_image_widget.h"
#include "settings/extra_settings.h"
#include "settings/settings_table.h"
#include "view/folder_widgets.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int kPictures = 16;

struct Fixture {
  QTemporaryDir pictures;
  std::vector<QString> paths;
  double floorMs = 0;
  std::unique_ptr<picsort::bench::BenchWindow> window;
};

Fixture* fixture = nullptr;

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

void nextPicture(benchmark::State& state, bool shooting, bool histogram) {
  picsort::app::MainWindow& window = **fixture->window;
  window.extraSettings().setReadAhead(true);
  window.extraSettings().setShootingDataShown(shooting);
  window.extraSettings().setHistogramShown(histogram);
  const int look = static_cast<int>(fixture->floorMs * 1.5) + 1;
  const auto* panel = window.findChild<picsort::culling::HistogramOverlay*>(QStringLiteral("Histogram"));
  // The panels' work waits for idle processors: how often it was done by the end of a look.
  int counted = 0;
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (i == 0) {
      window.session().entries().selectRow(0);
      window.session().showSelectedEntry();
      picsort::bench::waitForOpen(window);
      picsort::bench::paintAndFlush(window.pictureControl());
    }
    QTest::qWait(look);
    if (histogram && panel != nullptr && panel->histogram()) ++counted;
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
  if (histogram)
    state.counters["counted_in_look"] = static_cast<double>(counted) / static_cast<double>(state.iterations());
}

void BM_NextPicturePanelsOff(benchmark::State& state) { nextPicture(state, false, false); }
void BM_NextPictureShootingData(benchmark::State& state) { nextPicture(state, true, false); }
void BM_NextPictureHistogram(benchmark::State& state) { nextPicture(state, false, true); }
void BM_NextPicturePanelsOn(benchmark::State& state) { nextPicture(state, true, true); }

BENCHMARK(BM_ReadAndBareDecode)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_NextPicturePanelsOff)->Unit(benchmark::kMillisecond)->Iterations(14)->Repetitions(5);
BENCHMARK(BM_NextPictureShootingData)->Unit(benchmark::kMillisecond)->Iterations(14)->Repetitions(5);
BENCHMARK(BM_NextPictureHistogram)->Unit(benchmark::kMillisecond)->Iterations(14)->Repetitions(5);
BENCHMARK(BM_NextPicturePanelsOn)->Unit(benchmark::kMillisecond)->Iterations(14)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  Fixture data;
  fixture = &data;
  for (int i = 0; i < kPictures; ++i) {
    const QString path = data.pictures.path() + QStringLiteral("/IMG_%1.JPG").arg(i, 4, 10, QLatin1Char('0'));
    if (!picsort::bench::writeBytes(path, picsort::bench::cameraJpeg(kWidth, kHeight, 3000u + i))) return 1;
    data.paths.push_back(path);
  }
  if (!picsort::bench::runCommand({"exiftool", "-q", "-overwrite_original", "-Make=PICSORT", "-Model=PICSORT X1",
                                   "-ExposureTime=1/250", "-FNumber=2.8", "-ISO=400", "-FocalLength=35",
                                   "-DateTimeOriginal=2026:05:03 14:22:05", data.pictures.path().toStdString()}))
    std::printf("exiftool did not tag the pictures: their shooting data is empty\n");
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
  data.window = std::make_unique<picsort::bench::BenchWindow>(QSize(1900, 1250));
  (*data.window)->settings().setRaw(picsort::settings::line::zoomAutoFit, "1");
  (*data.window)->settings().setRaw(picsort::settings::line::zoomUseStandard, "0");
  (*data.window)->goToFolder(data.pictures.path());
  picsort::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("BM_NextPicturePanelsOff", "BM_ReadAndBareDecode");
  reporter.printRatio("BM_NextPicturePanelsOn", "BM_ReadAndBareDecode");
  reporter.printRatio("BM_NextPictureShootingData", "BM_NextPicturePanelsOff");
  reporter.printRatio("BM_NextPictureHistogram", "BM_NextPicturePanelsOff");
  reporter.printRatio("BM_NextPicturePanelsOn", "BM_NextPicturePanelsOff");
  data.window.reset();
  benchmark::Shutdown();
  return 0;
}

// Opening camera pictures in the real main window (decode, intake, fitted
// render) against libjpeg's bare decode of the same files, in the same run;
// and the peak resident memory while such a picture is shown fitted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScrollArea>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/main_window.h"
#include "app/picture_memory.h"
#include "bench/bench_window.h"
#include "bench/camera_jpeg.h"
#include "bench/ratio_reporter.h"
#include "rotateimage/rotate_image_widget.h"
#include "settings/settings_table.h"
#include "tests/support/metadata_pictures.h"
#include "view/folder_widgets.h"
#include "view/picture_opener.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

struct Fixture {
  QTemporaryDir pictures;
  std::vector<std::uint8_t> bytes[2];  // the list's first two files; two more carry an Adobe RGB profile
  std::unique_ptr<picsort::bench::BenchWindow> window;
};

Fixture* fixture = nullptr;

// Peak and current resident memory in KiB (VmHWM, VmRSS).
long statusKiB(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
  }
  return 0;
}

void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_BareDecode(benchmark::State& state) {
  std::vector<std::uint8_t> pixels;
  int i = 0;
  for (auto _ : state) {
    picsort::bench::bareDecode(fixture->bytes[i], pixels);
    i ^= 1;
    benchmark::DoNotOptimize(pixels.data());
  }
}

// A click in the file list: the other picture of the pair at `first` is decoded, taken in and fitted.
void openPictures(benchmark::State& state, int first) {
  picsort::app::MainWindow& window = **fixture->window;
  int i = 0;
  for (auto _ : state) {
    window.session().entries().selectRow(first + i);
    window.session().showSelectedEntry();
    picsort::bench::waitForOpen(window);
    i ^= 1;
    if (!window.findChild<picsort::view::PictureOpener*>()->pictureLoaded())
      state.SkipWithError("the picture did not open");
  }
}

void BM_OpenInWindow(benchmark::State& state) { openPictures(state, 0); }

// The same with the pictures converted from Adobe RGB to sRGB.
void BM_OpenAdobeRgbInWindow(benchmark::State& state) { openPictures(state, 2); }

// The same click until the picture is painted in the window.
void BM_ClickToScreen(benchmark::State& state) {
  picsort::app::MainWindow& window = **fixture->window;
  int i = 0;
  for (auto _ : state) {
    window.session().entries().selectRow(i);
    window.session().showSelectedEntry();
    picsort::bench::waitForOpen(window);
    window.pictureControl().repaint();
    i ^= 1;
  }
}

BENCHMARK(BM_BareDecode)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_OpenInWindow)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_OpenAdobeRgbInWindow)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_ClickToScreen)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

int main(int argc, char** argv) {
  // The program's own memory setting, so the opens measured are the program's.
  picsort::app::keepPictureMemoryForReuse();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  Fixture data;
  fixture = &data;
  for (int i = 0; i < 2; ++i) {
    data.bytes[i] = picsort::bench::cameraJpeg(kWidth, kHeight, 1000u + i);
    if (!picsort::bench::writeBytes(data.pictures.path() + QStringLiteral("/IMG_%1.JPG").arg(i), data.bytes[i]))
      return 1;
    const picsort::testing::Bytes adobe = picsort::testing::withSegments(
        data.bytes[i], picsort::testing::iccSegments(picsort::testing::adobeRgbProfile(), 1));
    if (!picsort::bench::writeBytes(data.pictures.path() + QStringLiteral("/IMG_%1.JPG").arg(2 + i), adobe)) return 1;
  }

  // A view of about 1600 × 1067 for the fit.
  data.window = std::make_unique<picsort::bench::BenchWindow>(QSize(1900, 1250));
  picsort::app::MainWindow& window = **data.window;
  window.settings().setRaw(picsort::settings::line::zoomAutoFit, "1");
  window.settings().setRaw(picsort::settings::line::zoomUseStandard, "0");
  // What the pictures cost, from the window as it stands before the first one.
  const long before = statusKiB("VmRSS:");
  resetPeak();
  window.goToFolder(data.pictures.path());
  picsort::bench::waitForOpen(window);
  window.session().entries().selectRow(1);
  window.session().showSelectedEntry();
  picsort::bench::waitForOpen(window);
  const long peak = statusKiB("VmHWM:");
  const double pictureKiB = kWidth * kHeight * 3 / 1024.0;
  std::printf("shown fitted: %d x %d control; peak resident growth %.1f MB = %.2f x the 24-bit picture (%.1f MB)\n",
              window.pictureControl().width(), window.pictureControl().height(), (peak - before) / 1024.0,
              (peak - before) / pictureKiB, pictureKiB / 1024.0);

  picsort::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("BM_OpenInWindow", "BM_BareDecode");
  reporter.printRatio("BM_OpenAdobeRgbInWindow", "BM_BareDecode");
  reporter.printRatio("BM_ClickToScreen", "BM_BareDecode");
  data.window.reset();
  benchmark::Shutdown();
  return 0;
}

// One destination click in the real main window (copy of a 10 MB camera JPEG
// into the button's folder, then opening the next 24-MP picture) against its
// floor measured in the same run: `cp` of the same file plus libjpeg's bare
// decode of the next one, read from disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/picture_memory.h"
#include "bench/bench_window.h"
#include "bench/camera_jpeg.h"
#include "bench/ratio_reporter.h"
#include "bench/run_command.h"
#include "settings/settings_table.h"
#include "view/folder_widgets.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr std::size_t kCopiedSize = std::size_t{10} << 20;

struct Fixture {
  QTemporaryDir card;
  QTemporaryDir sorted;
  QString copied;  // the picture on show when the button is pressed
  QString next;    // the picture the click opens
  QString target;  // where the copy lands
  std::unique_ptr<picsort::bench::BenchWindow> window;
};

Fixture* fixture = nullptr;

void BM_CpAndBareDecode(benchmark::State& state) {
  const std::string from = fixture->copied.toStdString();
  const std::string to = fixture->target.toStdString();
  const std::string next = fixture->next.toStdString();
  std::vector<std::uint8_t> pixels;
  std::vector<std::uint8_t> bytes;
  for (auto _ : state) {
    state.PauseTiming();
    ::unlink(to.c_str());
    state.ResumeTiming();
    if (!picsort::bench::runCommand({"cp", from, to})) state.SkipWithError("cp failed");
    // The floor reads the next file plainly, as any viewer must before decoding it.
    if (!picsort::bench::readWhole(next, bytes)) state.SkipWithError("read failed");
    picsort::bench::bareDecode(bytes, pixels);
    benchmark::DoNotOptimize(pixels.data());
  }
}

// The first picture is on show (opened outside the timing); fol1b copies it and opens the next.
void BM_DestinationClick(benchmark::State& state) {
  picsort::app::MainWindow& window = **fixture->window;
  const std::string to = fixture->target.toStdString();
  for (auto _ : state) {
    state.PauseTiming();
    ::unlink(to.c_str());
    window.session().entries().selectRow(0);
    window.session().showSelectedEntry();
    picsort::bench::waitForOpen(window);
    state.ResumeTiming();
    window.findChild<QPushButton*>(QStringLiteral("fol1b"))->click();
    picsort::bench::waitForOpen(window);
    if (window.session().picturePath() != fixture->next || !QFile::exists(fixture->target)) {
      state.SkipWithError("the click did not copy and open the next picture");
    }
  }
}

// The open alone, to tell the sorting's own share of a click from the viewer's.
void BM_OpenNextInWindow(benchmark::State& state) {
  picsort::app::MainWindow& window = **fixture->window;
  for (auto _ : state) {
    state.PauseTiming();
    window.session().entries().selectRow(0);
    window.session().showSelectedEntry();
    picsort::bench::waitForOpen(window);
    window.session().entries().selectRow(1);
    state.ResumeTiming();
    window.session().showSelectedEntry();
    picsort::bench::waitForOpen(window);
  }
}

BENCHMARK(BM_CpAndBareDecode)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_DestinationClick)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_OpenNextInWindow)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

int main(int argc, char** argv) {
  // The program's own memory setting, so the opens measured are the program's.
  picsort::app::keepPictureMemoryForReuse();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  Fixture data;
  fixture = &data;
  // Camera files: the copied one padded after its end marker to 10 MB, as a
  // high-quality camera JPEG weighs; decoders stop at the marker.
  std::vector<std::uint8_t> first = picsort::bench::cameraJpeg(kWidth, kHeight, 1000u);
  if (first.size() < kCopiedSize) first.resize(kCopiedSize, 0);
  data.copied = data.card.path() + QStringLiteral("/IMG_0001.JPG");
  data.next = data.card.path() + QStringLiteral("/IMG_0002.JPG");
  data.target = data.sorted.path() + QStringLiteral("/IMG_0001.JPG");
  if (!picsort::bench::writeBytes(data.copied, first) ||
      !picsort::bench::writeBytes(data.next, picsort::bench::cameraJpeg(kWidth, kHeight, 1001u))) {
    return 1;
  }
  std::printf("copied %zu bytes, next picture %lld bytes\n", first.size(),
              static_cast<long long>(QFile(data.next).size()));

  // The settings a user has after the first start, with one destination.
  data.window = std::make_unique<picsort::bench::BenchWindow>();
  (*data.window)->settings().setText(picsort::settings::destinationLines(1).path, data.sorted.path().toStdString());
  (*data.window)->findChild<QCheckBox*>(QStringLiteral("delcheckf"))->setChecked(false);
  (*data.window)->goToFolder(data.card.path());

  picsort::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("BM_DestinationClick", "BM_CpAndBareDecode");
  reporter.printRatio("BM_DestinationClick", "BM_OpenNextInWindow");
  data.window.reset();
  benchmark::Shutdown();
  return 0;
}

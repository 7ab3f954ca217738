// A destination click in a folder of 3000 pictures, moving and copying, with
// the read-ahead off (the click decodes the next picture itself), against the
// floor of the same run: `mv` (or `cp`) of the file plus a plain read and bare
// decode of the next picture. The folder's other pictures are small JPEGs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "app/main_window.h"
#include "app/picture_memory.h"
#include "bench/bench_window.h"
#include "bench/camera_jpeg.h"
#include "bench/ratio_reporter.h"
#include "bench/run_command.h"
#include "settings/extra_settings.h"
#include "settings/settings_table.h"
#include "view/folder_widgets.h"

namespace {

constexpr int kPictures = 3000;

struct Fixture {
  QTemporaryDir card;
  QTemporaryDir sorted;
  QString sortedOne;  // the picture on show when the button is pressed (IMG_0000.JPG)
  QString next;       // the picture the click opens
  QString target;     // where it lands
  std::unique_ptr<picsort::bench::BenchWindow> window;
};

Fixture* fixture = nullptr;

// The file back at its place for the next round, outside the timing.
void putBack(bool moved) {
  if (moved) {
    QFile::rename(fixture->target, fixture->sortedOne);
  } else {
    QFile::remove(fixture->target);
  }
}

void floor(benchmark::State& state, bool move) {
  const std::string from = fixture->sortedOne.toStdString();
  const std::string to = fixture->target.toStdString();
  std::vector<std::uint8_t> bytes, pixels;
  for (auto _ : state) {
    if (!picsort::bench::runCommand({move ? "mv" : "cp", from, to})) state.SkipWithError("mv/cp failed");
    if (!picsort::bench::readWhole(fixture->next.toStdString(), bytes)) state.SkipWithError("read failed");
    picsort::bench::bareDecode(bytes, pixels);
    benchmark::DoNotOptimize(pixels.data());
    state.PauseTiming();
    putBack(move);
    state.ResumeTiming();
  }
}

void click(benchmark::State& state, bool move) {
  picsort::app::MainWindow& window = **fixture->window;
  window.findChild<QCheckBox*>(QStringLiteral("delcheckf"))->setChecked(move);
  for (auto _ : state) {
    state.PauseTiming();
    window.refresh(&window);
    window.fileList().selectRow(0);
    window.openSelectedFile(&window.fileList());
    state.ResumeTiming();
    window.findChild<QPushButton*>(QStringLiteral("fol1b"))->click();
    state.PauseTiming();
    const bool done = window.currentPicturePath() == fixture->next && QFile::exists(fixture->target);
    putBack(move);
    state.ResumeTiming();
    if (!done) {
      state.SkipWithError("the click did not sort the picture and open the next");
      break;
    }
  }
}

void BM_MvAndBareDecode(benchmark::State& state) { floor(state, true); }
void BM_MoveClick(benchmark::State& state) { click(state, true); }
void BM_CpAndBareDecode(benchmark::State& state) { floor(state, false); }
void BM_CopyClick(benchmark::State& state) { click(state, false); }

BENCHMARK(BM_MvAndBareDecode)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_MoveClick)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_CpAndBareDecode)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_CopyClick)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

int main(int argc, char** argv) {
  // The program's own memory setting, so the opens measured are the program's.
  picsort::app::keepPictureMemoryForReuse();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  Fixture data;
  fixture = &data;
  const std::vector<std::uint8_t> small = picsort::bench::cameraJpeg(64, 48, 7u);
  for (int i = 2; i < kPictures; ++i) {
    if (!picsort::bench::writeBytes(data.card.path() + QStringLiteral("/IMG_%1.JPG").arg(i, 4, 10, QLatin1Char('0')),
                                    small))
      return 1;
  }
  data.sortedOne = data.card.path() + QStringLiteral("/IMG_0000.JPG");
  data.next = data.card.path() + QStringLiteral("/IMG_0001.JPG");
  data.target = data.sorted.path() + QStringLiteral("/IMG_0000.JPG");
  if (!picsort::bench::writeBytes(data.sortedOne, picsort::bench::cameraJpeg(6000, 4000, 1000u)) ||
      !picsort::bench::writeBytes(data.next, picsort::bench::cameraJpeg(6000, 4000, 1001u))) {
    return 1;
  }
  data.window = std::make_unique<picsort::bench::BenchWindow>();
  picsort::app::MainWindow& window = **data.window;
  window.settings().setText(picsort::settings::destinationLines(1).path, data.sorted.path().toStdString());
  window.applyStoredOptions();
  window.extraSettings().setReadAhead(false);
  window.goToFolder(data.card.path());
  std::printf("folder of %d pictures, the list holds %d\n", kPictures, window.fileList().count());

  picsort::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("BM_MoveClick", "BM_MvAndBareDecode");
  reporter.printRatio("BM_CopyClick", "BM_CpAndBareDecode");
  data.window.reset();
  benchmark::Shutdown();
  return 0;
}

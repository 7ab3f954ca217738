// A rating key (Alt+3, Alt+4 …) in the real main window with a 24 MP JPEG on
// show and the next 24 MP picture being read ahead, in a folder of 3000
// pictures that all carry a Lightroom-style sidecar. The floor of the same
// run is the bare sidecar write of the same change (Exiv2's read and write
// with the synced replace). Timed: the key on the window's thread (the write
// itself runs on a worker, so the next picture is not held up; target ≤ 10
// ms), and the key until its write has reported back and the list is marked.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "app/main_window.h"
#include "app/picture_memory.h"
#include "bench/bench_window.h"
#include "bench/camera_jpeg.h"
#include "bench/ratio_reporter.h"
#include "ratings/rating_commands.h"
#include "ratings/xmp_sidecar.h"
#include "view/folder_widgets.h"

namespace {

constexpr int kPictures = 3000;

const char kSidecar[] = R"(<x:xmpmeta xmlns:x="adobe:ns:meta/" x:xmptk="Adobe XMP Core 7.0">
 <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
  <rdf:Description rdf:about="" xmlns:xmp="http://ns.adobe.com/xap/1.0/"
    xmlns:crs="http://ns.adobe.com/camera-raw-settings/1.0/"
   xmp:Rating="1" xmp:CreatorTool="Adobe Lightroom" crs:Version="15.0" crs:Exposure2012="+0.35"
   crs:Contrast2012="+12" crs:Highlights2012="-40" crs:Shadows2012="+25"/>
 </rdf:RDF>
</x:xmpmeta>
)";

struct Fixture {
  QTemporaryDir card;
  QString shown;    // IMG_0000.JPG, 24 MP
  QString sidecar;  // its IMG_0000.xmp
  std::unique_ptr<picsort::bench::BenchWindow> window;
};

Fixture* fixture = nullptr;

// Alt+digit pressed and released on the file list, as the keyboard sends it.
void pressAlt(QWidget& target, int digit) {
  const auto key = Qt::Key(Qt::Key_0 + digit);
  QKeyEvent press(QEvent::KeyPress, key, Qt::AltModifier, QString::number(digit));
  QKeyEvent release(QEvent::KeyRelease, key, Qt::AltModifier, QString::number(digit));
  QApplication::sendEvent(&target, &press);
  QApplication::sendEvent(&target, &release);
}

void BM_BareSidecarWrite(benchmark::State& state) {
  const std::string sidecar = fixture->sidecar.toStdString();
  int stars = 0;
  for (auto _ : state) {
    if (!picsort::ratings::writeSidecar(sidecar, {stars++ % 5 + 1, std::nullopt}).ok())
      state.SkipWithError("the sidecar was not written");
  }
}

enum class Until { KeyHandled, Stored };

void ratingKey(benchmark::State& state, Until until) {
  picsort::app::MainWindow& window = **fixture->window;
  auto& ratings = *window.findChild<picsort::ratings::RatingCommands*>();
  QEventLoop loop;
  QObject::connect(window.findChild<picsort::ratings::SidecarWriter*>(), &picsort::ratings::SidecarWriter::idle, &loop,
                   &QEventLoop::quit);
  int stars = 0;
  for (auto _ : state) {
    const int wanted = stars++ % 5 + 1;
    pressAlt(window.fileList(), wanted);
    if (until == Until::KeyHandled) state.PauseTiming();
    if (ratings.writing()) loop.exec();
    if (until == Until::Stored) state.PauseTiming();
    if (picsort::ratings::readSidecar(fixture->sidecar.toStdString()).rating.stars != wanted ||
        window.session().picturePath() != fixture->shown)
      state.SkipWithError("the key did not rate the picture on show");
    state.ResumeTiming();
  }
}

void BM_RatingKey(benchmark::State& state) { ratingKey(state, Until::KeyHandled); }
void BM_RatingKeyUntilStored(benchmark::State& state) { ratingKey(state, Until::Stored); }

BENCHMARK(BM_BareSidecarWrite)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_RatingKey)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_RatingKeyUntilStored)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
  picsort::app::keepPictureMemoryForReuse();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  Fixture data;
  fixture = &data;
  const std::vector<std::uint8_t> small = picsort::bench::cameraJpeg(64, 48, 7u);
  for (int i = 0; i < kPictures; ++i) {
    const QString base = data.card.path() + QStringLiteral("/IMG_%1").arg(i, 4, 10, QLatin1Char('0'));
    const bool big = i < 2;
    if (!picsort::bench::writeBytes(base + ".JPG", big ? picsort::bench::cameraJpeg(6000, 4000, 1000u + i) : small) ||
        !picsort::bench::writeBytes(base + ".xmp", std::vector<std::uint8_t>(kSidecar, kSidecar + sizeof kSidecar - 1)))
      return 1;
  }
  data.shown = data.card.path() + QStringLiteral("/IMG_0000.JPG");
  data.sidecar = data.card.path() + QStringLiteral("/IMG_0000.xmp");
  data.window = std::make_unique<picsort::bench::BenchWindow>();
  picsort::app::MainWindow& window = **data.window;
  window.goToFolder(data.card.path());
  window.session().entries().selectRow(0);
  window.session().showSelectedEntry();
  // The list's ratings and the read-ahead of IMG_0001.JPG settle before the keys are timed.
  for (int i = 0; i < 200; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  std::printf("folder of %d pictures with sidecars, %s on show (24 MP)\n", kPictures,
              qPrintable(window.session().picturePath().section('/', -1)));

  picsort::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("BM_RatingKey", "BM_BareSidecarWrite");
  reporter.printRatio("BM_RatingKeyUntilStored", "BM_BareSidecarWrite");
  data.window.reset();
  benchmark::Shutdown();
  return 0;
}

// Turning a page of the thumbnail window (five camera JPEGs decoded reduced,
// scaled into their cells) against libjpeg's bare one-eighth decode of the
// same five files, in the same run.
#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/main_window.h"
#include "bench/camera_jpeg.h"
#include "bench/ratio_reporter.h"
#include "thumbs/thumbnail_cell.h"
#include "thumbs/thumbnail_window.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kFiles = 10;

struct Fixture {
  QTemporaryDir data;
  QTemporaryDir pictures;
  std::vector<std::vector<std::uint8_t>> bytes;
  std::unique_ptr<TZNPICSORT> window;
};

Fixture* fixture = nullptr;

// libjpeg's reduced decode with the fast transform and no checks, into a reused buffer.
void bareEighth(const std::vector<std::uint8_t>& bytes, std::vector<std::uint8_t>& pixels) {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGR;
  info.scale_num = 1;
  info.scale_denom = 8;
  info.dct_method = JDCT_IFAST;
  jpeg_start_decompress(&info);
  const std::size_t stride = std::size_t{info.output_width} * 3;
  pixels.resize(stride * info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels.data() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
}

// The floor: the five files of one page, alternating between the two pages.
void BM_BarePage(benchmark::State& state) {
  std::vector<std::uint8_t> pixels;
  int first = 0;
  for (auto _ : state) {
    for (int k = 0; k < 5; ++k) bareEighth(fixture->bytes[static_cast<std::size_t>(first + k)], pixels);
    first ^= 5;
    benchmark::DoNotOptimize(pixels.data());
  }
}

// ▼ and ▲ in turn: each press loads five cells.
void BM_TurnPage(benchmark::State& state) {
  Ttumb& tumb = *fixture->window->tumb;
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
  qputenv("PICSORT_HOME", data.data.path().toUtf8());
  for (int i = 0; i < kFiles; ++i) {
    data.bytes.push_back(picsort::bench::cameraJpeg(kWidth, kHeight, 2000u + static_cast<std::uint32_t>(i)));
    QFile file(data.pictures.path() + QStringLiteral("/IMG_%1.JPG").arg(i, 2, 10, QLatin1Char('0')));
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write(reinterpret_cast<const char*>(data.bytes.back().data()), static_cast<qint64>(data.bytes.back().size()));
  }
  data.window = std::make_unique<TZNPICSORT>(QStringList{});
  data.window->show();
  data.window->goToFolder(data.pictures.path());
  data.window->N21Click();
  QCoreApplication::processEvents();

  picsort::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("BM_TurnPage", "BM_BarePage");
  data.window.reset();
  benchmark::Shutdown();
  return 0;
}

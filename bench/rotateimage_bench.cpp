// Rendering a 6000 × 4000 24-bit picture: nanoseconds per output pixel and
// the ratio to a memcpy of the same number of output bytes, measured in the
// same run. The display image build (ARGB for the screen) is measured apart.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "graphics/dib.h"
#include "rotateimage/rotate_image.h"

namespace {

using picsort::rotateimage::RotateImage;

const picsort::graphics::Dib& bigPicture() {
  static const picsort::graphics::Dib dib = [] {
    picsort::graphics::Dib d;
    d.create(6000, 4000, 24);
    std::uint8_t* p = d.mutableBits();
    for (std::size_t i = 0; i < d.imageSize(); ++i) p[i] = static_cast<std::uint8_t>(i * 2654435761u >> 13);
    return d;
  }();
  return dib;
}

// Best of several memcpy runs of `bytes` between two warmed buffers, in seconds.
double memcpyFloor(std::size_t bytes) {
  std::vector<std::uint8_t> from(bytes, 1), to(bytes, 2);
  double best = 1e9;
  for (int i = 0; i < 7; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

enum Setup { kAngle0, kAngle90, kAngle180, kAngle270, kFit };

void configure(RotateImage& image, int setup) {
  switch (setup) {
    case kAngle90:
      image.setAngle(90);
      break;
    case kAngle180:
      image.setAngle(180);
      break;
    case kAngle270:
      image.setAngle(270);
      break;
    case kFit:
      image.setDimension(3.75f, 0, 0, 3.75f);  // 1600 × 1067
      break;
    default:
      break;
  }
}

void report(benchmark::State& state, double seconds, std::size_t pixels, double floor) {
  const double perRender = seconds / static_cast<double>(state.iterations());
  state.counters["ns_per_px"] = perRender * 1e9 / static_cast<double>(pixels);
  state.counters["x_memcpy"] = perRender / floor;
}

void BM_Render(benchmark::State& state) {
  RotateImage image;
  image.setBitmap(&bigPicture());
  configure(image, static_cast<int>(state.range(0)));
  if (state.range(1)) image.setSepia(true);
  const std::size_t pixels = static_cast<std::size_t>(image.outputWidth()) * image.outputHeight();
  const double floor = memcpyFloor(pixels * 3);
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    image.updateImage();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  report(state, seconds, pixels, floor);
}

void BM_DisplayImage(benchmark::State& state) {
  RotateImage image;
  image.setBitmap(&bigPicture());
  configure(image, static_cast<int>(state.range(0)));
  const std::size_t pixels = static_cast<std::size_t>(image.outputWidth()) * image.outputHeight();
  const double floor = memcpyFloor(pixels * 3);
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    image.updateImage();
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(image.displayImage());
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  report(state, seconds, pixels, floor);
}

void renderArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"setup", "sepia"});
  for (int setup : {kAngle0, kAngle90, kAngle180, kAngle270, kFit}) {
    for (int sepia : {0, 1}) b->Args({setup, sepia});
  }
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Render)->Apply(renderArgs);
BENCHMARK(BM_DisplayImage)->ArgNames({"setup"})->Arg(kAngle0)->Arg(kFit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

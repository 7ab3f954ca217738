// Rendering a 6000 × 4000 24-bit picture: nanoseconds per output pixel and
// the ratio to a memcpy of the same number of output bytes, measured in the
// same run, at each quarter turn and fitted, plain and with each colour
// effect (0 plain, 1 monochrome, 2 sepia, 3-6 the brightness steps, 7 negative).
// The renders and the display image build share their rows out over threads
// (rotateimage/row_split.h), so their floor is a memcpy of their output rows
// shared out the same way, over the same threads, timed before each render;
// both figures are medians. The picture intake (a
// single-thread copy) and the display image build (ARGB for the screen) are
// measured apart.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "graphics/dib.h"
#include "rotateimage/rotate_image.h"
#include "rotateimage/row_split.h"

namespace {

using picsort::rotateimage::ColorTune;
using picsort::rotateimage::RotateImage;

// The colour effects of the main window, by benchmark argument.
enum Effect { kPlain, kMonochrome, kSepia, kBright, kBrighter, kDark, kDarker, kNegative, kEffectCount };

void applyEffect(RotateImage& image, int effect) {
  constexpr std::uint32_t kTunes[] = {0, 0xAA000000, 0x649C0A64, 0x00323232, 0x00646464, 0x00CECECE, 0x329C9C9C};
  if (effect == kNegative) {
    image.setNegative(true);
  } else {
    image.setColorTune(ColorTune::fromWord(kTunes[effect]));
  }
}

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

// A copy of `rows` rows of `rowBytes` between two warmed buffers, shared out
// by rows as the renders share theirs, timed apart for each render so both
// see the same load on the machine.
class MemcpyFloor {
 public:
  MemcpyFloor(std::size_t rows, std::size_t rowBytes)
      : rows_(rows), rowBytes_(rowBytes), from_(rows * rowBytes, 1), to_(rows * rowBytes, 2) {}

  // Seconds of one copy.
  double copy() {
    const auto t0 = std::chrono::steady_clock::now();
    picsort::rotateimage::splitRows(
        static_cast<std::int64_t>(rows_), from_.size() / 3, [&](std::int64_t first, std::int64_t end) {
          const std::size_t offset = static_cast<std::size_t>(first) * rowBytes_;
          std::memcpy(to_.data() + offset, from_.data() + offset, static_cast<std::size_t>(end - first) * rowBytes_);
        });
    benchmark::DoNotOptimize(to_.data());
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }

 private:
  std::size_t rows_, rowBytes_;
  std::vector<std::uint8_t> from_, to_;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// The same copy on the calling thread alone.
double singleThreadMemcpyFloor(std::size_t bytes) {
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

// A fitted zoom as the main window sets one, in whole percent: a 1620 × 1080 output.
constexpr int kFitZoom = 27;

// Renders the picture anew: the control renders when it takes a picture.
void retake(RotateImage& image) {
  image.setBitmap(nullptr);
  image.setBitmap(&bigPicture());
}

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
      image.setZoom(kFitZoom);  // 1620 × 1080
      break;
    default:
      break;
  }
}

// Medians of the renders and of the floor copies timed between them.
void report(benchmark::State& state, const std::vector<double>& renders, const std::vector<double>& floors,
            std::size_t pixels) {
  state.counters["ns_per_px"] = median(renders) * 1e9 / static_cast<double>(pixels);
  state.counters["x_memcpy"] = median(renders) / median(floors);
}

// Each render follows a floor copy of its output's bytes.
template <typename Render>
void measureRenders(benchmark::State& state, const RotateImage& image, const Render& render) {
  const std::size_t pixels = static_cast<std::size_t>(image.outputWidth()) * image.outputHeight();
  MemcpyFloor floor(static_cast<std::size_t>(image.outputHeight()), image.outputWidth() * std::size_t{3});
  floor.copy();
  std::vector<double> renders, floors;
  for (auto _ : state) {
    state.PauseTiming();
    floors.push_back(floor.copy());
    state.ResumeTiming();
    renders.push_back(render());
  }
  report(state, renders, floors, pixels);
}

void BM_Render(benchmark::State& state) {
  RotateImage image;
  image.setBitmap(&bigPicture());
  configure(image, static_cast<int>(state.range(0)));
  applyEffect(image, static_cast<int>(state.range(1)));
  measureRenders(state, image, [&] {
    image.setBitmap(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    image.setBitmap(&bigPicture());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  });
}

void BM_DisplayImage(benchmark::State& state) {
  RotateImage image;
  image.setBitmap(&bigPicture());
  configure(image, static_cast<int>(state.range(0)));
  measureRenders(state, image, [&] {
    retake(image);
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(image.displayImage(image.outputArea()));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  });
}

// Taking in the picture at the fitted zoom, as the main window shows it: into
// a fresh control (first picture: its buffers are allocated) or into one that
// showed a picture before (its storage is reused). The floor is a memcpy of
// the picture's bytes.
void BM_Intake(benchmark::State& state) {
  const bool first = state.range(0) != 0;
  const double floor = singleThreadMemcpyFloor(bigPicture().imageSize());
  RotateImage reused;
  reused.setZoom(kFitZoom);
  reused.setBitmap(&bigPicture());
  double seconds = 0;
  for (auto _ : state) {
    if (first) {
      state.PauseTiming();
      {
        RotateImage fresh;
        fresh.setZoom(kFitZoom);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        fresh.setBitmap(&bigPicture());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
      }
      state.ResumeTiming();
    } else {
      reused.setBitmap(nullptr);
      const auto t0 = std::chrono::steady_clock::now();
      reused.setBitmap(&bigPicture());
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
  }
  const double perIntake = seconds / static_cast<double>(state.iterations());
  state.counters["ms"] = perIntake * 1e3;
  state.counters["x_memcpy"] = perIntake / floor;
}

void renderArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"setup", "effect"});
  for (int setup : {kAngle0, kAngle90, kAngle180, kAngle270, kFit}) {
    for (int effect = kPlain; effect < kEffectCount; ++effect) b->Args({setup, effect});
  }
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Render)->Apply(renderArgs);
BENCHMARK(BM_Intake)->ArgNames({"first"})->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DisplayImage)->ArgNames({"setup"})->Arg(kAngle0)->Arg(kFit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Opening a 6000 × 4000 camera-sized JPEG through the program's decoder,
// against a bare libjpeg decode of the same bytes into a reused buffer, timed
// alternately in the same run. The counter "ratio" is ours / bare. Also the
// shown decode of the same file at the size a 1920 × 1080 fitted view needs
// (libjpeg's scaled IDCT), against the bare full-size decode.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/camera_jpeg.h"
#include "graphics/jpeg_codec.h"
#include "graphics/shown_picture.h"

namespace {

using picsort::graphics::Dib;
using Clock = std::chrono::steady_clock;

void BM_JpegOpenVsBareLibjpeg(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = picsort::bench::cameraJpeg(6000, 4000);
  std::vector<std::uint8_t> pixels;
  Dib picture;
  const picsort::graphics::JpegOptions options{};  // 24 bit, quality
  double bare = 0, ours = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    picsort::bench::bareDecode(bytes, pixels);
    const auto t1 = Clock::now();
    if (!picsort::graphics::decodeJpeg(std::span<const std::uint8_t>(bytes), options, picture).ok()) {
      state.SkipWithError("decode failed");
      return;
    }
    const auto t2 = Clock::now();
    bare += std::chrono::duration<double>(t1 - t0).count();
    ours += std::chrono::duration<double>(t2 - t1).count();
    benchmark::DoNotOptimize(pixels.data());
    benchmark::DoNotOptimize(picture.bits());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bare_ms"] = 1000 * bare / n;
  state.counters["ours_ms"] = 1000 * ours / n;
  state.counters["ratio"] = ours / bare;
}
BENCHMARK(BM_JpegOpenVsBareLibjpeg)->Unit(benchmark::kMillisecond)->Iterations(10);

// The counters: "ratio" is the view-size decode's time / the bare full one,
// "memory_ratio" the view-size picture's pixels / the full picture's.
void BM_ViewSizeDecodeVsBareFull(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = picsort::bench::cameraJpeg(6000, 4000);
  const std::string path =
      (std::filesystem::temp_directory_path() / ("picsort_view_size_" + std::to_string(getpid()) + ".jpg")).string();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const picsort::graphics::JpegScaleRule view = picsort::graphics::jpegScaleCovering(1920, 1080);
  std::vector<std::uint8_t> pixels;
  Dib picture;
  double bare = 0, ours = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    picsort::bench::bareDecode(bytes, pixels);
    const auto t1 = Clock::now();
    if (!picsort::graphics::decodeShownJpeg(path, {}, picture, {}, view).ok()) {
      state.SkipWithError("decode failed");
      break;
    }
    const auto t2 = Clock::now();
    bare += std::chrono::duration<double>(t1 - t0).count();
    ours += std::chrono::duration<double>(t2 - t1).count();
    benchmark::DoNotOptimize(pixels.data());
    benchmark::DoNotOptimize(picture.bits());
  }
  std::remove(path.c_str());
  const double n = static_cast<double>(state.iterations());
  state.counters["bare_ms"] = 1000 * bare / n;
  state.counters["ours_ms"] = 1000 * ours / n;
  state.counters["ratio"] = ours / bare;
  state.counters["memory_ratio"] = static_cast<double>(picture.width()) * picture.height() / (6000.0 * 4000.0);
}
BENCHMARK(BM_ViewSizeDecodeVsBareFull)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();

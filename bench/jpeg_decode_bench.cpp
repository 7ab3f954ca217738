// Opening a 6000 × 4000 camera-sized JPEG through the program's decoder,
// against a bare libjpeg decode of the same bytes into a reused buffer, timed
// alternately in the same run. The counter "ratio" is ours / bare.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>
// jpeglib.h expects size_t and FILE to be declared already.
#include <jpeglib.h>

#include "graphics/jpeg_codec.h"

namespace {

using picsort::graphics::Dib;
using Clock = std::chrono::steady_clock;

// A photo-like picture: smooth gradients with fine noise, so the entropy
// decoder has real work to do.
std::vector<std::uint8_t> cameraSizedJpeg() {
  Dib picture;
  picture.create(6000, 4000, 24);
  std::uint32_t seed = 12345;
  for (int y = 0; y < picture.height(); ++y) {
    std::uint8_t* row = picture.mutableRow(y);
    for (int x = 0; x < picture.width(); ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int noise = static_cast<int>(seed >> 28) - 8;
      row[3 * x] = static_cast<std::uint8_t>(std::clamp(x / 24 + noise, 0, 255));
      row[3 * x + 1] = static_cast<std::uint8_t>(std::clamp(y / 16 + noise, 0, 255));
      row[3 * x + 2] = static_cast<std::uint8_t>(std::clamp((x + y) / 40 + noise, 0, 255));
    }
  }
  std::vector<std::uint8_t> bytes;
  picsort::graphics::encodeJpeg(picture, 90, bytes);
  return bytes;
}

// The floor: libjpeg's own full-size B,G,R decode with its defaults, no checks.
void bareDecode(const std::vector<std::uint8_t>& bytes, std::vector<std::uint8_t>& pixels) {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGR;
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

void BM_JpegOpenVsBareLibjpeg(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = cameraSizedJpeg();
  std::vector<std::uint8_t> pixels;
  Dib picture;
  const picsort::graphics::JpegOptions options{};  // 24 bit, quality
  double bare = 0, ours = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    bareDecode(bytes, pixels);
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

}  // namespace

BENCHMARK_MAIN();

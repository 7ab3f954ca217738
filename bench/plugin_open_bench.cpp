// Opening camera files through PICSORT's own plug-ins as the viewer opens
// them, against the floor each is measured by, timed alternately in the same
// run. The counter "ratio" is ours / floor.
//  - a 24 MP DNG by its embedded preview against a bare libjpeg decode of
//    that preview's bytes (full-size and 1616 × 1080 previews, the latter
//    also in the XMP packet, where LibRaw does not look);
//  - a CR3 by the preview in its PRVW box, which only Exiv2 finds, against a
//    bare decode of that preview;
//  - a 12 MP HEIC against libheif's own decode of the same file to RGB;
//  - a 12 MP PNG whose gAMA chunk is converted to sRGB against the plain
//    decode of the same PNG without the chunk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/picture_memory.h"
#include "bench/camera_jpeg.h"
#include "bench/library_decodes.h"
#include "graphics/jpeg_codec.h"
#include "plugins/plugin_host.h"
#include "tools/base64_text.h"
#include "tools/camera_raw_writer.h"
#include "tools/heif_writer.h"
#include "tools/png_writer.h"
#include "tools/tiff_writer.h"
#include "view/picture_loader.h"

namespace {

using picsort::graphics::Dib;
using Clock = std::chrono::steady_clock;

std::string programFolder() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().string();
}

// A private folder in /dev/shm (or the temporary folder) for the generated files, removed at exit.
class BenchFolder {
 public:
  BenchFolder() {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path(ec);
    path_ = base / ("picsort-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path_, ec);
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

const BenchFolder& folder() {
  static const BenchFolder f;
  return f;
}

// Times `ours` and `floor` alternately; reports both and their ratio.
template <typename Ours, typename Floor>
void alternate(benchmark::State& state, const Ours& ours, const Floor& floor) {
  double oursTime = 0, floorTime = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    if (!floor()) return state.SkipWithError("floor failed");
    const auto t1 = Clock::now();
    if (!ours()) return state.SkipWithError("open failed");
    const auto t2 = Clock::now();
    floorTime += std::chrono::duration<double>(t1 - t0).count();
    oursTime += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = 1000 * floorTime / n;
  state.counters["ours_ms"] = 1000 * oursTime / n;
  state.counters["ratio"] = oursTime / floorTime;
}

// A 6000 × 4000 DNG (16-bit CFA samples) with a preview of previewWidth ×
// previewHeight: in IFD 0, where LibRaw finds it (third argument 0), or in
// the XMP packet beside a 160 × 120 one in IFD 0, where only Exiv2's search finds it (1).
void BM_DngPreviewVsBareDecode(benchmark::State& state) {
  const int previewWidth = static_cast<int>(state.range(0));
  const int previewHeight = static_cast<int>(state.range(1));
  const bool inXmp = state.range(2) != 0;
  picsort::testing::DngPicture dng;
  dng.rawWidth = 6000;
  dng.rawHeight = 4000;
  const std::vector<std::uint8_t> preview = picsort::bench::cameraJpeg(previewWidth, previewHeight);
  dng.previewWidth = inXmp ? 160 : previewWidth;
  dng.previewHeight = inXmp ? 120 : previewHeight;
  dng.previewJpeg = inXmp ? picsort::bench::cameraJpeg(160, 120) : preview;
  if (inXmp) {
    dng.xmp =
        "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?><x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description rdf:about=\"\" "
        "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:xmpGImg=\"http://ns.adobe.com/xap/1.0/g/img/\">"
        "<xmp:Thumbnails><rdf:Alt><rdf:li rdf:parseType=\"Resource\"><xmpGImg:width>" +
        std::to_string(previewWidth) + "</xmpGImg:width><xmpGImg:height>" + std::to_string(previewHeight) +
        "</xmpGImg:height><xmpGImg:format>JPEG</xmpGImg:format><xmpGImg:image>" + picsort::testing::base64(preview) +
        "</xmpGImg:image></rdf:li></rdf:Alt></xmp:Thumbnails></rdf:Description></rdf:RDF></x:xmpmeta>"
        "<?xpacket end=\"w\"?>";
  }
  const std::string path = folder().file("IMG_0001.DNG");
  if (!picsort::testing::writeDng(path, dng)) return state.SkipWithError("DNG not written");

  picsort::plugins::PluginHost host(programFolder());
  Dib shown;
  std::vector<std::uint8_t> pixels;
  alternate(
      state,
      [&] {
        const bool loaded = picsort::view::loadPicture(path, {}, host, shown).loaded();
        benchmark::DoNotOptimize(shown.bits());
        return loaded && shown.width() == previewWidth;
      },
      [&] {
        picsort::bench::bareDecode(preview, pixels);
        benchmark::DoNotOptimize(pixels.data());
        return true;
      });
}
BENCHMARK(BM_DngPreviewVsBareDecode)
    ->Args({6000, 4000, 0})
    ->Args({1616, 1080, 0})
    ->Args({1616, 1080, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// A CR3 with a 24 MP raw track (samples the preview path never reads) and a
// 1616 × 1080 preview in its PRVW box, which LibRaw 0.20 does not read and
// Exiv2's BMFF reader finds, against a bare decode of that preview.
void BM_Cr3PreviewVsBareDecode(benchmark::State& state) {
  picsort::testing::CameraRawPicture cr3;
  cr3.rawWidth = 6000;
  cr3.rawHeight = 4000;
  const std::vector<std::uint8_t> preview = picsort::bench::cameraJpeg(1616, 1080);
  cr3.previewJpeg = preview;
  cr3.previewWidth = 1616;
  cr3.previewHeight = 1080;
  cr3.thumbnailJpeg = picsort::bench::cameraJpeg(160, 120);
  cr3.thumbnailWidth = 160;
  cr3.thumbnailHeight = 120;
  const std::string path = folder().file("IMG_0001.CR3");
  if (!picsort::testing::writeFileBytes(path, picsort::testing::cr3File(cr3))) {
    return state.SkipWithError("CR3 not written");
  }

  picsort::plugins::PluginHost host(programFolder());
  Dib shown;
  std::vector<std::uint8_t> pixels;
  alternate(
      state,
      [&] {
        const bool loaded = picsort::view::loadPicture(path, {}, host, shown).loaded();
        benchmark::DoNotOptimize(shown.bits());
        return loaded && shown.width() == 1616;
      },
      [&] {
        picsort::bench::bareDecode(preview, pixels);
        benchmark::DoNotOptimize(pixels.data());
        return true;
      });
}
BENCHMARK(BM_Cr3PreviewVsBareDecode)->Unit(benchmark::kMillisecond)->Iterations(10);

// A 4032 × 3024 HEIC of a photo-like picture (the camera JPEG's pixels).
void BM_HeicOpenVsLibheif(benchmark::State& state) {
  constexpr int kWidth = 4032;
  constexpr int kHeight = 3024;
  picsort::testing::HeicPicture heic;
  heic.width = kWidth;
  heic.height = kHeight;
  heic.quality = 85;
  heic.samples = picsort::bench::rgbRows(picsort::bench::cameraJpeg(kWidth, kHeight));
  if (heic.samples.empty()) return state.SkipWithError("photo not made");
  const std::string path = folder().file("IMG_0001.HEIC");
  if (!picsort::testing::writeHeic(path, heic)) return state.SkipWithError("HEIC not written");

  picsort::plugins::PluginHost host(programFolder());
  Dib shown;
  alternate(
      state,
      [&] {
        const bool loaded = picsort::view::loadPicture(path, {}, host, shown).loaded();
        benchmark::DoNotOptimize(shown.bits());
        return loaded && shown.width() == kWidth;
      },
      [&] { return picsort::bench::libheifDecode(path); });
}
BENCHMARK(BM_HeicOpenVsLibheif)->Unit(benchmark::kMillisecond)->Iterations(5);

// A 4032 × 3024 photo-like PNG with gAMA 1.0 (linear samples), and the same PNG without it.
void BM_PngGammaVsPlainPng(benchmark::State& state) {
  constexpr int kWidth = 4032;
  constexpr int kHeight = 3024;
  picsort::testing::PngPicture png;
  png.width = kWidth;
  png.height = kHeight;
  png.rows = picsort::bench::rgbRows(picsort::bench::cameraJpeg(kWidth, kHeight));
  if (png.rows.empty()) return state.SkipWithError("photo not made");
  const auto write = [](const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return file && std::fclose(file) == 0 && written;
  };
  const std::string plain = folder().file("plain.png");
  const std::string linear = folder().file("linear.png");
  if (!write(plain, picsort::testing::encodePng(png))) return state.SkipWithError("PNG not written");
  png.gamma = 1.0;
  if (!write(linear, picsort::testing::encodePng(png))) return state.SkipWithError("PNG not written");

  picsort::plugins::PluginHost host(programFolder());
  Dib shown;
  alternate(
      state,
      [&] {
        const bool loaded = picsort::view::loadPicture(linear, {}, host, shown).loaded();
        benchmark::DoNotOptimize(shown.bits());
        return loaded && shown.width() == kWidth;
      },
      [&] {
        const bool loaded = picsort::view::loadPicture(plain, {}, host, shown).loaded();
        benchmark::DoNotOptimize(shown.bits());
        return loaded && shown.width() == kWidth;
      });
}
BENCHMARK(BM_PngGammaVsPlainPng)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  // The program's own memory setting, so the opens measured are the program's.
  picsort::app::keepPictureMemoryForReuse();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

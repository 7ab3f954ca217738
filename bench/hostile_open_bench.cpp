// Opening each hostile file (huge claims in a few bytes, slow scans, huge
// ancillary chunks) through the viewer's loader, against opening a normal
// 12 MP camera JPEG the same way in the same run. Each hostile file is to be
// refused or shown in at most 3 × the normal open; the ratios print at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/camera_jpeg.h"
#include "bench/ratio_reporter.h"
#include "plugins/plugin_host.h"
#include "tools/hostile_files.h"
#include "view/picture_loader.h"

namespace {

constexpr char kNormal[] = "Open/normal_12MP.jpg";

struct Fixture {
  std::filesystem::path folder;
  std::unique_ptr<picsort::plugins::PluginHost> plugins;
};

Fixture fixture;

std::string programFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path().string(); }

void open(benchmark::State& state, const std::string& path) {
  picsort::graphics::Dib picture;
  for (auto _ : state) {
    const picsort::view::LoadResult result = picsort::view::loadPicture(path, {}, *fixture.plugins, picture);
    benchmark::DoNotOptimize(result.status);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  fixture.folder = std::filesystem::temp_directory_path() / ("picsort-hostile-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(fixture.folder);
  fixture.plugins = std::make_unique<picsort::plugins::PluginHost>(programFolder());

  const std::vector<std::uint8_t> camera = picsort::bench::cameraJpeg(4000, 3000);
  const std::string normal = (fixture.folder / "normal_12MP.jpg").string();
  std::ofstream(normal, std::ios::binary)
      .write(reinterpret_cast<const char*>(camera.data()), static_cast<std::streamsize>(camera.size()));
  benchmark::RegisterBenchmark(kNormal, open, normal)->Unit(benchmark::kMillisecond);
  std::vector<std::string> names;
  for (const picsort::testing::HostileFile& file : picsort::testing::hostileFiles()) {
    if (file.normal) continue;
    const std::string path = picsort::testing::writeHostileFile(fixture.folder.string(), file);
    names.push_back("Open/" + file.name);
    benchmark::RegisterBenchmark(names.back().c_str(), open, path)->Unit(benchmark::kMillisecond);
  }

  picsort::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nEach hostile open against the normal 12 MP open (target <= 3):\n");
  const double floor = reporter.times[kNormal];
  for (const std::string& name : names) {
    if (floor > 0 && reporter.times.count(name) != 0) {
      std::printf("%-28s %10.4f ms  ratio %.5f\n", name.c_str(), reporter.times[name], reporter.times[name] / floor);
    }
  }
  std::filesystem::remove_all(fixture.folder);
  return 0;
}

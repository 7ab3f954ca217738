// Companion groups in a card folder of 6000 files (2000 JPEG+DNG+XMP groups):
// the companions of one picture, as each destination click reads them, against
// a bare read of the folder's names; the grouped file list against a plain
// listing of the same files (pictures and sidecars). The ratios at the end are what matters.
#include <benchmark/benchmark.h>
#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/ratio_reporter.h"
#include "listing/companions.h"
#include "listing/folder_listing.h"

namespace {

constexpr int kGroups = 2000;
const std::string kMask = std::string(picsort::listing::kPictureMask) + ";*.dng";

// A scratch card folder, removed at the end.
struct Card {
  std::string folder;
  std::string picture;

  Card() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/picsort-bench-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    for (int i = 0; i < kGroups; ++i) {
      char name[32];
      for (const char* extension : {"JPG", "DNG", "xmp"}) {
        std::snprintf(name, sizeof name, "/IMG_%04d.%s", i, extension);
        FILE* out = std::fopen((folder + name).c_str(), "wb");
        if (!out || std::fputs("x", out) < 0 || std::fclose(out) != 0) std::abort();
      }
    }
    picture = folder + "/IMG_1000.JPG";
  }
  ~Card() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

Card& card() {
  static Card instance;
  return instance;
}

void BM_CompanionsOfOnePicture(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(picsort::listing::companionPaths(card().picture, kMask, true));
  }
}

// The floor: every name of the folder read once, nothing looked at.
void BM_ReadFolderNames(benchmark::State& state) {
  for (auto _ : state) {
    DIR* dir = ::opendir(card().folder.c_str());
    std::size_t names = 0;
    while (const dirent* entry = ::readdir(dir)) names += entry->d_name[0] != '.';
    ::closedir(dir);
    benchmark::DoNotOptimize(names);
  }
}

void BM_GroupedFileList(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(picsort::listing::listGroupedFiles(card().folder, kMask, kMask, true));
}

void BM_PlainFileList(benchmark::State& state) {
  const std::string withSidecars = kMask + ";*" + picsort::listing::kSidecarExtension;
  for (auto _ : state) benchmark::DoNotOptimize(picsort::listing::listFiles(card().folder, withSidecars));
}

BENCHMARK(BM_CompanionsOfOnePicture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadFolderNames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GroupedFileList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFileList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  picsort::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("BM_CompanionsOfOnePicture", "BM_ReadFolderNames");
  reporter.printRatio("BM_GroupedFileList", "BM_PlainFileList");
  benchmark::Shutdown();
  return 0;
}

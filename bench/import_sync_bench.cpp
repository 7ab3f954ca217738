// An import of 200 camera pictures of a few MB each, synced before it reports,
// against `cp` of the same files followed by `sync`, in the same run. A second
// figure shows the other way to make the copies durable, an fsync of each file
// before it is published, against the same floor.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "bench/run_command.h"
#include "import/import_copy.h"
#include "platform/file_ops.h"

namespace {

constexpr int kPictures = 200;
constexpr std::size_t kPictureBytes = std::size_t{3} << 20;

// A card folder of 200 pictures and a place for the target folders, removed at the end.
struct Card {
  std::string folder;
  std::vector<std::string> pictures;

  Card() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/var/tmp") + "/picsort-import-bench-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    std::filesystem::create_directory(folder + "/DCIM");
    std::vector<char> bytes(kPictureBytes);
    for (int i = 0; i < kPictures; ++i) {
      // Bytes that differ from picture to picture, as a camera's do.
      for (std::size_t k = 0; k < kPictureBytes; ++k) {
        bytes[k] = static_cast<char>((k + static_cast<std::size_t>(i) * 7919u) * 2654435761u >> 24);
      }
      char name[32];
      std::snprintf(name, sizeof name, "/DCIM/IMG_%04d.JPG", i + 1);
      pictures.push_back(folder + name);
      FILE* out = std::fopen(pictures.back().c_str(), "wb");
      if (!out || std::fwrite(bytes.data(), 1, kPictureBytes, out) != kPictureBytes || std::fclose(out) != 0) {
        std::abort();
      }
    }
    ::sync();
  }
  ~Card() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::string target() const { return folder + "/target"; }
};

Card& card() {
  static Card instance;
  return instance;
}

// Times `import` into a fresh, empty target folder; removing it again and
// writing that removal out happen outside the timing.
template <typename Import>
void measure(benchmark::State& state, Import import) {
  Card& c = card();
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(c.target());
    std::filesystem::create_directory(c.target());
    ::sync();
    state.ResumeTiming();
    if (!import(c)) {
      state.SkipWithError("import failed");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * kPictures * static_cast<std::int64_t>(kPictureBytes));
}

// The floor: cp of the pictures into the target folder, then sync.
void BM_CpThenSync(benchmark::State& state) {
  measure(state, [](const Card& c) {
    std::vector<std::string> argv{"cp", "--"};
    argv.insert(argv.end(), c.pictures.begin(), c.pictures.end());
    argv.push_back(c.target() + "/");
    return picsort::bench::runCommand(argv) && picsort::bench::runCommand({"sync"});
  });
}

// The import's copy loop and its finish, which syncs the copies.
void BM_ImportSynced(benchmark::State& state) {
  measure(state, [](const Card& c) {
    picsort::import::ImportCopy copy;
    copy.reset({c.pictures, {}}, {c.target() + "/", {}, {}});
    while (!copy.allTried()) copy.copyNext();
    copy.finish(false);
    return copy.copiedCount() == c.pictures.size();
  });
}

// Each picture copied with the copy's own sync: the file before it is published, the folder after.
void BM_ImportEachFileSynced(benchmark::State& state) {
  measure(state, [](const Card& c) {
    for (const std::string& picture : c.pictures) {
      const std::string target = picsort::import::targetPath(c.target() + "/", picture);
      if (!picsort::platform::copyNoReplace(picture, target, true)) return false;
    }
    return true;
  });
}

BENCHMARK(BM_CpThenSync)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ImportSynced)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ImportEachFileSynced)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  card();
  picsort::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("BM_ImportSynced", "BM_CpThenSync");
  reporter.printRatio("BM_ImportEachFileSynced", "BM_CpThenSync");
  benchmark::Shutdown();
  return 0;
}

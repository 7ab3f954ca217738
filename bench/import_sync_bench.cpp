// An import of 200 camera pictures of a few MB each, synced and read back
// before it reports, against `cp` of the same files followed by `sync`, and
// against that plus a cold read of the copies (the physical floor of a
// verified copy), in the same run. A second import of the unchanged card,
// which the record leaves with nothing to copy, is measured against the
// first. A last figure shows the other way to make the copies durable, an
// fsync of each file before it is published, against cp + sync.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "bench/run_command.h"
#include "import/import_copy.h"
#include "import/import_record.h"
#include "platform/fd_io.h"
#include "platform/file_ops.h"
#include "platform/unique_fd.h"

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
  std::string records() const { return folder + "/records"; }
};

// Reads every copy in `folder` from the disk: its pages dropped first, as the import's check does.
bool readColdCopies(const std::string& folder, const std::vector<std::string>& pictures) {
  std::vector<char> buffer(std::size_t{1} << 20);
  for (const std::string& picture : pictures) {
    const picsort::platform::UniqueFd fd(
        ::open(picsort::import::targetPath(folder + "/", picture).c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return false;
    ::posix_fadvise(fd.get(), 0, 0, POSIX_FADV_DONTNEED);
    while (picsort::platform::readUpTo(fd.get(), buffer.data(), buffer.size()) > 0) {
    }
  }
  return true;
}

// The import as the dialog runs it: every file copied, then the checks and the folders waited for.
bool importAll(const Card& c, picsort::import::ImportRecord* record) {
  picsort::import::ImportCopy copy;
  copy.reset({c.pictures, {}}, {c.target() + "/", {}, {}}, record);
  while (!copy.allTried()) copy.copyNext();
  copy.finish(false);
  return copy.copiedCount() + copy.alreadyImportedCount() == c.pictures.size() &&
         copy.verifiedCount() == copy.copiedCount();
}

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

// The floor of a verified copy: cp, sync, then every copy read back from the disk.
void BM_CpSyncColdRead(benchmark::State& state) {
  measure(state, [](const Card& c) {
    std::vector<std::string> argv{"cp", "--"};
    argv.insert(argv.end(), c.pictures.begin(), c.pictures.end());
    argv.push_back(c.target() + "/");
    return picsort::bench::runCommand(argv) && picsort::bench::runCommand({"sync"}) &&
           readColdCopies(c.target(), c.pictures);
  });
}

// The import's copy loop and its finish: each copy synced and read back while the next is copied.
void BM_ImportSynced(benchmark::State& state) {
  measure(state, [](const Card& c) { return importAll(c, nullptr); });
}

// The second import of an unchanged card: the record names every file, nothing is copied.
void BM_SecondImport(benchmark::State& state) {
  Card& c = card();
  std::filesystem::remove_all(c.records());
  std::filesystem::remove_all(c.target());
  std::filesystem::create_directory(c.target());
  const picsort::import::CardVolume volume{"/", "bench:" + c.folder};
  {
    picsort::import::ImportRecord first(c.records(), volume);
    if (first.load() != 0 || !importAll(c, &first)) {
      state.SkipWithError("first import failed");
      return;
    }
  }
  for (auto _ : state) {
    picsort::import::ImportRecord record(c.records(), volume);
    if (record.load() != 0 || !importAll(c, &record)) {
      state.SkipWithError("second import failed");
      break;
    }
  }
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
BENCHMARK(BM_CpSyncColdRead)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ImportSynced)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_SecondImport)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ImportEachFileSynced)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  card();
  picsort::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("BM_ImportSynced", "BM_CpThenSync");
  reporter.printRatio("BM_ImportSynced", "BM_CpSyncColdRead");
  reporter.printRatio("BM_SecondImport", "BM_ImportSynced");
  reporter.printRatio("BM_ImportEachFileSynced", "BM_CpThenSync");
  benchmark::Shutdown();
  return 0;
}

// A 10 MB picture copied by the no-replace copy, against two floors measured in
// the same run: a plain read/write loop (what cp does at its simplest) and a
// bare copy_file_range loop. The ratios at the end are what matters.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "platform/file_ops.h"

namespace {

constexpr size_t kSize = size_t{10} << 20;

// A scratch folder holding the source picture, removed at the end.
struct Scratch {
  std::string folder;
  std::string source;
  std::string target;

  Scratch() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/picsort-bench-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    source = folder + "/IMG_0001.JPG";
    target = folder + "/copy.jpg";
    std::vector<char> bytes(kSize);
    for (size_t i = 0; i < kSize; ++i) bytes[i] = static_cast<char>(i * 2654435761u >> 24);
    FILE* out = std::fopen(source.c_str(), "wb");
    if (!out || std::fwrite(bytes.data(), 1, kSize, out) != kSize || std::fclose(out) != 0) std::abort();
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

Scratch& scratch() {
  static Scratch instance;
  return instance;
}

// Runs `copy` once per iteration, removing the copy outside the timing.
template <typename Copy>
void measure(benchmark::State& state, Copy copy) {
  Scratch& s = scratch();
  for (auto _ : state) {
    if (!copy(s.source.c_str(), s.target.c_str())) {
      state.SkipWithError("copy failed");
      break;
    }
    state.PauseTiming();
    ::unlink(s.target.c_str());
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

bool readWriteLoop(const char* from, const char* to) {
  const int in = ::open(from, O_RDONLY | O_CLOEXEC);
  const int out = ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  static std::vector<char> buffer(size_t{128} << 10);
  bool ok = in >= 0 && out >= 0;
  while (ok) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    ok = ::write(out, buffer.data(), static_cast<size_t>(n)) == n;
  }
  if (in >= 0) ::close(in);
  if (out >= 0 && ::close(out) != 0) ok = false;
  return ok;
}

bool kernelCopyLoop(const char* from, const char* to) {
  const int in = ::open(from, O_RDONLY | O_CLOEXEC);
  const int out = ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  bool ok = in >= 0 && out >= 0;
  ssize_t n = 1;
  while (ok && n > 0) {
    n = ::copy_file_range(in, nullptr, out, nullptr, kSize, 0);
    ok = n >= 0;
  }
  if (in >= 0) ::close(in);
  if (out >= 0 && ::close(out) != 0) ok = false;
  return ok;
}

void BM_CopyNoReplace(benchmark::State& state) {
  measure(state, [](const char* from, const char* to) { return picsort::platform::copyNoReplace(from, to).ok; });
}
void BM_ReadWriteLoop(benchmark::State& state) { measure(state, readWriteLoop); }
void BM_CopyFileRangeLoop(benchmark::State& state) { measure(state, kernelCopyLoop); }

BENCHMARK(BM_CopyNoReplace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWriteLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyFileRangeLoop)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  picsort::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("BM_CopyNoReplace", "BM_ReadWriteLoop");
  reporter.printRatio("BM_CopyNoReplace", "BM_CopyFileRangeLoop");
  benchmark::Shutdown();
  return 0;
}

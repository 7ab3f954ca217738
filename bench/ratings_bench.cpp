// Ratings for the file list. A folder of 3000 pictures, every one with a
// Lightroom-style sidecar that holds a rating and a label, and one where a
// tenth of them have one. The floor is the list's own read of the folder
// (FileListContents::read). Against it: what the list's thread pays for the
// ratings (the read, then ListRatings handing the entries to its worker), the
// time until the worker's ratings have arrived, and the ratings read at once
// (as a filter other than "all" needs them). A rating key's sidecar write
// (read, the edit where the rating stands, Exiv2's check of it, the synced
// replace) on its own.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/ratio_reporter.h"
#include "listing/file_list_contents.h"
#include "listing/folder_listing.h"
#include "ratings/folder_ratings.h"
#include "ratings/list_ratings.h"
#include "ratings/xmp_sidecar.h"

namespace {

constexpr int kPictures = 3000;
const std::string kMask = picsort::listing::kPictureMask;

const char kSidecar[] = R"(<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?>
<x:xmpmeta xmlns:x="adobe:ns:meta/" x:xmptk="Adobe XMP Core 7.0-c000 1.000000, 0000/00/00-00:00:00">
 <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
  <rdf:Description rdf:about=""
    xmlns:xmp="http://ns.adobe.com/xap/1.0/"
    xmlns:crs="http://ns.adobe.com/camera-raw-settings/1.0/"
    xmlns:dc="http://purl.org/dc/elements/1.1/"
   xmp:Rating="3" xmp:Label="Green" xmp:CreatorTool="Adobe Lightroom"
   crs:Version="15.0" crs:WhiteBalance="As Shot" crs:Exposure2012="+0.35" crs:Contrast2012="+12"
   crs:Highlights2012="-40" crs:Shadows2012="+25" crs:Clarity2012="+8" crs:Vibrance="+10">
   <dc:subject><rdf:Bag><rdf:li>holiday</rdf:li><rdf:li>harbour</rdf:li></rdf:Bag></dc:subject>
  </rdf:Description>
 </rdf:RDF>
</x:xmpmeta>
<?xpacket end="w"?>
)";

// A scratch folder of pictures, every `sidecarEvery`-th with a sidecar; removed at the end.
struct Folder {
  std::string path;

  explicit Folder(int sidecarEvery) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/picsort-bench-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    path = pattern;
    for (int i = 0; i < kPictures; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "/IMG_%04d.JPG", i);
      write(path + name, "x");
      if (i % sidecarEvery != 0) continue;
      std::snprintf(name, sizeof name, "/IMG_%04d.xmp", i);
      write(path + name, kSidecar);
    }
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  static void write(const std::string& file, const char* text) {
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out || std::fputs(text, out) < 0 || std::fclose(out) != 0) std::abort();
  }
};

Folder& everyRated() {
  static Folder folder(1);
  return folder;
}
Folder& tenthRated() {
  static Folder folder(10);
  return folder;
}

// The floor: the file list's own read of the folder, grouped.
void listRead(benchmark::State& state, Folder& folder) {
  for (auto _ : state) {
    picsort::listing::FileListContents contents;
    contents.read(folder.path, kMask, kMask, true);
    benchmark::DoNotOptimize(contents.entries().data());
  }
}

enum class Wait { HandedOver, Arrived };

// The read, then the ratings as the file list asks for them: handed to the
// worker (timed until the list's thread is free again, or until they have arrived).
void listReadWithRatings(benchmark::State& state, Folder& folder, Wait wait) {
  // One for the whole run, as the window keeps one: a new read of the folder forgets what it knew.
  picsort::ratings::ListRatings ratings;
  QEventLoop loop;
  QObject::connect(&ratings, &picsort::ratings::ListRatings::arrived, &loop, &QEventLoop::quit);
  for (auto _ : state) {
    ratings.forget();
    picsort::listing::FileListContents contents;
    contents.read(folder.path, kMask, kMask, true);
    ratings.readMissingLater(contents, true);
    if (wait == Wait::Arrived) loop.exec();
    state.PauseTiming();
    if (wait == Wait::HandedOver) loop.exec();  // the worker's read, outside the timing
    if (!ratings.find("IMG_0000.JPG") || ratings.find("IMG_0000.JPG")->stars != 3)
      state.SkipWithError("the ratings did not arrive");
    state.ResumeTiming();
  }
}

// The read, then every rating read at once on the list's thread.
void listReadWithRatingsAtOnce(benchmark::State& state, Folder& folder) {
  for (auto _ : state) {
    picsort::ratings::ListRatings ratings;
    picsort::listing::FileListContents contents;
    contents.read(folder.path, kMask, kMask, true);
    ratings.readMissingNow(contents, true);
    benchmark::DoNotOptimize(ratings.find("IMG_0000.JPG"));
  }
}

void BM_ListEveryRated(benchmark::State& state) { listRead(state, everyRated()); }
void BM_ListEveryRatedHandedOver(benchmark::State& state) {
  listReadWithRatings(state, everyRated(), Wait::HandedOver);
}
void BM_ListEveryRatedArrived(benchmark::State& state) { listReadWithRatings(state, everyRated(), Wait::Arrived); }
void BM_ListEveryRatedAtOnce(benchmark::State& state) { listReadWithRatingsAtOnce(state, everyRated()); }
void BM_ListTenthRated(benchmark::State& state) { listRead(state, tenthRated()); }
void BM_ListTenthRatedHandedOver(benchmark::State& state) {
  listReadWithRatings(state, tenthRated(), Wait::HandedOver);
}
void BM_ListTenthRatedArrived(benchmark::State& state) { listReadWithRatings(state, tenthRated(), Wait::Arrived); }

// One rating key's write into a sidecar like the above, alternating the stars.
void BM_RatingKeyWrite(benchmark::State& state) {
  const std::string sidecar = everyRated().path + "/IMG_0000.xmp";
  int stars = 0;
  for (auto _ : state) {
    const auto written = picsort::ratings::writeSidecar(sidecar, {stars++ % 5 + 1, std::nullopt});
    if (!written.ok()) state.SkipWithError(written.reason.c_str());
  }
}

BENCHMARK(BM_ListEveryRated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListEveryRatedHandedOver)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListEveryRatedArrived)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListEveryRatedAtOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListTenthRated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListTenthRatedHandedOver)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListTenthRatedArrived)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RatingKeyWrite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  picsort::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("BM_ListEveryRatedHandedOver", "BM_ListEveryRated");
  reporter.printRatio("BM_ListEveryRatedArrived", "BM_ListEveryRated");
  reporter.printRatio("BM_ListEveryRatedAtOnce", "BM_ListEveryRated");
  reporter.printRatio("BM_ListTenthRatedHandedOver", "BM_ListTenthRated");
  reporter.printRatio("BM_ListTenthRatedArrived", "BM_ListTenthRated");
  benchmark::Shutdown();
  return 0;
}

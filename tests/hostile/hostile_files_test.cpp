// Every hostile file of the table, opened as the viewer (a click in the file
// list), as the command-line start and as the thumbnail window open it: each is refused or shown as expected, and the
// decode's peak resident memory stays under 300 MB.
#include "tools/hostile_files.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "app/start_picture.h"
#include "graphics/jpeg_codec.h"
#include "plugins/plugin_host.h"
#include "tests/hostile/peak_memory.h"
#include "tests/support/temp_dir.h"
#include "thumbs/thumbnail_source.h"
#include "view/picture_loader.h"

namespace picsort::testing {

void PrintTo(const HostileFile& file, std::ostream* out) { *out << file.name; }

namespace {

using thumbs::ThumbnailOutcome;
using view::LoadStatus;

constexpr std::uint64_t kPeakLimit = 300u << 20;

struct Expected {
  LoadStatus viewer;
  ThumbnailOutcome thumbnail;
};

// What each file of the table must give. Damaged claims are refused as
// damaged files; real pictures above the memory budget as too large.
const std::map<std::string, Expected>& expectations() {
  static const std::map<std::string, Expected> table = {
      {"progressive_claim.jpg", {LoadStatus::DecodeError, ThumbnailOutcome::Placeholder}},
      {"truncated_claim.jpg", {LoadStatus::DecodeError, ThumbnailOutcome::Placeholder}},
      {"many_scans.jpg", {LoadStatus::DecodeError, ThumbnailOutcome::Placeholder}},
      {"huge_rgb.png", {LoadStatus::TooLarge, ThumbnailOutcome::Empty}},
      {"interlaced_claim.png", {LoadStatus::NotDecoded, ThumbnailOutcome::Empty}},
      {"text_claim.png", {LoadStatus::NotDecoded, ThumbnailOutcome::Empty}},
      {"text_after_data.png", {LoadStatus::Loaded, ThumbnailOutcome::Picture}},
      {"scal_claim.png", {LoadStatus::NotDecoded, ThumbnailOutcome::Empty}},
      {"pcal_claim.png", {LoadStatus::NotDecoded, ThumbnailOutcome::Empty}},
      {"canvas_claim.webp", {LoadStatus::NotDecoded, ThumbnailOutcome::Empty}},
      {"raw_claim.dng", {LoadStatus::NotDecoded, ThumbnailOutcome::Empty}},
      {"strip_claim.tif", {LoadStatus::NotDecoded, ThumbnailOutcome::Empty}},
      {"huge_screen.gif", {LoadStatus::NotDecoded, ThumbnailOutcome::Empty}},
      {"rle_claim.bmp", {LoadStatus::NotDecoded, ThumbnailOutcome::Placeholder}},
      {"x.jpg", {LoadStatus::NotDecoded, ThumbnailOutcome::Placeholder}},
      {"start_marker.jpg", {LoadStatus::TooLarge, ThumbnailOutcome::Placeholder}},
      {"x.bmp", {LoadStatus::NotDecoded, ThumbnailOutcome::Placeholder}},
      {"padded.jpg", {LoadStatus::TooLarge, ThumbnailOutcome::Placeholder}},
      {"padded.bmp", {LoadStatus::TooLarge, ThumbnailOutcome::Placeholder}},
      {"normal.jpg", {LoadStatus::Loaded, ThumbnailOutcome::Picture}},
      {"normal_progressive.jpg", {LoadStatus::Loaded, ThumbnailOutcome::Picture}},
      {"normal.png", {LoadStatus::Loaded, ThumbnailOutcome::Picture}},
      {"normal.gif", {LoadStatus::Loaded, ThumbnailOutcome::Picture}},
      {"normal_rle.bmp", {LoadStatus::Loaded, ThumbnailOutcome::Picture}},
  };
  return table;
}

class HostileFiles : public ::testing::TestWithParam<HostileFile> {
 protected:
  void SetUp() override {
    path_ = writeHostileFile(folder_.path(), GetParam());
    ASSERT_FALSE(path_.empty());
    const auto found = expectations().find(GetParam().name);
    ASSERT_NE(found, expectations().end()) << "no expectation for " << GetParam().name;
    expected_ = found->second;
  }

  TempDir folder_;
  std::string path_;
  Expected expected_{};
};

TEST_P(HostileFiles, TheViewerRefusesOrShowsItWithinTheMemoryBound) {
  const MeasuredRun run = runMeasured([&] {
    plugins::PluginHost host(PICSORT_SPI_DIR);
    graphics::Dib picture;
    const view::LoadResult loaded = view::loadPicture(path_, {}, host, picture);
    // A success gives a picture, a refusal an empty bitmap.
    if (loaded.loaded() == picture.empty()) return -1;
    return static_cast<int>(loaded.status);
  });
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.result, static_cast<int>(expected_.viewer));
  EXPECT_LT(run.peakBytes, kPeakLimit) << run.peakBytes / (1 << 20) << " MiB";
  RecordProperty("peak_kib", std::to_string(run.peakBytes >> 10));
}

// Named on the command line, as a file manager's double click starts PICSORT:
// the start decode, then the window's first open of what it did not take.
TEST_P(HostileFiles, TheCommandLineStartRefusesOrShowsItWithinTheMemoryBound) {
  const MeasuredRun run = runMeasured([&] {
    plugins::PluginHost host(PICSORT_SPI_DIR);
    graphics::Dib picture;
    app::StartPicture start({path_}, std::string());
    std::optional<view::LoadResult> loaded;
    if (view::ReadAhead* decode = start.decode()) loaded = decode->take(path_, {}, picture);
    if (!loaded) loaded = view::loadPicture(path_, {}, host, picture);
    if (loaded->loaded() == picture.empty()) return -1;
    return static_cast<int>(loaded->status);
  });
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.result, static_cast<int>(expected_.viewer));
  EXPECT_LT(run.peakBytes, kPeakLimit) << run.peakBytes / (1 << 20) << " MiB";
  RecordProperty("peak_kib", std::to_string(run.peakBytes >> 10));
}

TEST_P(HostileFiles, TheThumbnailRefusesOrShowsItWithinTheMemoryBound) {
  const MeasuredRun run = runMeasured([&] {
    plugins::PluginHost host(PICSORT_SPI_DIR);
    graphics::Dib picture;
    const ThumbnailOutcome outcome = thumbs::loadThumbnail(path_, host, picture);
    if ((outcome == ThumbnailOutcome::Picture) == picture.empty()) return -1;
    return static_cast<int>(outcome);
  });
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.result, static_cast<int>(expected_.thumbnail));
  EXPECT_LT(run.peakBytes, kPeakLimit) << run.peakBytes / (1 << 20) << " MiB";
  RecordProperty("peak_kib", std::to_string(run.peakBytes >> 10));
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFiles, ::testing::ValuesIn(hostileFiles()), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name) c = (c == '.' ? '_' : c);
  return name;
});

// The peak measurement itself sees a buffer that is committed.
TEST(PeakMemory, SeesCommittedMemory) {
  const MeasuredRun run = runMeasured([] {
    std::vector<char> buffer(std::size_t{64} << 20, 1);
    return static_cast<int>(buffer[buffer.size() / 2]);
  });
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.result, 1);
  EXPECT_GE(run.peakBytes, std::uint64_t{64} << 20);
}

}  // namespace
}  // namespace picsort::testing

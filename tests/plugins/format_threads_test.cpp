// PICSORT's HEIF and RAW plug-ins decoding on several threads at once, as
// read-ahead runs them beside the window (libheif's decoder threads, LibRaw's
// development): every thread gets the same pictures as one decode alone.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "graphics/jpeg_codec.h"
#include "plugins/plugin_host.h"
#include "tests/plugins/picture_check.h"
#include "tests/support/temp_dir.h"
#include "tools/heif_writer.h"
#include "tools/tiff_writer.h"
#include "view/picture_loader.h"

namespace picsort::testing {
namespace {

constexpr int kThreads = 4;
constexpr int kRounds = 3;

unsigned sample(int x, int y, int c) { return static_cast<unsigned>(x * 7 + y * 3 + c * 50) & 0xFFu; }

// A HEIC, a DNG shown by its preview and one developed.
std::vector<std::string> writeFixtures(const TempDir& dir) {
  std::vector<std::string> paths;
  HeicPicture heic{64, 48, false, {}, 80, {}};
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) {
      for (int c = 0; c < 3; ++c) heic.samples.push_back(static_cast<std::uint8_t>(sample(x, y, c)));
    }
  }
  paths.push_back(dir.file("a.heic"));
  EXPECT_TRUE(writeHeic(paths.back(), heic));

  for (const int previewWidth : {1200, 160}) {
    graphics::Dib preview;
    EXPECT_TRUE(preview.create(previewWidth, previewWidth / 2, 24));
    DngPicture dng;
    dng.rawWidth = 96;
    dng.rawHeight = 64;
    dng.previewWidth = preview.width();
    dng.previewHeight = preview.height();
    EXPECT_TRUE(graphics::encodeJpeg(preview, 90, dng.previewJpeg).ok());
    dng.orientation = 6;
    paths.push_back(dir.file(std::string("a").append(std::to_string(previewWidth)) + ".dng"));
    EXPECT_TRUE(writeDng(paths.back(), dng));
  }
  return paths;
}

bool samePicture(const graphics::Dib& a, const graphics::Dib& b) {
  return a.width() == b.width() && a.height() == b.height() && a.bitCount() == b.bitCount() &&
         std::memcmp(a.bits(), b.bits(), a.imageSize()) == 0;
}

TEST(FormatPluginThreads, HeicAndDngDecodedOnManyThreadsAtOnceGiveWhatOneDecodeGives) {
  TempDir dir;
  const std::vector<std::string> paths = writeFixtures(dir);
  plugins::PluginHost host(spiFolder());
  std::vector<graphics::Dib> alone(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    ASSERT_TRUE(view::loadPicture(paths[i], {}, host, alone[i]).loaded()) << paths[i];
  }

  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        for (std::size_t k = 0; k < paths.size(); ++k) {
          const std::size_t i = (k + static_cast<std::size_t>(t)) % paths.size();  // threads start on different formats
          graphics::Dib out;
          if (!view::loadPicture(paths[i], {}, host, out).loaded() || !samePicture(out, alone[i])) ++mismatches[t];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, std::vector<int>(kThreads, 0));
}

}  // namespace
}  // namespace picsort::testing

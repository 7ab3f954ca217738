// PICSORT's own plug-ins decoding on several threads at once through one host:
// every thread gets the same picture a decode on its own gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "plugins/plugin_host.h"
#include "tests/plugins/picture_check.h"
#include "tests/support/temp_dir.h"
#include "tools/gif_writer.h"
#include "tools/png_writer.h"
#include "tools/tiff_writer.h"
#include "tools/webp_writer.h"

namespace picsort::testing {
namespace {

using plugins::PluginHost;

// Pictures told apart by their size and their colours: picture i is (20 + i) × (12 + i).
unsigned sample(int i, int x, int y, int c) {
  return static_cast<unsigned>((x * (7 + i) + y * 13 + c * 61 + i * 29) & 0xFF);
}

std::string png(int i) {
  PngPicture p;
  p.width = 20 + i;
  p.height = 12 + i;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      for (int c = 0; c < 3; ++c) p.rows.push_back(static_cast<std::uint8_t>(sample(i, x, y, c)));
    }
  }
  return encodePng(p);
}

std::string gif(int i) {
  GifPicture g;
  g.width = 20 + i;
  g.height = 12 + i;
  for (unsigned k = 0; k < 16; ++k)
    g.colours.push_back(rgb(k * 16, 255 - k * 16, (k * 40 + static_cast<unsigned>(i)) & 0xFF));
  GifFrame frame{0, 0, g.width, g.height, false, -1, {}, {}};
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) frame.indices.push_back(static_cast<std::uint8_t>(sample(i, x, y, 0) & 15));
  }
  g.frames.push_back(frame);
  return encodeGif(g);
}

std::string webp(int i) {
  WebpFrame f{20 + i, 12 + i, {}};
  for (int y = 0; y < f.height; ++y) {
    for (int x = 0; x < f.width; ++x) {
      for (int c = 0; c < 3; ++c) f.rgba.push_back(static_cast<std::uint8_t>(sample(i, x, y, c)));
      f.rgba.push_back(255);
    }
  }
  return encodeWebp(f, false);
}

bool tiff(const std::string& path, int i) {
  TiffPicture t;
  t.width = 20 + i;
  t.height = 12 + i;
  t.sample = [i](int x, int y, int c) { return sample(i, x, y, c); };
  return writeTiff(path, t);
}

bool samePicture(const graphics::Dib& a, const graphics::Dib& b) {
  if (a.width() != b.width() || a.height() != b.height() || a.bitCount() != b.bitCount()) return false;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
    }
  }
  return true;
}

TEST(PluginHostThreads, PngGifWebpAndTiffDecodedOnManyThreadsAtOnceGiveEachFileItsOwnPicture) {
  TempDir dir;
  std::vector<std::string> paths;
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    paths.push_back(dir.write("p" + n + ".png", png(i)));
    paths.push_back(dir.write("g" + n + ".gif", gif(i)));
    paths.push_back(dir.write("w" + n + ".webp", webp(i)));
    paths.push_back(dir.file("t" + n + ".tif"));
    ASSERT_TRUE(tiff(paths.back(), i));
  }

  const PluginHost host(spiFolder());
  std::vector<graphics::Dib> alone(paths.size());
  for (std::size_t k = 0; k < paths.size(); ++k) {
    SCOPED_TRACE(paths[k]);
    ASSERT_TRUE(host.decode(paths[k], alone[k]).ok());
    EXPECT_EQ(alone[k].width(), 20 + static_cast<int>(k / 4));
  }

  constexpr int kThreads = 8, kRounds = 3;
  std::vector<std::vector<std::string>> wrong(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        for (std::size_t j = 0; j < paths.size(); ++j) {
          // Each thread starts elsewhere in the list, so different formats and files overlap.
          const std::size_t k = (j + static_cast<std::size_t>(t) * 5) % paths.size();
          graphics::Dib out;
          if (!host.decode(paths[k], out).ok() || !samePicture(out, alone[k])) {
            wrong[static_cast<std::size_t>(t)].push_back(paths[k]);
          }
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_TRUE(wrong[static_cast<std::size_t>(t)].empty()) << "thread " << t;
}

}  // namespace
}  // namespace picsort::testing

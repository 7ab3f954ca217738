// The host over scripted test modules: loading, the order of the probe, the
// files that cannot be probed, and every way a decode can fail.
#include "plugins/plugin_host.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

namespace picsort::plugins {
namespace {

using picsort::testing::TempDir;

constexpr int kRed = 1, kBlue = 2, kNoPicture = 4, kNoInfo = 8;  // the modules' FAKE_ID bits

// The first line of a file for the scripted modules (see fake_plugin.cpp).
struct Script {
  int accept = kRed | kBlue;
  int infoCode = SPI_ALL_RIGHT;
  int pictureCode = SPI_ALL_RIGHT;
  int width = 3;
  int height = 2;
  int bitCount = 24;
  int headerHeight = 2;
  long pixelBytes = -1;
  int textInfo = 1;
  int holdMicroseconds = 0;

  std::string text() const {
    return "FAKESPI " + std::to_string(accept) + " " + std::to_string(infoCode) + " " + std::to_string(pictureCode) +
           " " + std::to_string(width) + " " + std::to_string(height) + " " + std::to_string(bitCount) + " " +
           std::to_string(headerHeight) + " " + std::to_string(pixelBytes) + " " + std::to_string(textInfo) + " " +
           std::to_string(holdMicroseconds) + "\n";
  }
};

// Copies the built test module `module` into `dir` as `name`; returns its path.
std::string install(const TempDir& dir, const std::string& module, const std::string& name) {
  std::filesystem::copy_file(std::string(PICSORT_FAKE_SPI_DIR) + "/" + module + ".spi", dir.file(name));
  return dir.file(name);
}

// A module the host has loaded, seen through the loader without loading it again.
class Resident {
 public:
  explicit Resident(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD)) {}
  ~Resident() {
    if (handle_) dlclose(handle_);
  }
  Resident(const Resident&) = delete;
  Resident& operator=(const Resident&) = delete;

  bool loaded() const { return handle_ != nullptr; }
  int probes() const { return calls(0); }
  int infoCalls() const { return calls(1); }
  int pictureCalls() const { return calls(2); }
  int probesWithDescriptor() const { return calls(3); }
  int mostCallsAtOnce() const { return calls(4); }

 private:
  int calls(int which) const {
    if (!handle_) throw std::logic_error("module not loaded");
    return reinterpret_cast<int (*)(int)>(dlsym(handle_, "FakeCalls"))(which);
  }
  void* handle_;
};

// A folder with two complete modules: a_red.spi comes first without regard to case.
struct TwoModules {
  TempDir plugins;
  TempDir pictures;
  std::string red = install(plugins, "fake_red", "a_red.spi");
  std::string blue = install(plugins, "fake_blue", "B_blue.spi");
};

TEST(PluginHost, RecordsEveryModuleAndKeepsOnlyTheCompleteOnes) {
  TempDir plugins;
  TempDir pictures;
  install(plugins, "fake_red", "a_red.spi");
  install(plugins, "fake_blue", "B_blue.SPI");
  const std::string noPicture = install(plugins, "fake_no_picture", "noget.Spi");
  install(plugins, "fake_no_info", "c_noinfo.spi");
  plugins.write("broken.spi", "not a module");
  const std::string notSpi = install(plugins, "fake_red", "readme.txt");
  install(plugins, "fake_red", "x.spi.bak");
  std::filesystem::create_directory(plugins.file("sub.spi"));

  PluginHost host(plugins.path());

  struct Expected {
    const char* name;
    ModuleState state;
    bool hasPictureInfo;
  };
  const std::vector<Expected> expected = {
      {"a_red.spi", ModuleState::Loaded, true},         {"B_blue.SPI", ModuleState::Loaded, true},
      {"broken.spi", ModuleState::LoadFailed, false},   {"c_noinfo.spi", ModuleState::Loaded, false},
      {"noget.Spi", ModuleState::MissingExport, false},
  };
  ASSERT_EQ(host.modules().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(host.modules()[i].path, plugins.file(expected[i].name));
    EXPECT_EQ(host.modules()[i].state, expected[i].state);
    EXPECT_EQ(host.modules()[i].hasPictureInfo, expected[i].hasPictureInfo);
  }
  EXPECT_EQ(host.modules()[4].detail, "GetPicture");
  EXPECT_FALSE(host.modules()[2].detail.empty());

  EXPECT_FALSE(Resident(noPicture).loaded());
  EXPECT_FALSE(Resident(notSpi).loaded());
  EXPECT_TRUE(Resident(plugins.file("a_red.spi")).loaded());

  Script onlyIncomplete;
  onlyIncomplete.accept = kNoPicture;
  EXPECT_EQ(host.pluginFor(pictures.write("x.png", onlyIncomplete.text())), nullptr);

  Script onlyWithoutInfo;
  onlyWithoutInfo.accept = kNoInfo;
  graphics::Dib out;
  const DecodeResult result = host.decode(pictures.write("y.png", onlyWithoutInfo.text()), out);
  ASSERT_NE(result.plugin, nullptr);
  EXPECT_EQ(result.plugin->path, plugins.file("c_noinfo.spi"));
  EXPECT_EQ(result.status, DecodeStatus::NoPictureInfo);
  EXPECT_TRUE(out.empty());
}

TEST(PluginHost, FolderWithoutModulesAcceptsNothing) {
  TempDir plugins;
  TempDir pictures;
  PluginHost host(plugins.path());
  EXPECT_TRUE(host.modules().empty());
  graphics::Dib out;
  EXPECT_EQ(host.decode(pictures.write("a.png", Script{}.text()), out).status, DecodeStatus::NoPlugin);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(PluginHost(plugins.file("missing")).modules().empty());
}

TEST(PluginHost, FirstModuleInNameOrderDecodesAndTheOthersAreAskedInTurn) {
  TwoModules f;
  PluginHost host(f.plugins.path());
  const Resident red(f.red), blue(f.blue);

  const std::string both = f.pictures.write("both.png", Script{}.text());
  for (int round = 0; round < 2; ++round) {
    graphics::Dib out;
    const DecodeResult result = host.decode(both, out);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.plugin->path, f.red);
    EXPECT_EQ(out.pixel(0, 0), 0xFF0000u);
  }
  EXPECT_EQ(blue.probes(), 0);

  Script blueOnly;
  blueOnly.accept = kBlue;
  graphics::Dib out;
  const DecodeResult result = host.decode(f.pictures.write("blue.png", blueOnly.text()), out);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.plugin->path, f.blue);
  EXPECT_EQ(out.pixel(0, 0), 0x0000FFu);
  EXPECT_EQ(red.probes(), 3);
  EXPECT_EQ(blue.probes(), 1);
  // Each probe got a file descriptor (a value whose upper 16 bits are zero).
  EXPECT_EQ(red.probesWithDescriptor(), red.probes());
}

TEST(PluginHost, FileThatCannotBeOpenedAsksNoPlugin) {
  TwoModules f;
  PluginHost host(f.plugins.path());
  const Resident red(f.red);
  const std::string good = f.pictures.write("good.png", Script{}.text());

  const std::string vanished = f.pictures.write("gone.png", Script{}.text());
  std::filesystem::remove(vanished);
  const std::string fifo = f.pictures.file("fifo.png");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = f.pictures.file("folder.png");
  std::filesystem::create_directory(folder);

  for (const std::string& path : {vanished, fifo, folder}) {
    SCOPED_TRACE(path);
    ASSERT_NE(host.pluginFor(good), nullptr);
    const int probesBefore = red.probes();
    EXPECT_EQ(host.pluginFor(path), nullptr);
    graphics::Dib out;
    const DecodeResult result = host.decode(path, out);
    EXPECT_EQ(red.probes(), probesBefore);
    EXPECT_EQ(result.status, DecodeStatus::NoPlugin);
    EXPECT_EQ(result.plugin, nullptr);
  }
}

TEST(PluginHost, DecodesThePictureInEitherRowOrderAndWithItsColourTable) {
  TwoModules f;
  PluginHost host(f.plugins.path());
  struct Case {
    const char* name;
    int bitCount;
    int headerHeight;
    std::uint32_t top;     // the colour of row 0 from the top
    std::uint32_t bottom;  // the colour of the last row
  };
  // The module paints the first stored row green and the rest red.
  const Case cases[] = {
      {"bottom-up 24-bit", 24, 2, 0xFF0000, 0x00FF00},
      {"top-down 24-bit", 24, -2, 0x00FF00, 0xFF0000},
      {"bottom-up 8-bit", 8, 2, 0xFF0000, 0x00FF00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Script s;
    s.bitCount = c.bitCount;
    s.headerHeight = c.headerHeight;
    graphics::Dib out;
    ASSERT_TRUE(host.decode(f.pictures.write("p.png", s.text()), out).ok());
    EXPECT_EQ(out.width(), 3);
    EXPECT_EQ(out.height(), 2);
    EXPECT_EQ(out.bitCount(), c.bitCount);
    EXPECT_EQ(out.pixel(2, 0), c.top);
    EXPECT_EQ(out.pixel(2, 1), c.bottom);
  }
  EXPECT_EQ(host.conversionError(), 0);
}

TEST(PluginHost, FailedDecodeLeavesAnEmptyBitmap) {
  TwoModules f;
  PluginHost host(f.plugins.path());
  const Resident red(f.red);
  const std::string good = f.pictures.write("good.png", Script{}.text());
  struct Case {
    const char* name;
    Script script;
    DecodeStatus status;
    int pluginCode;
    int conversionError;
    bool pictureAsked;
  };
  auto with = [](void (*edit)(Script&)) {
    Script s;
    edit(s);
    return s;
  };
  // Plug-in errors first: they leave the conversion error alone, the refusals set it for good.
  const Case cases[] = {
      {"GetPictureInfo fails", with([](Script& s) { s.infoCode = SPI_NOT_SUPPORT; }), DecodeStatus::InfoFailed,
       SPI_NOT_SUPPORT, 0, false},
      {"GetPicture fails", with([](Script& s) { s.pictureCode = SPI_OUT_OF_ORDER; }), DecodeStatus::PictureFailed,
       SPI_OUT_OF_ORDER, 0, true},
      {"pixel block far smaller than its header says",
       with([](Script& s) { s.width = 64, s.height = 64, s.headerHeight = 64, s.pixelBytes = 16; }),
       DecodeStatus::Refused, SPI_ALL_RIGHT, EINVAL, true},
      {"header size other than reported", with([](Script& s) { s.headerHeight = 3; }), DecodeStatus::Refused,
       SPI_ALL_RIGHT, EINVAL, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    graphics::Dib previous;
    ASSERT_TRUE(host.decode(good, previous).ok());
    const int picturesBefore = red.pictureCalls();
    graphics::Dib out;
    const DecodeResult result = host.decode(f.pictures.write("bad.png", c.script.text()), out);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.pluginCode, c.pluginCode);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(previous.empty());
    EXPECT_EQ(host.conversionError(), c.conversionError);
    EXPECT_EQ(red.pictureCalls() - picturesBefore, c.pictureAsked ? 1 : 0);
  }
  // The conversion error stays after a later success.
  graphics::Dib out;
  EXPECT_TRUE(host.decode(good, out).ok());
  EXPECT_EQ(host.conversionError(), EINVAL);
}

TEST(PluginHost, ProgressReachesTheCallerWhoCanStopTheDecode) {
  TwoModules f;
  PluginHost host(f.plugins.path());
  const std::string file = f.pictures.write("p.png", Script{}.text());

  std::vector<std::pair<int, int>> reports;
  graphics::Dib out;
  ASSERT_TRUE(host.decode(file, out,
                          [&](int done, int total) {
                            reports.emplace_back(done, total);
                            return true;
                          })
                  .ok());
  EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{0, 2}, {2, 2}}));

  EXPECT_EQ(host.decode(file, out, [](int, int) { return false; }).status, DecodeStatus::Canceled);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(host.decode(file, out, [](int, int) -> bool { throw std::runtime_error("window closed"); }).status,
            DecodeStatus::Canceled);
  EXPECT_TRUE(out.empty());
}

TEST(PluginHost, DecodeStartedFromTheProgressCallbackDoesNotDisturbTheRunningOne) {
  TwoModules f;
  PluginHost host(f.plugins.path());
  Script blueOnly;
  blueOnly.accept = kBlue;
  blueOnly.width = 5;
  const std::string inner = f.pictures.write("inner.png", blueOnly.text());
  const std::string outer = f.pictures.write("outer.png", Script{}.text());

  graphics::Dib innerPicture;
  bool nested = false;
  graphics::Dib out;
  const DecodeResult result = host.decode(outer, out, [&](int, int) {
    if (!nested) {
      nested = true;
      EXPECT_TRUE(host.decode(inner, innerPicture).ok());
    }
    return true;
  });
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(out.width(), 3);
  EXPECT_EQ(out.pixel(0, 0), 0xFF0000u);
  EXPECT_EQ(innerPicture.width(), 5);
  EXPECT_EQ(innerPicture.pixel(0, 0), 0x0000FFu);
}

TEST(PluginHost, ThreadsDecodingAtOnceGetTheirOwnPicturesAndEachModuleRunsOneCallAtATime) {
  TwoModules f;
  PluginHost host(f.plugins.path());
  const Resident red(f.red), blue(f.blue);

  // Files of different sizes for each module, each decode held inside the module for a while.
  struct File {
    std::string path;
    int width;
    std::uint32_t colour;
  };
  std::vector<File> files;
  for (int i = 0; i < 6; ++i) {
    Script s;
    s.accept = i % 2 == 0 ? kRed : kBlue;
    s.width = 3 + i;
    s.holdMicroseconds = 500;
    files.push_back({f.pictures.write(std::string("p").append(std::to_string(i)) + ".png", s.text()), s.width,
                     i % 2 == 0 ? 0xFF0000u : 0x0000FFu});
  }

  constexpr int kThreads = 8, kRounds = 5;
  std::vector<int> wrong(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        for (std::size_t k = 0; k < files.size(); ++k) {
          const File& file = files[(k + static_cast<std::size_t>(t)) % files.size()];
          graphics::Dib out;
          const bool right = host.decode(file.path, out).ok() && out.width() == file.width && out.height() == 2 &&
                             out.pixel(0, 0) == file.colour && out.pixel(file.width - 1, 1) == 0x00FF00u;
          if (!right) ++wrong[static_cast<std::size_t>(t)];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  EXPECT_EQ(wrong, std::vector<int>(kThreads, 0));
  EXPECT_EQ(red.mostCallsAtOnce(), 1);
  EXPECT_EQ(blue.mostCallsAtOnce(), 1);
  EXPECT_EQ(red.pictureCalls(), kThreads * kRounds * 3);
  EXPECT_EQ(blue.pictureCalls(), kThreads * kRounds * 3);
}

}  // namespace
}  // namespace picsort::plugins

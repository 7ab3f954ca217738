// The exports of PICSORT's own plug-ins called directly: texts, both probe
// forms, memory and file-offset input, and stopping from the progress callback.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "plugins/shared_library.h"
#include "plugins/susie_api.h"
#include "tools/gif_writer.h"
#include "tests/plugins/picture_check.h"
#include "tools/png_writer.h"
#include "tests/support/temp_dir.h"

namespace picsort::testing {
namespace {

using plugins::SharedLibrary;

struct Exports {
  SharedLibrary library;
  SusieGetPluginInfo getPluginInfo = nullptr;
  SusieIsSupported isSupported = nullptr;
  SusieGetPictureInfo getPictureInfo = nullptr;
  SusieGetPicture getPicture = nullptr;
};

Exports load(const std::string& name) {
  std::string error;
  Exports e;
  e.library = SharedLibrary::open(spiFolder() + "/" + name, error);
  e.getPluginInfo = reinterpret_cast<SusieGetPluginInfo>(e.library.symbol("GetPluginInfo"));
  e.isSupported = reinterpret_cast<SusieIsSupported>(e.library.symbol("IsSupported"));
  e.getPictureInfo = reinterpret_cast<SusieGetPictureInfo>(e.library.symbol("GetPictureInfo"));
  e.getPicture = reinterpret_cast<SusieGetPicture>(e.library.symbol("GetPicture"));
  return e;
}

std::string smallPng() {
  PngPicture p;
  p.width = 3;
  p.height = 2;
  p.rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
  return encodePng(p);
}

std::string smallGif() {
  GifFrame f;
  f.width = 2;
  f.height = 2;
  f.indices = {0, 1, 1, 0};
  return encodeGif(GifPicture{2, 2, 0, {0xFF0000, 0x0000FF}, {f}});
}

// The two blocks of one GetPicture as bytes, or the failing code.
struct Decoded {
  int code = SPI_OTHER_ERROR;
  std::string info;
  std::string pixels;
};

Decoded decode(const Exports& e, const char* buf, intptr_t len, unsigned flag, std::size_t pixelBytes) {
  Decoded d;
  void* info = nullptr;
  void* pixels = nullptr;
  d.code = e.getPicture(buf, len, flag, &info, &pixels, nullptr, 0);
  if (d.code == SPI_ALL_RIGHT) {
    const auto* header = static_cast<const SusieBitmapInfoHeader*>(info);
    d.info.assign(static_cast<const char*>(info), header->biSize + header->biClrUsed * 4);
    d.pixels.assign(static_cast<const char*>(pixels), pixelBytes);
  }
  std::free(info);
  std::free(pixels);
  return d;
}

TEST(PluginExports, DescribeThemselves) {
  const struct {
    const char* module;
    const char* pattern;
  } cases[] = {{"ifpng.spi", "*.png"}, {"ifgif.spi", "*.gif"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    const Exports e = load(c.module);
    ASSERT_TRUE(e.getPluginInfo && e.isSupported && e.getPictureInfo && e.getPicture);
    char text[64];
    EXPECT_EQ(e.getPluginInfo(0, text, sizeof text), 4);
    EXPECT_STREQ(text, "00IN");
    EXPECT_GT(e.getPluginInfo(2, text, sizeof text), 0);
    EXPECT_STREQ(text, c.pattern);
    EXPECT_EQ(e.getPluginInfo(3, text, 3), 2);  // cut to the buffer, still terminated
    EXPECT_EQ(std::strlen(text), 2u);
    EXPECT_EQ(e.getPluginInfo(4, text, sizeof text), 0);
  }
}

TEST(PluginExports, RecogniseTheirFilesFromTheFirstBytesInABuffer) {
  const Exports png = load("ifpng.spi");
  const Exports gif = load("ifgif.spi");
  const struct {
    const char* name;
    std::string head;
    int png;
    int gif;
  } cases[] = {
      {"PNG", smallPng(), 1, 0},          {"GIF89a", smallGif(), 0, 1}, {"GIF87a", "GIF87a", 0, 1},
      {"JPEG", "\xFF\xD8\xFF\xE0", 0, 0}, {"empty", "", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    char head[SPI_PROBE_BYTES] = {};
    std::memcpy(head, c.head.data(), std::min(c.head.size(), sizeof head));
    EXPECT_EQ(png.isSupported("x", reinterpret_cast<uintptr_t>(head)), c.png);
    EXPECT_EQ(gif.isSupported("x", reinterpret_cast<uintptr_t>(head)), c.gif);
  }
}

TEST(PluginExports, MemoryAndFileOffsetInputGiveTheSamePictureAsTheFile) {
  TempDir dir;
  const struct {
    const char* module;
    std::string bytes;
    std::size_t pixelBytes;
  } cases[] = {{"ifpng.spi", smallPng(), 12 * 2}, {"ifgif.spi", smallGif(), 4 * 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    const Exports e = load(c.module);
    const std::string file = dir.write("picture", c.bytes);
    const std::string archive = dir.write("archive", std::string(100, 'x') + c.bytes);

    PictureInfo info{};
    ASSERT_EQ(e.getPictureInfo(c.bytes.data(), static_cast<intptr_t>(c.bytes.size()), SPI_INPUT_MEMORY, &info),
              SPI_ALL_RIGHT);
    EXPECT_EQ(info.width, c.module[2] == 'p' ? 3 : 2);
    EXPECT_EQ(info.height, 2);
    const void* text = info.hInfo;  // a packed member: copied before it is compared
    EXPECT_EQ(text, nullptr);

    const Decoded fromFile = decode(e, file.c_str(), 0, SPI_INPUT_FILE, c.pixelBytes);
    ASSERT_EQ(fromFile.code, SPI_ALL_RIGHT);
    const Decoded fromMemory =
        decode(e, c.bytes.data(), static_cast<intptr_t>(c.bytes.size()), SPI_INPUT_MEMORY, c.pixelBytes);
    const Decoded fromOffset = decode(e, archive.c_str(), 100, SPI_INPUT_FILE, c.pixelBytes);
    ASSERT_EQ(fromMemory.code, SPI_ALL_RIGHT);
    ASSERT_EQ(fromOffset.code, SPI_ALL_RIGHT);
    EXPECT_EQ(fromMemory.info, fromFile.info);
    EXPECT_EQ(fromMemory.pixels, fromFile.pixels);
    EXPECT_EQ(fromOffset.pixels, fromFile.pixels);

    EXPECT_EQ(decode(e, c.bytes.data(), static_cast<intptr_t>(c.bytes.size() / 2), SPI_INPUT_MEMORY, 0).code,
              SPI_OUT_OF_ORDER);
    EXPECT_EQ(decode(e, dir.file("missing").c_str(), 0, SPI_INPUT_FILE, 0).code, SPI_FILE_READ_ERROR);
  }
}

TEST(PluginExports, StopWhenTheProgressCallbackSaysSo) {
  TempDir dir;
  for (const char* module : {"ifpng.spi", "ifgif.spi"}) {
    SCOPED_TRACE(module);
    const Exports e = load(module);
    const std::string file = dir.write("picture", module[2] == 'p' ? smallPng() : smallGif());
    void* info = nullptr;
    void* pixels = nullptr;
    const auto stop = [](int, int, intptr_t data) { return *reinterpret_cast<int*>(data) += 1; };
    int calls = 0;
    EXPECT_EQ(e.getPicture(file.c_str(), 0, SPI_INPUT_FILE, &info, &pixels, stop, reinterpret_cast<intptr_t>(&calls)),
              SPI_ABORT);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(info, nullptr);
    EXPECT_EQ(pixels, nullptr);
  }
}

}  // namespace
}  // namespace picsort::testing

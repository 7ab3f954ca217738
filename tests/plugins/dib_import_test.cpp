// Checks on the blocks a plug-in returns, before the host reads them.
#include "plugins/dib_import.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

namespace picsort::plugins {
namespace {

struct Blocks {
  SusieBitmapInfoHeader header{};
  std::size_t tableEntries = 0;
  std::size_t infoBytes = 0;  // 0: header + table
  std::size_t pixelBytes = 0;
  PictureInfo reported{};
};

// A 3 × 2 picture at 8 bits with a full colour table: 4-byte rows, 8 pixel bytes.
Blocks eightBit() {
  Blocks b;
  b.header.biSize = sizeof(SusieBitmapInfoHeader);
  b.header.biWidth = 3;
  b.header.biHeight = 2;
  b.header.biPlanes = 1;
  b.header.biBitCount = 8;
  b.tableEntries = 256;
  b.pixelBytes = 8;
  b.reported.width = 3;
  b.reported.height = 2;
  return b;
}

ImportStatus run(const Blocks& b, graphics::Dib& out, const std::vector<std::uint8_t>& rows = {}) {
  const std::size_t infoBytes = b.infoBytes ? b.infoBytes : sizeof b.header + b.tableEntries * 4;
  std::vector<std::uint8_t> info(std::max(infoBytes, sizeof b.header), 0);
  std::memcpy(info.data(), &b.header, sizeof b.header);
  for (std::size_t i = 0; i < b.tableEntries && sizeof b.header + i * 4 + 4 <= info.size(); ++i) {
    info[sizeof b.header + i * 4] = static_cast<std::uint8_t>(i);  // blue = index, red = 0x80
    info[sizeof b.header + i * 4 + 2] = 0x80;
  }
  std::vector<std::uint8_t> pixels(b.pixelBytes, 0);
  std::copy(rows.begin(), rows.begin() + std::min(rows.size(), pixels.size()), pixels.begin());
  return importDib(b.reported, info.data(), infoBytes, pixels.data(), pixels.size(), out);
}

TEST(DibImport, RefusesHeadersThatDisagreeWithTheBlocksOrTheReportedSize) {
  struct Case {
    const char* name;
    void (*lie)(Blocks&);
  };
  const Case cases[] = {
      {"bit count 7", [](Blocks& b) { b.header.biBitCount = 7; }},
      {"two planes", [](Blocks& b) { b.header.biPlanes = 2; }},
      {"RLE8 rows", [](Blocks& b) { b.header.biCompression = 1; }},
      {"width 0", [](Blocks& b) { b.header.biWidth = b.reported.width = 0; }},
      {"negative width", [](Blocks& b) { b.header.biWidth = b.reported.width = -3; }},
      {"height 0", [](Blocks& b) { b.header.biHeight = b.reported.height = 0; }},
      {"height INT_MIN", [](Blocks& b) { b.header.biHeight = INT_MIN; }},
      {"reported width differs", [](Blocks& b) { b.reported.width = 4; }},
      {"reported height differs", [](Blocks& b) { b.reported.height = 1; }},
      {"above the pixel cap",
       [](Blocks& b) {
         b.header.biWidth = b.reported.width = 1 << 15;
         b.header.biHeight = b.reported.height = 1 << 14;
       }},
      {"more colours than 8 bits index", [](Blocks& b) { b.header.biClrUsed = 257; }},
      {"info block short of its colour table", [](Blocks& b) { b.infoBytes = sizeof b.header + 255 * 4; }},
      {"info block short of the header", [](Blocks& b) { b.infoBytes = sizeof b.header - 1; }},
      {"pixel block one byte short", [](Blocks& b) { b.pixelBytes = 7; }},
      {"core header size", [](Blocks& b) { b.header.biSize = 12; }},
      {"header size past the block", [](Blocks& b) { b.header.biSize = 124; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Blocks b = eightBit();
    c.lie(b);
    graphics::Dib out;
    ASSERT_TRUE(out.create(5, 5, 24));
    EXPECT_EQ(run(b, out), ImportStatus::Refused);
    EXPECT_TRUE(out.empty());
  }
}

TEST(DibImport, TakesTheColourTableItsHeaderCounts) {
  Blocks b = eightBit();
  b.header.biClrUsed = 2;  // a two-entry table: the block needs only 8 bytes of it
  b.tableEntries = 2;
  graphics::Dib out;
  ASSERT_EQ(run(b, out, {1, 0, 1, 0, 0, 1, 0, 0}), ImportStatus::Ok);
  EXPECT_EQ(out.bitCount(), 8);
  EXPECT_EQ(out.palette().size(), 256u);
  EXPECT_EQ(out.pixel(0, 1), 0x800001u);  // stored row 0 is the bottom row
  EXPECT_EQ(out.pixel(1, 1), 0x800000u);
  EXPECT_EQ(out.pixel(1, 0), 0x800001u);
  EXPECT_EQ(out.palette()[2], 0u);
}

TEST(DibImport, KeepsRowOrderOfBottomUpAndTopDownBlocks) {
  // Two 1 × 2 rows at 24 bits: stored row 0 is red, stored row 1 is blue.
  const std::vector<std::uint8_t> rows = {0x00, 0x00, 0xFF, 0, 0xFF, 0x00, 0x00, 0};
  for (int sign : {1, -1}) {
    SCOPED_TRACE(sign);
    Blocks b = eightBit();
    b.header.biBitCount = 24;
    b.header.biWidth = b.reported.width = 1;
    b.header.biHeight = 2 * sign;
    b.tableEntries = 0;
    b.pixelBytes = rows.size();
    graphics::Dib out;
    ASSERT_EQ(run(b, out, rows), ImportStatus::Ok);
    EXPECT_EQ(out.height(), 2);
    EXPECT_EQ(out.pixel(0, 0), sign > 0 ? 0x0000FFu : 0xFF0000u);
    EXPECT_EQ(out.pixel(0, 1), sign > 0 ? 0xFF0000u : 0x0000FFu);
  }
}

}  // namespace
}  // namespace picsort::plugins

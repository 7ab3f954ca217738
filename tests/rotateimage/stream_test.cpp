// Reading BMP streams into the control's source form (as the control takes
// pictures of other depths), the picture intake from a bitmap, and saving the
// rendered picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "rotateimage/bmp_image.h"
#include "rotateimage/bmp_reader.h"
#include "rotateimage/dib_bridge.h"
#include "rotateimage/rotate_image.h"
#include "tests/rotateimage/fixtures.h"
#include "tests/support/temp_dir.h"

namespace picsort::rotateimage {
namespace {

using testing::BmpSpec;
using testing::imageBitCount;
using testing::imageHeight;
using testing::imageIndex;
using testing::imagePixel;
using testing::imageTableEntry;
using testing::imageWidth;
using testing::makeBmpStream;
using testing::renderedImage;

// A stream with junk around the picture, positioned at its start.
struct Framed {
  MemoryStream stream;
  std::uint64_t start;
};
Framed framed(const std::vector<std::uint8_t>& bmp, std::size_t trailing = 3) {
  std::vector<std::uint8_t> bytes{9, 9, 9, 9, 9};
  bytes.insert(bytes.end(), bmp.begin(), bmp.end());
  bytes.insert(bytes.end(), trailing, 7);
  Framed f{MemoryStream(std::move(bytes)), 5};
  f.stream.seek(5);
  return f;
}

// What the reader made of the stream: an empty view when it was rejected.
struct Read {
  BmpBuffer image;
  BmpView view;
};
Read readStream(MemoryStream& stream) {
  Read r;
  if (readBmpStream(stream, r.image)) {
    EXPECT_TRUE(viewImage(r.image, r.view));
  }
  return r;
}

TEST(ReadBmpStream, OneBitPicturesAreBlackAndWhite) {
  BmpSpec s;
  s.width = 10;
  s.height = 2;
  s.bitCount = 1;
  s.colourCount = 2;
  s.table = {0x00FF0000, 0x000000FF};  // red, blue
  s.rows = {0b10110000, 0b01000000, 0, 0, 0b01000000, 0b00000000, 0, 0};
  auto f = framed(makeBmpStream(s));
  const Read read = readStream(f.stream);
  const BmpView& src = read.view;
  ASSERT_FALSE(src.empty());
  EXPECT_EQ(src.bitCount, 8);
  EXPECT_EQ(imageTableEntry(src, 0), 0x00000000u);
  EXPECT_EQ(imageTableEntry(src, 1), 0x00FFFFFFu);
  const int row0[10] = {1, 0, 1, 1, 0, 0, 0, 0, 0, 1};
  for (int x = 0; x < 10; ++x) EXPECT_EQ(imageIndex(src, x, 0), row0[x]) << x;
  EXPECT_EQ(imageIndex(src, 1, 1), 1);
}

TEST(ReadBmpStream, WidensIndexedAndTrueColourPixels) {
  struct Case {
    const char* name;
    BmpSpec layout;
    int bitCount;
    std::vector<std::uint32_t> expected;  // colours of row 0, left to right
  };
  const Case cases[] = {
      {"4-bit, high nibble first, 16 colours by default",
       {3, 1, 4, 0, 0, 0, 40, std::vector<std::uint32_t>(16, 0x00010101), {0x12, 0x30, 0, 0}},
       8,
       {0x00010101, 0x00010101, 0x00010101}},
      {"16-bit 5-5-5", {2, 1, 16, 0, 0, 0, 40, {}, {0x01, 0x7E, 0xFF, 0xFF}}, 24, {0x00FF8308, 0x00FFFFFF}},
      {"24-bit", {2, 1, 24, 0, 0, 0, 40, {}, {1, 2, 3, 4, 5, 6, 0, 0}}, 24, {0x00030201, 0x00060504}},
      {"32-bit keeps blue, green, red",
       {2, 1, 32, 0, 0, 0, 40, {}, {1, 2, 3, 99, 4, 5, 6, 99}},
       24,
       {0x00030201, 0x00060504}},
      {"2-bit rows copied as bytes, the rest black",
       {5, 1, 2, 0, 0, 0, 40, {}, {1, 2, 3, 4}},
       24,
       {0x00030201, 0x00000004, 0, 0, 0}},
      {"larger info header", {1, 1, 24, 0, 0, 0, 56, {}, {7, 8, 9, 0}}, 24, {0x00090807}},
  };
  for (const Case& c : cases) {
    auto f = framed(makeBmpStream(c.layout));
    const Read read = readStream(f.stream);
    const BmpView& src = read.view;
    ASSERT_FALSE(src.empty()) << c.name;
    EXPECT_EQ(src.bitCount, c.bitCount) << c.name;
    for (std::size_t x = 0; x < c.expected.size(); ++x) {
      EXPECT_EQ(imagePixel(src, static_cast<int>(x), 0), c.expected[x]) << c.name << " x=" << x;
    }
  }
}

TEST(ReadBmpStream, FourBitIndicesComeFromBothNibbles) {
  BmpSpec s{3, 1, 4, 0, 0, 0, 40, {}, {0x12, 0x30, 0, 0}};
  for (std::uint32_t i = 0; i < 16; ++i) s.table.push_back(i);
  auto f = framed(makeBmpStream(s));
  const Read read = readStream(f.stream);
  ASSERT_FALSE(read.view.empty());
  EXPECT_EQ(imageIndex(read.view, 0, 0), 1);
  EXPECT_EQ(imageIndex(read.view, 1, 0), 2);
  EXPECT_EQ(imageIndex(read.view, 2, 0), 3);
}

TEST(ReadBmpStream, PixelOffsetInsideTheTableReadsAfterTheTable) {
  BmpSpec s{4, 1, 8, 4, 0, 54, 40, {0x00000011, 0x00000022, 0x00000033, 0x00000044}, {3, 2, 1, 0}};
  auto f = framed(makeBmpStream(s));
  const Read read = readStream(f.stream);
  const BmpView& src = read.view;
  ASSERT_FALSE(src.empty());
  for (int x = 0; x < 4; ++x) EXPECT_EQ(imageIndex(src, x, 0), 3 - x);
  EXPECT_EQ(imagePixel(src, 0, 0), 0x00000044u);
}

TEST(ReadBmpStream, LeavesThePositionAfterTheDeclaredFileSize) {
  BmpSpec s{2, 2, 24, 0, 0, 0, 40, {}, std::vector<std::uint8_t>(16, 5)};
  std::vector<std::uint8_t> bmp = makeBmpStream(s);
  putU32(bmp.data(), bmp::kFileSize, 1000);  // declared larger than it is
  auto f = framed(bmp);
  EXPECT_FALSE(readStream(f.stream).view.empty());
  EXPECT_EQ(f.stream.position(), f.start + 1000);
}

TEST(ReadBmpStream, RejectsAndRestoresThePosition) {
  const BmpSpec good{3, 2, 24, 0, 0, 0, 40, {}, std::vector<std::uint8_t>(24, 1)};
  const struct {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> spoil;
  } cases[] = {
      {"truncated", [](auto& b) { b.pop_back(); }},
      {"header only", [](auto& b) { b.resize(54); }},
      {"shorter than a header", [](auto& b) { b.resize(20); }},
      {"type", [](auto& b) { b[1] = 'A'; }},
      {"reserved", [](auto& b) { b[bmp::kReserved2] = 1; }},
      {"info header 39", [](auto& b) { putU32(b.data(), bmp::kInfoSize, 39); }},
      {"planes", [](auto& b) { putU16(b.data(), bmp::kPlanes, 2); }},
      {"bit fields", [](auto& b) { putU32(b.data(), bmp::kCompression, 3); }},
      {"bits 0", [](auto& b) { putU16(b.data(), bmp::kBitCount, 0); }},
      {"bits 33", [](auto& b) { putU16(b.data(), bmp::kBitCount, 33); }},
      {"257 colours", [](auto& b) { putU32(b.data(), bmp::kClrUsed, 257); }},
      {"top-down", [](auto& b) { putU32(b.data(), bmp::kHeight, static_cast<std::uint32_t>(-2)); }},
      {"width 0", [](auto& b) { putU32(b.data(), bmp::kWidth, 0); }},
      {"huge height", [](auto& b) { putU32(b.data(), bmp::kHeight, 0x7FFFFFFF); }},
      {"offset past the end", [](auto& b) { putU32(b.data(), bmp::kOffBits, 0xFFFFFFF0u); }},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> bmp = makeBmpStream(good);
    c.spoil(bmp);
    auto f = framed(bmp, 0);
    const Read read = readStream(f.stream);
    EXPECT_TRUE(read.image.empty()) << c.name;
    EXPECT_EQ(f.stream.position(), f.start) << c.name;
  }
}

TEST(ReadBmpStream, SixteenBitWithBitFieldsShowsNothingButFiveFiveFiveDoes) {
  BmpSpec s{2, 1, 16, 0, 0, 0, 40, {}, {0x1F, 0x00, 0xE0, 0x03}};
  auto plain = framed(makeBmpStream(s));
  const Read read = readStream(plain.stream);
  ASSERT_FALSE(read.view.empty());
  EXPECT_EQ(imagePixel(read.view, 0, 0), 0x000000FFu);
  EXPECT_EQ(imagePixel(read.view, 1, 0), 0x0000FF00u);
  s.compression = 3;
  auto fields = framed(makeBmpStream(s));
  EXPECT_TRUE(readStream(fields.stream).image.empty());
}

TEST(BitmapIntake, TakesEveryDepthAndKeepsTheGuardByte) {
  RotateImage image;
  graphics::Dib one;
  one.create(9, 3, 1);
  one.setPalette({0x00FF0000, 0x000000FF});
  one.mutableRow(2)[0] = 0x80;  // bottom-left pixel set
  image.setBitmap(&one);
  ASSERT_GT(image.outputWidth(), 0);
  EXPECT_EQ(imagePixel(renderedImage(image), 0, 0), 0x00FFFFFFu);
  EXPECT_EQ(imagePixel(renderedImage(image), 1, 0), 0x00000000u);

  const graphics::Dib eight = testing::makeDib8(5, 2, {0x00102030, 0x00405060}, [](int x, int) { return x & 1; });
  image.setBitmap(&eight);
  ASSERT_GT(image.outputWidth(), 0);
  EXPECT_EQ(image.source().colourCount, 2);
  EXPECT_EQ(imagePixel(renderedImage(image), 1, 1), 0x00405060u);

  const graphics::Dib rgb = testing::makeDib24(4, 2, testing::uniqueColour);
  image.setBitmap(&rgb);
  EXPECT_EQ(image.source().pixels, rgb.bits());

  image.setBitmap(nullptr);
  EXPECT_TRUE(image.bitmap().empty());
  EXPECT_EQ(image.outputWidth(), 0);
  graphics::Dib copy = rgb;
  image.saveToBitmap(copy);
  EXPECT_TRUE(copy.empty());
}

TEST(BitmapIntake, RendersThePicturesOwnRows) {
  graphics::Dib loader = testing::makeDib24(64, 48, testing::uniqueColour);
  RotateImage image;
  image.setBitmap(&loader);
  // No second copy of the picture: the control renders the loader's buffer.
  EXPECT_EQ(image.source().pixels, loader.bits());
  // The loader writing its picture afterwards gets a copy; what is shown stays.
  loader.mutableRow(0)[0] ^= 0xFF;
  EXPECT_FALSE(image.bitmap().sharesPixelsWith(loader));
  image.setNegative(true);
  image.setNegative(false);
  for (int row = 0; row < 48; ++row) {
    for (int x = 0; x < 64; ++x) ASSERT_EQ(imagePixel(renderedImage(image), x, row), testing::uniqueColour(x, row));
  }
  // A picture cleared first, as the main window does before loading the next.
  image.setBitmap(nullptr);
  const graphics::Dib second = testing::makeDib24(64, 48, [](int x, int row) { return testing::uniqueColour(row, x); });
  image.setBitmap(&second);
  for (int row = 0; row < 48; ++row) {
    for (int x = 0; x < 64; ++x) ASSERT_EQ(imagePixel(renderedImage(image), x, row), testing::uniqueColour(row, x));
  }
}

TEST(BitmapIntake, FourByteAccessAtTheLastPixelStaysInTheImage) {
  // 4 pixels of 3 bytes fill a row exactly: the last pixel is followed only by the guard byte.
  const graphics::Dib rgb = testing::makeDib24(4, 3, testing::uniqueColour);
  for (int angle : {0, 90, 180, 270, 33}) {
    RotateImage image;
    image.setBitmap(&rgb);
    image.setNegative(true);
    image.setAngle(angle);
    EXPECT_GT(image.outputWidth(), 0) << angle;
  }
  RotateImage image;
  image.setBitmap(&rgb);
  EXPECT_EQ(imagePixel(renderedImage(image), 3, 2), testing::uniqueColour(3, 2));
}

TEST(SaveRendered, FileAndBitmapHoldTheDisplayedPicture) {
  const graphics::Dib rgb = testing::makeDib24(5, 3, testing::uniqueColour);
  RotateImage image;
  testing::TempDir dir;
  image.saveToFile(dir.file("none.bmp"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("none.bmp")));

  image.setBitmap(&rgb);
  image.setAngle(90);
  graphics::Dib bitmap;
  image.saveToBitmap(bitmap);
  ASSERT_EQ(bitmap.width(), 3);
  ASSERT_EQ(bitmap.height(), 5);
  EXPECT_EQ(bitmap.pixel(0, 4), testing::uniqueColour(4, 0));  // bottom-left shows the bottom-right

  image.saveToFile(dir.file("turned.bmp"));
  const std::string file = testing::TempDir::read(dir.file("turned.bmp"));
  // Exactly one BMP file image: its declared size is the file's, no guard byte after it.
  ASSERT_GE(file.size(), 54u);
  EXPECT_EQ(getU32(reinterpret_cast<const std::uint8_t*>(file.data()), bmp::kFileSize), file.size());
  // Read back as the control holds an image in memory: with a guard byte after it.
  BmpBuffer held(file.begin(), file.end());
  held.push_back(0);
  graphics::Dib reloaded;
  ASSERT_TRUE(decodeDib(held, reloaded));
  ASSERT_EQ(reloaded.width(), 3);
  ASSERT_EQ(reloaded.height(), 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(reloaded.pixel(x, y), bitmap.pixel(x, y)) << x << "," << y;
  }
  EXPECT_THROW(image.saveToFile(dir.file("no/such/folder.bmp")), std::system_error);
}

}  // namespace
}  // namespace picsort::rotateimage

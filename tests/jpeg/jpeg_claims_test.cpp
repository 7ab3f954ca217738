// Claims a JPEG's data must back: the frame size against the data left, the
// scans × pixels work of a progressive file, and the picture memory budget.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>
// jpeglib.h expects size_t and FILE to be declared already.
#include <jpeglib.h>

#include "graphics/jpeg_codec.h"
#include "graphics/jpeg_markers.h"
#include "tests/graphics/allocation_probe.h"
#include "tests/jpeg/jpeg_fixtures.h"
#include "tools/flat_jpeg.h"

namespace picsort::graphics {
namespace {

using testing::Bytes;
using testing::FixtureSpace;
using testing::FlatJpeg;

Bytes bytesOf(const FlatJpeg& shape) {
  const std::string file = testing::flatJpeg(shape);
  return Bytes(file.begin(), file.end());
}

// A flat grey side × side picture, arithmetic coded: a few hundred bytes at any size.
Bytes flatArithmeticJpeg(int side) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(side);
  info.image_height = static_cast<JDIMENSION>(side);
  info.input_components = 1;
  info.in_color_space = JCS_GRAYSCALE;
  jpeg_set_defaults(&info);
  info.arith_code = TRUE;
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(side), 100);
  while (info.next_scanline < info.image_height) {
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&info, &p, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

// Arithmetic coding has no floor per block: a real flat file is shown, but the
// same few bytes claiming a huge frame are refused before allocating.
TEST(JpegClaims, ArithmeticFilesAreBackedAboveSixteenMegapixels) {
  const Bytes flat = flatArithmeticJpeg(2048);
  ASSERT_LT(flat.size(), 1024u);
  Dib picture;
  const JpegResult shown = decodeJpeg(flat, {}, picture);
  EXPECT_TRUE(shown.ok()) << shown.detail;
  EXPECT_EQ(picture.width(), 2048);
  testing::resetLargestAllocation();
  Bytes huge = flat;
  for (std::size_t i = 2; i + 8 < huge.size(); ++i) {
    if (huge[i] == 0xFF && huge[i + 1] == 0xC9) {  // the arithmetic-coded frame header
      huge[i + 5] = huge[i + 7] = 0x40;            // 16384 × 16384
      huge[i + 6] = huge[i + 8] = 0x00;
      break;
    }
  }
  EXPECT_EQ(decodeJpeg(huge, {}, picture).status, JpegStatus::Truncated);
  EXPECT_TRUE(picture.empty());
  EXPECT_LT(testing::largestAllocation(), std::size_t{16} << 20);
}

TEST(JpegScanCount, CountsEveryScanOfAFile) {
  EXPECT_EQ(jpeg::countScans(testing::makeFixtureJpeg(32, 32, FixtureSpace::Grey, {90}, 64)), 64);
  EXPECT_EQ(jpeg::countScans(bytesOf({64, false, 0, 0})), 1);
  EXPECT_EQ(jpeg::countScans(bytesOf({64, true, 30, 0})), 31);
  EXPECT_EQ(jpeg::countScans({}), 0);
}

TEST(JpegFrameSize, IsFoundInTheHeadOfAFile) {
  const Bytes file = testing::makeFixtureJpeg(40, 24, FixtureSpace::CmykAdobe, {1, 2, 3, 4});
  const auto frame = jpeg::findFrameSize(file);
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(frame->width, 40u);
  EXPECT_EQ(frame->height, 24u);
  EXPECT_EQ(frame->components, 4);
  // A head cut before the frame header does not tell.
  EXPECT_FALSE(jpeg::findFrameSize(std::span<const std::uint8_t>(file.data(), 20)).has_value());
}

struct ClaimCase {
  const char* name;
  FlatJpeg shape;
  JpegStatus status;
  friend void PrintTo(const ClaimCase& c, std::ostream* os) { *os << c.name; }
};

class JpegClaims : public ::testing::TestWithParam<ClaimCase> {};

// Both decodes refuse a claim before the picture's buffer is allocated, and
// accept a file whose data backs its claim, however small it is.
TEST_P(JpegClaims, AreRefusedBeforeAllocatingOrShown) {
  const Bytes file = bytesOf(GetParam().shape);
  Dib picture;
  testing::resetLargestAllocation();
  const JpegResult full = decodeJpeg(file, {}, picture);
  EXPECT_EQ(full.status, GetParam().status) << full.detail;
  EXPECT_EQ(picture.empty(), !full.ok());
  const JpegResult scaled = decodeJpegScaled(file, fixedJpegScale(8), picture);
  EXPECT_EQ(scaled.status, GetParam().status) << scaled.detail;
  if (!full.ok()) {
    EXPECT_LT(testing::largestAllocation(), std::size_t{16} << 20);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, JpegClaims,
    ::testing::Values(ClaimCase{"BaselineDataCutShort", {8192, false, 0, 1000}, JpegStatus::Truncated},
                      ClaimCase{"ProgressiveDataCutShort", {8192, true, 0, 1000}, JpegStatus::Truncated},
                      ClaimCase{"ScansTimesPixelsTooMany", {4096, true, 300, 0}, JpegStatus::TooManyScans},
                      ClaimCase{"TinyButComplete", {2048, true, 3, 0}, JpegStatus::Ok}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace picsort::graphics

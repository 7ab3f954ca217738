// Claims a JPEG's data must back: the frame size against the data left, the
// scans × pixels work of a progressive file, and the picture memory budget.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/jpeg_codec.h"
#include "graphics/jpeg_scan_count.h"
#include "tests/graphics/allocation_probe.h"
#include "tests/jpeg/jpeg_fixtures.h"
#include "tools/flat_jpeg.h"

namespace picsort::graphics {
namespace {

using testing::Bytes;
using testing::FixtureSpace;
using testing::FlatJpeg;

Bytes bytesOf(const FlatJpeg& spec) {
  const std::string file = testing::flatJpeg(spec);
  return Bytes(file.begin(), file.end());
}

TEST(JpegScanCount, CountsEveryScanOfAFile) {
  EXPECT_EQ(jpeg::countScans(testing::makeFixtureJpeg(32, 32, FixtureSpace::Grey, {90}, 64)), 64);
  EXPECT_EQ(jpeg::countScans(bytesOf({64, false, 0, 0})), 1);
  EXPECT_EQ(jpeg::countScans(bytesOf({64, true, 30, 0})), 31);
  EXPECT_EQ(jpeg::countScans({}), 0);
}

struct ClaimCase {
  const char* name;
  FlatJpeg spec;
  JpegStatus status;
  friend void PrintTo(const ClaimCase& c, std::ostream* os) { *os << c.name; }
};

class JpegClaims : public ::testing::TestWithParam<ClaimCase> {};

// Both decodes refuse a claim before the picture's buffer is allocated, and
// accept a file whose data backs its claim, however small it is.
TEST_P(JpegClaims, AreRefusedBeforeAllocatingOrShown) {
  const Bytes file = bytesOf(GetParam().spec);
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

// Claims the format plug-ins check before they allocate: a TIFF's strips
// against its raster, a WebP animation's canvas against its frames, a RAW's
// raw size against its file. Each file of a few hundred bytes is refused
// without any large request (the resident peaks are in hostile_files_test).
#include <gtest/gtest.h>

#include <string>

#include "plugins/plugin_host.h"
#include "tests/graphics/allocation_probe.h"
#include "tests/support/temp_dir.h"
#include "tools/hostile_files.h"

namespace picsort::testing {
namespace {

constexpr std::size_t kLargestAllowed = std::size_t{32} << 20;

TEST(PluginClaims, UnbackedClaimsAreRefusedBeforeAnythingLargeIsAllocated) {
  const plugins::PluginHost host(PICSORT_SPI_DIR);
  TempDir dir;
  for (const char* name : {"strip_claim.tif", "canvas_claim.webp", "raw_claim.dng"}) {
    SCOPED_TRACE(name);
    std::string path;
    for (const HostileFile& file : hostileFiles()) {
      if (file.name == name) path = writeHostileFile(dir.path(), file);
    }
    ASSERT_FALSE(path.empty());
    graphics::Dib picture;
    resetLargestAllocation();
    const plugins::DecodeResult result = host.decode(path, picture);
    // Refused by the size query already, or by the decode.
    EXPECT_TRUE(result.status == plugins::DecodeStatus::InfoFailed ||
                result.status == plugins::DecodeStatus::PictureFailed);
    EXPECT_TRUE(picture.empty());
    EXPECT_LT(largestAllocation(), kLargestAllowed);
  }
}

}  // namespace
}  // namespace picsort::testing

// The extensions the plug-ins announce, the file list's mask built from them,
// and the loader's choice of decoder by them.
#include "plugins/plugin_extensions.h"

#include <gtest/gtest.h>

#include "listing/folder_listing.h"
#include "listing/picture_kind.h"
#include "plugins/plugin_host.h"
#include "tests/plugins/picture_check.h"

namespace picsort::testing {
namespace {

using Extensions = std::vector<std::string>;

TEST(PluginExtensions, HostCollectsWhatEachLoadedPluginAnnouncesInOrder) {
  plugins::PluginHost host(spiFolder());
  const Extensions expected = {".gif", ".heic", ".heif", ".hif",  ".avif", ".png", ".cr2", ".cr3",
                               ".crw", ".nef",  ".nrw",  ".arw",  ".dng",  ".raf", ".orf", ".rw2",
                               ".rwl", ".pef",  ".srw",  ".3fr",  ".fff",  ".iiq", ".mef", ".mos",
                               ".erf", ".x3f",  ".tif",  ".tiff", ".btf",  ".tf8", ".webp"};
  EXPECT_EQ(host.extensions(), expected);
  for (const plugins::PluginModule& module : host.modules()) {
    if (module.path.ends_with("/iftiff.spi")) {
      EXPECT_EQ(module.extensions, (Extensions{".tif", ".tiff", ".btf", ".tf8"}));
    }
  }
}

TEST(PluginExtensions, PatternsGiveLowerCaseExtensionsAndNothingWider) {
  const struct {
    const char* patterns;
    Extensions expected;
  } cases[] = {
      {"*.HEIC;*.heif", {".heic", ".heif"}},
      {" *.jpg ; *.Jpeg ;", {".jpg", ".jpeg"}},
      {"*.png;*.PNG", {".png"}},
      {"*.cr-2;*.x_y", {".cr-2", ".x_y"}},
      {"*.*;*;*.;photo?.jpg;*.a b;x.jpg;*.j*", {}},
      {"*.abcdefghijklmnopq", {}},  // longer than any extension
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.patterns);
    EXPECT_EQ(plugins::extensionsOfPatterns(c.patterns), c.expected);
  }
}

TEST(PluginExtensions, FullMaskAddsOnlyExtensionsItLacks) {
  using plugins::maskWithExtensions;
  const std::string mask = listing::kPictureMask;
  EXPECT_EQ(maskWithExtensions(mask, {}), mask);
  EXPECT_EQ(maskWithExtensions(mask, {".gif", ".heic", ".png", ".webp"}), mask + ";*.heic;*.webp");
  EXPECT_EQ(maskWithExtensions("*.JPG", {".jpg", ".dng"}), "*.JPG;*.dng");
  EXPECT_EQ(maskWithExtensions("", {".dng", ".DNG", "dng", ".*", ".dng"}), "*.dng");
  EXPECT_TRUE(listing::matchesMask("IMG_0035.DNG", maskWithExtensions(mask, {".dng"})));
  EXPECT_FALSE(listing::matchesMask("IMG_0035.DNG", mask));
}

TEST(PluginExtensions, AnnouncedExtensionsGoToThePlugins) {
  const Extensions announced = {".heic", ".dng"};
  EXPECT_EQ(listing::pictureKind("/card/IMG_0035.HEIC", announced), listing::PictureKind::Plugin);
  EXPECT_EQ(listing::pictureKind("/card/IMG_0035.dng", announced), listing::PictureKind::Plugin);
  EXPECT_EQ(listing::pictureKind("/card/IMG_0035.HEIC"), listing::PictureKind::Other);
  EXPECT_EQ(listing::pictureKind("/card/IMG_0035.JPG", announced), listing::PictureKind::Jpeg);
  EXPECT_EQ(listing::pictureKind("/card.dng/noext", announced), listing::PictureKind::Other);
}

}  // namespace
}  // namespace picsort::testing

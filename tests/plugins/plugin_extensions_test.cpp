// The extensions the plug-ins announce, the file list's mask built from them,
// and the loader's choice of decoder by them.
#include "plugins/plugin_extensions.h"

#include <gtest/gtest.h>

#include "plugins/plugin_host.h"
#include "tests/plugins/picture_check.h"
#include "view/folder_listing.h"
#include "view/picture_kind.h"

namespace picsort::testing {
namespace {

using Extensions = std::vector<std::string>;

TEST(PluginExtensions, HostCollectsWhatEachLoadedPluginAnnouncesInOrder) {
  plugins::PluginHost host(spiFolder());
  const Extensions expected = {".gif", ".heic", ".heif", ".hif", ".png", ".cr2", ".cr3",  ".nef", ".arw",
                               ".dng", ".raf",  ".orf",  ".rw2", ".pef", ".tif", ".tiff", ".webp"};
  EXPECT_EQ(host.extensions(), expected);
  for (const plugins::PluginModule& module : host.modules()) {
    if (module.path.ends_with("/iftiff.spi")) {
      EXPECT_EQ(module.extensions, (Extensions{".tif", ".tiff"}));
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
  const std::string mask = view::kPictureMask;
  EXPECT_EQ(maskWithExtensions(mask, {}), mask);
  EXPECT_EQ(maskWithExtensions(mask, {".gif", ".heic", ".png", ".webp"}), mask + ";*.heic;*.webp");
  EXPECT_EQ(maskWithExtensions("*.JPG", {".jpg", ".dng"}), "*.JPG;*.dng");
  EXPECT_EQ(maskWithExtensions("", {".dng", ".DNG", "dng", ".*", ".dng"}), "*.dng");
  EXPECT_TRUE(view::matchesMask("IMG_0035.DNG", maskWithExtensions(mask, {".dng"})));
  EXPECT_FALSE(view::matchesMask("IMG_0035.DNG", mask));
}

TEST(PluginExtensions, AnnouncedExtensionsGoToThePlugins) {
  const Extensions announced = {".heic", ".dng"};
  EXPECT_EQ(view::pictureKind("/card/IMG_0035.HEIC", announced), view::PictureKind::Plugin);
  EXPECT_EQ(view::pictureKind("/card/IMG_0035.dng", announced), view::PictureKind::Plugin);
  EXPECT_EQ(view::pictureKind("/card/IMG_0035.HEIC"), view::PictureKind::Other);
  EXPECT_EQ(view::pictureKind("/card/IMG_0035.JPG", announced), view::PictureKind::Jpeg);
  EXPECT_EQ(view::pictureKind("/card.dng/noext", announced), view::PictureKind::Other);
}

}  // namespace
}  // namespace picsort::testing

// PICSORT's camera RAW plug-in as the viewer opens a file: a DNG with a big
// embedded preview (in IFD 0 or in its XMP packet) shows that preview, upright
// by the RAW's orientation; one whose preview is small is developed at half
// size; damaged files fail.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string_view>
#include <thread>
#include <utility>

#include "graphics/jpeg_codec.h"
#include "plugins/plugin_host.h"
#include "plugins/shared_library.h"
#include "plugins/susie_api.h"
#include "tests/plugins/picture_check.h"
#include "tests/plugins/stored_position.h"
#include "tests/support/temp_dir.h"
#include "tools/base64_text.h"
#include "tools/camera_raw_writer.h"
#include "tools/tiff_writer.h"
#include "view/picture_loader.h"

namespace picsort::testing {
namespace {

using plugins::PluginHost;

constexpr int kRawWidth = 96;
constexpr int kRawHeight = 64;
constexpr int kJpegTolerance = 16;

// Quadrants in four colours: top left red, top right green, bottom left blue, bottom right white.
std::uint32_t quadrantColour(int x, int y, int width, int height) {
  static constexpr std::uint32_t kColours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  return kColours[(y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0)];
}

std::vector<std::uint8_t> previewJpeg(int width, int height) {
  graphics::Dib picture;
  EXPECT_TRUE(picture.create(width, height, 24));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = quadrantColour(x, y, width, height);
      std::uint8_t* p = picture.mutableRow(y) + 3 * x;
      p[0] = static_cast<std::uint8_t>(c), p[1] = static_cast<std::uint8_t>(c >> 8),
      p[2] = static_cast<std::uint8_t>(c >> 16);
    }
  }
  std::vector<std::uint8_t> jpeg;
  EXPECT_TRUE(graphics::encodeJpeg(picture, 95, jpeg).ok());
  return jpeg;
}

DngPicture dng(int previewWidth, int previewHeight, int orientation) {
  DngPicture p;
  p.rawWidth = kRawWidth;
  p.rawHeight = kRawHeight;
  p.previewWidth = previewWidth;
  p.previewHeight = previewHeight;
  p.previewJpeg = previewJpeg(previewWidth, previewHeight);
  p.orientation = orientation;
  return p;
}

// The colour at the centre of each upright quadrant matches the stored quadrant it came from.
::testing::AssertionResult quadrantsUpright(const graphics::Dib& out, int orientation, int storedWidth,
                                            int storedHeight) {
  for (const auto& [fx, fy] : {std::pair{1, 1}, std::pair{3, 1}, std::pair{1, 3}, std::pair{3, 3}}) {
    const int x = out.width() * fx / 4;
    const int y = out.height() * fy / 4;
    const auto [sx, sy] = storedPosition(orientation, x, y, storedWidth, storedHeight);
    const std::uint32_t want = quadrantColour(sx, sy, storedWidth, storedHeight);
    const std::uint32_t got = out.pixel(x, y);
    for (int shift = 0; shift <= 16; shift += 8) {
      if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) >
          kJpegTolerance) {
        return ::testing::AssertionFailure()
               << "at (" << x << ", " << y << "): " << std::hex << got << ", expected " << want;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(RawPlugin, ShowsTheEmbeddedPreviewUprightByTheRawsOrientation) {
  constexpr int kPreviewWidth = 1200;  // the long side at least 1000 pixels
  constexpr int kPreviewHeight = 800;
  TempDir dir;
  PluginHost host(spiFolder());
  for (const int orientation : {1, 3, 6, 8}) {
    SCOPED_TRACE(orientation);
    const std::string path = dir.file("IMG_0035.DNG");
    ASSERT_TRUE(writeDng(path, dng(kPreviewWidth, kPreviewHeight, orientation)));
    graphics::Dib out;
    ASSERT_TRUE(view::loadPicture(path, {}, host, out).loaded());
    EXPECT_TRUE(host.pluginFor(path)->path.ends_with("/ifraw.spi"));
    const bool quarterTurn = orientation >= 5;
    ASSERT_EQ(out.width(), quarterTurn ? kPreviewHeight : kPreviewWidth);
    ASSERT_EQ(out.height(), quarterTurn ? kPreviewWidth : kPreviewHeight);
    EXPECT_TRUE(quadrantsUpright(out, orientation, kPreviewWidth, kPreviewHeight));
  }
}

TEST(RawPlugin, SmallPreviewGivesWayToAHalfSizeDevelopment) {
  TempDir dir;
  PluginHost host(spiFolder());
  for (const int orientation : {1, 6}) {
    SCOPED_TRACE(orientation);
    const std::string path = dir.file("small.dng");
    ASSERT_TRUE(writeDng(path, dng(160, 120, orientation)));
    graphics::Dib out;
    ASSERT_TRUE(view::loadPicture(path, {}, host, out).loaded());
    const bool quarterTurn = orientation >= 5;
    EXPECT_EQ(out.width(), (quarterTurn ? kRawHeight : kRawWidth) / 2);
    EXPECT_EQ(out.height(), (quarterTurn ? kRawWidth : kRawHeight) / 2);
  }
}

// The TIFF-based RAW formats of recent cameras are told from a plain TIFF by
// their extension alone; a TIFF under its own name stays the TIFF plug-in's.
TEST(RawPlugin, TiffBasedRawFilesAreTakenByTheirExtension) {
  TempDir dir;
  PluginHost host(spiFolder());
  for (const char* name : {"DSC_0001.NRW", "SAM_0001.srw", "B0000001.3FR", "P0000001.IIQ", "IMG_0001.mef",
                           "CF000001.MOS", "EPS_0001.ERF", "H0000001.fff"}) {
    SCOPED_TRACE(name);
    const std::string path = dir.file(name);
    ASSERT_TRUE(writeDng(path, dng(1200, 800, 1)));
    ASSERT_NE(host.pluginFor(path), nullptr);
    EXPECT_TRUE(host.pluginFor(path)->path.ends_with("/ifraw.spi"));
    graphics::Dib out;
    EXPECT_TRUE(view::loadPicture(path, {}, host, out).loaded());
    EXPECT_EQ(out.width(), 1200);
  }
  const std::string tiff = dir.file("scan.tif");
  ASSERT_TRUE(writeDng(tiff, dng(1200, 800, 1)));
  ASSERT_NE(host.pluginFor(tiff), nullptr);
  EXPECT_TRUE(host.pluginFor(tiff)->path.ends_with("/iftiff.spi"));
}

// The bytes as base64 in lines of 76 digits, each line break written as a
// character reference as Adobe's applications write it.
std::string base64Lines(const std::vector<std::uint8_t>& bytes) {
  const std::string text = picsort::testing::base64(bytes);
  std::string lines;
  for (std::size_t at = 0; at < text.size(); at += 76) lines += (at ? "&#xA;" : "") + text.substr(at, 76);
  return lines;
}

// An XMP packet holding `jpeg` (width × height) as its xmp:Thumbnails entry,
// where LibRaw never looks, in the packet's text `image` with the prefixes
// `xmp` and `img` for the basic and the image namespace.
std::string xmpWithThumbnail(const std::string& image, int width, int height, const std::string& xmp = "xmp",
                             const std::string& img = "xmpGImg") {
  return "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
         "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
         "<rdf:Description rdf:about=\"\" xmlns:" +
         xmp + "=\"http://ns.adobe.com/xap/1.0/\" xmlns:" + img + "=\"http://ns.adobe.com/xap/1.0/g/img/\">\n <" + xmp +
         ":Thumbnails>\n  <rdf:Alt>\n   <rdf:li rdf:parseType=\"Resource\">\n    <" + img + ":width>" +
         std::to_string(width) + "</" + img + ":width>\n    <" + img + ":height>" + std::to_string(height) + "</" +
         img + ":height>\n    <" + img + ":format>JPEG</" + img + ":format>\n    <" + img + ":image>" + image + "</" +
         img + ":image>\n   </rdf:li>\n  </rdf:Alt>\n </" + xmp +
         ":Thumbnails>\n</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
}

// A preview LibRaw does not find (here in the XMP packet) is found when
// LibRaw's own is small, and shown upright by the RAW's orientation: read
// from the packet's text in the forms Adobe writes, by Exiv2 in the others.
TEST(RawPlugin, ThePreviewInTheXmpPacketIsShown) {
  const std::vector<std::uint8_t> jpeg = previewJpeg(1200, 800);
  const struct {
    const char* name;
    std::string xmp;
  } cases[] = {
      {"one line", xmpWithThumbnail(picsort::testing::base64(jpeg), 1200, 800)},
      {"lines broken by references", xmpWithThumbnail(base64Lines(jpeg), 1200, 800)},
      {"the older prefixes", xmpWithThumbnail(base64Lines(jpeg), 1200, 800, "xap", "xapGImg")},
      {"a prefix of its own (Exiv2)", xmpWithThumbnail(picsort::testing::base64(jpeg), 1200, 800, "basic", "xmpGImg")},
  };
  TempDir dir;
  PluginHost host(spiFolder());
  for (const auto& c : cases) {
    for (const int orientation : {1, 6}) {
      SCOPED_TRACE(::testing::Message() << c.name << ", orientation " << orientation);
      DngPicture picture = dng(160, 120, orientation);
      picture.xmp = c.xmp;
      const std::string path = dir.file("IMG_0036.DNG");
      ASSERT_TRUE(writeDng(path, picture));
      graphics::Dib out;
      ASSERT_TRUE(view::loadPicture(path, {}, host, out).loaded());
      const bool quarterTurn = orientation >= 5;
      ASSERT_EQ(out.width(), quarterTurn ? 800 : 1200);
      ASSERT_EQ(out.height(), quarterTurn ? 1200 : 800);
      EXPECT_TRUE(quadrantsUpright(out, orientation, 1200, 800));
    }
  }
}

CameraRawPicture cameraRaw(int previewWidth, int previewHeight, int orientation) {
  CameraRawPicture p;
  p.previewJpeg = previewJpeg(previewWidth, previewHeight);
  p.previewWidth = previewWidth;
  p.previewHeight = previewHeight;
  p.thumbnailJpeg = previewJpeg(160, 120);
  p.thumbnailWidth = 160;
  p.thumbnailHeight = 120;
  p.orientation = orientation;
  return p;
}

// The RAW formats whose previews are not in a TIFF structure: RAF's in the
// file's header and CRW's in a CIFF record (LibRaw finds both), CR3's in its
// PRVW box (LibRaw 0.20 does not read that box; Exiv2 does).
const struct {
  const char* name;
  std::vector<std::uint8_t> (*write)(const CameraRawPicture&);
} kCameraFormats[] = {{"DSCF0001.RAF", rafFile}, {"IMG_0001.CR3", cr3File}, {"CRW_0001.CRW", crwFile}};

TEST(RawPlugin, RafCr3AndCrwShowTheirPreviewUpright) {
  TempDir dir;
  PluginHost host(spiFolder());
  for (const auto& format : kCameraFormats) {
    for (const int orientation : {1, 3, 6, 8}) {
      SCOPED_TRACE(::testing::Message() << format.name << ", orientation " << orientation);
      const std::string path = dir.file(format.name);
      ASSERT_TRUE(writeFileBytes(path, format.write(cameraRaw(1200, 800, orientation))));
      ASSERT_NE(host.pluginFor(path), nullptr);
      EXPECT_TRUE(host.pluginFor(path)->path.ends_with("/ifraw.spi"));
      graphics::Dib out;
      ASSERT_TRUE(view::loadPicture(path, {}, host, out).loaded());
      const bool quarterTurn = orientation >= 5;
      ASSERT_EQ(out.width(), quarterTurn ? 800 : 1200);
      ASSERT_EQ(out.height(), quarterTurn ? 1200 : 800);
      EXPECT_TRUE(quadrantsUpright(out, orientation, 1200, 800));
    }
  }
}

// Exiv2 lists a file's previews by the sizes the file declares: the one
// shown is the largest by its own frame header, whatever the boxes claim.
TEST(RawPlugin, ThePreviewsDeclaredSizesAreNotTrusted) {
  CameraRawPicture picture = cameraRaw(1200, 100, 1);
  picture.thumbnailWidth = 1600;  // a 160 × 120 thumbnail said to be larger than the preview
  picture.thumbnailHeight = 1000;
  TempDir dir;
  const std::string path = dir.file("IMG_0002.CR3");
  ASSERT_TRUE(writeFileBytes(path, cr3File(picture)));
  PluginHost host(spiFolder());
  graphics::Dib out;
  ASSERT_TRUE(view::loadPicture(path, {}, host, out).loaded());
  EXPECT_EQ(out.width(), 1200);
  EXPECT_EQ(out.height(), 100);
}

// A CR3 whose boxes do not fit in each other is refused before LibRaw parses
// it: over this one, a fuzzer's find (a 64-bit box size beyond its parent in
// moov), LibRaw 0.20 spends minutes; the intact file it came from is shown.
TEST(RawPlugin, ACr3WhoseBoxesDoNotFitIsRefused) {
  TempDir dir;
  PluginHost host(spiFolder());
  const std::string broken = std::string(PICSORT_PLUGIN_TEST_DATA) + "/cr3_box_beyond_parent.cr3";
  graphics::Dib out;
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(view::loadPicture(broken, {}, host, out).status, view::LoadStatus::NotDecoded);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_TRUE(out.empty());

  const std::string intact = dir.file("IMG_0003.CR3");
  ASSERT_TRUE(writeFileBytes(intact, cr3File(cameraRaw(1200, 800, 1))));
  EXPECT_TRUE(view::loadPicture(intact, {}, host, out).loaded());
}

// ifraw.spi's GetPictureInfo and GetPicture, called as a host calls them.
class RawExports {
 public:
  RawExports() {
    std::string error;
    library_ = plugins::SharedLibrary::open(spiFolder() + "/ifraw.spi", error);
    info_ = reinterpret_cast<SusieGetPictureInfo>(library_.symbol("GetPictureInfo"));
    picture_ = reinterpret_cast<SusieGetPicture>(library_.symbol("GetPicture"));
  }
  bool loaded() const { return info_ && picture_; }

  // The width and height GetPictureInfo gives, or {0, 0}.
  std::pair<int, int> infoSize(const std::string& path) const {
    PictureInfo info{};
    if (info_(path.c_str(), 0, SPI_INPUT_FILE, &info) != SPI_ALL_RIGHT) return {0, 0};
    return {info.width, info.height};
  }
  // The width and height of GetPicture's bitmap, or {0, 0}.
  std::pair<int, int> pictureSize(const std::string& path) const {
    void* info = nullptr;
    void* pixels = nullptr;
    std::pair<int, int> size{0, 0};
    if (picture_(path.c_str(), 0, SPI_INPUT_FILE, &info, &pixels, nullptr, 0) == SPI_ALL_RIGHT) {
      const auto* header = static_cast<const SusieBitmapInfoHeader*>(info);
      size = {header->biWidth, std::abs(header->biHeight)};
    }
    std::free(info);
    std::free(pixels);
    return size;
  }

 private:
  plugins::SharedLibrary library_;
  SusieGetPictureInfo info_ = nullptr;
  SusieGetPicture picture_ = nullptr;
};

// The preview GetPictureInfo chose is kept for GetPicture only while the
// file is unchanged: a file written again in between (here with the same
// size, only the orientation differs) is opened again, and previews of files
// asked one after the other each stay their own.
TEST(RawPlugin, GetPictureShowsTheFileAsItIsThen) {
  const RawExports raw;
  ASSERT_TRUE(raw.loaded());
  TempDir dir;
  const std::string path = dir.file("IMG_0040.DNG");
  const std::string other = dir.file("IMG_0041.DNG");
  ASSERT_TRUE(writeDng(path, dng(1200, 800, 1)));
  ASSERT_TRUE(writeDng(other, dng(1600, 1000, 1)));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the files' times in the past
  EXPECT_EQ(raw.infoSize(path), std::pair(1200, 800));
  EXPECT_EQ(raw.infoSize(other), std::pair(1600, 1000));
  EXPECT_EQ(raw.pictureSize(path), std::pair(1200, 800));
  EXPECT_EQ(raw.pictureSize(other), std::pair(1600, 1000));

  EXPECT_EQ(raw.infoSize(path), std::pair(1200, 800));
  const auto size = std::filesystem::file_size(path);
  ASSERT_TRUE(writeDng(path, dng(1200, 800, 6)));
  ASSERT_EQ(std::filesystem::file_size(path), size);
  EXPECT_EQ(raw.pictureSize(path), std::pair(800, 1200));
}

// Sensor data that is all one value (lost or cut, read as zeros) is no
// picture: the file is refused, where LibRaw would develop a flat rectangle.
TEST(RawPlugin, ARawWithoutImageDataIsRefused) {
  DngPicture smallPreview = dng(160, 120, 1);
  smallPreview.flatRaw = true;
  DngPicture noPreview = dng(160, 120, 1);
  noPreview.previewJpeg.clear();
  noPreview.flatRaw = true;
  DngPicture good = dng(160, 120, 1);
  good.previewJpeg.clear();
  CameraRawPicture flatCamera = cameraRaw(160, 120, 1);
  flatCamera.flatRaw = true;
  CameraRawPicture thumbnailOnly = cameraRaw(160, 120, 1);
  thumbnailOnly.previewJpeg.clear();
  CameraRawPicture smallCr3 = thumbnailOnly;
  smallCr3.rawWidth = 32;
  smallCr3.rawHeight = 24;
  CameraRawPicture flatThumbnailOnly = thumbnailOnly;
  flatThumbnailOnly.flatRaw = true;
  const auto dngFile = [](const DngPicture& picture) {
    return [picture](const std::string& path) { return writeDng(path, picture); };
  };
  const auto cameraFile = [](auto write, const CameraRawPicture& picture) {
    return [=](const std::string& path) { return writeFileBytes(path, write(picture)); };
  };
  const struct {
    const char* name;
    const char* extension;
    std::function<bool(const std::string&)> write;
    bool shown;
  } cases[] = {
      {"flat with a small preview", ".DNG", dngFile(smallPreview), false},
      {"flat without a JPEG preview", ".DNG", dngFile(noPreview), false},
      {"real samples without a JPEG preview", ".DNG", dngFile(good), true},
      {"RAF, flat with a small preview", ".RAF", cameraFile(rafFile, flatCamera), false},
      {"RAF, real samples with a small preview", ".RAF", cameraFile(rafFile, cameraRaw(160, 120, 1)), true},
      {"CR3, flat with only its thumbnail", ".CR3", cameraFile(cr3File, flatThumbnailOnly), false},
      {"CRW, flat with a small preview", ".CRW", cameraFile(crwFile, flatCamera), false},
      // Sensor data LibRaw cannot decompress (not Canon's CRX coding) is no picture either.
      {"CR3, samples not in CRX coding, with only its thumbnail", ".CR3", cameraFile(cr3File, thumbnailOnly), false},
      // Data LibRaw 0.20's CRX decoder crashes on (found by fuzzing): never developed.
      {"CR3, 32 × 24 samples not in CRX coding, with only its thumbnail", ".CR3", cameraFile(cr3File, smallCr3), false},
  };
  TempDir dir;
  PluginHost host(spiFolder());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file(std::string("IMG_0037") + c.extension);
    ASSERT_TRUE(c.write(path));
    graphics::Dib out;
    const view::LoadResult result = view::loadPicture(path, {}, host, out);
    EXPECT_EQ(result.loaded(), c.shown);
    EXPECT_EQ(out.empty(), !c.shown);
    // What the viewer shows as 「表示できない形式です」 rather than an error box.
    if (!c.shown) {
      EXPECT_EQ(result.status, view::LoadStatus::NotDecoded);
    }
  }
}

TEST(RawPlugin, FilesLibRawCannotReadOpenNothing) {
  TempDir dir;
  const std::string good = dir.file("good.dng");
  ASSERT_TRUE(writeDng(good, dng(1200, 800, 1)));
  std::FILE* file = std::fopen(good.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  std::string bytes(1 << 22, '\0');
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  std::fclose(file);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"TIFF header only", bytes.substr(0, 8)},
      {"cut before the directories", bytes.substr(0, bytes.size() / 2)},
      {"a camera maker's header and nothing else", std::string("FUJIFILMCCD-RAW 0201FF383501") + std::string(64, '\0')},
  };
  PluginHost host(spiFolder());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    graphics::Dib out;
    EXPECT_FALSE(view::loadPicture(dir.write("bad.dng", c.bytes), {}, host, out).loaded());
    EXPECT_TRUE(out.empty());
  }
}

}  // namespace
}  // namespace picsort::testing

// Writes the seed corpora of the HEIF, WebP, TIFF and RAW plug-in fuzzers,
// small valid files made by PICSORT's own writers: make_format_seeds FOLDER
// creates FOLDER/{heif,webp,tiff,raw}.
#include <tiffio.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/jpeg_codec.h"
#include "tools/camera_raw_writer.h"
#include "tools/heif_writer.h"
#include "tools/tiff_writer.h"
#include "tools/webp_writer.h"

// x265, the HEVC encoder behind the HEIC seeds, keeps a few blocks for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libx265\n"; }

namespace {

namespace fs = std::filesystem;
using namespace picsort::testing;

unsigned sample(int x, int y, int c) { return static_cast<unsigned>(x * 29 + y * 13 + c * 71) & 0xFFu; }

void tiffSeeds(const fs::path& folder) {
  const auto picture = [](int samples, int bits, int photometric, bool planar, int tile) {
    TiffPicture p;
    p.width = 19;
    p.height = 17;
    p.samplesPerPixel = samples;
    p.bitsPerSample = bits;
    p.photometric = photometric;
    p.planar = planar;
    p.tileSide = tile;
    const unsigned top = (1u << bits) - 1;
    p.sample = [top](int x, int y, int c) { return sample(x, y, c) * top / 255u; };
    return p;
  };
  TiffPicture palette = picture(1, 4, PHOTOMETRIC_PALETTE, false, 0);
  for (int i = 0; i < 3 * 16; ++i) palette.colourMap.push_back(static_cast<std::uint16_t>(i * 1365));
  TiffPicture rgba = picture(4, 8, PHOTOMETRIC_RGB, false, 0);
  rgba.extraSample = EXTRASAMPLE_UNASSALPHA;
  TiffPicture turned = picture(3, 8, PHOTOMETRIC_RGB, false, 0);
  turned.orientation = 6;
  const TiffPicture pictures[] = {picture(3, 8, PHOTOMETRIC_RGB, false, 0),
                                  picture(3, 16, PHOTOMETRIC_RGB, true, 16),
                                  picture(1, 8, PHOTOMETRIC_MINISBLACK, false, 16),
                                  picture(1, 1, PHOTOMETRIC_MINISBLACK, false, 0),
                                  palette,
                                  rgba,
                                  turned};
  int n = 0;
  for (const TiffPicture& p : pictures) writeTiff((folder / ("seed" + std::to_string(n++) + ".tif")).string(), p);
}

std::vector<std::uint8_t> jpeg(int width, int height) {
  picsort::graphics::Dib picture;
  picture.create(width, height, 24);
  for (int y = 0; y < height; ++y) {
    for (std::size_t i = 0; i < picture.stride(); ++i) picture.mutableRow(y)[i] = static_cast<std::uint8_t>(i + y);
  }
  std::vector<std::uint8_t> bytes;
  picsort::graphics::encodeJpeg(picture, 50, bytes);
  return bytes;
}

void rawSeeds(const fs::path& folder) {
  // A preview big enough to be shown, and one so small that the RAW is developed.
  for (const auto& [width, height, orientation] : {std::tuple{1000, 8, 6}, std::tuple{16, 8, 1}}) {
    DngPicture p;
    p.rawWidth = 32;
    p.rawHeight = 24;
    p.previewWidth = width;
    p.previewHeight = height;
    p.previewJpeg = jpeg(width, height);
    p.orientation = orientation;
    writeDng((folder / ("seed" + std::to_string(width) + ".dng")).string(), p);
  }
  // The formats whose previews are not in a TIFF structure, each with a preview big enough to be shown.
  CameraRawPicture camera;
  camera.rawWidth = 32;
  camera.rawHeight = 24;
  camera.previewWidth = 1000;
  camera.previewHeight = 8;
  camera.previewJpeg = jpeg(1000, 8);
  camera.thumbnailJpeg = jpeg(16, 8);
  camera.thumbnailWidth = 16;
  camera.thumbnailHeight = 8;
  camera.orientation = 6;
  writeFileBytes((folder / "seed.raf").string(), rafFile(camera));
  writeFileBytes((folder / "seed.cr3").string(), cr3File(camera));
  writeFileBytes((folder / "seed.crw").string(), crwFile(camera));
}

WebpFrame frame(int width, int height, unsigned shift) {
  WebpFrame f{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < 4; ++c) f.rgba.push_back(static_cast<std::uint8_t>(sample(x, y, c) + shift));
    }
  }
  return f;
}

void save(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

void webpSeeds(const fs::path& folder) {
  save(folder / "still.webp", encodeWebp(frame(23, 11, 0), false));
  save(folder / "alpha.webp", encodeWebp(frame(23, 11, 0), true));
  save(folder / "animation.webp", encodeWebpAnimation({frame(9, 7, 0), frame(9, 7, 90)}));
  // An EXIF block as WebP keeps it (a little-endian TIFF block) with one tag: orientation 6.
  const std::vector<std::uint8_t> exif = {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3,
                                          0,   1,   0,  0, 0, 6, 0, 0, 0, 0, 0,    0,    0};
  save(folder / "turned.webp", encodeWebp(frame(23, 11, 0), false, {{}, exif}));
}

void heifSeeds(const fs::path& folder) {
  for (const bool alpha : {false, true}) {
    HeicPicture p;
    p.width = 33;
    p.height = 21;
    p.alpha = alpha;
    p.quality = 50;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        for (int c = 0; c < (alpha ? 4 : 3); ++c) p.samples.push_back(static_cast<std::uint8_t>(sample(x, y, c)));
      }
    }
    writeHeic((folder / (alpha ? "alpha.heic" : "opaque.heic")).string(), p);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_format_seeds FOLDER\n");
    return 2;
  }
  const fs::path root = argv[1];
  for (const char* name : {"heif", "webp", "tiff", "raw"}) fs::create_directories(root / name);
  tiffSeeds(root / "tiff");
  rawSeeds(root / "raw");
  webpSeeds(root / "webp");
  heifSeeds(root / "heif");
  return 0;
}

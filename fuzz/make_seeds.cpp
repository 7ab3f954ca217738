// Writes the fuzzers' seed corpora, small valid files made by PICSORT's own
// writers: make_seeds FOLDER creates FOLDER/{jpeg,png,gif,settings}.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/jpeg_codec.h"
#include "settings/settings_list.h"
#include "tools/flat_jpeg.h"
#include "tools/gif_writer.h"
#include "tools/png_writer.h"

namespace {

using picsort::graphics::Dib;
namespace fs = std::filesystem;

void save(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

Dib gradient(int w, int h, int bitCount) {
  Dib picture;
  picture.create(w, h, bitCount);
  if (bitCount == 8) {
    std::vector<std::uint32_t> palette(256);
    for (std::uint32_t i = 0; i < 256; ++i) palette[i] = i * 0x010203u;
    picture.setPalette(palette);
  }
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = picture.mutableRow(y);
    for (std::size_t i = 0; i < picture.stride(); ++i) row[i] = static_cast<std::uint8_t>(i * 7 + y * 13);
  }
  return picture;
}

void jpegSeeds(const fs::path& folder) {
  int n = 0;
  for (const auto& [w, h, depth, quality] :
       {std::tuple{16, 16, 24, 75}, std::tuple{33, 17, 24, 95}, std::tuple{8, 40, 8, 50}, std::tuple{64, 48, 24, 20}}) {
    std::vector<std::uint8_t> bytes;
    if (picsort::graphics::encodeJpeg(gradient(w, h, depth), quality, bytes).ok()) {
      save(folder / ("encoded" + std::to_string(n++) + ".jpg"), std::string(bytes.begin(), bytes.end()));
    }
  }
  save(folder / "flat_baseline.jpg", picsort::testing::flatJpeg({40, false, 0, 0}));
  save(folder / "flat_progressive.jpg", picsort::testing::flatJpeg({40, true, 4, 0}));
}

void pngSeeds(const fs::path& folder) {
  using picsort::testing::PngPicture;
  const auto rows = [](int w, int h, int bytesPerPixel) {
    std::vector<std::uint8_t> r(static_cast<std::size_t>(w * h * bytesPerPixel));
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = static_cast<std::uint8_t>(i * 31);
    return r;
  };
  const auto picture = [&rows](int w, int h, int colourType, int depth, bool interlaced, int bytesPerPixel) {
    PngPicture p;
    p.width = w;
    p.height = h;
    p.colourType = colourType;
    p.bitDepth = depth;
    p.interlaced = interlaced;
    p.rows = rows(w, h, bytesPerPixel);
    return p;
  };
  const PngPicture rgb = picture(7, 5, PNG_COLOR_TYPE_RGB, 8, false, 3);
  const PngPicture rgba = picture(6, 6, PNG_COLOR_TYPE_RGB_ALPHA, 8, true, 4);
  PngPicture grey = picture(9, 3, PNG_COLOR_TYPE_GRAY, 8, false, 1);
  grey.transparentGrey = 31;
  const PngPicture wide = picture(4, 4, PNG_COLOR_TYPE_RGB, 16, false, 6);
  PngPicture palette = picture(5, 5, PNG_COLOR_TYPE_PALETTE, 8, true, 1);
  palette.rows.assign(25, 1);
  palette.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  palette.paletteAlpha = {128};
  int n = 0;
  for (const PngPicture& p : {rgb, rgba, grey, wide, palette})
    save(folder / ("seed" + std::to_string(n++) + ".png"), picsort::testing::encodePng(p));
}

void gifSeeds(const fs::path& folder) {
  using picsort::testing::GifFrame;
  using picsort::testing::GifPicture;
  GifFrame frame{0, 0, 6, 5, false, -1, {}, std::vector<std::uint8_t>(30)};
  for (std::size_t i = 0; i < frame.indices.size(); ++i) frame.indices[i] = static_cast<std::uint8_t>(i % 4);
  GifPicture plain{6, 5, 0, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}, {frame}};
  GifFrame offset = frame;
  offset.left = 2;
  offset.top = 3;
  offset.interlaced = true;
  offset.transparent = 1;
  offset.colours = {0x101010, 0x202020, 0x303030, 0x404040};
  GifPicture framed{10, 10, 2, {0x000000, 0xFFFFFF}, {offset, frame}};
  save(folder / "plain.gif", picsort::testing::encodeGif(plain));
  save(folder / "framed.gif", picsort::testing::encodeGif(framed));
}

void settingsSeeds(const fs::path& folder) {
  picsort::settings::SettingsList list = picsort::settings::SettingsList::defaults("/opt/picsort");
  save(folder / "default.ini", list.toFileBytes());
  list.setText(0, "/home/user/写真");
  list.setText(68, "/usr/bin/gimp");
  save(folder / "edited.ini", list.toFileBytes());
}

}  // namespace

// giflib's encoder keeps the last frame's local colour table past EGifCloseFile.
extern "C" const char* __lsan_default_suppressions() { return "leak:GifMakeMapObject"; }

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const fs::path root = argv[1];
  for (const char* name : {"jpeg", "png", "gif", "settings"}) fs::create_directories(root / name);
  jpegSeeds(root / "jpeg");
  pngSeeds(root / "png");
  gifSeeds(root / "gif");
  settingsSeeds(root / "settings");
  return 0;
}

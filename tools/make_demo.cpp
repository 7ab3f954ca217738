// Makes a demo camera card: about twenty pictures of several sizes and both
// orientations (JPEG, PNG, GIF, BMP), drawn here and written with the
// project's own encoders. Usage: picsort-make-demo FOLDER
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/bmp_codec.h"
#include "graphics/dib.h"
#include "graphics/jpeg_codec.h"
#include "tools/gif_writer.h"
#include "tools/png_writer.h"

namespace {

struct Rgb {
  double r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// A landscape: sky gradient, a sun and two rows of hills, tinted by `scene`.
Rgb sceneColour(int scene, double u, double v) {
  const double hue = scene * 0.7;
  const Rgb skyTop{40 + 30 * std::sin(hue), 90 + 40 * std::sin(hue + 2), 200};
  const Rgb skyLow{230, 180 + 40 * std::sin(hue + 1), 150 + 60 * std::cos(hue)};
  Rgb colour = mix(skyTop, skyLow, v);
  const double sunX = 0.25 + 0.5 * std::fmod(scene * 0.37, 1.0);
  const double sunY = 0.2 + 0.1 * std::sin(scene);
  const double d = std::hypot(u - sunX, (v - sunY) * 0.75);
  if (d < 0.06) colour = {255, 240, 190};
  const double far = 0.62 + 0.06 * std::sin(u * 9 + scene) + 0.03 * std::sin(u * 23 + 2 * scene);
  const double near = 0.75 + 0.08 * std::sin(u * 5 - scene) + 0.02 * std::sin(u * 31);
  if (v > far) colour = mix({70, 110 + 20 * std::sin(hue), 90}, {40, 70, 60}, (v - far) * 3);
  if (v > near) colour = mix({60, 140, 50}, {30, 80, 20}, (v - near) * 2.5);
  return colour;
}

std::uint8_t byte(double value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0)); }

picsort::graphics::Dib drawScene(int width, int height, int scene) {
  picsort::graphics::Dib picture;
  picture.create(width, height, 24);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = picture.mutableRow(y);
    for (int x = 0; x < width; ++x) {
      const Rgb c = sceneColour(scene, static_cast<double>(x) / width, static_cast<double>(y) / height);
      row[3 * x] = byte(c.b);
      row[3 * x + 1] = byte(c.g);
      row[3 * x + 2] = byte(c.r);
    }
  }
  return picture;
}

bool writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

bool writePng(const std::string& path, const picsort::graphics::Dib& picture) {
  picsort::testing::PngPicture png;
  png.width = picture.width();
  png.height = picture.height();
  for (int y = 0; y < picture.height(); ++y) {
    const std::uint8_t* row = picture.row(y);
    for (int x = 0; x < picture.width(); ++x)
      png.rows.insert(png.rows.end(), {row[3 * x + 2], row[3 * x + 1], row[3 * x]});
  }
  const std::string bytes = picsort::testing::encodePng(png);
  return !bytes.empty() && writeBytes(path, bytes);
}

// A GIF with the 6 × 6 × 6 colour cube.
bool writeGif(const std::string& path, const picsort::graphics::Dib& picture) {
  picsort::testing::GifPicture gif;
  gif.width = picture.width();
  gif.height = picture.height();
  for (int i = 0; i < 256; ++i) {
    const int r = i / 36 % 6, g = i / 6 % 6, b = i % 6;
    gif.colours.push_back(i < 216 ? static_cast<std::uint32_t>((r * 51) << 16 | (g * 51) << 8 | b * 51) : 0xFFFFFFu);
  }
  picsort::testing::GifFrame frame;
  frame.width = gif.width;
  frame.height = gif.height;
  for (int y = 0; y < picture.height(); ++y) {
    const std::uint8_t* row = picture.row(y);
    for (int x = 0; x < picture.width(); ++x) {
      const auto level = [](std::uint8_t v) { return (v + 25) / 51; };
      frame.indices.push_back(
          static_cast<std::uint8_t>(level(row[3 * x + 2]) * 36 + level(row[3 * x + 1]) * 6 + level(row[3 * x])));
    }
  }
  gif.frames.push_back(frame);
  const std::string bytes = picsort::testing::encodeGif(gif);
  return !bytes.empty() && writeBytes(path, bytes);
}

struct Shot {
  int width, height;
  const char* extension;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  const std::string parent = folder.substr(0, folder.find_last_of('/'));
  if (!parent.empty() && parent != folder) mkdir(parent.c_str(), 0777);
  mkdir(folder.c_str(), 0777);
  const Shot shots[] = {
      {4000, 3000, "JPG"}, {3000, 4000, "JPG"}, {4000, 3000, "JPG"}, {3000, 2000, "JPG"}, {3000, 2000, "JPG"},
      {2000, 3000, "JPG"}, {1600, 1200, "JPG"}, {1600, 1200, "JPG"}, {1200, 1600, "JPG"}, {1600, 1200, "JPG"},
      {640, 480, "JPG"},   {640, 480, "JPG"},   {480, 640, "JPG"},   {3000, 2000, "JPG"}, {2000, 1500, "JPG"},
      {1200, 900, "PNG"},  {800, 600, "PNG"},   {640, 480, "GIF"},   {800, 600, "BMP"},   {1024, 768, "JPG"},
  };
  int number = 1;
  for (const Shot& shot : shots) {
    char name[32];
    std::snprintf(name, sizeof name, "IMG_%04d.%s", number, shot.extension);
    const std::string path = folder + "/" + name;
    const picsort::graphics::Dib picture = drawScene(shot.width, shot.height, number);
    const std::string kind = shot.extension;
    bool written = false;
    if (kind == "JPG") written = picsort::graphics::encodeJpeg(picture, 88, path).ok();
    if (kind == "PNG") written = writePng(path, picture);
    if (kind == "GIF") written = writeGif(path, picture);
    if (kind == "BMP") written = picsort::graphics::writeBmp(picture, path).ok();
    if (!written) {
      std::fprintf(stderr, "could not write %s\n", path.c_str());
      return 1;
    }
    ++number;
  }
  std::printf("%d demo pictures in %s\n", number - 1, folder.c_str());
  return 0;
}

// The screen image of the output: its pixels and alpha, the part a paint asks
// for, and when it is kept or built again.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "rotateimage/rotate_image.h"
#include "tests/rotateimage/fixtures.h"

namespace picsort::rotateimage {
namespace {

using testing::imagePixel;
using testing::uniqueColour;

// The output and mask of the control's picture at `angle` and 100 %, made by
// the renderer itself through the control's matrix.
struct Rendered {
  BmpBuffer output, mask;
};
Rendered renderedAt(const RotateImage& image, int angle, Effects effects = {}) {
  const long double theta = angle * std::numbers::pi_v<long double> / 180;
  const float c = static_cast<float>(std::cos(theta)), s = static_cast<float>(std::sin(theta));
  Rendered r;
  EXPECT_EQ(renderImage(image.source(), {c, s, -s, c}, effects, r.output, r.mask), RenderResult::kRendered);
  return r;
}

// The screen colour of output pixel (x, y from the top), read from the output and mask.
std::uint32_t expectedPixel(const Rendered& rendered, int x, int y) {
  const int row = testing::imageHeight(rendered.output) - 1 - y;
  BmpView mask;
  EXPECT_TRUE(viewImage(rendered.mask, mask));
  if (mask.pixels[mask.rowSize * static_cast<std::size_t>(row) + static_cast<std::size_t>(x)]) return 0;
  return 0xFF000000u | imagePixel(rendered.output, x, row);
}

void expectShows(const Rendered& rendered, const DisplayImage& display, const char* name) {
  const OutputArea& a = display.area;
  ASSERT_EQ(display.pixels.size(), static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height)) << name;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      ASSERT_EQ(display.pixels[static_cast<std::size_t>(y * a.width + x)], expectedPixel(rendered, a.x + x, a.y + y))
          << name << " at " << a.x + x << "," << a.y + y;
    }
  }
}

TEST(DisplayImage, HoldsThePartAPaintAsksForInScreenColours) {
  const graphics::Dib rgb = testing::makeDib24(37, 23, uniqueColour);
  std::vector<std::uint32_t> palette(9);
  for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<std::uint32_t>(0x0F1E2Du * (i + 1));
  const graphics::Dib indexed = testing::makeDib8(37, 23, palette, [](int x, int row) { return (x * row) % 9; });
  const struct {
    const char* name;
    const graphics::Dib* picture;
    int angle;
    OutputArea wanted;
    OutputArea shown;
    bool opaque;
  } cases[] = {
      {"whole 24-bit", &rgb, 0, {0, 0, 37, 23}, {0, 0, 37, 23}, true},
      {"a part", &rgb, 0, {5, 7, 11, 3}, {5, 7, 11, 3}, true},
      {"beyond the edges", &rgb, 0, {-4, 20, 100, 100}, {0, 20, 37, 3}, true},
      {"turned corners", &rgb, 30, {0, 0, 1000, 1000}, {0, 0, -1, -1}, false},
      {"8-bit part", &indexed, 0, {30, 1, 7, 20}, {30, 1, 7, 20}, true},
      {"8-bit turned", &indexed, 30, {0, 0, 1000, 1000}, {0, 0, -1, -1}, false},
  };
  for (const auto& c : cases) {
    RotateImage image;
    image.setBitmap(c.picture);
    image.setAngle(c.angle);
    const DisplayImage* display = image.displayImage(c.wanted);
    ASSERT_NE(display, nullptr) << c.name;
    const OutputArea shown = c.shown.width < 0 ? image.outputArea() : c.shown;
    EXPECT_EQ(display->area.x, shown.x) << c.name;
    EXPECT_EQ(display->area.y, shown.y) << c.name;
    EXPECT_EQ(display->area.width, shown.width) << c.name;
    EXPECT_EQ(display->area.height, shown.height) << c.name;
    EXPECT_EQ(display->opaque, c.opaque) << c.name;
    expectShows(renderedAt(image, c.angle), *display, c.name);
  }
  // A part wholly outside the output has nothing to paint.
  RotateImage image;
  image.setBitmap(&rgb);
  EXPECT_EQ(image.displayImage({50, 50, 5, 5}), nullptr);
}

TEST(DisplayImage, IsKeptForPaintsInsideItAndBuiltAgainOtherwise) {
  const graphics::Dib rgb = testing::makeDib24(64, 48, uniqueColour);
  RotateImage image;
  image.setBitmap(&rgb);
  const DisplayImage* display = image.displayImage({10, 10, 30, 20});
  const std::vector<std::uint32_t> first = display->pixels;
  // A paint inside the part takes it as it is.
  display = image.displayImage({12, 15, 5, 5});
  EXPECT_EQ(display->area.width, 30);
  EXPECT_EQ(display->pixels, first);
  // One reaching outside builds the part it asks for.
  display = image.displayImage({0, 0, 8, 8});
  EXPECT_EQ(display->area.x, 0);
  EXPECT_EQ(display->area.width, 8);
  expectShows(renderedAt(image, 0), *display, "moved");
  // A new render builds it again, whatever part it covered.
  image.setNegative(true);
  display = image.displayImage({0, 0, 4, 4});
  expectShows(renderedAt(image, 0, {kNormalTune, true}), *display, "negative");
  EXPECT_EQ(display->pixels[0], 0xFF000000u | (~uniqueColour(0, 47) & 0x00FFFFFFu));
  image.setBitmap(nullptr);
  EXPECT_EQ(image.displayImage({0, 0, 4, 4}), nullptr);
}

}  // namespace
}  // namespace picsort::rotateimage

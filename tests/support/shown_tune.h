// Whether the picture control shows its picture with a given colour tune,
// read from what it renders rather than from its settings.
#pragma once

#include <cstdint>

#include "graphics/dib.h"
#include "rotateimage/color_tune.h"
#include "rotateimage/dib_bridge.h"
#include "rotateimage/rotate_image.h"

namespace picsort::testing {

// True when `image` renders exactly what a control with the same picture,
// angle, zoom, negative and sketch but the tune `tuneWord` renders. The
// picture must hold colours every tune changes (the tests' gradients do).
inline bool showsTune(const rotateimage::RotateImage& image, std::uint32_t tuneWord) {
  rotateimage::RotateImage expected;
  expected.setAngle(image.angle());
  expected.setZoom(image.zoom());
  expected.setNegative(image.negative());
  expected.setSketch(image.sketch());
  expected.setColorTune(rotateimage::ColorTune::fromWord(tuneWord));
  expected.setBitmap(&image.bitmap());
  graphics::Dib shown, wanted;
  image.saveToBitmap(shown);
  expected.saveToBitmap(wanted);
  return !shown.empty() && rotateimage::encodeDib(shown) == rotateimage::encodeDib(wanted);
}

}  // namespace picsort::testing

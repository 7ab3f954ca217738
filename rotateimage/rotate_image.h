// The rotating image control's engine: the picture and its buffers, angle,
// zoom and matrix, colour effects, rendering and saving. The widget
// RotateImageWidget wraps it for the screen.
#pragma once

#include <functional>
#include <string>

#include "graphics/dib.h"
#include "rotateimage/bmp_image.h"
#include "rotateimage/color_tune.h"
#include "rotateimage/dib_bridge.h"
#include "rotateimage/display_image.h"
#include "rotateimage/memory_stream.h"
#include "rotateimage/render.h"

namespace picsort::rotateimage {

// The zoom range the control takes, in percent: down to 1 % so that a fit
// can show any picture whole (manual zoom keeps its own narrower range).
inline constexpr int kMinZoom = 1;
inline constexpr int kMaxZoom = 400;

// A screen position in client coordinates.
struct Point {
  int x = 0;
  int y = 0;
};

// A picture's size in pixels.
struct PictureSize {
  int width = 0;
  int height = 0;
};

class RotateImage {
 public:
  RotateImage();
  // The source may point into the object's own storage: not copied.
  RotateImage(const RotateImage&) = delete;
  RotateImage& operator=(const RotateImage&) = delete;

  // --- Picture ---
  // Takes `bitmap` as the owned picture (null clears it): its pixel buffer is
  // shared, not copied (the picture copies on write), and an 8- or 24-bit
  // picture is rendered from those very rows. `fullSize` is the picture's true
  // size when `bitmap` is a reduced decode of it (empty: the bitmap's own):
  // zoom and output sizes stay those of the true size, each true pixel
  // sampled from the reduced one that covers it.
  void setBitmap(const graphics::Dib* bitmap, PictureSize fullSize = {});
  // The owned picture, untouched by angle, zoom and effects.
  const graphics::Dib& bitmap() const { return bitmap_; }
  // The picture's true size (the owned picture's own unless it is reduced).
  PictureSize fullSize() const { return fullSize_; }
  // True while the owned picture is a reduced decode of a larger one.
  bool reduced() const;
  // Asked to hand over the full picture (with setBitmap, no full size) when a
  // render needs more pixels than the reduced one holds (a zoom past its
  // scale, the sketch) or ensureFullPicture asks; giving none leaves the
  // reduced picture on show.
  void setFullPictureSource(std::function<void()> source) { fullSource_ = std::move(source); }
  // Asks for the full picture while the owned one is reduced; true when the
  // owned picture is the full one.
  bool ensureFullPicture();

  // --- Saving the rendered picture ---
  // Creates or replaces the file with the output image; no file when none is
  // rendered. Throws std::system_error on a file-system error.
  void saveToFile(const std::string& path) const;
  // Loads `bitmap` from the output image (rotated, zoomed, with effects, no
  // mask); clears it when none is rendered.
  void saveToBitmap(graphics::Dib& bitmap) const;

  // --- Geometry ---
  // Degrees, read back normalised to 0..359; a positive angle turns clockwise.
  void setAngle(int degrees);
  int angle() const { return angleTenths_ / 10; }
  // Percent, clamped to kMinZoom..kMaxZoom; the same zoom again does nothing.
  void setZoom(int percent);
  // An exact scale (1 = 100 %), as a fit computes it, within the same range;
  // zoom() then reads its whole percent, cut toward zero.
  void setScale(double scale);
  int zoom() const { return zoomTenths_ / 10; }

  // --- Colour effects ---
  // Stores a different tune and re-renders.
  void setColorTune(ColorTune tune);
  // True sets kMonochromeTune; false returns to kNormalTune unless the tune is sepia.
  void setMonochrome(bool on);
  bool monochrome() const { return tune_ == kMonochromeTune; }
  // True sets kSepiaTune; false returns to kNormalTune unless the tune is monochrome.
  void setSepia(bool on);
  bool sepia() const { return tune_ == kSepiaTune; }
  // Inverts the colours after the tune.
  void setNegative(bool on);
  bool negative() const { return negative_; }
  // Shows the sketch rendering of the picture instead of the picture.
  void setSketch(bool on);
  bool sketch() const { return sketch_; }

  // --- Rendering ---
  // Called after every re-render: the owner repaints.
  void setOnUpdate(std::function<void()> callback) { onUpdate_ = std::move(callback); }

  // --- Painting ---
  // Size of the rendered output, 0 × 0 when there is none.
  int outputWidth() const;
  int outputHeight() const;
  // Top-left corner of the output when painted centred on `at`.
  Point paintCorner(Point at) const;
  // The part `area` of the output as premultiplied ARGB32: built for what a
  // paint needs, so a picture at 100 % and more is not held a second time
  // in full; kept while later paints stay inside it and nothing is rendered
  // anew. Null when nothing can be painted.
  const DisplayImage* displayImage(const OutputArea& area);
  // The whole output's part.
  OutputArea outputArea() const { return {0, 0, outputWidth(), outputHeight()}; }

  // What is rendered: the owned picture's rows, or the image read from a
  // stream (or converted from a picture of another depth); empty without one.
  const BmpView& source() const { return source_; }
  // True when the source, output and mask images are all valid.
  bool canPaint() const;
  // The matrix from the picture's sampling grid to the output (angle and scale).
  const Matrix& dimension() const { return matrix_; }

 private:
  // Reads a BMP file image from the stream's position as the source image
  // (the owned picture is not changed); a rejected stream shows nothing.
  void loadFromStream(MemoryStream& stream);
  // The matrix of the angle and the scale, from the output to the owned picture's pixels.
  Matrix currentMatrix() const;
  void rebuildMatrix();
  // True when a render at the scale would enlarge the reduced picture, or sketch it.
  bool needsFullPicture() const;
  // Takes the inverse matrix and re-renders; an unchanged matrix does nothing.
  void setMatrix(const Matrix& next);
  void clearPictureBuffers();
  // Takes in the owned picture as the source and re-renders.
  void bitmapChanged();
  // Makes the sketch of a new source when the sketch is on, then re-renders.
  void sourceChanged();
  // Re-renders the output and mask from the source (or sketch) image, then
  // calls the update callback whether or not anything was rendered.
  void updateImage();
  void render(const BmpView& image);

  graphics::Dib bitmap_;
  PictureSize fullSize_;
  std::function<void()> fullSource_;
  bool askingForFull_ = false;
  BmpView source_;
  // The source's storage when it is not the owned picture's rows.
  BmpBuffer converted_;
  ColourTableWords sourceTable_{};
  BmpBuffer output_, mask_, sketchImage_;
  DisplayImage display_;
  bool displayDirty_ = true;

  int angleTenths_ = 0;
  int zoomTenths_ = 1000;
  // The scale the matrix is built from: zoomTenths_ / 1000, or setScale's own.
  long double scale_ = 1.0L;
  Matrix matrix_;
  ColorTune tune_ = kNormalTune;
  bool negative_ = false;
  bool sketch_ = false;
  std::function<void()> onUpdate_;
};

}  // namespace picsort::rotateimage

#include "rotateimage/rotate_image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>

#include "rotateimage/bmp_reader.h"
#include "rotateimage/dib_bridge.h"
#include "rotateimage/file_io.h"
#include "rotateimage/sketch.h"

namespace picsort::rotateimage {

RotateImage::RotateImage() = default;

void RotateImage::clearPictureBuffers() {
  source_ = {};
  BmpBuffer().swap(converted_);
  output_.clear();
  mask_.clear();
  displayDirty_ = true;
}

void RotateImage::setBitmap(const graphics::Dib* bitmap, PictureSize fullSize) {
  if (bitmap) {
    bitmap_ = *bitmap;
  } else {
    bitmap_.clear();
  }
  fullSize_ = bitmap_.empty() || fullSize.width <= 0 || fullSize.height <= 0
                  ? PictureSize{bitmap_.width(), bitmap_.height()}
                  : fullSize;
  // The matrix maps to the new picture's own pixels before it is rendered.
  matrix_ = currentMatrix();
  bitmapChanged();
}

bool RotateImage::reduced() const { return fullSize_.width != bitmap_.width() || fullSize_.height != bitmap_.height(); }

bool RotateImage::ensureFullPicture() {
  if (!reduced()) return true;
  if (!fullSource_ || askingForFull_) return false;
  askingForFull_ = true;
  fullSource_();
  askingForFull_ = false;
  return !reduced();
}

bool RotateImage::needsFullPicture() const {
  if (!reduced()) return false;
  if (sketch_) return true;
  // An output side longer than the picture's by more than its rounding would enlarge it.
  return scale_ * fullSize_.width > bitmap_.width() + 0.5L || scale_ * fullSize_.height > bitmap_.height() + 0.5L;
}

void RotateImage::bitmapChanged() {
  clearPictureBuffers();
  if (bitmap_.empty() || viewDib(bitmap_, sourceTable_, source_)) {
    sourceChanged();
    return;
  }
  // Other depths become an 8- or 24-bit image of their own, as a file of them would.
  MemoryStream stream(encodeDib(bitmap_));
  loadFromStream(stream);
}

void RotateImage::loadFromStream(MemoryStream& stream) {
  clearPictureBuffers();
  if (readBmpStream(stream, converted_)) viewImage(converted_, source_);
  sourceChanged();
}

void RotateImage::sourceChanged() {
  if (sketch_ && !source_.empty()) makeSketch(source_, sketchImage_);
  updateImage();
}

void RotateImage::saveToFile(const std::string& path) const {
  if (!isValidDib(output_)) return;
  // The output image without its guard byte.
  replaceFile(path, std::span(output_.data(), getU32(output_.data(), bmp::kFileSize)));
}

void RotateImage::saveToBitmap(graphics::Dib& bitmap) const {
  if (!decodeDib(output_, bitmap)) bitmap.clear();
}

void RotateImage::setAngle(int degrees) {
  std::int64_t a = static_cast<std::int64_t>(degrees) * 10 % 3600;
  if (a < 0) a += 3600;
  angleTenths_ = static_cast<int>(a);
  rebuildMatrix();
}

void RotateImage::setZoom(int percent) {
  const std::int64_t z = std::clamp<std::int64_t>(percent, kMinZoom, kMaxZoom) * 10;
  if (z == zoomTenths_ && scale_ == z / 1000.0L) return;
  zoomTenths_ = static_cast<int>(z);
  scale_ = z / 1000.0L;
  rebuildMatrix();
}

void RotateImage::setScale(double scale) {
  const long double s = std::clamp<long double>(scale, kMinZoom / 100.0L, kMaxZoom / 100.0L);
  if (s == scale_) return;
  scale_ = s;
  zoomTenths_ = static_cast<int>(s * 1000);
  rebuildMatrix();
}

Matrix RotateImage::currentMatrix() const {
  const long double theta = (angleTenths_ / 10.0L) * std::numbers::pi_v<long double> / 180;
  const long double z = scale_;
  const long double c = std::cos(theta) / z, s = std::sin(theta) / z;
  // A reduced picture is sampled at its own pixels per true pixel, per side.
  const long double x = fullSize_.width > 0 ? static_cast<long double>(bitmap_.width()) / fullSize_.width : 1.0L;
  const long double y = fullSize_.height > 0 ? static_cast<long double>(bitmap_.height()) / fullSize_.height : 1.0L;
  return {static_cast<float>(c * x), static_cast<float>(s * y), static_cast<float>(-s * x), static_cast<float>(c * y)};
}

void RotateImage::rebuildMatrix() { setMatrix(currentMatrix()); }

void RotateImage::setMatrix(const Matrix& next) {
  if (next == matrix_) return;
  matrix_ = next;
  updateImage();
}

void RotateImage::setColorTune(ColorTune tune) {
  if (tune == tune_) return;
  tune_ = tune;
  updateImage();
}

void RotateImage::setMonochrome(bool on) {
  if (on) {
    setColorTune(kMonochromeTune);
  } else if (tune_ != kSepiaTune) {
    setColorTune(kNormalTune);
  }
}

void RotateImage::setSepia(bool on) {
  if (on) {
    setColorTune(kSepiaTune);
  } else if (tune_ != kMonochromeTune) {
    setColorTune(kNormalTune);
  }
}

void RotateImage::setNegative(bool on) {
  if (on == negative_) return;
  negative_ = on;
  updateImage();
}

void RotateImage::setSketch(bool on) {
  if (on == sketch_) return;
  sketch_ = on;
  // The sketch of a reduced picture is not the full one's: the full picture, sketched once it is taken in.
  if (on && reduced() && ensureFullPicture()) return;
  if (on && !source_.empty()) {
    makeSketch(source_, sketchImage_);
  } else {
    sketchImage_.clear();
  }
  updateImage();
}

void RotateImage::updateImage() {
  // Taking in the full picture renders it.
  if (needsFullPicture() && ensureFullPicture()) return;
  if (!source_.empty()) {
    BmpView sketch;
    render(sketch_ && viewImage(sketchImage_, sketch) ? sketch : source_);
  }
  if (onUpdate_) onUpdate_();
}

void RotateImage::render(const BmpView& image) {
  const RenderResult result = renderImage(image, matrix_, Effects{tune_, negative_}, output_, mask_);
  if (result != RenderResult::kUnsupported) displayDirty_ = true;
}

bool RotateImage::canPaint() const { return !source_.empty() && isValidDib(output_) && isValidDib(mask_); }

int RotateImage::outputWidth() const { return isValidDib(output_) ? getI32(output_.data(), bmp::kWidth) : 0; }

int RotateImage::outputHeight() const { return isValidDib(output_) ? getI32(output_.data(), bmp::kHeight) : 0; }

Point RotateImage::paintCorner(Point at) const { return {at.x - outputWidth() / 2, at.y - outputHeight() / 2}; }

const DisplayImage* RotateImage::displayImage(const OutputArea& area) {
  if (!canPaint()) return nullptr;
  if (displayDirty_ || !display_.area.contains(area)) {
    buildDisplayImage(output_, mask_, area, display_);
    displayDirty_ = false;
  }
  return display_.pixels.empty() ? nullptr : &display_;
}

}  // namespace picsort::rotateimage

#include "rotateimage/rotate_image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "rotateimage/bmp_reader.h"
#include "rotateimage/dib_bridge.h"
#include "rotateimage/file_io.h"
#include "rotateimage/sketch.h"

namespace picsort::rotateimage {

namespace {

bool overlaps(std::span<const std::uint8_t> a, const BmpBuffer& b) {
  if (a.empty() || b.empty()) return false;
  const std::uint8_t* bEnd = b.data() + b.size();
  return a.data() < bEnd && b.data() < a.data() + a.size();
}

// Round to nearest, ties to even; 0 for values no int can hold.
int roundToInt(long double v) {
  if (!std::isfinite(v) || std::fabs(v) > 2.0e9L) return 0;
  return static_cast<int>(std::llrint(v));
}

}  // namespace

RotateImage::RotateImage() = default;

void RotateImage::clearPictureBuffers() {
  source_ = {};
  BmpBuffer().swap(converted_);
  output_.clear();
  mask_.clear();
  displayDirty_ = true;
}

void RotateImage::setBitmap(const graphics::Dib* bitmap) {
  if (bitmap) {
    bitmap_ = *bitmap;
  } else {
    bitmap_.clear();
  }
  bitmapChanged();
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

void RotateImage::loadFromFile(const std::string& path) {
  MemoryStream stream(readWholeFile(path));
  loadFromStream(stream);
}

void RotateImage::saveToStream(MemoryStream& stream) const {
  if (!isValidDib(output_)) return;
  stream.write(output_.data(), getU32(output_.data(), bmp::kFileSize));
}

void RotateImage::saveToFile(const std::string& path) const {
  if (!isValidDib(output_)) return;
  MemoryStream stream;
  saveToStream(stream);
  replaceFile(path, stream.bytes());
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

void RotateImage::rebuildMatrix() {
  const long double theta = (angleTenths_ / 10.0L) * std::numbers::pi_v<long double> / 180;
  const long double z = scale_;
  const long double c = std::cos(theta) / z, s = std::sin(theta) / z;
  setDimension(static_cast<float>(c), static_cast<float>(s), static_cast<float>(-s), static_cast<float>(c));
}

void RotateImage::setDimension(float a, float b, float c, float d) {
  // Products of two floats are exact in double, so this is the exact singularity test.
  if (static_cast<double>(a) * d == static_cast<double>(b) * c) return;
  if ((a == 0 && b == 0) || (c == 0 && d == 0)) return;
  const Matrix next{a, b, c, d};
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
  if (on && !source_.empty()) {
    makeSketch(source_, sketchImage_);
  } else {
    sketchImage_.clear();
  }
  updateImage();
}

void RotateImage::setTransparent(bool on) {
  if (on == transparent_) return;
  transparent_ = on;
  updateImage();
}

void RotateImage::setTransparentMode(TransparentMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  updateImage();
}

void RotateImage::setTransparentColor(std::uint32_t rgb) {
  mode_ = TransparentMode::tmFixed;
  transparentColor_ = rgb & 0x00FFFFFFu;
  updateImage();
}

std::uint32_t RotateImage::transparentColor() const {
  const BmpView& src = source_;
  if (mode_ == TransparentMode::tmFixed || src.empty()) return transparentColor_;
  if (src.bitCount == 8) return colourTable(src)[src.pixels[0]] & 0x00FFFFFFu;
  return getU32(src.pixels, 0) & 0x00FFFFFFu;
}

std::int64_t RotateImage::transparentValue() const {
  const BmpView& src = source_;
  if (!transparent_ || src.empty()) return -1;
  if (mode_ == TransparentMode::tmAuto) return src.bitCount == 8 ? src.pixels[0] : getU32(src.pixels, 0) & 0x00FFFFFFu;
  if (src.bitCount == 24) return transparentColor_;
  for (int i = 0; i < src.colourCount; ++i) {
    if (getU32(src.table, 4 * static_cast<std::size_t>(i)) == transparentColor_) return i;
  }
  return -1;
}

void RotateImage::setPivot(bool on) {
  if (on == pivot_) return;
  pivot_ = on;
  updateImage();
}

void RotateImage::setPivotX(int x) {
  if (x == pivotX_) return;
  pivotX_ = x;
  if (pivot_) updateImage();
}

void RotateImage::setPivotY(int y) {
  if (y == pivotY_) return;
  pivotY_ = y;
  if (pivot_) updateImage();
}

void RotateImage::updateImage() {
  if (!source_.empty()) {
    BmpView sketch;
    if (sketch_ && viewImage(sketchImage_, sketch)) {
      render(sketch, -1);
    } else {
      render(source_, transparentValue());
    }
  }
  if (onUpdate_) onUpdate_();
}

bool RotateImage::executeDimension(std::span<const std::uint8_t> image, std::int64_t t) {
  if (overlaps(image, output_) || overlaps(image, mask_)) {
    const BmpBuffer copy(image.begin(), image.end());
    return executeDimension(copy, t);
  }
  BmpView view;
  if (!viewImage(image, view)) return false;
  return render(view, t) == RenderResult::kRendered;
}

RenderResult RotateImage::render(const BmpView& image, std::int64_t t) {
  const RenderResult result = renderImage(image, t, matrix_, Effects{tune_, negative_}, output_, mask_);
  if (result != RenderResult::kUnsupported) displayDirty_ = true;
  return result;
}

bool RotateImage::canPaint() const { return !source_.empty() && isValidDib(output_) && isValidDib(mask_); }

int RotateImage::outputWidth() const { return isValidDib(output_) ? getI32(output_.data(), bmp::kWidth) : 0; }

int RotateImage::outputHeight() const { return isValidDib(output_) ? getI32(output_.data(), bmp::kHeight) : 0; }

Point RotateImage::pivotOffset() const {
  const BmpView& src = source_;
  if (!pivot_ || src.empty()) return {};
  const Forward f = forwardOf(matrix_);
  const float fx = static_cast<float>(src.width) / 2 - static_cast<float>(pivotX_);
  const float fy = static_cast<float>(src.height) / 2 - static_cast<float>(pivotY_);
  return {roundToInt(static_cast<long double>(f.p) * fx + static_cast<long double>(f.r) * fy),
          roundToInt(static_cast<long double>(f.q) * fx + static_cast<long double>(f.s) * fy)};
}

Point RotateImage::paintCorner(Point at) const {
  const Point offset = pivotOffset();
  return {at.x + offset.x - outputWidth() / 2, at.y + offset.y - outputHeight() / 2};
}

const DisplayImage* RotateImage::displayImage(const OutputArea& area) {
  if (!canPaint()) return nullptr;
  if (displayDirty_ || !display_.area.contains(area)) {
    buildDisplayImage(output_, mask_, area, display_);
    displayDirty_ = false;
  }
  return display_.pixels.empty() ? nullptr : &display_;
}

bool RotateImage::hitTest(int x, int y, int clientWidth, int clientHeight) const {
  BmpView mk;
  if (!transparentMouse_ || source_.empty() || !viewImage(mask_, mk)) return true;
  const Point offset = pivotOffset();
  const std::int64_t mx = static_cast<std::int64_t>(x) + mk.width / 2 - clientWidth / 2 - offset.x;
  const std::int64_t my = static_cast<std::int64_t>(y) + mk.height / 2 - clientHeight / 2 - offset.y;
  if (mx < 0 || my < 0 || mx >= mk.width || my >= mk.height) return false;
  return mk.pixels[static_cast<std::size_t>(mk.height - 1 - my) * mk.rowSize + static_cast<std::size_t>(mx)] == 0;
}

}  // namespace picsort::rotateimage

#include "graphics/colour_profile.h"

#include <lcms2.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace picsort::graphics {

namespace {

struct ProfileRelease {
  void operator()(void* profile) const { cmsCloseProfile(profile); }
};
struct TransformRelease {
  void operator()(void* transform) const { cmsDeleteTransform(transform); }
};
using ProfilePtr = std::unique_ptr<void, ProfileRelease>;
using TransformPtr = std::unique_ptr<void, TransformRelease>;

// Colorants as profiles store them (D50, 1/65536 steps) and tone curves at
// every 8-bit level may differ by rounding between sRGB profiles of different makers.
constexpr double kColorantTolerance = 0.002;
constexpr float kCurveTolerance = 0.5f / 255.0f;

bool sameColorant(cmsHPROFILE a, cmsHPROFILE b, cmsTagSignature tag) {
  const auto* x = static_cast<const cmsCIEXYZ*>(cmsReadTag(a, tag));
  const auto* y = static_cast<const cmsCIEXYZ*>(cmsReadTag(b, tag));
  return x != nullptr && y != nullptr && std::abs(x->X - y->X) < kColorantTolerance &&
         std::abs(x->Y - y->Y) < kColorantTolerance && std::abs(x->Z - y->Z) < kColorantTolerance;
}

bool sameCurve(cmsHPROFILE a, cmsHPROFILE b, cmsTagSignature tag) {
  const auto* x = static_cast<const cmsToneCurve*>(cmsReadTag(a, tag));
  const auto* y = static_cast<const cmsToneCurve*>(cmsReadTag(b, tag));
  if (x == nullptr || y == nullptr) return false;
  for (int level = 0; level <= 255; level += 5) {
    const float v = static_cast<float>(level) / 255.0f;
    if (std::abs(cmsEvalToneCurveFloat(x, v) - cmsEvalToneCurveFloat(y, v)) > kCurveTolerance) return false;
  }
  return true;
}

// A matrix-shaper profile with sRGB's primaries and curves, whoever wrote it.
bool isSrgb(cmsHPROFILE profile, cmsHPROFILE srgb) {
  if (cmsGetColorSpace(profile) != cmsSigRgbData || !cmsIsMatrixShaper(profile)) return false;
  for (cmsTagSignature tag : {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag}) {
    if (!sameColorant(profile, srgb, tag)) return false;
  }
  for (cmsTagSignature tag : {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag}) {
    if (!sameCurve(profile, srgb, tag)) return false;
  }
  return true;
}

TransformPtr makeTransform(cmsHPROFILE from, cmsUInt32Number inFormat, cmsHPROFILE srgb, cmsUInt32Number outFormat) {
  return TransformPtr(cmsCreateTransform(from, inFormat, srgb, outFormat, INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE));
}

bool convertPalette(cmsHPROFILE from, bool grey, cmsHPROFILE srgb, Dib& picture) {
  const TransformPtr transform = makeTransform(from, grey ? TYPE_GRAY_8 : TYPE_RGB_8, srgb, TYPE_RGB_8);
  if (!transform) return false;
  std::vector<std::uint32_t> colours = picture.palette();
  std::vector<std::uint8_t> in;
  for (std::uint32_t c : colours) {
    if (grey) {
      in.push_back(static_cast<std::uint8_t>(c >> 8));  // grey tables repeat the level in every component
    } else {
      in.insert(in.end(),
                {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)});
    }
  }
  std::vector<std::uint8_t> out(colours.size() * 3);
  cmsDoTransform(transform.get(), in.data(), out.data(), static_cast<cmsUInt32Number>(colours.size()));
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colours[i] = (std::uint32_t{out[3 * i]} << 16) | (std::uint32_t{out[3 * i + 1]} << 8) | out[3 * i + 2];
  }
  picture.setPalette(std::move(colours));
  return true;
}

// Little CMS converts about 150 megapixels a second on one core, so a camera
// picture is converted on several threads at once. The rows are dealt out in
// small chunks from a shared counter rather than in one band per thread: on a
// busy machine a thread that gets no core holds back only its current chunk,
// as the others (the calling thread among them) take over the rest.
constexpr std::size_t kPixelsPerThread = std::size_t{1} << 20;
constexpr std::size_t kMaxThreads = 12;
constexpr std::size_t kPixelsPerChunk = std::size_t{1} << 18;

bool convertPixels(cmsHPROFILE from, cmsHPROFILE srgb, Dib& picture) {
  const cmsUInt32Number format = picture.bitCount() == 32 ? TYPE_BGRA_8 : TYPE_BGR_8;
  const TransformPtr transform = makeTransform(from, format, srgb, format);
  if (!transform) return false;
  std::uint8_t* bits = picture.mutableBits();
  const std::size_t stride = picture.stride();
  const auto width = static_cast<std::size_t>(picture.width());
  const auto rows = static_cast<std::size_t>(picture.height());
  const std::size_t pixels = rows * width;
  const std::size_t chunkRows = std::clamp<std::size_t>(kPixelsPerChunk / width, 1, rows);
  const std::size_t chunks = (rows + chunkRows - 1) / chunkRows;
  const std::size_t threads = std::clamp<std::size_t>(
      pixels / kPixelsPerThread, 1,
      std::min({kMaxThreads, chunks, std::size_t{std::max(1u, std::thread::hardware_concurrency())}}));
  // In place: lcms leaves the fourth byte of 32-bit pixels as it is. The
  // transform keeps no per-call cache (cmsFLAGS_NOCACHE), so threads may share it.
  std::atomic<std::size_t> nextChunk{0};
  auto convertChunks = [&] {
    const auto lineBytes = static_cast<cmsUInt32Number>(stride);
    for (std::size_t chunk = nextChunk++; chunk < chunks; chunk = nextChunk++) {
      const std::size_t first = chunk * chunkRows;
      const std::size_t count = std::min(chunkRows, rows - first);
      cmsDoTransformLineStride(transform.get(), bits + first * stride, bits + first * stride,
                               static_cast<cmsUInt32Number>(width), static_cast<cmsUInt32Number>(count), lineBytes,
                               lineBytes, 0, 0);
    }
  };
  {
    std::vector<std::jthread> helpers;
    for (std::size_t helper = 1; helper < threads; ++helper) {
      try {
        helpers.emplace_back(convertChunks);
      } catch (const std::system_error&) {
        break;  // no thread to spare: the others take its chunks
      }
    }
    convertChunks();
  }
  return true;
}

}  // namespace

bool convertToSrgb(std::span<const std::uint8_t> profile, Dib& picture) {
  if (profile.empty() || picture.empty() || picture.bits() == nullptr) return false;
  const ProfilePtr embedded(cmsOpenProfileFromMem(profile.data(), static_cast<cmsUInt32Number>(profile.size())));
  if (!embedded) return false;
  const cmsColorSpaceSignature space = cmsGetColorSpace(embedded.get());
  const bool indexed = picture.bitCount() <= 8;
  if (space != cmsSigRgbData && !(space == cmsSigGrayData && indexed)) return false;
  const ProfilePtr srgb(cmsCreate_sRGBProfile());
  if (!srgb || isSrgb(embedded.get(), srgb.get())) return false;
  if (indexed) return convertPalette(embedded.get(), space == cmsSigGrayData, srgb.get(), picture);
  if (picture.bitCount() != 24 && picture.bitCount() != 32) return false;
  return convertPixels(embedded.get(), srgb.get(), picture);
}

}  // namespace picsort::graphics
